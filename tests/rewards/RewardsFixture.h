#pragma once
// The main scene on the desktop host's services: the simulated video (quick to load, a 2 s
// countdown), the share files and the links, with a connection check the test answers, a
// device that records message boxes and links, analytics and leaderboards that record, and a
// world clock the test sets (the gift timer marked as a world timer).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DesktopServices.h"
#include "MainSceneFixture.h"
#include "engine/platform/DeviceRecorder.h"
#include "platform/AnalyticsLogger.h"
#include "platform/LeaderboardService.h"

namespace engine {
class Node;
}

struct RecordingAnalytics : AnalyticsLogger {
  struct Event {
    std::string category, action, label;
    long long value;
  };
  void initialise() override {}
  void startSession() override {}
  void logEvent(const std::string& category, const std::string& action, const std::string& label,
                long long value) override {
    events.push_back({category, action, label, value});
  }
  std::vector<Event> events;
};

/// Signing in succeeds at once and reports 1000, like the local service.
struct RecordingLeaderboards : LeaderboardService {
  void initialise() override {}
  void signIn() override {
    ++signIns;
    signedIn = true;
    if (_listener) _listener->onConnectionStatusChanged(LeaderboardListener::kConnected);
  }
  bool isSignedIn() const override { return signedIn; }
  void showAllLeaderboards() override { ++shows; }
  void submitScore(const std::string& board, long long score) override {
    submissions.emplace_back(board, score);
  }
  int signIns = 0;
  int shows = 0;
  bool signedIn = false;
  std::vector<std::pair<std::string, long long>> submissions;
};

class RewardsTest : public MainSceneTest {
 protected:
  static constexpr int kVideoFrames = 120;
  static constexpr int kLoadFrames = 5;
  /// The world time the tests' clock shows.
  static constexpr int kWorldNow = 1'600'000'000;
  /// From the start of a burst until its overlay has faded: 0.15 + 2.2 + 0.25 s.
  static constexpr int kBurstInputFrames = 156;

  void SetUp() override;
  void TearDown() override;

  /// World time known and trusted; the gift timer ran out `overdue` seconds ago.
  void makeGiftReady(int overdue = 10);
  /// Lets the simulated video load.
  void loadVideo();
  /// From the menu: play, lose, decline the continue, and wait for the game over screen's
  /// buttons to be wired and grown in.
  void reachGameOver();
  /// The main scene's newest burst overlay, or null.
  engine::Node* burstOverlay() const;
  /// Apples on the burst overlay (z 500).
  int burstApples() const;
  bool inputOn() { return input()->isEnabled(); }

  std::unique_ptr<DesktopServices> services;
  std::shared_ptr<engine::DeviceRecorder> device = std::make_shared<engine::DeviceRecorder>();
  std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
  std::shared_ptr<RecordingLeaderboards> leaderboards = std::make_shared<RecordingLeaderboards>();
  bool online = true;
};
