#pragma once
// Plays animations on numbered tracks and reports what happens to listeners.
//
// Each track has a current entry and a queue behind it. Setting an animation replaces the
// current one at once (no cross-fade); a queued one starts when the one before it has played for
// its delay. Later tracks apply after earlier ones, so they win where both key a property.
//
// Time: update(dt) advances every current entry by dt times the state's and the entry's time
// scale, and reports in time order the events it stepped over (also several in one update),
// each completion (a looping animation completes at every loop, a one-shot once at its end),
// the end of entries that were replaced or cleared and the start of new ones. A one-shot that
// has ended holds its last pose until something replaces it.
//
// Listeners run at the end of update(), after all the time has been accounted for; a start is
// reported by the first update after the entry became current, so listeners added to an entry
// right after setAnimation() hear it. Listeners may set, queue and clear animations. An entry
// pointer stays valid until its end has been reported.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

class Skeleton;
class TrackEntry;

/// One fired event: its definition and this key's values.
struct Event {
  const EventData* data = nullptr;
  float time = 0;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;

  const std::string& getName() const { return data->name; }
};

using TrackListener = std::function<void(TrackEntry* entry)>;
using EventListener = std::function<void(TrackEntry* entry, const Event& event)>;

class TrackEntry {
 public:
  const Animation* getAnimation() const { return _animation; }
  const std::string& getAnimationName() const { return _animation->name; }
  int getTrackIndex() const { return _track; }
  bool getLoop() const { return _loop; }
  void setLoop(bool loop) { _loop = loop; }
  /// Seconds played, in the animation's time (grows past the end; loops wrap it).
  double getTrackTime() const { return _trackTime; }
  /// The time within the animation that is shown.
  float getAnimationTime() const;
  float getDelay() const { return _delay; }
  float getTimeScale() const { return _timeScale; }
  void setTimeScale(float scale) { _timeScale = scale; }

  void setStartListener(TrackListener listener) { _onStart = std::move(listener); }
  void setCompleteListener(TrackListener listener) { _onComplete = std::move(listener); }
  void setEndListener(TrackListener listener) { _onEnd = std::move(listener); }
  void setEventListener(EventListener listener) { _onEvent = std::move(listener); }

 private:
  friend class AnimationState;
  const Animation* _animation = nullptr;
  int _track = 0;
  bool _loop = false;
  double _trackTime = 0;
  double _lastTime = -1;  // -1: nothing reported yet
  double _wait = 0;       // an entry added to an empty track waits this long before playing
  float _delay = 0;
  float _timeScale = 1;
  TrackListener _onStart, _onComplete, _onEnd;
  EventListener _onEvent;
};

class AnimationState {
 public:
  explicit AnimationState(const SkeletonData* data);
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;
  ~AnimationState();

  /// Replaces the track's animation (and drops its queue). Null, with a log line, for an
  /// unknown name or a negative track.
  TrackEntry* setAnimation(int track, const std::string& name, bool loop);
  TrackEntry* setAnimation(int track, const Animation* animation, bool loop);
  /// Queues behind the track's last entry: it starts `delay` seconds after that one started;
  /// delay <= 0 means when that one ends (for a looping one, at the end of the loop it is in).
  /// On an empty track it becomes current at once and starts playing after `delay` seconds.
  TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay);
  TrackEntry* addAnimation(int track, const Animation* animation, bool loop, float delay);
  /// Ends every track's current entry and drops the queues. The pose stays as it is.
  void clearTracks();
  void clearTrack(int track);
  /// The track's current entry, or null.
  TrackEntry* getCurrent(int track) const;
  int getTrackCount() const { return static_cast<int>(_tracks.size()); }

  void setTimeScale(float scale) { _timeScale = scale; }
  float getTimeScale() const { return _timeScale; }

  void update(float deltaSeconds);
  /// Poses the skeleton with every track's current entry (then call updateWorldTransform).
  void apply(Skeleton& skeleton);

  void setStartListener(TrackListener listener) { _onStart = std::move(listener); }
  void setCompleteListener(TrackListener listener) { _onComplete = std::move(listener); }
  void setEndListener(TrackListener listener) { _onEnd = std::move(listener); }
  void setEventListener(EventListener listener) { _onEvent = std::move(listener); }

 private:
  enum class NoticeType { Start, Complete, End, Event };
  struct Notice {
    NoticeType type;
    std::shared_ptr<TrackEntry> entry;
    Event event;
  };
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::deque<std::shared_ptr<TrackEntry>> queue;
  };

  Track& trackAt(int index);
  std::shared_ptr<TrackEntry> makeEntry(int track, const Animation* animation, bool loop);
  void endCurrent(Track& track);
  void report(const std::shared_ptr<TrackEntry>& entry, double from, double to);
  void notify(NoticeType type, const std::shared_ptr<TrackEntry>& entry, Event event = {});
  void drain();

  const SkeletonData* _data;
  std::vector<Track> _tracks;
  /// Entries whose properties must go back to setup at the next apply (replaced or ended).
  std::vector<const Animation*> _stopped;
  std::deque<Notice> _notices;
  bool _draining = false;
  float _timeScale = 1;
  TrackListener _onStart, _onComplete, _onEnd;
  EventListener _onEvent;
};

}  // namespace engine::skeleton
