#pragma once
// The free gift's rules: apples at growing intervals, on the world-time timer
// "timer_gift_key". The gift index (how many gifts were collected) is stored enciphered
// under "timer_gift_count". Collecting is the main scene's: it validates the world time,
// needs SPTIMER_STATE_READY, pays get_gift_amount(index), restarts the timer and stores
// index + 1.
class Gift {
 public:
  static constexpr const char* kTimerKey = "timer_gift_key";
  static constexpr const char* kCountKey = "timer_gift_count";

  /// "timer_gift_count"; a negative stored value reads as 0.
  static int get_gift_index();
  /// Seconds to wait for gift `index`: 180, 1800, 7200, then 28800 from the fourth on.
  static int get_gift_interval(int index);
  /// The wait for the current gift index.
  static int get_gift_interval();
  /// Apples of gift `index`, drawn from the shared random engine: 146..149 for the first,
  /// 101..151 for every later one.
  static int get_gift_amount(int index);
};
