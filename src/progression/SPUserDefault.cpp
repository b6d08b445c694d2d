/*
 * Stores typed settings as enciphered text in the engine's string store. Setters turn the value
 * into text, then encipher key and text separately; getters look up the enciphered key, decipher
 * the entry and parse it back. An empty deciphered text is the getters' one sign that there is no
 * usable value, and it leads to the default being written.
 */
#include "progression/SPUserDefault.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "progression/SPEncryption.h"

namespace {

constexpr const char* kTag = "SPUserDefault";

std::string intText(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

std::string floatText(float value) {
  char text[64];
  // "%f" keeps six decimals, so 0.0000001 is stored as "0.000000" and reads back as 0. The buffer
  // also holds the largest float, which needs 39 digits before the point.
  std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
  return text;
}

int parseInt(const std::string& text) {
  // Text that does not start with a number gives 0. The comparisons below matter where long is
  // wider than int: 3000000000 becomes INT_MAX.
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// A null key is a caller's mistake; it reads as the default and writes nothing.
bool validKey(const char* key) {
  if (key) return true;
  ENGINE_LOG_ERROR(kTag, "null key ignored");
  return false;
}

void report(const SPUserDefault::Callback& callback, bool found) {
  if (callback) callback(found);
}

}  // namespace

const std::shared_ptr<SPUserDefault>& SPUserDefault::getInstance() {
  static const std::shared_ptr<SPUserDefault> instance = std::make_shared<SPUserDefault>();
  return instance;
}

void SPUserDefault::writeText(const char* key, const std::string& text) {
  if (!validKey(key)) return;
  engine::UserDefault::getInstance()->setStringForKey(SPEncryption::encryptString(key).c_str(),
                                                      SPEncryption::encryptString(text));
}

void SPUserDefault::setBoolForKey(const char* key, bool value) { writeText(key, intText(value ? 1 : 0)); }
void SPUserDefault::setIntegerForKey(const char* key, int value) { writeText(key, intText(value)); }
void SPUserDefault::setFloatForKey(const char* key, float value) { writeText(key, floatText(value)); }
void SPUserDefault::setStringForKey(const char* key, std::string value) { writeText(key, value); }

void SPUserDefault::removeValue(const char* key) {
  if (!validKey(key)) return;
  engine::UserDefault::getInstance()->deleteValueForKey(SPEncryption::encryptString(key).c_str());
}

// Does not check the key, so callers run validKey first. The store's default must be enciphered
// because whatever comes back is deciphered.
std::string SPUserDefault::readText(const char* key, const std::string& storeDefault) {
  const std::string stored = engine::UserDefault::getInstance()->getStringForKey(
      SPEncryption::encryptString(key).c_str(), storeDefault);
  return SPEncryption::decryptString(stored);
}

void SPUserDefault::forgetPlainKey(const char* key) {
  engine::UserDefault::getInstance()->deleteValueForKey(key);
}

bool SPUserDefault::getBoolForKey(const char* key, bool defaultValue, const Callback& callback) {
  if (!validKey(key)) return defaultValue;
  // No store default: a missing bool reads empty and is written below.
  const std::string text = readText(key, std::string());
  if (!text.empty()) {
    report(callback, true);
    // Any stored text other than "1" counts as false.
    return text == "1";
  }
  report(callback, false);
  forgetPlainKey(key);
  setBoolForKey(key, defaultValue);
  return defaultValue;
}

int SPUserDefault::getIntegerForKey(const char* key, int defaultValue, const Callback& callback) {
  if (!validKey(key)) return defaultValue;
  // For a missing key the store hands back the enciphered default, for example that of "5", which
  // deciphers to "5" and returns below without a write. Only an entry that deciphers to nothing
  // reaches the lines that store the default.
  const std::string text = readText(key, SPEncryption::encryptString(intText(defaultValue)));
  if (!text.empty()) {
    report(callback, true);
    return parseInt(text);
  }
  report(callback, false);
  // Removes the entry under the unenciphered key name; the setter on the next line writes under
  // the enciphered one.
  forgetPlainKey(key);
  setIntegerForKey(key, defaultValue);
  return defaultValue;
}

float SPUserDefault::getFloatForKey(const char* key, float defaultValue, const Callback& callback) {
  if (!validKey(key)) return defaultValue;
  // The default makes the same trip through text, so for a missing key it comes back rounded to
  // six decimals: 0.1234567 returns as 0.123457.
  const std::string text = readText(key, SPEncryption::encryptString(floatText(defaultValue)));
  if (!text.empty()) {
    report(callback, true);
    return std::strtof(text.c_str(), nullptr);
  }
  report(callback, false);
  forgetPlainKey(key);
  setFloatForKey(key, defaultValue);
  return defaultValue;
}

std::string SPUserDefault::getStringForKey(const char* key, std::string defaultValue,
                                           const Callback& callback) {
  if (!validKey(key)) return defaultValue;
  // An empty default enciphers to an empty string, so a missing key then takes the path that
  // writes, unlike with a non-empty ASCII default. A stored empty text looks the same as a missing
  // one and also yields the default.
  const std::string text = readText(key, SPEncryption::encryptString(defaultValue));
  if (!text.empty()) {
    report(callback, true);
    return text;
  }
  report(callback, false);
  forgetPlainKey(key);
  setStringForKey(key, defaultValue);
  return defaultValue;
}
