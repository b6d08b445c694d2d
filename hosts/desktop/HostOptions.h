#pragma once
// The desktop host's command line.
//
//   --size WxH              frame size in pixels (portrait 540x960 by default)
//   --headless              offscreen surface, fixed 1/60 s frames
//   --frames N              run N frames, then exit (headless default 600; a window runs
//                           until closed unless N is given)
//   --tap X,Y@FRAME         headless: a tap at (X, Y) points, origin bottom left, at FRAME
//   --screenshot PATH@FRAME headless: write the frame to PATH after FRAME was drawn
//   --seed N                seed of the shared random engine
//   --data-dir DIR          the writable directory (stored documents, settings, shares)
//   --videos on|off         whether rewarded videos are offered
//   --offline               the connection check always fails
//   --time-url URL          the world-time server (http or https), instead of the build's;
//                           given twice: the primary, then the fallback (given once, it is
//                           both, so a run can keep to a local server)
//   --verbose               the log's debug and info lines too (otherwise warnings only)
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
};

struct ParseResult {
  HostOptions options;
  bool ok = true;
  bool helpRequested = false;
  std::string error;  // what was wrong, for one line on stderr
};

ParseResult parseHostOptions(const std::vector<std::string>& arguments);
const char* hostUsage();

}  // namespace tarvix::host
