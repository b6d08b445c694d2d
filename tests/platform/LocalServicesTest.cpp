/*
 * Tests two services that keep their data in the writable directory: a leaderboard that stores
 * scores and an analytics logger that appends one JSON object per line. Both are initialised
 * before use, and each test points FileUtils at its own temporary directory, so nothing is left
 * over from another test. Persistence is checked by letting one object go out of scope and opening
 * a second one on the same directory.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/platform/DeviceRecorder.h"
#include "engine/platform/FileUtils.h"
#include "platform/LocalAnalyticsLogger.h"
#include "platform/LocalLeaderboardService.h"

namespace {

class LocalServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tarvix-services-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dataDir = std::string(pattern) + "/";
    // Set before a test creates a service, so the files land in the directory that TearDown
    // deletes.
    engine::FileUtils::getInstance()->setWritablePath(dataDir);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
  }
  // Returns the lines without their newlines. A file that cannot be opened gives an empty vector.
  std::vector<std::string> lines(const std::string& name) const {
    std::ifstream in(dataDir + name);
    std::vector<std::string> all;
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
  }
  std::string dataDir;
};

// Keeps the statuses in order of arrival, so a test sees how many reports came as well as their
// values.
struct RecordingListener : LeaderboardListener {
  void onConnectionStatusChanged(int status) override { statuses.push_back(status); }
  std::vector<int> statuses;
};

TEST_F(LocalServicesTest, SignInSucceedsAtOnceAndReportsConnected) {
  LocalLeaderboardService service;
  RecordingListener listener;
  service.setListener(&listener);
  service.initialise();
  // Initialising alone does not sign in.
  EXPECT_FALSE(service.isSignedIn());
  service.signIn();
  EXPECT_TRUE(service.isSignedIn());
  EXPECT_EQ(listener.statuses, std::vector<int>{LeaderboardListener::kConnected});
  EXPECT_EQ(LeaderboardListener::kConnected, 1000);
}

TEST_F(LocalServicesTest, SubmittedScoresAreKeptAcrossReopen) {
  {
    LocalLeaderboardService service;
    service.initialise();
    service.submitScore(LeaderboardService::kHighScore, 42);
    // A lower score is stored too but does not displace the best: the board reads 42, 17 from the
    // top.
    service.submitScore(LeaderboardService::kHighScore, 17);
    service.submitScore(LeaderboardService::kHighStage, 6);
  }
  LocalLeaderboardService reopened;
  reopened.initialise();
  // Scores are written with the constants and read back with literal names, which pins the names
  // the boards are stored under.
  EXPECT_EQ(reopened.bestScore("highscore"), 42);
  EXPECT_EQ(reopened.topScores("highscore", 5), (std::vector<long long>{42, 17}));
  EXPECT_EQ(reopened.bestScore("highstage"), 6);
  // A board without scores answers -1.
  EXPECT_EQ(reopened.bestScore("no such board"), -1);
  // A board name is data, never part of the query text.
  reopened.submitScore("x'); DROP TABLE scores; --", 1);
  EXPECT_EQ(reopened.bestScore("highscore"), 42);
  EXPECT_EQ(reopened.bestScore("x'); DROP TABLE scores; --"), 1);
}

TEST_F(LocalServicesTest, ShowingTheBoardsShowsEachBestInAMessageBox) {
  // Takes the message boxes in place of the real device, so their titles and texts can be read
  // back.
  auto device = std::make_shared<engine::DeviceRecorder>();
  engine::Device::setDelegate(device);
  LocalLeaderboardService service;
  service.initialise();
  service.showAllLeaderboards();
  service.submitScore(LeaderboardService::kHighScore, 42);
  service.submitScore(LeaderboardService::kHighScore, 17);
  service.showAllLeaderboards();
  // Detached before the checks, because a failing ASSERT leaves the test at once and the recorder
  // would stay installed for later tests.
  engine::Device::setDelegate(nullptr);
  ASSERT_EQ(device->messages.size(), 2u);
  EXPECT_EQ(device->messages[0].first, LocalLeaderboardService::kBoardsTitle);
  EXPECT_EQ(device->messages[0].second, "BEST SCORE: none yet\nBEST STAGE: none yet");
  // Of 42 and 17 only the best is shown, and the stage board, which got no score, keeps its
  // placeholder.
  EXPECT_EQ(device->messages[1].second, "BEST SCORE: 42\nBEST STAGE: none yet");
}

TEST_F(LocalServicesTest, EventsAreAppendedAsValidJsonLines) {
  {
    LocalAnalyticsLogger logger;
    logger.initialise();
    logger.startSession();
    logger.logEvent("GAME OVER", "STAGE", "12", 0);
    // The quote, the backslash and the newline all need escaping. A raw newline would split this
    // event over two lines and upset the line count below.
    logger.logEvent("FREE_GIFT", "COLLECTED_COUNT", "quote \" and \\ back\nslash", -3);
  }
  LocalAnalyticsLogger secondRun;  // a later launch appends, it does not replace
  secondRun.initialise();
  secondRun.startSession();
  secondRun.logEvent("GAME OVER", "STAGE", "3", 0);
  // The session number carries on from the first run, which was session 1.
  EXPECT_EQ(secondRun.getSession(), 2);

  const std::vector<std::string> written = lines(LocalAnalyticsLogger::kFileName);
  // The first run writes a session line and two events, the second a session line and one event: 3
  // + 2 = 5.
  ASSERT_EQ(written.size(), 5u);
  const struct {
    const char* category;
    const char* label;
    long long value;
    int session;
  } expected[] = {{"GAME OVER", "12", 0, 1},
                  {"FREE_GIFT", "quote \" and \\ back\nslash", -3, 1},
                  {"GAME OVER", "3", 0, 2}};
  const std::size_t eventLines[] = {1, 2, 4};
  // Session lines have to be valid JSON with a time as well, so this loop covers all lines before
  // the next one looks into the events.
  for (std::size_t i = 0; i < written.size(); ++i) {
    rapidjson::Document event;
    event.Parse(written[i].c_str());
    ASSERT_FALSE(event.HasParseError()) << written[i];
    ASSERT_TRUE(event.IsObject()) << written[i];
    EXPECT_TRUE(event.HasMember("time"));
  }
  for (std::size_t row = 0; row < 3; ++row) {
    rapidjson::Document event;
    event.Parse(written[eventLines[row]].c_str());
    EXPECT_STREQ(event["category"].GetString(), expected[row].category);
    EXPECT_STREQ(event["label"].GetString(), expected[row].label);
    EXPECT_EQ(event["value"].GetInt64(), expected[row].value);
    EXPECT_EQ(event["session"].GetInt(), expected[row].session);
  }
}

}  // namespace
