/*
 * Turns frame time into progress: step() adds up the elapsed seconds and gives update() a fraction
 * from 0 to 1, while an instant action passes a single 1 and is done.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) { _target = target; }

void Action::stop() { _target = nullptr; }

bool ActionInterval::initWithDuration(float duration) {
  _duration = std::max(0.0f, duration);
  _elapsed = 0;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  _elapsed = 0;
  _started = true;
}

bool ActionInterval::isDone() const { return _elapsed + kActionTimeEpsilon >= _duration; }

void ActionInterval::step(float deltaSeconds) {
  _elapsed += deltaSeconds;
  // A zero duration goes straight to 1 without dividing. The epsilon test matches isDone(), so the
  // finishing step delivers exactly 1.
  const float t = (_duration <= 0 || _elapsed + kActionTimeEpsilon >= _duration)
                      ? 1.0f
                      : std::clamp(_elapsed / _duration, 0.0f, 1.0f);
  update(t);
}

void ActionInstant::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  _done = false;
}

void ActionInstant::step(float) {
  _done = true;
  update(1);
}

}  // namespace engine
