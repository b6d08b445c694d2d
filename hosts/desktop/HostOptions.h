#pragma once
// The desktop host's command line. `tarvix --help` prints every option with one line of
// description (hostUsage, from the table in HostOptions.cpp); `--version` prints the
// version of the build.
//
// Input comes from one driver at a time: the window (or --tap lines), a replayed session
// (--replay), the bot (--autoplay) or a tour (--tour). --record writes whatever the driver
// does, and the run then keeps to the frame-locked world of a session (SessionWorld.h), as
// replays, autoplay and tours always do. --replay with --record writes the session again,
// with its own header and check lines: a hand-written script becomes a checked session.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvix::host {

struct ScriptedTap {
  float x = 0;
  float y = 0;
  int frame = 0;
};

struct ScheduledScreenshot {
  static constexpr int kAtEnd = -1;  ///< after the run's last frame
  std::string path;
  int frame = 0;
};

struct HostOptions {
  int width = 540;
  int height = 960;
  bool headless = false;
  int frames = 600;
  bool framesGiven = false;  // a window stops after `frames` only when asked to
  std::vector<ScriptedTap> taps;
  std::vector<ScheduledScreenshot> screenshots;
  std::optional<uint32_t> seed;
  std::string dataDir;
  bool videos = true;
  bool offline = false;
  std::vector<std::string> timeUrls;  // at most two: primary, fallback
  bool verbose = false;

  std::string recordPath;    ///< --record: the session written
  std::string replayPath;    ///< --replay: the session played
  bool autoplay = false;     ///< --autoplay: the bot plays
  int autoplayStages = 0;    ///< --autoplay-stages: stop after this many stages (0: never)
  std::string tourPath;      ///< --tour: a scripted walk through the screens
  std::string markShotsDir;  ///< --mark-shots: a picture for every mark of the replay or tour

  /// The run keeps to a session's world (fixed frames, the frame clock, no network).
  bool locked() const { return !recordPath.empty() || !replayPath.empty() || autoplay || !tourPath.empty(); }
};

struct ParseResult {
  HostOptions options;
  bool ok = true;
  bool helpRequested = false;
  bool versionRequested = false;
  std::string error;  // what was wrong, for one line on stderr
};

ParseResult parseHostOptions(const std::vector<std::string>& arguments);
/// Every option with one line of description.
std::string hostUsage();
/// The build's version ("0.1").
const char* hostVersion();
/// The options hostUsage describes, as typed ("--size", ...): the parser knows each one.
std::vector<std::string> hostOptionNames();

/// The host and port an http or https URL connects to ("[::1]" loses its brackets; no port:
/// 80 or 443). False for anything else.
bool hostAndPortOf(const std::string& url, std::string& host, std::string& port);

}  // namespace tarvix::host
