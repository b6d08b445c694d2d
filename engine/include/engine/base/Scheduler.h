#pragma once
// The scheduler: per-frame updates, interval schedules and one-shot calls, keyed by a target
// pointer (usually a node), plus functions queued from other threads.
//
// Changes made while callbacks run (scheduling, unscheduling, pausing) are safe: removals
// take effect at once (a removed callback is not called again in the same frame), additions
// start on the next frame.
#include <climits>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace engine {

using SchedulerCallback = std::function<void(float deltaSeconds)>;

/// `repeat` value of a schedule that never ends by itself.
inline constexpr unsigned kRepeatForever = UINT_MAX - 1;

/// Priority of the action manager's update: before every game update.
inline constexpr int kPrioritySystem = INT_MIN;

class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Calls `update(dt)` every frame, lower priorities first (ties in order of scheduling).
  /// A target has at most one update; scheduling it again replaces the callback and priority.
  void scheduleUpdate(void* target, int priority, bool paused, SchedulerCallback update);
  void unscheduleUpdate(void* target);

  /// Calls `callback` every `interval` seconds (0: every frame) after `delay` seconds, and
  /// `repeat` more times after the first call (kRepeatForever: until unscheduled). A key is
  /// unique per target: scheduling the same key again updates interval, repeat and delay.
  /// The callback receives the time since its previous call. When a long frame covers several
  /// intervals, the callback runs once per interval (at most 60 times a frame).
  void schedule(SchedulerCallback callback, void* target, float interval, unsigned repeat,
                float delay, bool paused, const std::string& key);
  void schedule(SchedulerCallback callback, void* target, float interval, bool paused,
                const std::string& key) {
    schedule(std::move(callback), target, interval, kRepeatForever, 0, paused, key);
  }
  /// One call after `delay` seconds.
  void scheduleOnce(SchedulerCallback callback, void* target, float delay, const std::string& key) {
    schedule(std::move(callback), target, 0, 0, delay, false, key);
  }

  void unschedule(const std::string& key, void* target);
  /// Removes the target's update and every interval schedule it has.
  void unscheduleAllForTarget(void* target);
  bool isScheduled(const std::string& key, void* target) const;
  bool hasUpdate(void* target) const;

  /// A paused target's updates and schedules do not run and their clocks stand still.
  void pauseTarget(void* target);
  void resumeTarget(void* target);
  bool isTargetPaused(void* target) const;

  /// Thread-safe: `function` runs on the main thread at the end of the next `update`.
  void performFunctionInMainThread(std::function<void()> function);
  /// How many functions wait to run (any thread).
  std::size_t pendingMainThreadFunctions() const;

  /// Runs one frame of `deltaSeconds` (times the time scale).
  void update(float deltaSeconds);

  void setTimeScale(float scale) { _timeScale = scale; }
  float getTimeScale() const { return _timeScale; }

  /// Drops everything except queued main-thread functions.
  void unscheduleAll();

 private:
  struct UpdateEntry {
    void* target;
    int priority;
    unsigned long sequence;
    SchedulerCallback callback;
    bool removed = false;
  };
  struct Timer {
    void* target;
    std::string key;
    SchedulerCallback callback;
    float interval;
    unsigned repeat;
    float delay;
    float elapsed = 0;
    unsigned timesCalled = 0;
    bool inDelay;
    bool removed = false;
  };

  void runTimer(Timer& timer, float dt);
  /// Keeps _updates sorted by (priority, order of scheduling).
  void insertUpdate(UpdateEntry entry);
  void collectRemoved();

  std::vector<UpdateEntry> _updates;
  std::vector<UpdateEntry> _updatesToAdd;
  std::list<Timer> _timers;  // list: entries keep their address while callbacks add more
  std::set<void*> _pausedTargets;
  unsigned long _nextSequence = 0;
  bool _updating = false;
  float _timeScale = 1.0f;

  mutable std::mutex _mainThreadMutex;
  std::vector<std::function<void()>> _mainThreadFunctions;
};

}  // namespace engine
