// Updates run before timers; both skip entries removed earlier in the same frame. Entries
// added during a frame join at its end, so a callback that reschedules itself never runs
// twice in one frame.
#include "engine/base/Scheduler.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace {
constexpr int kMaxCatchUpCallsPerFrame = 60;
// Frame times are sums of floats: 60 frames of 1/60 s fall a hair short of one second.
constexpr float kTimeEpsilon = 1e-4f;
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, SchedulerCallback update) {
  auto replaceIn = [&](std::vector<UpdateEntry>& list) {
    for (auto& entry : list) {
      if (entry.target == target && !entry.removed) {
        entry.removed = true;
      }
    }
  };
  replaceIn(_updates);
  replaceIn(_updatesToAdd);
  UpdateEntry entry{target, priority, _nextSequence++, std::move(update)};
  if (paused) _pausedTargets.insert(target);
  if (_updating) {
    _updatesToAdd.push_back(std::move(entry));
  } else {
    collectRemoved();
    insertUpdate(std::move(entry));
  }
}

void Scheduler::insertUpdate(UpdateEntry entry) {
  auto at = std::upper_bound(_updates.begin(), _updates.end(), entry, [](const UpdateEntry& a, const UpdateEntry& b) {
    return a.priority < b.priority || (a.priority == b.priority && a.sequence < b.sequence);
  });
  _updates.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target) {
  for (auto* list : {&_updates, &_updatesToAdd})
    for (auto& entry : *list)
      if (entry.target == target) entry.removed = true;
  if (!_updating) collectRemoved();
}

bool Scheduler::hasUpdate(void* target) const {
  for (const auto* list : {&_updates, &_updatesToAdd})
    for (const auto& entry : *list)
      if (entry.target == target && !entry.removed) return true;
  return false;
}

void Scheduler::schedule(SchedulerCallback callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
  if (paused) _pausedTargets.insert(target);
  for (auto& timer : _timers) {
    if (timer.target == target && timer.key == key && !timer.removed) {
      timer.callback = std::move(callback);
      timer.interval = std::max(0.0f, interval);
      timer.repeat = repeat;
      timer.delay = delay;
      return;
    }
  }
  Timer timer{target, key, std::move(callback), std::max(0.0f, interval), repeat, delay, 0, 0, delay > 0};
  // Timers created during an update are appended and so start on the next frame: the loop in
  // update() only visits the timers that existed when it began.
  _timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, void* target) {
  for (auto& timer : _timers)
    if (timer.target == target && timer.key == key) timer.removed = true;
  if (!_updating) collectRemoved();
}

void Scheduler::unscheduleAllForTarget(void* target) {
  unscheduleUpdate(target);
  for (auto& timer : _timers)
    if (timer.target == target) timer.removed = true;
  _pausedTargets.erase(target);
  if (!_updating) collectRemoved();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
  return std::any_of(_timers.begin(), _timers.end(), [&](const Timer& t) {
    return t.target == target && t.key == key && !t.removed;
  });
}

void Scheduler::pauseTarget(void* target) { _pausedTargets.insert(target); }
void Scheduler::resumeTarget(void* target) { _pausedTargets.erase(target); }
bool Scheduler::isTargetPaused(void* target) const { return _pausedTargets.count(target) > 0; }

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
  std::lock_guard<std::mutex> lock(_mainThreadMutex);
  _mainThreadFunctions.push_back(std::move(function));
}

std::size_t Scheduler::pendingMainThreadFunctions() const {
  std::lock_guard<std::mutex> lock(_mainThreadMutex);
  return _mainThreadFunctions.size();
}

void Scheduler::unscheduleAll() {
  for (auto& entry : _updates) entry.removed = true;
  for (auto& entry : _updatesToAdd) entry.removed = true;
  for (auto& timer : _timers) timer.removed = true;
  _pausedTargets.clear();
  if (!_updating) collectRemoved();
}

void Scheduler::runTimer(Timer& timer, float dt) {
  // Returns false once the timer is finished or was unscheduled by its own callback.
  auto fire = [&timer](float sinceLastCall) {
    timer.callback(sinceLastCall);
    if (timer.removed) return false;
    ++timer.timesCalled;
    if (timer.repeat != kRepeatForever && timer.timesCalled > timer.repeat) {
      timer.removed = true;
      return false;
    }
    return true;
  };

  if (timer.inDelay) {
    timer.elapsed += dt;
    if (timer.elapsed + kTimeEpsilon < timer.delay) return;
    timer.elapsed -= timer.delay;
    timer.inDelay = false;
    if (!fire(timer.delay)) return;
    if (timer.interval <= 0) {
      timer.elapsed = 0;
      return;
    }
  } else if (timer.interval <= 0) {
    fire(dt);
    return;
  } else {
    timer.elapsed += dt;
  }

  for (int calls = 0; timer.elapsed + kTimeEpsilon >= timer.interval; ++calls) {
    if (calls == kMaxCatchUpCallsPerFrame) {
      timer.elapsed = 0;  // a frame this long is a stall; do not try to make up for it
      return;
    }
    timer.elapsed -= timer.interval;
    if (!fire(timer.interval)) return;
  }
}

void Scheduler::update(float deltaSeconds) {
  const float dt = deltaSeconds * _timeScale;
  _updating = true;
  // Timers scheduled from now on wait for the next frame.
  const std::size_t timerCount = _timers.size();

  for (std::size_t i = 0; i < _updates.size(); ++i) {
    // Index access: callbacks never insert into _updates while _updating is set.
    if (_updates[i].removed || isTargetPaused(_updates[i].target)) continue;
    SchedulerCallback callback = _updates[i].callback;  // the entry may be replaced meanwhile
    callback(dt);
  }

  auto it = _timers.begin();
  for (std::size_t i = 0; i < timerCount; ++i, ++it) {
    Timer& timer = *it;
    if (timer.removed || isTargetPaused(timer.target)) continue;
    runTimer(timer, dt);
  }

  _updating = false;
  collectRemoved();
  std::vector<UpdateEntry> adding;
  adding.swap(_updatesToAdd);
  for (auto& entry : adding) {
    if (entry.removed) continue;
    insertUpdate(std::move(entry));
  }

  std::vector<std::function<void()>> functions;
  {
    std::lock_guard<std::mutex> lock(_mainThreadMutex);
    functions.swap(_mainThreadFunctions);
  }
  for (auto& function : functions) function();
}

void Scheduler::collectRemoved() {
  // A dropped callback frees what it captured, perhaps the last handle to a node whose
  // destructor unschedules itself here: the lists are made whole first, and what they drop
  // is freed only after that.
  std::vector<UpdateEntry> dropped;
  auto takeRemoved = [&dropped](std::vector<UpdateEntry>& list) {
    if (std::none_of(list.begin(), list.end(), [](const UpdateEntry& e) { return e.removed; })) return;
    std::vector<UpdateEntry> kept;
    for (auto& entry : list) (entry.removed ? dropped : kept).push_back(std::move(entry));
    list.swap(kept);
  };
  takeRemoved(_updates);
  takeRemoved(_updatesToAdd);
  std::list<Timer> droppedTimers;
  for (auto it = _timers.begin(); it != _timers.end();) {
    const auto next = std::next(it);
    if (it->removed) droppedTimers.splice(droppedTimers.end(), _timers, it);
    it = next;
  }
}

}  // namespace engine
