#pragma once
// One run of the desktop host, from the parsed command line to the exit code: it makes the
// surface and the services, launches the game, and steps frames, taking input each frame
// from the run's driver:
//
//   the window   the mouse and the keys (or --tap lines headless)
//   --replay     the session's events at their frames (the window's own input is ignored,
//                closing it still ends the run); its checks are compared after their frames
//   --autoplay   the bot (autoplay/AutoplayBot.h)
//   --tour       a tour file (autoplay/Tour.h), which also names the marks
//
// --record writes what the driver gives (and the window's input) as a session, with a
// check line every 10 s of play and at the end. A session, an autoplay and a tour run in the
// frame-locked world of SessionWorld.h with fixed 1/60 s frames, so each repeats exactly.
//
// Exit codes: 0 a clean end; 1 the surface or the game could not start; 2 a bad command
// line, an unreadable session or tour; 3 the display went away (AppRunner.h); 4 a replay that
// did not match its recording; 5 a tour that could not finish a step.
#include <string>

#include "HostOptions.h"

namespace tarvix::host {

inline constexpr int kExitReplayDiffers = 4;
inline constexpr int kExitTourFailed = 5;

/// Runs the program; `programPath` is argv[0] (to find the resources beside it).
int runHost(const HostOptions& options, const std::string& programPath);

}  // namespace tarvix::host
