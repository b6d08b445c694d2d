// The replaceable wall clock: an installed clock is what every reader sees, and removing it
// gives the system's clock back.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/base/WallClock.h"

namespace engine {
namespace {

TEST(WallClock, InstalledClockReplacesTheSystemsUntilRemoved) {
  std::time_t now = 1'000'000'000;
  setWallClock([&now] { return now; });
  EXPECT_EQ(wallClockNow(), 1'000'000'000);
  now += 59;
  EXPECT_EQ(wallClockNow(), 1'000'000'059);  // read at each call, not captured once

  setWallClock(nullptr);
  const std::time_t system = std::time(nullptr);
  EXPECT_GE(wallClockNow(), system);
  EXPECT_LE(wallClockNow(), system + 5);
}

}  // namespace
}  // namespace engine
