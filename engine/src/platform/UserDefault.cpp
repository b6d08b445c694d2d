/*
 * Keeps settings as key and value pairs in one SQLite file that is opened on first use. Setters
 * pack a Value for write, and getters convert what read finds or fall back to the caller's
 * default; both borrow prepared statements from statement(), which opens the store if needed.
 * Opening checks the whole file. Damage, found then or reported later through handleError, moves
 * the file aside, restores the last good copy and adds the entries still readable in the damaged
 * file. If the file cannot be opened, an in-memory database takes its place.
 */
#include "engine/platform/UserDefault.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kTag = "UserDefault";
constexpr const char* kMemory = ":memory:";

// SQL is fixed text; keys and values only ever travel as bound parameters.
constexpr const char* kSql[] = {
    "SELECT value FROM data WHERE key = ?1",
    "INSERT OR REPLACE INTO data(key, value) VALUES(?1, ?2)",
    "DELETE FROM data WHERE key = ?1",
};

// Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, SQLITE_CORRUPT.
bool isDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool readWholeFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Whether `bytes` are a whole, undamaged store file, checked in memory without touching disk.
bool isGoodStoreImage(std::string bytes) {
  constexpr std::size_t kHeaderSize = 100;
  // SQLite's file header takes 100 bytes, so anything shorter is no store; this also keeps the two
  // header bytes changed below within range.
  if (bytes.size() < kHeaderSize) return false;
  // The file says it uses a write-ahead log, which an in-memory copy cannot have; read it
  // as a plain database (header bytes 18 and 19 are the read and write format versions).
  for (std::size_t i : {18u, 19u})
    if (bytes[i] == 2) bytes[i] = 1;
  sqlite3* db = nullptr;
  bool good = false;
  // SQLite works on the string's own buffer here and does not free it, so bytes must outlive the
  // connection. The parameter is taken by value, so the header change does not reach the caller's
  // bytes.
  if (sqlite3_open_v2(kMemory, &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
      sqlite3_deserialize(db, "main", reinterpret_cast<unsigned char*>(bytes.data()),
                          static_cast<sqlite3_int64>(bytes.size()), static_cast<sqlite3_int64>(bytes.size()),
                          SQLITE_DESERIALIZE_READONLY) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
      const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      good = verdict != nullptr && std::strcmp(verdict, "ok") == 0;
    }
    sqlite3_finalize(check);
    // A sound database without the data table would pass quick_check too; this query fails on it.
    good = good && sqlite3_exec(db, "SELECT count(*) FROM data", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  sqlite3_close(db);
  return good;
}

int clampToInt(long long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

// One stored value together with the type it was stored as. The as... methods convert between
// types, so a setting written as text can be read as a number and the other way round.
struct UserDefault::Value {
  enum class Kind { Integer, Real, Text } kind = Kind::Text;
  long long integer = 0;
  double real = 0;
  std::string text;

  long long asInteger() const {
    switch (kind) {
      case Kind::Integer: return integer;
      case Kind::Real:
        if (!std::isfinite(real)) return 0;
        // Casting a double outside the range of long long is undefined. 9.2e18 lies just below
        // 2^63 (about 9.223e18), so values from there on saturate; NaN and infinities have already
        // given 0.
        if (real >= 9.2e18) return LLONG_MAX;
        if (real <= -9.2e18) return LLONG_MIN;
        return static_cast<long long>(real);
      case Kind::Text: return std::strtoll(text.c_str(), nullptr, 10);
    }
    return 0;
  }
  double asReal() const {
    switch (kind) {
      case Kind::Integer: return static_cast<double>(integer);
      case Kind::Real: return real;
      // Parsing stops at the first character that does not fit: "12abc" gives 12 and "abc" gives
      // 0.
      case Kind::Text: return std::strtod(text.c_str(), nullptr);
    }
    return 0;
  }
  std::string asText() const {
    switch (kind) {
      case Kind::Integer: return std::to_string(integer);
      case Kind::Real: {
        char buffer[32];
        // Seventeen significant digits bring back the same double when parsed again, at the price
        // of longer text: 0.1 becomes "0.10000000000000001".
        std::snprintf(buffer, sizeof buffer, "%.17g", real);
        return buffer;
      }
      case Kind::Text: return text;
    }
    return {};
  }
};

const std::shared_ptr<UserDefault>& UserDefault::getInstance() {
  static const std::shared_ptr<UserDefault> instance = std::make_shared<UserDefault>();
  return instance;
}

// The object itself stays, so pointers from getInstance remain valid, and the next read or write
// opens the store again.
void UserDefault::destroyInstance() { getInstance()->close(); }

// No copy here: at the end of the process the file layer may already be gone.
UserDefault::~UserDefault() { closeDatabase(false); }

void UserDefault::close() { closeDatabase(true); }

// The order matters: the copy needs the open connection and _path, and sqlite3_close refuses with
// SQLITE_BUSY while statements are not finalized. Finalizing a null statement does nothing, so
// this also clears up a half-opened store.
void UserDefault::closeDatabase(bool keepCopy) {
  if (keepCopy) keepGoodCopy();
  for (sqlite3_stmt*& stmt : _statements) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
  if (_db != nullptr) {
    const int rc = sqlite3_close(_db);
    if (rc != SQLITE_OK) ENGINE_LOG_WARN(kTag, "closing the store: %s", sqlite3_errstr(rc));
    _db = nullptr;
  }
  _path.clear();
}

void UserDefault::reopen() {
  close();
  ensureOpen();
}

bool UserDefault::ensureOpen() { return _db != nullptr || openStore(false); }

// Tries the file, then recovery, then memory. With knownDamaged the file is not opened again but
// goes straight to recovery. A file still damaged after recovery does not start another round.
bool UserDefault::openStore(bool knownDamaged) {
  const std::string path = FileUtils::getInstance()->getWritablePath() + kFileName;
  OpenResult result = OpenResult::Damaged;
  std::error_code ec;
  // SQLite takes an empty file for a new database, but the store never leaves one: an
  // emptied store that has a good copy is damage like any other.
  const bool emptied = std::filesystem::is_regular_file(path, ec) &&
                       std::filesystem::file_size(path, ec) == 0 &&
                       std::filesystem::exists(FileUtils::previousVersionPath(path), ec);
  if (!knownDamaged && !emptied) result = openAt(path);
  if (result == OpenResult::Damaged) {
    closeDatabase(false);
    result = recoverDamaged(path);
  }
  if (result == OpenResult::Ok) {
    keepGoodCopy();
    return true;
  }
  // openAt can fail and still leave a connection behind, which has to go before _db is used for
  // the in-memory database. Once that one is open, ensureOpen is satisfied and the file is not
  // tried again until the store is closed.
  closeDatabase(false);
  ENGINE_LOG_ERROR(kTag, "cannot open %s; settings last only until the game ends", path.c_str());
  if (openAt(kMemory) == OpenResult::Ok) return true;
  closeDatabase(false);
  return false;
}

// When a step after sqlite3_open_v2 fails, _db stays open and some statements may be prepared; the
// caller must then call closeDatabase.
UserDefault::OpenResult UserDefault::openAt(const std::string& path) {
  const int rc = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
  if (rc != SQLITE_OK) {
    ENGINE_LOG_WARN(kTag, "open %s: %s", path.c_str(), sqlite3_errstr(rc));
    // SQLite usually hands out a connection even when opening fails, and it must be closed all the
    // same.
    sqlite3_close(_db);
    _db = nullptr;
    return isDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }
  _path = path;
  sqlite3_extended_result_codes(_db, 1);
  // Another process (a second copy of the game, a test's child) may hold the lock briefly.
  sqlite3_busy_timeout(_db, 2000);

  // The value column has no declared type, so SQLite keeps integers, reals and text as they were
  // bound; read relies on this when it asks for the column type. The primary key is what makes
  // INSERT OR REPLACE overwrite an existing entry.
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
  char* error = nullptr;
  const int setupRc = sqlite3_exec(_db, setup, nullptr, nullptr, &error);
  if (setupRc != SQLITE_OK) {
    ENGINE_LOG_WARN(kTag, "%s: %s", path.c_str(), error != nullptr ? error : sqlite3_errstr(setupRc));
    sqlite3_free(error);
    return isDamage(setupRc) ? OpenResult::Damaged : OpenResult::Failed;
  }

  // A damaged file often opens fine and only fails on the page that is broken; check it all
  // now (a settings store is small) rather than losing writes later.
  std::string verdict;
  int checkRc = SQLITE_OK;
  if (!passesCheck(&verdict, &checkRc)) {
    ENGINE_LOG_WARN(kTag, "%s is damaged: %s", path.c_str(), verdict.c_str());
    // A lock, a read error or lack of memory says nothing about the contents, so such a file is
    // left where it is instead of being moved aside as damaged.
    const int primary = checkRc & 0xff;
    const bool transient = primary == SQLITE_BUSY || primary == SQLITE_IOERR || primary == SQLITE_NOMEM;
    return transient ? OpenResult::Failed : OpenResult::Damaged;
  }
  return prepareAll() ? OpenResult::Ok : OpenResult::Failed;
}

bool UserDefault::passesCheck(std::string* verdict, int* code) {
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr);
  std::string result;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(check);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    result = rc == SQLITE_ROW && text != nullptr ? text : sqlite3_errmsg(_db);
  } else {
    result = sqlite3_errmsg(_db);
  }
  sqlite3_finalize(check);
  if (verdict != nullptr) *verdict = result;
  // After a check that ran this is SQLITE_ROW, not SQLITE_OK, even when the verdict reports
  // damage; an error code here means the check itself could not run.
  if (code != nullptr) *code = rc;
  return result == "ok";
}

bool UserDefault::prepareAll() {
  // kSql[i] ends up in _statements[i], and statement() picks by the enum's value, so kSql must
  // keep the order of Statement.
  for (int i = 0; i < static_cast<int>(Statement::Count); ++i) {
    const int rc = sqlite3_prepare_v3(_db, kSql[i], -1, SQLITE_PREPARE_PERSISTENT,
                                      &_statements[i], nullptr);
    if (rc != SQLITE_OK) {
      ENGINE_LOG_WARN(kTag, "prepare: %s", sqlite3_errmsg(_db));
      return false;
    }
  }
  return true;
}

// Frees path for a new store and returns where the damaged file went, or an empty string if it
// could not be kept. The connection must be closed before this runs.
std::string UserDefault::moveDamagedAside(const std::string& path) {
  if (path == kMemory) return {};
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string aside = path + ".damaged";
  fs::rename(path, aside, ec);
  if (ec) {
    ENGINE_LOG_ERROR(kTag, "cannot move %s aside: %s", path.c_str(), ec.message().c_str());
    // If renaming fails the file is deleted, because the new store needs its name.
    fs::remove(path, ec);
    aside.clear();
  }
  // The log and index belong to the damaged file; replaying them onto a new one would fail.
  fs::remove(path + ".damaged-wal", ec);
  // SQLite looks for a log under the database's name plus "-wal". Under this name salvageEntries
  // gets the entries still in the log as well; a log left by earlier damage had to go first so
  // that it is not paired with the wrong file.
  fs::rename(path + "-wal", path + ".damaged-wal", ec);
  if (ec) fs::remove(path + "-wal", ec);
  fs::remove(path + "-shm", ec);
  fs::remove(path + ".damaged-shm", ec);
  return aside;
}

// The good copy is laid down first and the salvaged entries go on top, so where both have a key,
// the value from the damaged file replaces the older one. Without a usable copy, openAt creates an
// empty store.
UserDefault::OpenResult UserDefault::recoverDamaged(const std::string& path) {
  const std::string aside = moveDamagedAside(path);
  const bool fromCopy = restoreGoodCopy(path);
  const OpenResult result = openAt(path);
  if (result != OpenResult::Ok) return result;
  const int salvaged = aside.empty() ? 0 : salvageEntries(aside);
  ENGINE_LOG_WARN(kTag, "damaged store %s; started from %s and read back %d entr%s from the damaged file",
                  aside.empty() ? "removed" : ("kept as " + aside).c_str(),
                  fromCopy ? "its last good copy" : "empty", salvaged, salvaged == 1 ? "y" : "ies");
  return result;
}

bool UserDefault::restoreGoodCopy(const std::string& path) {
  const std::string copy = FileUtils::previousVersionPath(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(copy, ec)) return false;
  std::string bytes;
  if (!readWholeFile(copy, bytes)) return false;
  if (!isGoodStoreImage(bytes)) {
    ENGINE_LOG_WARN(kTag, "the good copy of %s is damaged too", path.c_str());
    return false;
  }
  return FileUtils::getInstance()->writeFileAtomically(path, bytes);
}

// Copies what can still be read into the store that is now open, and returns the number of
// entries. It must run after openAt has succeeded, since it writes through the prepared Set
// statement.
int UserDefault::salvageEntries(const std::string& damagedPath) {
  sqlite3* damaged = nullptr;
  int salvaged = 0;
  if (sqlite3_open_v2(damagedPath.c_str(), &damaged, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* rows = nullptr;
    sqlite3_stmt* insert = statement(Statement::Set);
    if (insert != nullptr &&
        sqlite3_prepare_v2(damaged, "SELECT key, value FROM data", -1, &rows, nullptr) == SQLITE_OK) {
      // One transaction spares a disk sync for every row, and if the commit fails none of the rows
      // count.
      sqlite3_exec(_db, "BEGIN", nullptr, nullptr, nullptr);
      // Rows come back until the walk reaches a broken page; everything before it is kept.
      while (sqlite3_step(rows) == SQLITE_ROW) {
        if (sqlite3_column_type(rows, 0) != SQLITE_TEXT) continue;
        // Binding the column value itself keeps its type: an integer stays an integer.
        sqlite3_bind_value(insert, 1, sqlite3_column_value(rows, 0));
        sqlite3_bind_value(insert, 2, sqlite3_column_value(rows, 1));
        if (sqlite3_step(insert) == SQLITE_DONE) ++salvaged;
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
      }
      if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        salvaged = 0;
      }
    }
    sqlite3_finalize(rows);
  }
  sqlite3_close(damaged);
  return salvaged;
}

// Renews the copy that restoreGoodCopy falls back on. It runs after a successful open, on flush
// and on close.
void UserDefault::keepGoodCopy() {
  if (_db == nullptr || _path.empty() || _path == kMemory) return;
  // Everything into the main file first, so that the file alone is the whole store. Busy
  // (another process is reading): the next chance will do.
  if (sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
    return;
  // The bytes themselves are checked, not the connection: its page cache can look fine while
  // the file under it was damaged from outside.
  std::string bytes;
  // If reading or checking fails, the earlier copy stays as it is, so a damaged store does not
  // overwrite the one it would be restored from.
  if (!readWholeFile(_path, bytes) || !isGoodStoreImage(bytes)) return;
  FileUtils::getInstance()->writeFileAtomically(FileUtils::previousVersionPath(_path), bytes);
}

// Logs first, because the message lives in the connection that is closed below. After damage the
// statements are finalized and replaced, so callers reset theirs beforehand and must not touch the
// old pointer afterwards. Other errors leave the store open.
void UserDefault::handleError(int code, const char* what) {
  ENGINE_LOG_WARN(kTag, "%s: %s", what, _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(code));
  if (!isDamage(code)) return;
  closeDatabase(false);
  openStore(true);
}

// The statement still belongs to _statements: callers reset it but do not finalize it, and it is
// valid until the store is closed or replaced.
sqlite3_stmt* UserDefault::statement(Statement which) {
  if (!ensureOpen()) return nullptr;
  return _statements[static_cast<int>(which)];
}

// Returns false for a missing key, a null key, a stored NULL and an error alike, so getters give
// their default in all these cases.
bool UserDefault::read(const char* key, Value& out) {
  if (key == nullptr) {
    ENGINE_LOG_WARN(kTag, "read with a null key");
    return false;
  }
  sqlite3_stmt* stmt = statement(Statement::Get);
  if (stmt == nullptr) return false;
  sqlite3_bind_text(stmt, 1, key, -1, SQLITE_TRANSIENT);
  const int rc = sqlite3_step(stmt);
  bool found = false;
  if (rc == SQLITE_ROW) {
    found = true;
    switch (sqlite3_column_type(stmt, 0)) {
      case SQLITE_INTEGER:
        out.kind = Value::Kind::Integer;
        out.integer = sqlite3_column_int64(stmt, 0);
        break;
      case SQLITE_FLOAT:
        out.kind = Value::Kind::Real;
        out.real = sqlite3_column_double(stmt, 0);
        break;
      case SQLITE_NULL:
        found = false;
        break;
      default: {
        out.kind = Value::Kind::Text;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The length comes from SQLite rather than from a terminator, so text with zero bytes
        // inside comes back whole. It is asked for after sqlite3_column_text, which may convert
        // the value and change its size.
        out.text.assign(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
      }
    }
  }
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) handleError(rc, "read");
  return found;
}

void UserDefault::write(const char* key, const Value& value) {
  if (key == nullptr) {
    ENGINE_LOG_WARN(kTag, "write with a null key ignored");
    return;
  }
  // One retry: the first attempt may have found the file damaged and replaced it.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Fetched anew in each round, because handleError may have finalized the statement of the
    // first one.
    sqlite3_stmt* stmt = statement(Statement::Set);
    if (stmt == nullptr) return;
    sqlite3_bind_text(stmt, 1, key, -1, SQLITE_TRANSIENT);
    switch (value.kind) {
      case Value::Kind::Integer: sqlite3_bind_int64(stmt, 2, value.integer); break;
      case Value::Kind::Real: sqlite3_bind_double(stmt, 2, value.real); break;
      case Value::Kind::Text:
        sqlite3_bind_text(stmt, 2, value.text.data(), static_cast<int>(value.text.size()),
                          SQLITE_TRANSIENT);
        break;
    }
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) return;
    handleError(rc, "write");
    // Without damage the store was not replaced, so a second try is not made.
    if (!isDamage(rc)) return;
  }
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
  Value value;
  if (!read(key, value)) return defaultValue;
  // Text counts as true when it is exactly "true" or starts with a nonzero integer: "1" is true,
  // "yes" and "0" are false.
  if (value.kind == Value::Kind::Text) return value.text == "true" || value.asInteger() != 0;
  // Compared as a real, so 0.5 is true; as an integer it would be cut to 0.
  return value.asReal() != 0;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
  Value value;
  // A stored 3000000000 does not fit an int and comes back as INT_MAX, 2147483647.
  return read(key, value) ? clampToInt(value.asInteger()) : defaultValue;
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) {
  Value value;
  return read(key, value) ? static_cast<float>(value.asReal()) : defaultValue;
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) {
  Value value;
  return read(key, value) ? value.asReal() : defaultValue;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
  Value value;
  return read(key, value) ? value.asText() : defaultValue;
}

void UserDefault::setBoolForKey(const char* key, bool value) { setIntegerForKey(key, value ? 1 : 0); }

void UserDefault::setIntegerForKey(const char* key, int value) {
  Value stored;
  stored.kind = Value::Kind::Integer;
  stored.integer = value;
  write(key, stored);
}

// Each float is exactly representable as a double, so getFloatForKey returns the same number, but
// as text 0.1f reads "0.10000000149011612".
void UserDefault::setFloatForKey(const char* key, float value) { setDoubleForKey(key, value); }

void UserDefault::setDoubleForKey(const char* key, double value) {
  Value stored;
  stored.kind = Value::Kind::Real;
  stored.real = value;
  write(key, stored);
}

void UserDefault::setStringForKey(const char* key, const std::string& value) {
  Value stored;
  stored.kind = Value::Kind::Text;
  stored.text = value;
  write(key, stored);
}

bool UserDefault::hasKey(const char* key) {
  Value ignored;
  return read(key, ignored);
}

void UserDefault::deleteValueForKey(const char* key) {
  if (key == nullptr) {
    ENGINE_LOG_WARN(kTag, "delete with a null key ignored");
    return;
  }
  sqlite3_stmt* stmt = statement(Statement::Delete);
  if (stmt == nullptr) return;
  sqlite3_bind_text(stmt, 1, key, -1, SQLITE_TRANSIENT);
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  // Deleting a key that does not exist also ends in SQLITE_DONE and is no error.
  if (rc != SQLITE_DONE) handleError(rc, "delete");
}

void UserDefault::flush() {
  if (_db == nullptr) return;
  // A passive checkpoint moves what it can without waiting for other connections; keepGoodCopy
  // then asks for the complete one.
  const int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK) ENGINE_LOG_WARN(kTag, "flush: %s", sqlite3_errmsg(_db));
  keepGoodCopy();
}

}  // namespace engine
