/*
 * Replaces the engine's clock and HTTP replies with values worked out from the session header and
 * the current frame. setFrame moves both on, since answer dates its reply with now(). The
 * installed callbacks hold a pointer to this object, which is why the destructor takes them out
 * again.
 */
#include "SessionWorld.h"

#include <cstdio>

#include "engine/base/Random.h"
#include "engine/base/WallClock.h"
#include "engine/platform/HttpClient.h"

namespace tarvix::host {
namespace {
constexpr int kFramesPerSecond = 60;
// Indexed by tm_wday (Sunday is 0) and tm_mon (January is 0), so the order is fixed.
constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}  // namespace

SessionWorld::~SessionWorld() { uninstall(); }

void SessionWorld::install() {
  engine::seedRandom(_header.seed);
  engine::setWallClock([this] { return now(); });
  engine::HttpClient::getInstance()->setLocalAnswer(
      [this](const engine::HttpRequest& request) { return answer(request); });
  _installed = true;
}

void SessionWorld::uninstall() {
  // An object that was not installed must not clear a clock or answers that another one set.
  if (!_installed) return;
  engine::setWallClock({});
  engine::HttpClient::getInstance()->setLocalAnswer({});
  _installed = false;
}

// The integer division moves in whole seconds: with clock 1000, frames 0 to 59 give 1000 and frame
// 60 gives 1001.
std::time_t SessionWorld::now() const {
  return static_cast<std::time_t>(_header.clock + _frame / kFramesPerSecond);
}

std::optional<engine::HttpResponse> SessionWorld::answer(const engine::HttpRequest& request) const {
  engine::HttpResponse response(request);
  if (!_header.online) {
    response.setErrorBuffer("offline (recorded session)");
    return response;
  }
  response.setResponseCode(204);
  response.setSucceed(true);
  response.setResponseHeader("HTTP/1.1 204 No Content\r\nDate: " + httpDate(now()) + "\r\n\r\n");
  return response;
}

std::string SessionWorld::httpDate(std::time_t time) {
  std::tm utc{};
  gmtime_r(&time, &utc);
  // Written by hand: strftime's names follow the locale, an HTTP date's never do.
  char text[40];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kWeekdays[utc.tm_wday], utc.tm_mday,
                kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

}  // namespace tarvix::host
