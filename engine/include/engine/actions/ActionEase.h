/*
 * Declares interval actions that own another interval action and bend its progress. The wrapper is
 * the one being stepped: time keeping and the end test are inherited from ActionInterval, while
 * start, stop and update are overridden here. Each concrete class supplies its curve through
 * `ease`, and those with a rate or period keep it in a shared middle class. Macros generate the
 * concrete declarations, since these differ only in name and in the arguments of `create`.
 */
#pragma once
// Wrappers that run an interval action along an easing curve (see Easing.h).
#include "engine/actions/Action.h"

namespace engine {

/// Base of every ease wrapper: same duration as the inner action, progress remapped.
class ActionEase : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  // Borrowed pointer: the wrapper keeps its own reference. It is null until an inner action has
  // been set.
  ActionInterval* getInnerAction() const { return _inner.get(); }
  bool initWithAction(ActionInterval* action);

 protected:
  // Maps linear progress to eased progress. Curves such as back and elastic pass outside [0, 1] on
  // the way, so an inner action must cope with such values.
  virtual float ease(float t) const = 0;
  RefPtr<ActionInterval> _inner;
};

/// An ease wrapper with a rate (the exponent of the rate curves, or the elastic period).
class EaseRateAction : public ActionEase {
 public:
  // Hides the one-argument form of ActionEase; reaching that one from a rate class needs the
  // qualified name.
  bool initWithAction(ActionInterval* action, float rate);
  float getRate() const { return _rate; }

 protected:
  float _rate = 2;
};

// Expands to declarations alone: `create`, `clone` and `ease` need a definition for every name
// listed below, or linking fails.
#define ENGINE_DECLARE_EASE(Name)                                   \
  class Name : public ActionEase {                                  \
   public:                                                          \
    static Name* create(ActionInterval* action);                    \
    Name* clone() const override;                                   \
                                                                    \
   protected:                                                       \
    float ease(float t) const override;                             \
  };

// As above, but `create` takes a rate without a default, so callers must choose one.
#define ENGINE_DECLARE_EASE_RATE(Name)                              \
  class Name : public EaseRateAction {                              \
   public:                                                          \
    static Name* create(ActionInterval* action, float rate);        \
    Name* clone() const override;                                   \
                                                                    \
   protected:                                                       \
    float ease(float t) const override;                             \
  };

ENGINE_DECLARE_EASE_RATE(EaseIn)
ENGINE_DECLARE_EASE_RATE(EaseOut)
ENGINE_DECLARE_EASE_RATE(EaseInOut)
ENGINE_DECLARE_EASE(EaseBackIn)
ENGINE_DECLARE_EASE(EaseBackOut)
ENGINE_DECLARE_EASE(EaseBackInOut)
ENGINE_DECLARE_EASE(EaseQuarticActionIn)
ENGINE_DECLARE_EASE(EaseQuarticActionOut)
ENGINE_DECLARE_EASE(EaseQuarticActionInOut)
ENGINE_DECLARE_EASE(EaseBounceIn)
ENGINE_DECLARE_EASE(EaseBounceOut)
ENGINE_DECLARE_EASE(EaseBounceInOut)
ENGINE_DECLARE_EASE(EaseSineIn)
ENGINE_DECLARE_EASE(EaseSineOut)
ENGINE_DECLARE_EASE(EaseSineInOut)

/// Elastic wrappers take the period (default 0.3) as their rate.
#define ENGINE_DECLARE_EASE_ELASTIC(Name)                                \
  class Name : public EaseRateAction {                                   \
   public:                                                               \
    static Name* create(ActionInterval* action, float period = 0.3f);    \
    Name* clone() const override;                                        \
    float getPeriod() const { return _rate; }                            \
                                                                         \
   protected:                                                            \
    float ease(float t) const override;                                  \
  };

ENGINE_DECLARE_EASE_ELASTIC(EaseElasticIn)
ENGINE_DECLARE_EASE_ELASTIC(EaseElasticOut)
ENGINE_DECLARE_EASE_ELASTIC(EaseElasticInOut)

#undef ENGINE_DECLARE_EASE
#undef ENGINE_DECLARE_EASE_RATE
#undef ENGINE_DECLARE_EASE_ELASTIC

}  // namespace engine
