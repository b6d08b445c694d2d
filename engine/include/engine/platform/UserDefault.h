#pragma once
// The key-value settings store: one SQLite table in the writable directory.
//
// Every set is its own committed transaction (WAL, synchronous=FULL): once the call returns
// the value survives the process being killed or the power going.
//
// The store keeps one known-good copy of itself beside the file
// (FileUtils::previousVersionPath), taken when it opens, is flushed or is closed, each time
// only when the file's bytes pass the integrity check. A damaged database (found on opening
// or on any later read or write) is moved aside as "<file>.damaged"; the store then starts
// from the good copy and takes over every entry that can still be read from the damaged file,
// and says so in the log. Only without a usable copy does it start empty. When no file can be
// opened at all the store lives in memory for this run. A null key reads as the default and is
// never written. Main thread only.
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
  /// Keeps a good copy (see above) and closes the database; the next call opens it again.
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
  /// Every set is already durable; this folds the write-ahead log into the main file and
  /// keeps a good copy. The game calls it when it goes to the background.
  void flush();

 private:
  enum class Statement { Get, Set, Delete, Count };
  enum class OpenResult { Ok, Damaged, Failed };
  struct Value;

  bool ensureOpen();
  /// Opens the store in the writable directory, recovering it first when it is damaged (or
  /// known to be); falls back to memory.
  bool openStore(bool knownDamaged);
  OpenResult openAt(const std::string& path);
  bool passesCheck(std::string* verdict, int* code);
  bool prepareAll();
  void closeDatabase(bool keepCopy);
  /// The damaged file's new name, or empty when it could not be moved (it is then removed).
  std::string moveDamagedAside(const std::string& path);
  OpenResult recoverDamaged(const std::string& path);
  bool restoreGoodCopy(const std::string& path);
  int salvageEntries(const std::string& damagedPath);
  /// Copies the open database's file beside it, when its bytes pass the check.
  void keepGoodCopy();
  void handleError(int code, const char* what);
  sqlite3_stmt* statement(Statement which);

  bool read(const char* key, Value& out);
  void write(const char* key, const Value& value);

  sqlite3* _db = nullptr;
  sqlite3_stmt* _statements[static_cast<int>(Statement::Count)] = {};
  std::string _path;
};

}  // namespace engine
