#pragma once
// Named timers whose start times (int seconds) live in the settings store, enciphered, under
// the timer's name as key; 0 means not started. A timer marked as a world timer runs on the
// world clock (SPWorldTime.h), every other on the device's clock. Only "timer_gift_key" is a
// world timer; start-up marks it.
//
// A world timer reads 0 as its time until world time is known, so starting one then stores
// 0: it stays not started until the first synchronisation starts it.
#include <memory>
#include <string>
#include <vector>

/// How a number of seconds is written.
enum time_format : int {
  TIME_FORMAT_HOURS = 0,    // "%02li:%02li:%02li": hours, minutes, seconds
  TIME_FORMAT_MINUTES = 1,  // "%02li:%02li": minutes, seconds (hours left out)
};

class SPTimers {
 public:
  /// The process-wide instance: it only holds the list of world timers.
  static const std::shared_ptr<SPTimers>& getInstance();

  static void set_timer_sync_world(std::string name);
  static bool is_timer_world(std::string name);
  /// World time for a (non-empty) world timer, the device's time otherwise.
  static int getTime(std::string name);
  /// Stores getTime(name) as the timer's start.
  static void start(std::string name);
  /// The stored start; 0 when none.
  static int getTimeStart(std::string name);
  /// 0 when the timer has not started; else duration + start - now, negative once run out.
  static int getTimeLeft(std::string name, int duration);
  static std::string getTimeLeft(std::string name, int duration, time_format format);
  /// Hours are seconds / 3600, minutes (seconds / 60) mod 60, seconds seconds mod 60.
  /// A negative count is written as 0.
  static std::string getTimeString(int seconds, time_format format);

  /// The names marked so far, in the order they were marked.
  const std::vector<std::string>& getWorldTimers() const { return _worldTimers; }
  /// Forgets every mark (tests).
  void clearWorldTimers() { _worldTimers.clear(); }

 private:
  std::vector<std::string> _worldTimers;
};
