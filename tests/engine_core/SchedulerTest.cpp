// Updates, interval schedules, pausing and cross-thread calls, counted in frames.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/base/Scheduler.h"

namespace engine {
namespace {

// Sixty steps make one second, so an interval of 0.5 s falls due on frame 30.
constexpr float kFrame = 1.0f / 60.0f;

void run(Scheduler& s, int frames) {
  for (int i = 0; i < frames; ++i) s.update(kFrame);
}

TEST(Scheduler, UpdatesRunEveryFrameInPriorityOrder) {
  Scheduler s;
  std::vector<char> order;
  // Only the addresses matter: they identify the targets, and the values are never read.
  int a, b, c;
  s.scheduleUpdate(&a, 5, false, [&](float) { order.push_back('a'); });
  s.scheduleUpdate(&b, -1, false, [&](float) { order.push_back('b'); });
  s.scheduleUpdate(&c, 5, false, [&](float) { order.push_back('c'); });
  run(s, 2);
  // Lower priorities run first, and equal ones keep the order in which they were scheduled, so `a`
  // comes before `c`.
  EXPECT_EQ(order, (std::vector<char>{'b', 'a', 'c', 'b', 'a', 'c'}));
}

TEST(Scheduler, IntervalScheduleWithRepeatAndDelay) {
  struct Case {
    float interval;
    // Counts the calls after the first: an interval of 0.5 with repeat 2 gives three calls,
    // however long it runs.
    unsigned repeat;
    // When set, it replaces the first interval instead of adding to it: interval 0.5 with delay 1
    // calls at 1.0 s and then at 1.5 s, frames 60 and 90.
    float delay;
    int frames;
    int expectedCalls;
  } cases[] = {
      {1.0f, kRepeatForever, 0, 59, 0},  {1.0f, kRepeatForever, 0, 60, 1},
      {1.0f, kRepeatForever, 0, 600, 10}, {0.5f, 2, 0, 600, 3},
      {0.5f, 0, 1.0f, 59, 0},            {0.5f, 0, 1.0f, 60, 1},
      {0.5f, 1, 1.0f, 90, 2},            {0.5f, 1, 1.0f, 600, 2},
      {0, kRepeatForever, 0, 10, 10},
  };
  for (const Case& c : cases) {
    Scheduler s;
    int target, calls = 0;
    s.schedule([&](float) { ++calls; }, &target, c.interval, c.repeat, c.delay, false, "k");
    run(s, c.frames);
    EXPECT_EQ(calls, c.expectedCalls) << "interval " << c.interval << " repeat " << c.repeat
                                      << " delay " << c.delay << " frames " << c.frames;
  }
}

TEST(Scheduler, OneShotRunsOnceAfterItsDelay) {
  Scheduler s;
  int target, calls = 0;
  s.scheduleOnce([&](float) { ++calls; }, &target, 0.5f, "once");
  run(s, 29);
  EXPECT_EQ(calls, 0);
  run(s, 1);
  EXPECT_EQ(calls, 1);
  // A finished one-shot removes itself, so its key is free again.
  EXPECT_FALSE(s.isScheduled("once", &target));
  run(s, 100);
  EXPECT_EQ(calls, 1);
}

TEST(Scheduler, ALongFrameCatchesUpOncePerInterval) {
  Scheduler s;
  int target, calls = 0;
  // Each catch-up call is given the interval, not the whole second that the frame took.
  s.schedule([&](float dt) { ++calls; EXPECT_FLOAT_EQ(dt, 0.25f); }, &target, 0.25f, false, "k");
  s.update(1.0f);
  EXPECT_EQ(calls, 4);
}

TEST(Scheduler, PausedTargetsStandStill) {
  Scheduler s;
  int target, calls = 0, updates = 0;
  s.schedule([&](float) { ++calls; }, &target, 0.5f, false, "k");
  s.scheduleUpdate(&target, 0, false, [&](float) { ++updates; });
  run(s, 20);
  // The pause keeps the progress made: 20 of the 30 frames are done, so ten more after resuming
  // complete the interval.
  s.pauseTarget(&target);
  run(s, 100);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(updates, 20);
  s.resumeTarget(&target);
  run(s, 10);
  EXPECT_EQ(calls, 1);  // 20 + 10 frames of running time
}

TEST(Scheduler, UnscheduleFromInsideACallbackStopsAtOnce) {
  Scheduler s;
  int a, b, aCalls = 0, bCalls = 0;
  // Both are due in the same update, and `a` runs first, so it removes `b` before b's turn comes.
  s.schedule([&](float) { ++aCalls; s.unschedule("b", &b); }, &a, 0, false, "a");
  s.schedule([&](float) { ++bCalls; }, &b, 0, false, "b");
  run(s, 3);
  EXPECT_EQ(aCalls, 3);
  EXPECT_EQ(bCalls, 0);
}

TEST(Scheduler, ScheduleFromInsideACallbackStartsNextFrame) {
  Scheduler s;
  int a, calls = 0;
  s.scheduleUpdate(&a, 0, false, [&](float) {
    // Without the check, each frame would replace the schedule under the same key.
    if (!s.isScheduled("later", &a)) s.schedule([&](float) { ++calls; }, &a, 0, false, "later");
  });
  s.update(kFrame);
  EXPECT_EQ(calls, 0);
  s.update(kFrame);
  EXPECT_EQ(calls, 1);
}

TEST(Scheduler, RescheduleSameKeyReplacesIt) {
  Scheduler s;
  int t, first = 0, second = 0;
  s.schedule([&](float) { ++first; }, &t, 0, false, "k");
  s.schedule([&](float) { ++second; }, &t, 0, false, "k");
  run(s, 2);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 2);
  // Drops what the target has scheduled without naming any key.
  s.unscheduleAllForTarget(&t);
  run(s, 2);
  EXPECT_EQ(second, 2);
}

TEST(Scheduler, FunctionsFromOtherThreadsRunOnTheUpdatingThread) {
  Scheduler s;
  std::thread::id ranOn;
  int ran = 0;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i)
      s.performFunctionInMainThread([&] {
        ++ran;
        ranOn = std::this_thread::get_id();
      });
  });
  // Joining first means the queue is complete and no other thread is running when the counts are
  // read.
  worker.join();
  // The calls are only queued; nothing runs until the next update.
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(s.pendingMainThreadFunctions(), 100u);
  s.update(kFrame);
  EXPECT_EQ(ran, 100);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace engine
