/*
 * Stores each submitted score as a database row and answers best-score questions by sorting those
 * rows. submitScore and topScores open the database on demand through ensureOpen, while bestScore
 * and showAllLeaderboards build on topScores. The _db handle is the shared state: it is either
 * null or a database whose schema has been applied, because a failed open or schema step closes it
 * again. Each query lives in a local Statement, which is finalised before its method returns.
 */
#include "platform/LocalLeaderboardService.h"

#include <sqlite3.h>

#include <ctime>

#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr const char* kLogTag = "Leaderboards";

// Run on each open, hence the IF NOT EXISTS clauses. The index holds a board's scores in
// descending order, which is the order topScores asks for.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS scores ("
    "  board TEXT NOT NULL,"
    "  score INTEGER NOT NULL,"
    "  submitted INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS scores_by_board ON scores(board, score DESC);";

std::shared_ptr<LeaderboardService>& current() {
  static std::shared_ptr<LeaderboardService> service = std::make_shared<LocalLeaderboardService>();
  return service;
}

// Finalises on every path out of a query.
class Statement {
 public:
  // A failed prepare leaves a null statement, which callers test through operator bool before
  // binding.
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr) != SQLITE_OK) {
      ENGINE_LOG_ERROR(kLogTag, "cannot prepare a query: %s", sqlite3_errmsg(db));
      _statement = nullptr;
    }
  }
  // Finalising a null statement is a harmless no-op in SQLite, so a failed prepare needs no
  // special case.
  ~Statement() { sqlite3_finalize(_statement); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return _statement; }
  explicit operator bool() const { return _statement != nullptr; }

 private:
  sqlite3_stmt* _statement = nullptr;
};

}  // namespace

std::shared_ptr<LeaderboardService> LeaderboardService::getInstance() { return current(); }

void LeaderboardService::setInstance(std::shared_ptr<LeaderboardService> service) {
  current() = service ? std::move(service) : std::make_shared<LocalLeaderboardService>();
}

LocalLeaderboardService::~LocalLeaderboardService() { close(); }

void LocalLeaderboardService::initialise() {
  // ensureOpen returns early while a handle exists, so without this close a changed writable
  // directory would not be picked up.
  close();
  ensureOpen();
}

bool LocalLeaderboardService::ensureOpen() {
  if (_db) return true;
  const std::string path = engine::FileUtils::getInstance()->getWritablePath() + kFileName;
  if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    ENGINE_LOG_ERROR(kLogTag, "cannot open %s: %s", path.c_str(), _db ? sqlite3_errmsg(_db) : "no memory");
    // SQLite usually hands back a handle even when opening fails, and it must still be closed. The
    // message above is read first because it belongs to that handle.
    close();
    return false;
  }
  char* error = nullptr;
  if (sqlite3_exec(_db, kSchema, nullptr, nullptr, &error) != SQLITE_OK) {
    ENGINE_LOG_ERROR(kLogTag, "cannot prepare %s: %s", path.c_str(), error ? error : "?");
    // The message was allocated by sqlite3_exec and must be released with sqlite3_free, which
    // accepts null.
    sqlite3_free(error);
    close();
    return false;
  }
  return true;
}

void LocalLeaderboardService::close() {
  // sqlite3_close refuses to close while statements are unfinalised, so no Statement may be alive
  // when this runs.
  if (_db) sqlite3_close(_db);
  _db = nullptr;
}

void LocalLeaderboardService::signIn() {
  _signedIn = true;
  if (_listener) _listener->onConnectionStatusChanged(LeaderboardListener::kConnected);
}

void LocalLeaderboardService::submitScore(const std::string& leaderboard, long long score) {
  // Stays false when the open, the prepare or the insert fails, so the listener hears about each
  // of those failures.
  bool stored = false;
  if (ensureOpen()) {
    Statement insert(_db, "INSERT INTO scores(board, score, submitted) VALUES(?1, ?2, ?3)");
    if (insert) {
      // SQLITE_TRANSIENT makes SQLite take its own copy of the text; the length -1 means it reads
      // up to the terminating null.
      sqlite3_bind_text(insert.get(), 1, leaderboard.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(insert.get(), 2, score);
      sqlite3_bind_int64(insert.get(), 3, static_cast<sqlite3_int64>(std::time(nullptr)));
      // An INSERT returns no rows, so success is SQLITE_DONE and not SQLITE_ROW.
      stored = sqlite3_step(insert.get()) == SQLITE_DONE;
      if (!stored) ENGINE_LOG_ERROR(kLogTag, "score not kept: %s", sqlite3_errmsg(_db));
    }
  }
  // The insert is already finalised here, so the listener may query or close the database from
  // inside this call.
  if (_listener) _listener->onScoreSubmitted(leaderboard, score, stored);
}

long long LocalLeaderboardService::bestScore(const std::string& leaderboard) {
  // With scores 10, 30 and 20 the list is just 30, which is returned; an empty list, also the
  // result of a failed open or query, gives -1.
  const std::vector<long long> best = topScores(leaderboard, 1);
  return best.empty() ? -1 : best.front();
}

std::vector<long long> LocalLeaderboardService::topScores(const std::string& leaderboard, int limit) {
  std::vector<long long> scores;
  // SQLite takes a negative LIMIT as no limit at all, so such values are stopped before the query.
  if (limit <= 0 || !ensureOpen()) return scores;
  Statement query(_db, "SELECT score FROM scores WHERE board = ?1 ORDER BY score DESC LIMIT ?2");
  if (!query) return scores;
  sqlite3_bind_text(query.get(), 1, leaderboard.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(query.get(), 2, limit);
  while (sqlite3_step(query.get()) == SQLITE_ROW) scores.push_back(sqlite3_column_int64(query.get(), 0));
  return scores;
}

void LocalLeaderboardService::showAllLeaderboards() {
  // A phone's service opens its own screen; here the best of each board is shown in the
  // system's message box (and the log).
  std::string text;
  for (const auto& [board, name] :
       {std::pair{kHighScore, "BEST SCORE"}, std::pair{kHighStage, "BEST STAGE"}}) {
    const long long best = bestScore(board);
    if (best < 0) {
      ENGINE_LOG_INFO(kLogTag, "%s: no score yet", board);
      text += std::string(name) + ": none yet\n";
    } else {
      ENGINE_LOG_INFO(kLogTag, "%s: best %lld", board, best);
      text += std::string(name) + ": " + std::to_string(best) + "\n";
    }
  }
  // Drops the last line break. The text cannot be empty, as both passes of the loop add a line.
  text.pop_back();
  engine::Device::showMessageBox(text, kBoardsTitle);
}
