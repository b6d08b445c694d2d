#pragma once
// The leaderboard service as the game uses it: initialise, sign in, show every board,
// submit a score to a board ("highscore", "highstage"), and a listener told about the
// connection (1000 once signed in). Which service sits behind it is the host's business;
// `getInstance()` starts with the local one (scores kept in the writable directory).
#include <memory>
#include <string>

class LeaderboardListener {
 public:
  /// The status the service reports once the player is signed in.
  static constexpr int kConnected = 1000;

  virtual ~LeaderboardListener() = default;
  virtual void onConnectionStatusChanged(int status) {}
  virtual void onScoreSubmitted(const std::string& leaderboard, long long score, bool success) {}
  virtual void onAchievementUnlocked(const std::string& achievement) {}
};

class LeaderboardService {
 public:
  static constexpr const char* kHighScore = "highscore";
  static constexpr const char* kHighStage = "highstage";

  /// The service in use (the local one unless the host installed another).
  static std::shared_ptr<LeaderboardService> getInstance();
  static void setInstance(std::shared_ptr<LeaderboardService> service);

  virtual ~LeaderboardService() = default;

  virtual void initialise() = 0;
  /// Reports the outcome to the listener (kConnected on success).
  virtual void signIn() = 0;
  virtual bool isSignedIn() const = 0;
  virtual void showAllLeaderboards() = 0;
  virtual void submitScore(const std::string& leaderboard, long long score) = 0;

  /// Not owned; the main scene sets itself each time it is created.
  void setListener(LeaderboardListener* listener) { _listener = listener; }
  LeaderboardListener* getListener() const { return _listener; }

 protected:
  LeaderboardListener* _listener = nullptr;
};
