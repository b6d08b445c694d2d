// Timers and the gift's rules: the timer states as the callers compare them, the waits and
// amounts by gift index, and the time-left texts in both formats.
#include <gtest/gtest.h>

#include <set>

#include "WorldTimeFixture.h"
#include "engine/base/Random.h"
#include "progression/Gift.h"
#include "progression/SPTimers.h"
#include "progression/SPUserDefault.h"

namespace {

// Sets the world time, the connection, the sync flag and the stored start by hand, then checks
// what the timer and gift functions make of them. A timer is only a start time kept in
// SPUserDefault; what is left is its interval less the time since then, read from the world clock
// or the device clock depending on the timer's name. The gift's wait comes from a stored count in
// the same store. The fixture supplies clock(), online and now, which the tests change directly
// instead of waiting.
constexpr int kWorld = 1'600'000'000;

// Writes the start directly, so a timer can lie in the past, which SPTimers::start cannot arrange
// without moving the clock. A start of 0 stands for never started.
void storeStart(const char* name, int start) { SPUserDefault::getInstance()->setIntegerForKey(name, start); }

TEST_F(WorldTimeTest, TimerStatesFollowWorldTimeConnectionAndSync) {
  // A sync under way gives WAITING even over a running timer. Without world time the connection
  // decides: WAITING online, OFFLINE offline. With it, a started timer is RUNNING while at least
  // one second is left, and READY from zero on: 180 - 179 = 1 runs, 180 - 180 = 0 is ready. One
  // never started waits online but is ready offline.
  struct Case {
    const char* name;
    bool online;
    int world;
    bool syncing;
    int start;
    int state;
  } cases[] = {
      {"never started, online, no world time", true, 0, false, 0, SPTIMER_STATE_WAITING},
      {"never started, online, with world time", true, kWorld, false, 0, SPTIMER_STATE_WAITING},
      {"never started, offline, with world time", false, kWorld, false, 0, SPTIMER_STATE_READY},
      {"never started, offline, with world time, syncing", false, kWorld, true, 0, SPTIMER_STATE_WAITING},
      {"never started, offline, no world time", false, 0, false, 0, SPTIMER_STATE_OFFLINE},
      {"running", true, kWorld, false, kWorld - 10, SPTIMER_STATE_RUNNING},
      {"running, offline", false, kWorld, false, kWorld - 10, SPTIMER_STATE_RUNNING},
      {"running while a sync is under way", true, kWorld, true, kWorld - 10, SPTIMER_STATE_WAITING},
      {"run out to the second", true, kWorld, false, kWorld - 180, SPTIMER_STATE_READY},
      {"run out long ago", true, kWorld, false, kWorld - 100000, SPTIMER_STATE_READY},
      {"one second left", true, kWorld, false, kWorld - 179, SPTIMER_STATE_RUNNING},
      {"started, online, world time lost", true, 0, false, kWorld - 10, SPTIMER_STATE_WAITING},
      {"started, offline, world time lost", false, 0, false, kWorld - 10, SPTIMER_STATE_OFFLINE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All four inputs are set anew for each case, so no row depends on the one before it.
    online = c.online;
    clock().setTime(c.world);
    clock().setIsSyncing(c.syncing);
    storeStart(kGift, c.start);
    EXPECT_EQ(clock().getTimerState(kGift, 180), c.state);
    EXPECT_EQ(SPWorldTime::get_timer_state(kGift, 180), c.state);
    // Depends on the stored start alone, whatever the connection or the clock says.
    EXPECT_EQ(clock().timer_was_not_lauched(kGift), c.start == 0);
  }
}

TEST_F(WorldTimeTest, TimeLeftRunsOnTheTimersOwnClock) {
  clock().setTime(kWorld);
  // Without a start the answer is a plain 0, not the interval less the whole world time. Zero
  // therefore does not by itself tell a timer that has just run out from one never started.
  EXPECT_EQ(SPTimers::getTimeLeft(kGift, 180), 0);  // never started
  SPTimers::start(kGift);
  EXPECT_EQ(SPTimers::getTimeStart(kGift), kWorld);
  clock().setTime(kWorld + 50);
  EXPECT_EQ(SPTimers::getTimeLeft(kGift, 180), 130);
  clock().setTime(kWorld + 200);
  // 180 - 200 = -20: the value is not clamped, so callers must expect it below zero.
  EXPECT_EQ(SPTimers::getTimeLeft(kGift, 180), -20);  // negative once run out

  // A timer that is not a world timer runs on the device clock.
  EXPECT_FALSE(SPTimers::is_timer_world("timer_local"));
  EXPECT_TRUE(SPTimers::is_timer_world(kGift));
  SPTimers::start("timer_local");
  EXPECT_EQ(SPTimers::getTimeStart("timer_local"), static_cast<int>(now));
  now += 40;
  // Only the device clock moved, by 40 s, so 100 - 40 = 60 is left; the world time set above plays
  // no part.
  EXPECT_EQ(SPTimers::getTimeLeft("timer_local", 100), 60);
  EXPECT_EQ(SPTimers::getTime(""), static_cast<int>(now));  // an empty name is never a world timer
}

TEST_F(WorldTimeTest, TimeLeftTexts) {
  struct Case {
    int seconds;
    time_format format;
    const char* text;
  } strings[] = {
      {180, TIME_FORMAT_MINUTES, "03:00"},  {28800, TIME_FORMAT_HOURS, "08:00:00"},
      {3599, TIME_FORMAT_MINUTES, "59:59"}, {3661, TIME_FORMAT_HOURS, "01:01:01"},
      {3661, TIME_FORMAT_MINUTES, "01:01"}, {0, TIME_FORMAT_MINUTES, "00:00"},
      {-5, TIME_FORMAT_MINUTES, "00:00"},   {360000, TIME_FORMAT_HOURS, "100:00:00"},
  };
  for (const Case& c : strings) {
    SCOPED_TRACE(c.seconds);
    // The minutes format drops whole hours: 3661 s is 1 h 1 min 1 s and reads "01:01". Hours are
    // not cut to two digits, and negative seconds read as zero.
    EXPECT_EQ(SPTimers::getTimeString(c.seconds, c.format), c.text);
  }

  // The clock's text picks the format by what is left, and is empty once run out.
  struct Left {
    int left;
    const char* text;
  } lefts[] = {{180, "03:00"},  {28800, "08:00:00"}, {3600, "01:00:00"},
               {3599, "59:59"}, {0, "00:00"},        {-1, ""}};
  for (const Left& c : lefts) {
    SCOPED_TRACE(c.left);
    clock().setTime(kWorld);
    // Places the start so that exactly c.left seconds of the 28800 remain. For 3600 the start is
    // 25200 s ago and the text has hours; at 3599 it changes to minutes.
    storeStart(kGift, kWorld - 28800 + c.left);
    EXPECT_EQ(clock().getTimeLeftStr(kGift, 28800), c.text);
  }
  storeStart(kGift, kWorld);
  // The overload with a format returns text instead of seconds. The clock still stands at kWorld,
  // so the full 1800 s are left.
  EXPECT_EQ(SPTimers::getTimeLeft(kGift, 1800, TIME_FORMAT_MINUTES), "30:00");
}

TEST_F(WorldTimeTest, GiftWaitsGrowWithTheIndexThenStayAtEightHours) {
  const struct {
    int index;
    int seconds;
  } cases[] = {{0, 180}, {1, 1800}, {2, 7200}, {3, 28800}, {4, 28800}, {100, 28800}, {-1, 180}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(Gift::get_gift_interval(c.index), c.seconds);
    SPUserDefault::getInstance()->setIntegerForKey(Gift::kCountKey, c.index);
    // A negative stored count is read as 0, so -1 gets the first wait of 180 s.
    EXPECT_EQ(Gift::get_gift_index(), std::max(c.index, 0));
    // Without an argument the interval follows the stored count and must agree with the explicit
    // index above.
    EXPECT_EQ(Gift::get_gift_interval(), c.seconds);
  }
}

TEST_F(WorldTimeTest, TheFirstGiftGives146To149ApplesEveryLaterOne101To151) {
  // A fixed seed makes the draws repeatable, so the check for complete coverage below cannot pass
  // on one run and fail on the next.
  engine::seedRandom(14);
  const struct {
    int index;
    int low, high;
  } cases[] = {{0, 146, 149}, {1, 101, 151}, {5, 101, 151}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) seen.insert(Gift::get_gift_amount(c.index));
    EXPECT_EQ(*seen.begin(), c.low);
    EXPECT_EQ(*seen.rbegin(), c.high);
    // The set drops repeats, so its size counts distinct amounts: 149 - 146 + 1 = 4 for the first
    // gift, 51 for later ones. With both ends already matched, a full count means there are no
    // gaps.
    EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1);  // every amount can come
  }
}

}  // namespace
