/*
 * Fades opacity and tints colour by blending bytes from a start value to a fixed end value. The
 * start is read from the node when the action starts, not when it is created, so a clone or a
 * second run begins from what the node shows at that time. FadeIn and FadeOut fix the end at 255
 * and 0.
 */
#include "engine/actions/ActionsColor.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {
uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
  // Works in either direction: from 200 to 51 at t = 0.5 gives 125.5, which rounds to 126.
  const float value = static_cast<float>(from) + (static_cast<float>(to) - from) * t;
  // The clamp matters when t leaves the range 0 to 1: from 0 to 255 at t = 1.2 gives 306, which
  // would wrap to 50 as a byte.
  return static_cast<uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, value))));
}
}  // namespace

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  return createAutoreleased<FadeTo>(duration, opacity);
}
bool FadeTo::init(float duration, uint8_t opacity) {
  _to = opacity;
  return initWithDuration(duration);
}
FadeTo* FadeTo::clone() const { return create(_duration, _to); }
void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _from = target->getOpacity();
}
void FadeTo::update(float t) {
  if (_target) _target->setOpacity(lerpByte(_from, _to, t));
}

FadeIn* FadeIn::create(float duration) {
  auto* action = new FadeIn();
  action->init(duration, 255);
  action->autorelease();
  return action;
}
FadeIn* FadeIn::clone() const { return create(_duration); }

FadeOut* FadeOut::create(float duration) {
  auto* action = new FadeOut();
  action->init(duration, 0);
  action->autorelease();
  return action;
}
FadeOut* FadeOut::clone() const { return create(_duration); }

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
  return create(duration, Color3B(red, green, blue));
}
TintTo* TintTo::create(float duration, const Color3B& color) {
  return createAutoreleased<TintTo>(duration, color);
}
bool TintTo::init(float duration, const Color3B& color) {
  _to = color;
  return initWithDuration(duration);
}
TintTo* TintTo::clone() const { return create(_duration, _to); }
void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _from = target->getColor();
}
void TintTo::update(float t) {
  if (_target)
    _target->setColor(Color3B(lerpByte(_from.r, _to.r, t), lerpByte(_from.g, _to.g, t),
                              lerpByte(_from.b, _to.b, t)));
}

}  // namespace engine
