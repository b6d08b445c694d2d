/*
 * Gives the current time from a replaceable function, or from the system clock while none is
 * installed.
 */
#include "engine/base/WallClock.h"

namespace engine {

namespace {

WallClock& installedClock() {
  static WallClock clock;
  return clock;
}

}  // namespace

std::time_t wallClockNow() {
  const WallClock& clock = installedClock();
  return clock ? clock() : std::time(nullptr);
}

void setWallClock(WallClock clock) { installedClock() = std::move(clock); }

}  // namespace engine
