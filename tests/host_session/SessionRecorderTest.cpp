// The recorder writes as it goes (a run cut short leaves its events behind), the player hands
// the events out by frame, and the frame-locked world answers the clock and the network.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SessionPlayer.h"
#include "SessionRecorder.h"
#include "SessionWorld.h"
#include "engine/base/Random.h"
#include "engine/base/Scheduler.h"
#include "engine/base/WallClock.h"
#include "engine/platform/HttpClient.h"
#include "progression/SPWorldTimeRequest.h"

namespace tarvix::host {
namespace {

std::string tempPath(const std::string& name) {
  const auto folder = std::filesystem::temp_directory_path() / "tarvix-session-test";
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}

SessionEvent at(int frame, SessionEventKind kind, float x = 0, float y = 0) {
  SessionEvent e;
  e.frame = frame;
  e.kind = kind;
  e.x = x;
  e.y = y;
  return e;
}

TEST(SessionRecorder, EachLineIsOnDiskAtOnceAndTheEndComesLast) {
  const std::string path = tempPath("recorded.session");
  SessionHeader header;
  header.seed = 77;
  SessionRecorder recorder;
  ASSERT_TRUE(recorder.open(path, header));
  recorder.record(at(3, SessionEventKind::TouchBegan, 10, 20));
  recorder.record(at(3, SessionEventKind::TouchEnded, 10, 20));
  recorder.record(at(9, SessionEventKind::BackPressed));

  {  // read while still recording: as a crash would leave it
    Session partial;
    ASSERT_TRUE(readSessionFile(path, partial));
    SessionPlayer player(partial);
    EXPECT_FALSE(player.hasEnd());
    EXPECT_EQ(player.lastFrame(), 9) << "a recording cut short plays to its last event";
  }
  recorder.close(5);  // earlier than an event written: the end still follows it
  Session whole;
  ASSERT_TRUE(readSessionFile(path, whole));
  EXPECT_EQ(whole.skippedLines, 0);
  EXPECT_EQ(whole.header.seed, 77u);
  SessionPlayer player(whole);
  EXPECT_TRUE(player.hasEnd());
  EXPECT_EQ(player.lastFrame(), 9);

  EXPECT_TRUE(player.take(1).empty());
  const auto third = player.take(3);
  ASSERT_EQ(third.size(), 2u);
  EXPECT_EQ(third[0].kind, SessionEventKind::TouchBegan);
  EXPECT_EQ(third[1].kind, SessionEventKind::TouchEnded);
  EXPECT_TRUE(player.take(3).empty()) << "handed out once";
  const auto ninth = player.take(9);
  ASSERT_EQ(ninth.size(), 2u);  // the back key and the end
  EXPECT_EQ(ninth[1].kind, SessionEventKind::End);
}

TEST(SessionRecorder, AFileThatCannotBeWrittenIsRefused) {
  SessionRecorder recorder;
  EXPECT_FALSE(recorder.open("/nonexistent/folder/x.session", {}));
  EXPECT_FALSE(recorder.isOpen());
  recorder.record(at(1, SessionEventKind::Background));  // harmless
  recorder.close(1);
}

TEST(SessionWorld, TheClockFollowsTheFramesAndTheNetworkStaysHome) {
  SessionHeader header;
  header.seed = 1234;
  header.clock = 1482273600;  // Tue, 20 Dec 2016 22:40:00 GMT
  {
    SessionWorld world(header);
    world.install();
    EXPECT_EQ(engine::randomEngine()(), std::mt19937(1234)());
    world.setFrame(0);
    EXPECT_EQ(engine::wallClockNow(), 1482273600);
    world.setFrame(59);
    EXPECT_EQ(engine::wallClockNow(), 1482273600);
    world.setFrame(600);
    EXPECT_EQ(engine::wallClockNow(), 1482273610) << "one second every 60 frames";
    EXPECT_EQ(SessionWorld::httpDate(engine::wallClockNow()), "Tue, 20 Dec 2016 22:40:10 GMT");

    // What the world time asks for arrives at the next update, dated by the frame clock, and
    // reads as that date.
    engine::Scheduler scheduler;
    engine::HttpClient::setDefaultScheduler(&scheduler);
    std::optional<engine::HttpResponse> answer;
    engine::HttpClient::getInstance()->send(
        engine::HttpRequest(engine::HttpMethod::Post, "http://time.invalid/",
                            [&answer](const engine::HttpResponse& r) { answer = r; }));
    EXPECT_FALSE(answer.has_value());
    scheduler.update(1.0f / 60);
    engine::HttpClient::setDefaultScheduler(nullptr);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->isSucceed());
    const auto date = SPWorldTimeRequest::parseDateHeader(answer->getResponseHeader());
    ASSERT_TRUE(date.has_value()) << answer->getResponseHeader();
    EXPECT_EQ(date->parts, (std::vector<std::string>{"20", "12", "2016", "22:40:10"}));

    header.online = false;
    SessionWorld offline(header);
    const auto refused =
        offline.answer(engine::HttpRequest(engine::HttpMethod::Post, "http://time.invalid/", {}));
    ASSERT_TRUE(refused.has_value());
    EXPECT_FALSE(refused->isSucceed()) << "offline: the request fails, as it would on a phone";
  }
  const std::time_t system = std::time(nullptr);
  EXPECT_LE(std::abs(engine::wallClockNow() - system), 5) << "the system's clock is back";
}

}  // namespace
}  // namespace tarvix::host
