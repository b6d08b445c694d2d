#pragma once
// The key-value settings store: one SQLite table in the writable directory.
//
// Every set is its own committed transaction (WAL, synchronous=FULL): once the call returns
// the value survives the process being killed or the power going. A damaged database is moved
// aside and the store starts empty; when no file can be opened at all the store lives in
// memory for this run. A null key reads as the default and is never written. Main thread only.
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class UserDefault {
 public:
  static constexpr const char* kFileName = "UserDefault.sqlite";

  static const std::shared_ptr<UserDefault>& getInstance();
  /// Closes the shared store; the next use opens it again (in the writable directory as it
  /// is then). The shared instance stays the same object.
  static void destroyInstance();

  UserDefault() = default;
  UserDefault(const UserDefault&) = delete;
  UserDefault& operator=(const UserDefault&) = delete;
  ~UserDefault();

  /// Closes and opens the database now, in the current writable directory.
  void reopen();
  /// Closes the database; the next call opens it again.
  void close();
  /// The file in use (empty while closed, ":memory:" when no file could be opened).
  std::string getDatabasePath() const { return _path; }

  bool getBoolForKey(const char* key, bool defaultValue = false);
  int getIntegerForKey(const char* key, int defaultValue = 0);
  float getFloatForKey(const char* key, float defaultValue = 0.0f);
  double getDoubleForKey(const char* key, double defaultValue = 0.0);
  std::string getStringForKey(const char* key, const std::string& defaultValue = {});

  void setBoolForKey(const char* key, bool value);
  void setIntegerForKey(const char* key, int value);
  void setFloatForKey(const char* key, float value);
  void setDoubleForKey(const char* key, double value);
  void setStringForKey(const char* key, const std::string& value);

  bool hasKey(const char* key);
  void deleteValueForKey(const char* key);
  /// Every set is already durable; this folds the write-ahead log into the main file.
  void flush();

 private:
  enum class Statement { Get, Set, Delete, Count };
  enum class OpenResult { Ok, Damaged, Failed };
  struct Value;

  bool ensureOpen();
  OpenResult openAt(const std::string& path);
  bool prepareAll();
  void moveDamagedAside(const std::string& path);
  void handleError(int code, const char* what);
  sqlite3_stmt* statement(Statement which);

  bool read(const char* key, Value& out);
  void write(const char* key, const Value& value);

  sqlite3* _db = nullptr;
  sqlite3_stmt* _statements[static_cast<int>(Statement::Count)] = {};
  std::string _path;
};

}  // namespace engine
