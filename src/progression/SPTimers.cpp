/*
 * Measures countdowns from start times kept in SPUserDefault under each timer's name. Nothing
 * ticks: the time left is worked out on each request from the stored start, the caller's duration
 * and the current time. The list of world timers is held in memory only, so a name must be marked
 * before it is started or read, or the device's clock is used.
 */
#include "progression/SPTimers.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "engine/base/WallClock.h"
#include "progression/SPUserDefault.h"
#include "progression/SPWorldTime.h"

const std::shared_ptr<SPTimers>& SPTimers::getInstance() {
  static const std::shared_ptr<SPTimers> instance = std::make_shared<SPTimers>();
  return instance;
}

void SPTimers::set_timer_sync_world(std::string name) {
  std::vector<std::string>& timers = getInstance()->_worldTimers;
  // Marking a name twice leaves a single entry.
  if (std::find(timers.begin(), timers.end(), name) == timers.end()) timers.push_back(std::move(name));
}

bool SPTimers::is_timer_world(std::string name) {
  const std::vector<std::string>& timers = getInstance()->_worldTimers;
  return std::find(timers.begin(), timers.end(), name) != timers.end();
}

int SPTimers::getTime(std::string name) {
  if (!name.empty() && is_timer_world(name)) return SPWorldTime::getInstance()->get_time();
  return static_cast<int>(engine::wallClockNow());
}

void SPTimers::start(std::string name) {
  SPUserDefault::getInstance()->setIntegerForKey(name.c_str(), getTime(name));
}

int SPTimers::getTimeStart(std::string name) {
  return SPUserDefault::getInstance()->getIntegerForKey(name.c_str(), 0);
}

int SPTimers::getTimeLeft(std::string name, int duration) {
  const int start = getTimeStart(name);
  if (start == 0) return 0;
  // In 64 bits: a start stored by another clock must not wrap around.
  const long long left = static_cast<long long>(duration) + start - getTime(name);
  return static_cast<int>(std::clamp<long long>(left, INT_MIN, INT_MAX));
}

std::string SPTimers::getTimeLeft(std::string name, int duration, time_format format) {
  return getTimeString(getTimeLeft(std::move(name), duration), format);
}

// 3725 seconds give "01:02:05" with hours and "02:05" without, where whole hours are dropped
// rather than added to the minutes.
std::string SPTimers::getTimeString(int seconds, time_format format) {
  const long total = std::max(seconds, 0);
  const long hours = total / 3600;
  const long minutes = (total / 60) % 60;
  const long rest = total % 60;
  char text[40];
  if (format == TIME_FORMAT_HOURS) {
    std::snprintf(text, sizeof text, "%02li:%02li:%02li", hours, minutes, rest);
  } else {
    std::snprintf(text, sizeof text, "%02li:%02li", minutes, rest);
  }
  return text;
}
