/*
 * Plays animations on numbered tracks, each with a current entry and a queue of followers.
 * Setting, adding and clearing change the tracks at once but only queue their notices; update
 * moves the clocks, hands over to entries that are due, and delivers all notices at its end
 * through drain. apply then writes the pose: it first undoes what ended animations keyed, then
 * applies the tracks in ascending order, so a higher track overrides a lower one on properties
 * both key.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {
namespace {

constexpr const char* kTag = "SKELETON";
/// Frame times are sums of floats: 60 frames of 1/60 s may fall a hair short of a second, and
/// a key that is due should not wait a frame for that.
constexpr double kTimeEpsilon = 1e-5;
/// Far more loops than any frame can step over; guards against absurd time steps.
constexpr long kMaxLoopsPerUpdate = 10000;
constexpr int kMaxTracks = 1000;

}  // namespace

// A loop wraps: 5 s into a 2 s animation gives 1, and exactly 4 s gives 0. Without looping the
// time stops at the duration. A zero duration must not reach fmod, which would return NaN.
float TrackEntry::getAnimationTime() const {
  const double duration = _animation->duration;
  if (_loop && duration > 0) return static_cast<float>(std::fmod(_trackTime, duration));
  return static_cast<float>(std::min(_trackTime, duration));
}

AnimationState::AnimationState(const SkeletonData* data) : _data(data) {}

AnimationState::~AnimationState() = default;

// Callers check the range first: a negative index would turn into a huge size here.
AnimationState::Track& AnimationState::trackAt(int index) {
  if (static_cast<std::size_t>(index) >= _tracks.size())
    _tracks.resize(static_cast<std::size_t>(index) + 1);
  return _tracks[static_cast<std::size_t>(index)];
}

std::shared_ptr<TrackEntry> AnimationState::makeEntry(int track, const Animation* animation, bool loop) {
  auto entry = std::make_shared<TrackEntry>();
  entry->_animation = animation;
  entry->_track = track;
  entry->_loop = loop;
  return entry;
}

TrackEntry* AnimationState::setAnimation(int track, const std::string& name, bool loop) {
  const Animation* animation = _data->findAnimation(name);
  if (!animation) {
    ENGINE_LOG_WARN(kTag, "setAnimation: no animation '%s'", name.c_str());
    return nullptr;
  }
  return setAnimation(track, animation, loop);
}

TrackEntry* AnimationState::setAnimation(int track, const Animation* animation, bool loop) {
  if (!animation || track < 0 || track >= kMaxTracks) {
    ENGINE_LOG_WARN(kTag, "setAnimation: no animation or bad track %d", track);
    return nullptr;
  }
  Track& t = trackAt(track);
  t.queue.clear();
  if (t.current) endCurrent(t);
  t.current = makeEntry(track, animation, loop);
  notify(NoticeType::Start, t.current);
  return t.current.get();
}

TrackEntry* AnimationState::addAnimation(int track, const std::string& name, bool loop, float delay) {
  const Animation* animation = _data->findAnimation(name);
  if (!animation) {
    ENGINE_LOG_WARN(kTag, "addAnimation: no animation '%s'", name.c_str());
    return nullptr;
  }
  return addAnimation(track, animation, loop, delay);
}

TrackEntry* AnimationState::addAnimation(int track, const Animation* animation, bool loop, float delay) {
  if (!animation || track < 0 || track >= kMaxTracks) {
    ENGINE_LOG_WARN(kTag, "addAnimation: no animation or bad track %d", track);
    return nullptr;
  }
  Track& t = trackAt(track);
  auto entry = makeEntry(track, animation, loop);
  const std::shared_ptr<TrackEntry>& last = t.queue.empty() ? t.current : t.queue.back();
  if (!last) {
    // With nothing to follow, the entry becomes current at once and the delay turns into a
    // countdown that holds back both update and apply. Its Start notice is queued now, not when
    // the countdown ends.
    entry->_wait = std::max(0.0f, delay);
    entry->_delay = entry->_wait;
    t.current = entry;
    notify(NoticeType::Start, entry);
    return entry.get();
  }
  if (delay <= 0) {
    // The end of the one before: its length, or for a loop the end of the pass it is in.
    const double duration = last->_animation->duration;
    const double played = std::max(0.0, last->_trackTime);
    // A 2 s loop that has played 5 s is in its third pass, so the delay becomes 2 * (1 + 2) = 6. A
    // single run already past its end gives the time played, which makes the new entry due at the
    // next update.
    if (last->_loop && duration > 0)
      delay = static_cast<float>(duration * (1 + std::floor(played / duration)));
    else
      delay = static_cast<float>(std::max(duration, played));
  }
  // Counted on the track time of the entry before, not from the moment of this call.
  entry->_delay = delay;
  t.queue.push_back(entry);
  return entry.get();
}

// Needs a current entry. Listing its animation in _stopped makes the next apply put the keyed
// properties back to setup; clearTrack does without this call to keep the pose.
void AnimationState::endCurrent(Track& track) {
  _stopped.push_back(track.current->_animation);
  notify(NoticeType::End, track.current);
  track.current = nullptr;
}

void AnimationState::clearTrack(int track) {
  if (track < 0 || static_cast<std::size_t>(track) >= _tracks.size()) return;
  Track& t = _tracks[static_cast<std::size_t>(track)];
  t.queue.clear();
  if (!t.current) return;
  notify(NoticeType::End, t.current);
  t.current = nullptr;  // the pose stays: nothing goes back to setup
}

void AnimationState::clearTracks() {
  for (int i = 0; i < getTrackCount(); ++i) clearTrack(i);
}

TrackEntry* AnimationState::getCurrent(int track) const {
  if (track < 0 || static_cast<std::size_t>(track) >= _tracks.size()) return nullptr;
  return _tracks[static_cast<std::size_t>(track)].current.get();
}

void AnimationState::update(float deltaSeconds) {
  const double delta = double(deltaSeconds) * _timeScale;
  for (Track& t : _tracks) {
    if (!t.current) continue;
    // Holds a share of the entry, which stays in use below after t.current has moved on.
    std::shared_ptr<TrackEntry> current = t.current;
    double step = delta;
    if (current->_wait > 0) {
      current->_wait -= step;
      if (current->_wait > 0) continue;
      // Only the time beyond the wait counts as playing: a wait of 0.2 and a step of 0.5 leave
      // 0.3.
      step = -current->_wait;
      current->_wait = 0;
    }
    current->_trackTime += step * current->_timeScale;
    // Hand over to queued entries that are due, carrying the time left over into them.
    while (!t.queue.empty() && current->_trackTime + kTimeEpsilon >= t.queue.front()->_delay) {
      std::shared_ptr<TrackEntry> next = t.queue.front();
      t.queue.pop_front();
      // Reports only up to the handover, so events keyed after it do not fire even if this step
      // ran past them.
      report(current, current->_lastTime, next->_delay);
      const double over = std::max(0.0, current->_trackTime - next->_delay);
      // The time left over is turned back into unscaled time before the next entry's own scale
      // applies: 0.5 over at scale 2 is 0.25 s, which a next entry at scale 1 starts with. The
      // loop repeats, as that may already reach a further entry's delay.
      const double realOver = current->_timeScale != 0 ? over / current->_timeScale : 0;
      endCurrent(t);
      t.current = next;
      notify(NoticeType::Start, next);
      next->_trackTime = realOver * next->_timeScale;
      current = next;
    }
    report(current, current->_lastTime, current->_trackTime);
  }
  // Listeners run only after the loop over _tracks, so they may set, add or clear animations
  // without disturbing it.
  drain();
}

// Queues the events and completions after `from` and up to `to`. Both ends shift by the same
// epsilon, so successive windows neither overlap nor leave a gap. A negative `from` means nothing
// was reported yet, and the lower end of -1 then lets keys at time 0 through. When time stands
// still or runs backwards nothing fires and _lastTime stays, so events already reported do not
// repeat.
void AnimationState::report(const std::shared_ptr<TrackEntry>& self, double from, double to) {
  if (to <= from) return;
  TrackEntry& entry = *self;
  entry._lastTime = to;
  const Animation& a = *entry._animation;
  const double duration = a.duration;
  const double lo = from < 0 ? -1.0 : from + kTimeEpsilon;
  const double hi = to + kTimeEpsilon;
  auto fire = [&](const EventKey& k) {
    Event e;
    e.data = &_data->events[static_cast<std::size_t>(k.event)];
    e.time = k.time;
    e.intValue = k.intValue;
    e.floatValue = k.floatValue;
    e.stringValue = k.stringValue;
    notify(NoticeType::Event, self, std::move(e));
  };
  // One pass: the events before its end, its completion, then the events keyed at the end.
  auto pass = [&](double base) {
    for (const EventKey& k : a.events)
      if (k.time < duration && base + k.time > lo && base + k.time <= hi) fire(k);
    if (base + duration > lo && base + duration <= hi) {
      notify(NoticeType::Complete, self);
      for (const EventKey& k : a.events)
        if (k.time >= duration) fire(k);
    }
  };
  // A zero duration takes this way even when looping, since the loop count below divides by it.
  if (!entry._loop || duration <= 0) {
    pass(0);
    return;
  }
  // Loop counts stay doubles: a tiny duration makes them too large for any integer.
  const double first = std::floor(std::max(0.0, lo) / duration);
  const double last = std::floor(hi / duration);
  // For a 1 s loop going from 0.9 to 1.2, first is 0 and last is 1: pass(0) fires the keys after
  // 0.9, the completion and the keys at the end, and pass(1) those from 0 to 0.2. Passes beyond
  // the cap are dropped, not caught up later, as _lastTime is already `to`.
  for (int n = 0; n < kMaxLoopsPerUpdate && first + n <= last; ++n) pass((first + n) * duration);
}

void AnimationState::apply(Skeleton& skeleton) {
  // Must come before the tracks are applied, or it would wipe properties that a running animation
  // also keys.
  for (const Animation* a : _stopped) resetAnimatedToSetup(*a, skeleton);
  _stopped.clear();
  for (Track& t : _tracks)
    if (t.current && t.current->_wait <= 0)
      applyAnimation(*t.current->_animation, t.current->getAnimationTime(), skeleton);
}

void AnimationState::notify(NoticeType type, const std::shared_ptr<TrackEntry>& entry, Event event) {
  _notices.push_back(Notice{type, entry, std::move(event)});
}

void AnimationState::drain() {
  if (_draining) return;  // a listener's own changes are delivered by the loop below
  _draining = true;
  while (!_notices.empty()) {
    // Taken out of the queue before any listener runs, as listeners may add notices. The notice's
    // share of the entry keeps it alive during its own End call, when the track no longer holds
    // it.
    Notice n = std::move(_notices.front());
    _notices.pop_front();
    TrackEntry* entry = n.entry.get();
    switch (n.type) {
      case NoticeType::Start:
        // The entry's own listener is called before the one for the whole state, here and in the
        // cases below.
        if (entry->_onStart) entry->_onStart(entry);
        if (_onStart) _onStart(entry);
        break;
      case NoticeType::Complete:
        if (entry->_onComplete) entry->_onComplete(entry);
        if (_onComplete) _onComplete(entry);
        break;
      case NoticeType::End:
        if (entry->_onEnd) entry->_onEnd(entry);
        if (_onEnd) _onEnd(entry);
        break;
      case NoticeType::Event:
        if (entry->_onEvent) entry->_onEvent(entry, n.event);
        if (_onEvent) _onEvent(entry, n.event);
        break;
    }
  }
  _draining = false;
}

}  // namespace engine::skeleton
