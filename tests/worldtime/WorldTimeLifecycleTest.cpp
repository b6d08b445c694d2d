// The world clock across background periods and restarts, and the validation a gift must
// pass: short absences are bridged by the device clock, long ones need a sync, and offline
// the player is told to check the connection.
#include <gtest/gtest.h>

#include "WorldTimeFixture.h"
#include "app/GameApplication.h"
#include "progression/SPUserDefault.h"

namespace {

// The default 0 makes an entry that was never written read the same as a stored 0.
int stored(const char* key) { return SPUserDefault::getInstance()->getIntegerForKey(key, 0); }

class WorldTimeLifecycleTest : public WorldTimeTest {
 protected:
  /// A synced clock that has ticked once (so it knows the device time of its last tick).
  void syncAndTick() {
    syncOnce();
    // 60 frames are one second of game time, which gives exactly one tick.
    frames(60);
    ASSERT_EQ(clock().get_time(), TimeServer::kDateSeconds + 1);
  }
};

TEST_F(WorldTimeLifecycleTest, TheApplicationTellsTheClockOfBackgroundAndForeground) {
  syncAndTick();
  GameApplication* app = tarvix_app_init();
  app->applicationDidEnterBackground();
  EXPECT_EQ(stored(SPWorldTime::kWorldTimeLeftAppKey), TimeServer::kDateSeconds + 1);
  EXPECT_EQ(stored(SPWorldTime::kLocalTimeLeftAppKey), static_cast<int>(now));

  now += 30;
  app->applicationWillEnterForeground();
  // 31 is the one tick from syncAndTick plus the 30 s the device clock moved while away.
  EXPECT_EQ(clock().get_time(), TimeServer::kDateSeconds + 31);  // no sync needed
  EXPECT_FALSE(clock().isRequestInFlight());
  EXPECT_TRUE(clock().passed_timer_validation(kGift, 180, true));
  // The single hit is the one from syncAndTick, which shows that coming back sent nothing.
  EXPECT_EQ(server.hits("/primary"), 1);
}

// The cases sit on both sides of each limit: 1 and 59 are bridged, 0 and 60 are not. A negative
// absence stands for a device clock that was set back.
TEST_F(WorldTimeLifecycleTest, AbsencesFromOneTo59SecondsAreBridgedAllOthersSync) {
  struct Case {
    int away;
    bool bridged;
  } cases[] = {{1, true}, {30, true}, {59, true}, {0, false}, {60, false}, {3600, false}, {-10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.away);
    // A new clock for each case brings the time back to the server's date plus one tick, which
    // syncAndTick asserts. The device clock is not reset and carries the sum of the earlier
    // absences.
    SPWorldTime::destroyInstance();
    syncAndTick();
    const int before = clock().get_time();
    clock().application_become_not_active();
    now += c.away;
    clock().application_become_active();
    if (c.bridged) {
      EXPECT_EQ(clock().get_time(), before + c.away);
      EXPECT_FALSE(clock().isRequestInFlight());
      EXPECT_TRUE(clock().getDidSyncAfterBackground());
    } else {
      // Without a bridge the clock keeps its old value until the answer is read, so the absence is
      // not added even for a while.
      EXPECT_EQ(clock().get_time(), before);
      EXPECT_TRUE(clock().isRequestInFlight());
      EXPECT_FALSE(clock().getDidSyncAfterBackground());
      // Reads the answer before the next case drops this clock, so that no late answer falls into
      // that case.
      settle();
    }
  }
}

TEST_F(WorldTimeLifecycleTest, AfterAMinuteAwayTheGiftWaitsForTheSync) {
  syncAndTick();
  clock().application_become_not_active();
  // 60 is the first length that is no longer bridged.
  now += 60;
  clock().application_become_active();
  ASSERT_TRUE(clock().isRequestInFlight());
  EXPECT_FALSE(clock().passed_timer_validation(kGift, 180, true));
  EXPECT_FALSE(clock().passed_timer_validation(kGift, 180, true));  // no second request
  EXPECT_TRUE(device->messages.empty());                            // online: nothing to say
  settle();
  EXPECT_TRUE(clock().passed_timer_validation(kGift, 180, true));
  // One request is from syncAndTick and one from the return to the foreground. The two failed
  // validations added none.
  EXPECT_EQ(server.hits("/primary"), 2);
}

TEST_F(WorldTimeLifecycleTest, ValidationOnlineWithoutASyncStartsOne) {
  // With both addresses refused no sync can succeed, so any request seen later was started by the
  // retry or by the validation.
  SPWorldTimeRequest::setServerUrls(refusedUrl(), refusedUrl());
  clock().sync(0);
  settle();  // refused: a retry waits 2 s
  ASSERT_FALSE(clock().isRequestInFlight());
  // No frame runs between this call and the next check, so the 2 s retry cannot be what puts the
  // request in flight.
  EXPECT_FALSE(clock().passed_timer_validation(kGift, 180, true));
  EXPECT_TRUE(clock().isRequestInFlight());  // now, not in 2 s
}

TEST_F(WorldTimeLifecycleTest, OfflineValidationShowsTheWarning) {
  online = false;
  SPWorldTimeRequest::setServerUrls(refusedUrl(), refusedUrl());
  // The last argument decides whether a failed validation may show the message: false leaves the
  // recorder empty, true adds one entry.
  EXPECT_FALSE(clock().passed_timer_validation(kGift, 180, false));
  EXPECT_TRUE(device->messages.empty());
  EXPECT_FALSE(clock().passed_timer_validation(kGift, 180, true));
  ASSERT_EQ(device->messages.size(), 1u);
  EXPECT_EQ(device->messages[0].first, "Warning");
  EXPECT_EQ(device->messages[0].second, "Please check your\ninternet connection");
  EXPECT_FALSE(clock().isRequestInFlight());  // offline validation asks nobody
}

// The second absence begins before a tick has refreshed the device time. If it were still measured
// from the last tick, the first 30 s would count twice and give 65 instead of 35.
TEST_F(WorldTimeLifecycleTest, TwoShortAbsencesInARowCountEachSecondOnce) {
  syncAndTick();
  const int before = clock().get_time();
  clock().application_become_not_active();
  now += 30;
  clock().application_become_active();
  clock().application_become_not_active();  // away again before the next tick
  now += 5;
  clock().application_become_active();
  EXPECT_EQ(clock().get_time(), before + 35);
}

TEST_F(WorldTimeLifecycleTest, StartUpGoesOnFromTheStoredClockThenSyncs) {
  SPUserDefault::getInstance()->setIntegerForKey(SPWorldTime::kWorldTimeLeftAppKey, 1'500'000'000);
  // The stored device time lies 600 s before the present one, so the restored clock reads
  // 1,500,000,000 + 600.
  SPUserDefault::getInstance()->setIntegerForKey(SPWorldTime::kLocalTimeLeftAppKey,
                                                 static_cast<int>(now) - 600);
  SPWorldTimeRequest::setServerUrls(refusedUrl(), refusedUrl());
  clock().init();
  EXPECT_EQ(clock().get_time(), 1'500'000'600);
  EXPECT_TRUE(clock().isRequestInFlight());
  EXPECT_FALSE(clock().getDidSyncAfterBackground());  // restored, not yet trusted
  settle();
  frames(60);
  EXPECT_EQ(clock().get_time(), 1'500'000'601);  // the tick runs before any sync succeeded
}

TEST_F(WorldTimeLifecycleTest, StartUpRestoresNothingFromEntriesThatCannotBeTrusted) {
  const int start = static_cast<int>(kStartOfTest);
  struct Case {
    const char* name;
    int world;
    int local;
  } cases[] = {
      {"left before any sync", 0, start - 600},
      {"device clock moved back", 1'500'000'000, start + 600},
      {"device clock the same", 1'500'000'000, start},
      {"never left", 0, 0},
  };
  SPWorldTimeRequest::setServerUrls(refusedUrl(), refusedUrl());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SPWorldTime::destroyInstance();
    SPUserDefault::getInstance()->setIntegerForKey(SPWorldTime::kWorldTimeLeftAppKey, c.world);
    SPUserDefault::getInstance()->setIntegerForKey(SPWorldTime::kLocalTimeLeftAppKey, c.local);
    clock().init();
    EXPECT_FALSE(clock().time_available());
    EXPECT_TRUE(clock().isRequestInFlight());
    // Two seconds of frames would bring two ticks if the clock were running.
    frames(120);
    EXPECT_FALSE(clock().time_available());  // no tick either
    settle();
  }
}

TEST_F(WorldTimeLifecycleTest, ASyncedClockIsStoredAtLeavingAndRestoredByTheNextProcess) {
  syncAndTick();
  clock().application_become_not_active();
  // Only the stored entries outlive the instance, so the time checked below must come from them:
  // 1482273605 + 1 + 7200 = 1482280806.
  SPWorldTime::destroyInstance();  // the process ends
  now += 7200;
  SPWorldTimeRequest::setServerUrls(refusedUrl(), refusedUrl());
  clock().init();
  EXPECT_EQ(clock().get_time(), TimeServer::kDateSeconds + 1 + 7200);
}

}  // namespace
