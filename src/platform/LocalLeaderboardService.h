#pragma once
// Leaderboards kept on this machine: every submission is a row of an SQLite database in the
// writable directory ("leaderboards.sqlite"), so scores outlive the process. Signing in
// succeeds at once. Showing the boards shows each board's best score in the system's message
// box, titled kBoardsTitle, and logs it. Main thread only.
#include <string>
#include <vector>

#include "platform/LeaderboardService.h"

struct sqlite3;

class LocalLeaderboardService : public LeaderboardService {
 public:
  static constexpr const char* kFileName = "leaderboards.sqlite";
  static constexpr const char* kBoardsTitle = "Leaderboards";

  LocalLeaderboardService() = default;
  ~LocalLeaderboardService() override;
  LocalLeaderboardService(const LocalLeaderboardService&) = delete;
  LocalLeaderboardService& operator=(const LocalLeaderboardService&) = delete;

  /// Opens (or creates) the database in the writable directory as it is now.
  void initialise() override;
  void signIn() override;
  bool isSignedIn() const override { return _signedIn; }
  void showAllLeaderboards() override;
  void submitScore(const std::string& leaderboard, long long score) override;

  /// The board's best score, or -1 when it has none.
  long long bestScore(const std::string& leaderboard);
  /// The board's scores, best first, at most `limit`.
  std::vector<long long> topScores(const std::string& leaderboard, int limit);
  /// Closes the database (the next use opens it again).
  void close();

 private:
  bool ensureOpen();

  sqlite3* _db = nullptr;
  bool _signedIn = false;
};
