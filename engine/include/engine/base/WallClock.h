#pragma once
// Wall-clock time: whole seconds since the epoch, as the C library's time() counts them.
//
// Everything that measures real time rather than game time (the world clock, how long the
// game spent in the background) reads it here, so that a test can install a clock of its
// own and move it without sleeping. Game time never comes from here: it advances by frames.
#include <ctime>
#include <functional>

namespace engine {

using WallClock = std::function<std::time_t()>;

/// Now, from the installed clock (the system's unless one was installed). Main thread.
std::time_t wallClockNow();

/// Installs `clock` for every later wallClockNow(); an empty function puts the system's
/// clock back. Main thread.
void setWallClock(WallClock clock);

}  // namespace engine
