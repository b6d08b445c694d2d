/*
 * Turns the command line into a HostOptions or a single error message, and builds the help text
 * from a table. The parser walks the arguments from left to right, fills the options as it goes
 * and stops at the first error. Options that exclude or need each other are checked only after the
 * walk, so such conflicts are found in whatever order they were typed. The table and the parser's
 * chain of comparisons are separate: a new option has to be added to both.
 */
#include "HostOptions.h"

#include <strings.h>

#include <algorithm>
#include <charconv>

namespace tarvix::host {
namespace {

// The whole text must be the number: "12" passes, while "12px", " 12", "+12" and an empty text
// fail, as does a value too large for T. On "12px" out has already become 12, so use it only after
// a true result.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end;
}

// "A@B": the part after the last '@' is a frame number.
bool splitAtFrame(const std::string& text, std::string& head, int& frame) {
  const auto at = text.rfind('@');
  if (at == std::string::npos || at == 0) return false;
  head = text.substr(0, at);
  return parseNumber(text.substr(at + 1), frame) && frame >= 0;
}

bool isWebUrl(const std::string& url) {
  const bool http = strncasecmp(url.c_str(), "http://", 7) == 0 && url.size() > 7;
  const bool https = strncasecmp(url.c_str(), "https://", 8) == 0 && url.size() > 8;
  return http || https;
}

}  // namespace

// Cuts the URL down step by step to its host and port. The out parameters are written only on
// success, so a caller's defaults survive a refused URL.
bool hostAndPortOf(const std::string& url, std::string& host, std::string& port) {
  if (!isWebUrl(url)) return false;
  const bool secure = strncasecmp(url.c_str(), "https://", 8) == 0;
  std::string authority = url.substr(secure ? 8 : 7);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // Drops a user part: "user@host:8080" becomes "host:8080". The path is already gone by now, so
  // an '@' in it cannot be mistaken for this one.
  if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  std::string name = authority;
  std::string number;
  // An IPv6 address has colons of its own, so with brackets the port is looked for only after the
  // ']'. Anything but a colon there is an error.
  if (!authority.empty() && authority.front() == '[') {
    const auto close = authority.find(']');
    if (close == std::string::npos) return false;
    name = authority.substr(1, close - 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') return false;
      number = authority.substr(close + 2);
    }
  } else if (const auto colon = authority.rfind(':'); colon != std::string::npos) {
    name = authority.substr(0, colon);
    number = authority.substr(colon + 1);
  }
  int value = 0;
  // An empty port, as in "host:", is accepted and gets the scheme's default below. A written one
  // must lie between 1 and 65535.
  if (name.empty() || (!number.empty() && (!parseNumber(number, value) || value <= 0 || value > 65535)))
    return false;
  host = name;
  port = number.empty() ? (secure ? "443" : "80") : number;
  return true;
}

namespace {

struct OptionLine {
  const char* name;
  const char* value;  // what follows it, or ""
  const char* help;
};

// Every option, in the order --help lists them.
constexpr OptionLine kOptions[] = {
    {"--size", "WxH", "frame size in pixels, 16 to 8192 each (portrait 540x960 by default)"},
    {"--headless", "", "no window: an offscreen surface and fixed 1/60 s frames"},
    {"--frames", "N", "stop after N frames (headless default 600; a window runs until closed)"},
    {"--tap", "X,Y@FRAME", "a tap at X,Y points (origin bottom left) before FRAME; repeatable"},
    {"--screenshot", "PATH@FRAME", "write the picture after FRAME (or @end: the last) as a PNG; repeatable"},
    {"--seed", "N", "seed of the shared random engine (a session records it)"},
    {"--data-dir", "DIR", "the writable folder: stored documents, settings, shares"},
    {"--videos", "on|off", "whether rewarded videos are offered (default on)"},
    {"--offline", "", "the connection check fails (in a session: the time server too)"},
    {"--time-url", "URL",
     "the world-time server (and the connection check's host); twice: primary, fallback"},
    {"--verbose", "", "the log's debug and info lines too (otherwise warnings only)"},
    {"--record", "FILE", "write every input with its frame to FILE, a session that replays exactly"},
    {"--replay", "FILE", "play a session again frame for frame (with --record: a copy with checks)"},
    {"--autoplay", "", "a bot plays: clear throws, continues, gifts, side screens now and then"},
    {"--autoplay-stages", "N", "the bot stops after N stages with a summary line (implies --autoplay)"},
    {"--tour", "FILE", "walk the screens as FILE says (tools/gallery/tour.txt), marking each"},
    {"--mark-shots", "DIR", "with --replay or --tour: DIR/NAME.png at every mark"},
    {"--version", "", "print the version and exit"},
    {"--help", "", "print this list and exit"},
};

}  // namespace

std::string hostUsage() {
  std::string text = "usage: tarvix [options]\n";
  for (const OptionLine& option : kOptions) {
    std::string left = std::string("  ") + option.name;
    if (option.value[0] != '\0') left += std::string(" ") + option.value;
    // Descriptions line up at column 30: "  --size WxH" has 12 characters and gets 18 spaces. A
    // left part of 30 or more still gets one space.
    left.resize(std::max<std::size_t>(left.size() + 1, 30), ' ');
    text += left + option.help + "\n";
  }
  return text;
}

const char* hostVersion() { return TARVIX_VERSION; }

std::vector<std::string> hostOptionNames() {
  std::vector<std::string> names;
  for (const OptionLine& option : kOptions) names.emplace_back(option.name);
  return names;
}

// A failed result still holds the options read before the error, so look at ok first. A repeated
// option overwrites its earlier value, except that taps, screenshots and time URLs add up.
ParseResult parseHostOptions(const std::vector<std::string>& arguments) {
  ParseResult result;
  HostOptions& o = result.options;
  auto fail = [&result](std::string message) {
    result.ok = false;
    result.error = std::move(message);
    return result;
  };

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    // Takes the next argument as it stands, even one that begins with dashes, and moves i past it
    // so that the loop does not read it as an option. At the end of the list it returns false and
    // leaves out alone.
    auto value = [&](std::string& out) {
      if (i + 1 >= arguments.size()) return false;
      out = arguments[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a wrong argument later still makes the result an error.
      result.helpRequested = true;
    } else if (arg == "--version") {
      result.versionRequested = true;
    } else if (arg == "--record") {
      if (!value(o.recordPath) || o.recordPath.empty()) return fail("--record wants a file");
    } else if (arg == "--replay") {
      if (!value(o.replayPath) || o.replayPath.empty()) return fail("--replay wants a file");
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--autoplay-stages") {
      if (!value(v) || !parseNumber(v, o.autoplayStages) || o.autoplayStages < 1)
        return fail("--autoplay-stages wants a positive number");
      o.autoplay = true;
    } else if (arg == "--tour") {
      if (!value(o.tourPath) || o.tourPath.empty()) return fail("--tour wants a file");
    } else if (arg == "--mark-shots") {
      if (!value(o.markShotsDir) || o.markShotsDir.empty()) return fail("--mark-shots wants a folder");
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--offline") {
      o.offline = true;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--size") {
      if (!value(v)) return fail("--size needs WxH");
      const auto x = v.find('x');
      // "540x960" splits at the first 'x' into 540 and 960. "540x960x2" fails because "960x2" is
      // not wholly a number.
      if (x == std::string::npos || !parseNumber(v.substr(0, x), o.width) ||
          !parseNumber(v.substr(x + 1), o.height) || o.width < 16 || o.height < 16 || o.width > 8192 ||
          o.height > 8192)
        return fail("--size wants WxH in pixels, 16 to 8192 each, not '" + v + "'");
    } else if (arg == "--frames") {
      if (!value(v) || !parseNumber(v, o.frames) || o.frames < 1)
        return fail("--frames wants a positive number");
      // A typed 600 looks just like the default, so this flag tells the frame loop whether a limit
      // was asked for.
      o.framesGiven = true;
    } else if (arg == "--tap") {
      std::string point;
      ScriptedTap tap;
      if (!value(v) || !splitAtFrame(v, point, tap.frame)) return fail("--tap wants X,Y@FRAME");
      const auto comma = point.find(',');
      if (comma == std::string::npos || !parseNumber(point.substr(0, comma), tap.x) ||
          !parseNumber(point.substr(comma + 1), tap.y))
        return fail("--tap wants X,Y@FRAME, not '" + v + "'");
      o.taps.push_back(tap);
    } else if (arg == "--screenshot") {
      ScheduledScreenshot shot;
      // "@end" is tested first because splitAtFrame would refuse it as a number. Without a path
      // before it, it falls through to splitAtFrame, which refuses an empty head.
      const bool atEnd = value(v) && v.size() > 4 && v.compare(v.size() - 4, 4, "@end") == 0;
      if (atEnd) {
        shot.path = v.substr(0, v.size() - 4);
        // The marker is negative and splitAtFrame accepts no negative frame, so a typed frame can
        // never be taken for it.
        shot.frame = ScheduledScreenshot::kAtEnd;
      } else if (v.empty() || !splitAtFrame(v, shot.path, shot.frame)) {
        return fail("--screenshot wants PATH@FRAME or PATH@end");
      }
      o.screenshots.push_back(shot);
    } else if (arg == "--seed") {
      // An unsigned 32-bit target makes parseNumber refuse a minus sign and anything above
      // 4294967295.
      uint32_t seed = 0;
      if (!value(v) || !parseNumber(v, seed)) return fail("--seed wants a number");
      o.seed = seed;
    } else if (arg == "--data-dir") {
      if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir wants a folder");
    } else if (arg == "--videos") {
      if (!value(v) || (v != "on" && v != "off")) return fail("--videos wants on or off");
      o.videos = v == "on";
    } else if (arg == "--time-url") {
      if (!value(v) || !isWebUrl(v)) return fail("--time-url wants an http:// or https:// URL");
      if (o.timeUrls.size() == 2) return fail("--time-url is given at most twice (primary, fallback)");
      o.timeUrls.push_back(v);
    } else {
      return fail("unknown option '" + arg + "'");
    }
  }
  // One driver at a time: a replay is the recorded input and nothing else.
  const bool replay = !o.replayPath.empty();
  if (replay && (o.autoplay || !o.tourPath.empty() || !o.taps.empty()))
    return fail("--replay plays the recorded input only: no --autoplay, --tour or --tap with it");
  if (o.autoplay && !o.tourPath.empty()) return fail("--autoplay and --tour do not go together");
  // Marks come only from a replayed session or a tour, so with any other driver there would be
  // nothing to picture.
  if (!o.markShotsDir.empty() && !replay && o.tourPath.empty())
    return fail("--mark-shots needs --replay or --tour");
  return result;
}

}  // namespace tarvix::host
