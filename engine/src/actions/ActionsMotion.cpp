/*
 * Moves, jumps, rotates and scales a node by blending from a start value to an end value. init
 * stores the request, startWithTarget reads the node's present state, and update(t) then writes an
 * absolute value, so startWithTarget has to come first. Since nothing builds on the previous
 * frame, rounding does not pile up. The To forms of move, jump and rotate reuse their By form and
 * replace _delta at the start; for scaling the By form builds on ScaleTo.
 */
#include "engine/actions/ActionsMotion.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

// --- move -------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  return createAutoreleased<MoveBy>(duration, delta);
}
bool MoveBy::init(float duration, const Vec2& delta) {
  _delta = delta;
  return initWithDuration(duration);
}
MoveBy* MoveBy::clone() const { return create(_duration, _delta); }
void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _start = target->getPosition();
}
void MoveBy::update(float t) {
  // From x = 10 with a delta of 40, t = 0.25 gives 20.
  if (_target) _target->setPosition(_start + _delta * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return createAutoreleased<MoveTo>(duration, position);
}
bool MoveTo::init(float duration, const Vec2& position) {
  _end = position;
  // The zero delta is a placeholder; the real one depends on where the node stands when the action
  // starts.
  return MoveBy::init(duration, Vec2::ZERO);
}
MoveTo* MoveTo::clone() const { return create(_duration, _end); }
void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // The base call above must come first because it fills _start. A node at x = 10 with an end of
  // 50 gets a delta of 40.
  _delta = _end - _start;
}

// --- jump -------------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
  return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}
bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
  _delta = delta;
  _height = height;
  // At least one hop is kept: with zero jumps, hop would stay 0 and the node would slide without
  // an arc.
  _jumps = jumps < 1 ? 1 : jumps;
  return initWithDuration(duration);
}
JumpBy* JumpBy::clone() const { return create(_duration, _delta, _height, _jumps); }
void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _start = target->getPosition();
}
void JumpBy::update(float t) {
  if (!_target) return;
  // Each hop is the parabola 4 h f (1 - f) over its share f of the time.
  const float hop = std::fmod(t * static_cast<float>(_jumps), 1.0f);
  // With two jumps and a height of 50, t = 0.25 gives hop 0.5 and the full lift of 50, and t = 0.5
  // is back at 0. From t = 1 on the lift is held at 0, so a t beyond the end starts no further
  // hop.
  const float lift = (t >= 1.0f) ? 0.0f : 4.0f * _height * hop * (1.0f - hop);
  _target->setPosition(_start + Vec2(_delta.x * t, _delta.y * t + lift));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
  return createAutoreleased<JumpTo>(duration, position, height, jumps);
}
bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
  _end = position;
  return JumpBy::init(duration, Vec2::ZERO, height, jumps);
}
// Copies _end rather than _delta, which was worked out for one particular start position.
JumpTo* JumpTo::clone() const { return create(_duration, _end, _height, _jumps); }
void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  _delta = _end - _start;
}

// --- rotate -----------------------------------------------------------------------------

RotateBy* RotateBy::create(float duration, float degrees) {
  return createAutoreleased<RotateBy>(duration, degrees);
}
bool RotateBy::init(float duration, float degrees) {
  _delta = degrees;
  return initWithDuration(duration);
}
RotateBy* RotateBy::clone() const { return create(_duration, _delta); }
void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _start = target->getRotation();
}
void RotateBy::update(float t) {
  if (_target) _target->setRotation(_start + _delta * t);
}

RotateTo* RotateTo::create(float duration, float degrees) {
  return createAutoreleased<RotateTo>(duration, degrees);
}
bool RotateTo::init(float duration, float degrees) {
  _end = degrees;
  return RotateBy::init(duration, 0);
}
RotateTo* RotateTo::clone() const { return create(_duration, _end); }
void RotateTo::startWithTarget(Node* target) {
  RotateBy::startWithTarget(target);
  // Normalise the start into (-360, 360) and take the short way round.
  _start = std::fmod(_start, 360.0f);
  // From 350 to 10 the difference is -340, which becomes 20, so the node turns on to 370, the same
  // heading as 10. A difference of exactly 180 either way is left alone.
  float delta = std::fmod(_end, 360.0f) - _start;
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  _delta = delta;
}

// --- scale ------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}
bool ScaleTo::init(float duration, float scaleX, float scaleY) {
  _endX = scaleX;
  _endY = scaleY;
  return initWithDuration(duration);
}
ScaleTo* ScaleTo::clone() const { return create(_duration, _endX, _endY); }
void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _startX = target->getScaleX();
  _startY = target->getScaleY();
}
void ScaleTo::update(float t) {
  if (_target) _target->setScale(_startX + (_endX - _startX) * t, _startY + (_endY - _startY) * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
  return createAutoreleased<ScaleBy>(duration, scaleX, scaleY);
}
bool ScaleBy::init(float duration, float factorX, float factorY) {
  _factorX = factorX;
  _factorY = factorY;
  // The end scale of 1 is a placeholder that startWithTarget overwrites.
  return ScaleTo::init(duration, 1, 1);
}
ScaleBy* ScaleBy::clone() const { return create(_duration, _factorX, _factorY); }
void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // A factor of 1.5 takes a node from scale 2 to 3. The product uses the scale found at each
  // start, so running the action again multiplies again.
  _endX = _startX * _factorX;
  _endY = _startY * _factorY;
}

}  // namespace engine
