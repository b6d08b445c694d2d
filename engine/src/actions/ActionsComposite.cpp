// Composite actions map their own progress onto their parts. A part is finished with
// update(1) and stop() before the next part starts, so every part reaches its exact end state
// even when one long frame spans several parts.
#include "engine/actions/ActionsComposite.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {
namespace {
// Drops null arguments, so a caller can pass an optional part without testing it first.
std::vector<FiniteTimeAction*> nonNull(std::initializer_list<FiniteTimeAction*> actions) {
  std::vector<FiniteTimeAction*> parts;
  for (FiniteTimeAction* action : actions)
    if (action) parts.push_back(action);
  return parts;
}
}  // namespace

// --- delay ------------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return create(_duration); }

// --- sequence ---------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(nonNull(actions));
}
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return createAutoreleased<Sequence>(actions);
}

// _ends holds the running total, the time at which each part finishes: durations 1, 2 and 0.5 give
// ends 1, 3 and 3.5. Null parts are skipped in both lists, which keeps their indexes aligned.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  float total = 0;
  for (FiniteTimeAction* action : actions) {
    if (!action) continue;
    _actions.emplace_back(action);
    total += action->getDuration();
    _ends.push_back(total);
  }
  return initWithDuration(total);
}

Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> parts;
  // Parts hold their own target and progress, so each one is cloned rather than shared with the
  // copy.
  for (const auto& action : _actions) parts.push_back(action->clone());
  return create(parts);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No part is started here. update() starts each one when its turn comes, so a part that reads
  // its start value from the node sees what the parts before it left.
  _current = 0;
  _currentStarted = false;
}

void Sequence::stop() {
  // Only the current part can be running: earlier ones were stopped in update() and later ones
  // have not been started.
  if (_current < _actions.size() && _currentStarted) _actions[_current]->stop();
  _currentStarted = false;
  ActionInterval::stop();
}

void Sequence::update(float t) {
  const float now = t * _duration;
  // Runs through every part that the new time has passed. With durations 1 and 2 and t = 0.5, now
  // is 1.5: the first part gets update(1) and stop(), then the second starts, gets (1.5 - 1) / 2 =
  // 0.25 and ends the loop.
  while (_current < _actions.size()) {
    FiniteTimeAction* part = _actions[_current].get();
    const float start = _current == 0 ? 0 : _ends[_current - 1];
    if (!_currentStarted) {
      part->startWithTarget(_target);
      _currentStarted = true;
    }
    // At t = 1 every remaining part finishes, whatever rounding the summed ends carry.
    const bool finished = t >= 1.0f || now + kActionTimeEpsilon >= _ends[_current];
    const float duration = part->getDuration();
    const float local =
        finished || duration <= 0 ? 1.0f : std::clamp((now - start) / duration, 0.0f, 1.0f);
    part->update(local);
    if (!_target) return;  // the part stopped this sequence (it removed the node, say)
    if (!finished) return;
    part->stop();
    ++_current;
    _currentStarted = false;
  }
}

// --- spawn ------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) { return create(nonNull(actions)); }
Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  float longest = 0;
  for (FiniteTimeAction* action : actions) {
    if (!action) continue;
    _actions.emplace_back(action);
    longest = std::max(longest, action->getDuration());
  }
  return initWithDuration(longest);
}

Spawn* Spawn::clone() const {
  std::vector<FiniteTimeAction*> parts;
  for (const auto& action : _actions) parts.push_back(action->clone());
  return create(parts);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // One flag per part, reset on each start so that the spawn can run again.
  _finished.assign(_actions.size(), false);
  for (auto& action : _actions) action->startWithTarget(target);
}

void Spawn::stop() {
  // The size test covers a stop() before any start, when _finished is still empty. Parts that
  // ended early were stopped in update() and are skipped.
  for (std::size_t i = 0; i < _actions.size(); ++i)
    if (i < _finished.size() && !_finished[i]) _actions[i]->stop();
  _finished.assign(_actions.size(), true);
  ActionInterval::stop();
}

void Spawn::update(float t) {
  // Parts run on the spawn's time in seconds. With durations 1 and 4 and t = 0.5, now is 2: the
  // first part finishes and the second gets 0.5.
  const float now = t * _duration;
  for (std::size_t i = 0; i < _actions.size(); ++i) {
    if (_finished[i]) continue;
    FiniteTimeAction* part = _actions[i].get();
    const float duration = part->getDuration();
    const bool finished = t >= 1.0f || now + kActionTimeEpsilon >= duration;
    part->update(finished || duration <= 0 ? 1.0f : std::clamp(now / duration, 0.0f, 1.0f));
    if (!_target) return;
    if (finished) {
      // Set before stop(), so that stopping the spawn from inside that call does not stop the part
      // twice.
      _finished[i] = true;
      part->stop();
    }
  }
}

// --- repeat -----------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
  if (!action) return false;
  _inner = action;
  _times = times;
  // Zero times gives a zero duration, and the inner action is then neither started nor updated.
  return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat* Repeat::clone() const { return create(_inner->clone(), _times); }

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _completed = 0;
  if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::stop() {
  // After the last round the inner action has already been stopped by update().
  if (_completed < _times) _inner->stop();
  ActionInterval::stop();
}

void Repeat::update(float t) {
  const float round = _inner->getDuration();
  const float now = t * _duration;
  while (_completed < _times) {
    // With a round of 2 seconds, 3 times and t = 0.75, now is 4.5: the rounds ending at 2 and 4
    // are completed, and the third gets (4.5 - 4) / 2 = 0.25.
    const float roundEnd = round * static_cast<float>(_completed + 1);
    // A round without length counts as finished, which avoids dividing by zero and runs all the
    // rounds in one update.
    const bool finished = t >= 1.0f || round <= 0 || now + kActionTimeEpsilon >= roundEnd;
    if (!finished) {
      _inner->update(std::clamp((now - round * static_cast<float>(_completed)) / round, 0.0f, 1.0f));
      return;
    }
    _inner->update(1.0f);
    if (!_target) return;
    _inner->stop();
    ++_completed;
    // Each round is a fresh start, so the inner action reads its start values again. After the
    // last round it stays stopped.
    if (_completed < _times) _inner->startWithTarget(_target);
  }
}

// --- repeat forever ---------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
  return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
  if (!action) return false;
  _inner = action;
  return initWithDuration(0);
}

RepeatForever* RepeatForever::clone() const { return create(_inner->clone()); }

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _inner->startWithTarget(target);
}

void RepeatForever::stop() {
  _inner->stop();
  ActionInterval::stop();
}

// Drives the inner action by its own step(), since an endless action has no total to take a
// fraction of. The limit of 1000 rounds keeps a very short round from holding up the frame.
void RepeatForever::step(float deltaSeconds) {
  _inner->step(deltaSeconds);
  // A round that ended mid-frame hands its spare time to the next round.
  for (int rounds = 0; _target && _inner->isDone() && rounds < 1000; ++rounds) {
    // Read before the restart, which sets the elapsed time back to 0. A round of 1 second that has
    // reached 1.3 passes on 0.3.
    const float spare = _inner->getElapsed() - _inner->getDuration();
    _inner->stop();
    _inner->startWithTarget(_target);
    if (_inner->getDuration() <= 0) break;  // an empty round runs once a frame, not forever
    // isDone() accepts a round that is short of its end by up to the epsilon, so the spare time
    // can be slightly negative.
    _inner->step(std::max(0.0f, spare));
  }
}

}  // namespace engine
