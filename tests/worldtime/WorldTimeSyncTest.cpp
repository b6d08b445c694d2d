// Synchronising the world clock against a loopback server: the example date, answers
// without a usable Date header and the switch to the fallback, refused connections retried
// every 2 s (counted in frames), one request at a time, and the gift timer's first start.
#include <gtest/gtest.h>

#include <vector>

#include "WorldTimeFixture.h"
#include "progression/SPTimers.h"
#include "progression/SPWorldTimeRequest.h"
#include "progression/SPWorldTimeSyncDelegate.h"

namespace {

constexpr int kRetryFrames = 120;  // 2 s of 1/60 s frames

struct SyncCounter : SPWorldTimeSyncDelegate {
  std::vector<int> times;
  void didSyncWorldTime(int time) override { times.push_back(time); }
};

TEST_F(WorldTimeTest, TheExampleDateBecomesTheWorldTimeAndTheClockTicks) {
  SyncCounter counter;
  clock().setDelegate(&counter);
  EXPECT_FALSE(clock().time_available());
  clock().sync(0);
  EXPECT_TRUE(clock().getIsSyncing());
  EXPECT_FALSE(clock().getIsTryingToSync());
  settle();

  EXPECT_EQ(server.lastMethod(), "POST");
  EXPECT_EQ(server.lastBody(), "");
  EXPECT_EQ(clock().get_time(), TimeServer::kDateSeconds);
  EXPECT_EQ(clock().get_lastSyncDate(), (std::vector<std::string>{"20", "12", "2016", "22:40:05"}));
  EXPECT_TRUE(clock().getDidSyncAfterBackground());
  EXPECT_FALSE(clock().getIsSyncing());
  EXPECT_EQ(counter.times, std::vector<int>{TimeServer::kDateSeconds});

  // One second per 60 frames; the device time of the last tick is kept.
  now += 100;  // the device clock says nothing to the world clock while it runs
  frames(59);
  EXPECT_EQ(clock().get_time(), TimeServer::kDateSeconds);
  frames(1);
  EXPECT_EQ(clock().get_time(), TimeServer::kDateSeconds + 1);
  EXPECT_EQ(clock().getTime_local(), static_cast<int>(now));
  frames(600);
  EXPECT_EQ(clock().get_time(), TimeServer::kDateSeconds + 11);
  clock().setDelegate(nullptr);
}

TEST_F(WorldTimeTest, ANotAllowedAnswerStillGivesItsDate) {
  server.setAnswer("/primary", TimeServer::Answer::NotAllowed);
  syncOnce();
  EXPECT_EQ(clock().getUrlRetryCount(), 0);
}

TEST_F(WorldTimeTest, SixteenAnswersWithoutADateThenTheFallbackServer) {
  server.setAnswer("/primary", TimeServer::Answer::Undated);
  clock().sync(0);
  for (int attempt = 1; attempt <= SPWorldTime::kTriesBeforeFallback; ++attempt) {
    SCOPED_TRACE(attempt);
    settle();
    EXPECT_EQ(clock().getUrlRetryCount(), attempt);
    EXPECT_FALSE(clock().time_available());
    EXPECT_FALSE(clock().getIsSyncing());
    frames(kRetryFrames);  // the retry goes out
  }
  settle();
  EXPECT_EQ(server.hits("/primary"), 16);
  EXPECT_EQ(server.hits("/fallback"), 1);
  EXPECT_EQ(clock().get_time(), TimeServer::kDateSeconds);

  // The count is never reset: a later sync still asks the fallback.
  clock().sync(0);
  settle();
  EXPECT_EQ(server.hits("/primary"), 16);
  EXPECT_EQ(server.hits("/fallback"), 2);
}

TEST_F(WorldTimeTest, AMalformedDateIsWrongDataNotAWorldTimeIn1900) {
  server.setAnswer("/primary", TimeServer::Answer::Malformed);
  clock().sync(0);
  settle();
  EXPECT_FALSE(clock().time_available());
  EXPECT_EQ(clock().getUrlRetryCount(), 1);
  EXPECT_FALSE(clock().getDidSyncAfterBackground());
  EXPECT_EQ(SPTimers::getTimeStart(kGift), 0);  // the gift timer does not start from it
  EXPECT_EQ(clock().get_lastSyncDate(), std::vector<std::string>{});

  server.setAnswer("/primary", TimeServer::Answer::Dated);
  frames(kRetryFrames);
  settle();
  EXPECT_EQ(clock().get_time(), TimeServer::kDateSeconds);
}

TEST_F(WorldTimeTest, ARefusedPortIsRetriedEveryTwoSecondsAndCountsTowardTheFallback) {
  SPWorldTimeRequest::setServerUrls(refusedUrl(), server.url("/fallback"));
  clock().sync(0);
  settle();
  EXPECT_EQ(clock().getUrlRetryCount(), 1);
  EXPECT_FALSE(clock().getIsSyncing());

  frames(kRetryFrames - 1);
  EXPECT_FALSE(clock().isRequestInFlight());
  EXPECT_EQ(clock().getUrlRetryCount(), 1);  // nothing sent yet
  frames(1);
  // Sent at exactly 2 s; its refusal may already have been read in that same frame.
  EXPECT_TRUE(clock().isRequestInFlight() || clock().getUrlRetryCount() == 2);
  settle();
  EXPECT_EQ(clock().getUrlRetryCount(), 2);

  // Unreachable for good: after 16 refusals the fallback answers.
  for (int i = 0; i < 20 && !clock().time_available(); ++i) {
    frames(kRetryFrames);
    settle();
  }
  EXPECT_EQ(clock().getUrlRetryCount(), 16);
  EXPECT_EQ(server.hits("/fallback"), 1);
  EXPECT_EQ(clock().get_time(), TimeServer::kDateSeconds);
}

TEST_F(WorldTimeTest, OfflineTheRequestIsStillSentAndMarkedAsTrying) {
  online = false;
  SPWorldTimeRequest::setServerUrls(refusedUrl(), refusedUrl());
  clock().sync(0);
  EXPECT_FALSE(clock().getIsSyncing());
  EXPECT_TRUE(clock().getIsTryingToSync());
  EXPECT_TRUE(clock().isRequestInFlight());
  settle();
  EXPECT_TRUE(clock().getIsTryingToSync());
}

TEST_F(WorldTimeTest, OnlyOneRequestIsOutAtATime) {
  clock().sync(0);
  clock().sync(0);
  clock().application_become_active();
  EXPECT_FALSE(clock().passed_timer_validation(kGift, 180, true));
  settle();
  EXPECT_EQ(server.hits("/primary"), 1);
  frames(kRetryFrames * 2);
  EXPECT_FALSE(clock().isRequestInFlight());  // no retry queued behind the answered one
  EXPECT_EQ(server.hits("/primary"), 1);
}

TEST_F(WorldTimeTest, ADelayedSyncWaitsItsTimeAndASyncNowReplacesIt) {
  clock().sync(5);
  frames(299);
  EXPECT_FALSE(clock().isRequestInFlight());
  frames(1);
  // Sent on frame 300; on a fast loopback its answer may even be handled in the same frame.
  EXPECT_TRUE(clock().isRequestInFlight() || server.hits("/primary") == 1);
  settle();

  clock().sync(5);
  clock().sync(0);  // cancels the pending one and goes now
  EXPECT_TRUE(clock().isRequestInFlight());
  settle();
  frames(400);
  EXPECT_EQ(server.hits("/primary"), 2);
}

TEST_F(WorldTimeTest, TheFirstSuccessfulSyncStartsTheGiftTimerOnlyOnce) {
  SPTimers::start(kGift);  // world time unknown: stores 0, the timer stays not started
  EXPECT_EQ(SPTimers::getTimeStart(kGift), 0);
  EXPECT_EQ(SPWorldTime::get_timer_state(kGift, 180), SPTIMER_STATE_WAITING);

  syncOnce();
  EXPECT_EQ(SPTimers::getTimeStart(kGift), TimeServer::kDateSeconds);
  EXPECT_EQ(SPWorldTime::get_timer_state(kGift, 180), SPTIMER_STATE_RUNNING);
  EXPECT_EQ(clock().getTimeLeftStr(kGift, 180), "03:00");
  frames(60);
  EXPECT_EQ(clock().getTimeLeftStr(kGift, 180), "02:59");

  // A later sync leaves a running timer alone.
  clock().sync(0);
  settle();
  EXPECT_EQ(SPTimers::getTimeStart(kGift), TimeServer::kDateSeconds);
}

TEST_F(WorldTimeTest, AnAnswerForADroppedClockIsIgnored) {
  clock().sync(0);
  SPWorldTime::destroyInstance();  // the answer is still on its way
  const engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
  for (int i = 0; i < 1000 && scheduler->pendingMainThreadFunctions() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  frames(1);
  EXPECT_FALSE(clock().time_available());  // a new clock, untouched by the old request
  EXPECT_EQ(SPTimers::getTimeStart(kGift), 0);
}

}  // namespace
