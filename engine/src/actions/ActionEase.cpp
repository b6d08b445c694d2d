/*
 * Wraps an interval action and bends its progress. The wrapper keeps the clock, and update()
 * passes the eased fraction on to the inner action, whose own step() is not used. Start and stop
 * are forwarded so that both hold the target for the same span. The macros at the end give each
 * curve its create(), clone() and ease().
 */
#include "engine/actions/ActionEase.h"

#include "engine/actions/Easing.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action) {
  if (!action) return false;
  _inner = action;
  return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _inner->startWithTarget(target);
}

void ActionEase::stop() {
  // The inner action stops first, while the wrapper still holds its target.
  _inner->stop();
  ActionInterval::stop();
}

// The end bypasses the curve, so the inner action receives exactly 1 whatever rounding ease()
// would leave.
void ActionEase::update(float t) { _inner->update(t >= 1.0f ? 1.0f : ease(t)); }

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
  _rate = rate;
  return ActionEase::initWithAction(action);
}

namespace {
template <class T>
T* makeEase(ActionInterval* action) {
  auto* ease = new T();
  // Init fails on a null action. The new object is not in the autorelease pool yet, so it is
  // deleted directly and the caller gets null.
  if (!ease->initWithAction(action)) {
    delete ease;
    return nullptr;
  }
  ease->autorelease();
  return ease;
}

template <class T>
T* makeRateEase(ActionInterval* action, float rate) {
  auto* ease = new T();
  if (!ease->initWithAction(action, rate)) {
    delete ease;
    return nullptr;
  }
  ease->autorelease();
  return ease;
}
}  // namespace

// The expression is pasted into a member function, so it can use t and, in the rate form below,
// _rate. clone() also clones the inner action, because two wrappers sharing one would overwrite
// its target and progress.
#define ENGINE_DEFINE_EASE(Name, expression)                                         \
  Name* Name::create(ActionInterval* action) { return makeEase<Name>(action); }      \
  Name* Name::clone() const { return create(_inner->clone()); }                      \
  float Name::ease(float t) const { return expression; }

#define ENGINE_DEFINE_EASE_RATE(Name, expression)                                                \
  Name* Name::create(ActionInterval* action, float rate) { return makeRateEase<Name>(action, rate); } \
  Name* Name::clone() const { return create(_inner->clone(), _rate); }                            \
  float Name::ease(float t) const { return expression; }

ENGINE_DEFINE_EASE_RATE(EaseIn, easing::rateIn(t, _rate))
ENGINE_DEFINE_EASE_RATE(EaseOut, easing::rateOut(t, _rate))
ENGINE_DEFINE_EASE_RATE(EaseInOut, easing::rateInOut(t, _rate))
ENGINE_DEFINE_EASE_RATE(EaseElasticIn, easing::elasticIn(t, _rate))
ENGINE_DEFINE_EASE_RATE(EaseElasticOut, easing::elasticOut(t, _rate))
ENGINE_DEFINE_EASE_RATE(EaseElasticInOut, easing::elasticInOut(t, _rate))
ENGINE_DEFINE_EASE(EaseBackIn, easing::backIn(t))
ENGINE_DEFINE_EASE(EaseBackOut, easing::backOut(t))
ENGINE_DEFINE_EASE(EaseBackInOut, easing::backInOut(t))
ENGINE_DEFINE_EASE(EaseQuarticActionIn, easing::quarticIn(t))
ENGINE_DEFINE_EASE(EaseQuarticActionOut, easing::quarticOut(t))
ENGINE_DEFINE_EASE(EaseQuarticActionInOut, easing::quarticInOut(t))
ENGINE_DEFINE_EASE(EaseBounceIn, easing::bounceIn(t))
ENGINE_DEFINE_EASE(EaseBounceOut, easing::bounceOut(t))
ENGINE_DEFINE_EASE(EaseBounceInOut, easing::bounceInOut(t))
ENGINE_DEFINE_EASE(EaseSineIn, easing::sineIn(t))
ENGINE_DEFINE_EASE(EaseSineOut, easing::sineOut(t))
ENGINE_DEFINE_EASE(EaseSineInOut, easing::sineInOut(t))

}  // namespace engine
