#pragma once
// The settings store as the game uses it: every key and every value it writes is enciphered
// (the letter cipher), and deciphered on reading. Only the store's string entries are used.
//
// Reading a missing bool writes its default at once; reading a missing int, float or string
// writes nothing. An entry that fails to decipher reads as its default, which is written back.
#include <functional>
#include <memory>
#include <string>

class SPUserDefault {
 public:
  using Callback = std::function<void(bool found)>;

  static const std::shared_ptr<SPUserDefault>& getInstance();

  SPUserDefault() = default;
  SPUserDefault(const SPUserDefault&) = delete;
  SPUserDefault& operator=(const SPUserDefault&) = delete;

  void setBoolForKey(const char* key, bool value);
  void setIntegerForKey(const char* key, int value);
  void setFloatForKey(const char* key, float value);
  void setStringForKey(const char* key, std::string value);
  void removeValue(const char* key);

  /// The stored value, or `defaultValue`. `callback` hears whether a value was found.
  bool getBoolForKey(const char* key, bool defaultValue, const Callback& callback = {});
  int getIntegerForKey(const char* key, int defaultValue, const Callback& callback = {});
  float getFloatForKey(const char* key, float defaultValue, const Callback& callback = {});
  std::string getStringForKey(const char* key, std::string defaultValue, const Callback& callback = {});

 private:
  /// The deciphered text under `key`, asking the store with `storeDefault` (already enciphered).
  std::string readText(const char* key, const std::string& storeDefault);
  /// The default path: report, drop any plain-key leftover, and store the default enciphered.
  void forgetPlainKey(const char* key);
  void writeText(const char* key, const std::string& text);
};
