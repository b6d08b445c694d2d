/*
 * Moves a ProgressTimer's percentage in a straight line from a start to an end value over the
 * action's duration. ProgressTo reads its start from the target when the action begins, while
 * ProgressFromTo is given both ends at init. The updates look up the target's type again, so a
 * target that is not a ProgressTimer is left alone.
 */
#include "engine/nodes/ProgressActions.h"

#include "engine/nodes/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
  return createAutoreleased<ProgressTo>(duration, percentage);
}

bool ProgressTo::init(float duration, float percentage) {
  _to = percentage;
  return initWithDuration(duration);
}

ProgressTo* ProgressTo::clone() const { return create(_duration, _to); }

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  auto* timer = dynamic_cast<ProgressTimer*>(target);
  _from = timer ? timer->getPercentage() : 0;
}

void ProgressTo::update(float t) {
  // With _from 20 and _to 80, t = 0.5 sets 50.
  if (auto* timer = dynamic_cast<ProgressTimer*>(_target)) timer->setPercentage(_from + (_to - _from) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
  return createAutoreleased<ProgressFromTo>(duration, fromPercentage, toPercentage);
}

bool ProgressFromTo::init(float duration, float fromPercentage, float toPercentage) {
  _from = fromPercentage;
  _to = toPercentage;
  return initWithDuration(duration);
}

ProgressFromTo* ProgressFromTo::clone() const { return create(_duration, _from, _to); }

void ProgressFromTo::update(float t) {
  if (auto* timer = dynamic_cast<ProgressTimer*>(_target)) timer->setPercentage(_from + (_to - _from) * t);
}

}  // namespace engine
