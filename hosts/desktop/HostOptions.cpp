#include "HostOptions.h"

#include <strings.h>

#include <charconv>

namespace tarvix::host {
namespace {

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

const char* hostUsage() {
  return "usage: tarvix [--size WxH] [--headless] [--frames N] [--tap X,Y@FRAME]...\n"
         "              [--screenshot PATH@FRAME]... [--seed N] [--data-dir DIR]\n"
         "              [--videos on|off] [--offline] [--verbose]\n"
         "              [--time-url URL [--time-url FALLBACK_URL]]\n";
}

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
    auto value = [&](std::string& out) {
      if (i + 1 >= arguments.size()) return false;
      out = arguments[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      result.helpRequested = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--offline") {
      o.offline = true;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--size") {
      if (!value(v)) return fail("--size needs WxH");
      const auto x = v.find('x');
      if (x == std::string::npos || !parseNumber(v.substr(0, x), o.width) ||
          !parseNumber(v.substr(x + 1), o.height) || o.width < 16 || o.height < 16 || o.width > 8192 ||
          o.height > 8192)
        return fail("--size wants WxH in pixels, 16 to 8192 each, not '" + v + "'");
    } else if (arg == "--frames") {
      if (!value(v) || !parseNumber(v, o.frames) || o.frames < 1) return fail("--frames wants a positive number");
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
      if (!value(v) || !splitAtFrame(v, shot.path, shot.frame)) return fail("--screenshot wants PATH@FRAME");
      o.screenshots.push_back(shot);
    } else if (arg == "--seed") {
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
  return result;
}

}  // namespace tarvix::host
