#pragma once
// Actions that move a ProgressTimer's percentage over time. On any other node they do nothing.
#include "engine/actions/Action.h"

namespace engine {

/// From the timer's percentage when the action starts to `percentage`.
class ProgressTo : public ActionInterval {
 public:
  static ProgressTo* create(float duration, float percentage);
  bool init(float duration, float percentage);
  ProgressTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float _to = 100;
  float _from = 0;
};

/// From `fromPercentage` to `toPercentage`.
class ProgressFromTo : public ActionInterval {
 public:
  static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
  bool init(float duration, float fromPercentage, float toPercentage);
  ProgressFromTo* clone() const override;
  void update(float t) override;

 private:
  float _from = 0;
  float _to = 100;
};

}  // namespace engine
