/*
 * Interval actions that change a node's opacity or colour over time. The end value is set through
 * init, while the start value belongs to a run on one target. FadeIn and FadeOut inherit FadeTo's
 * start and update steps.
 */
#pragma once
// Opacity and colour changes.
#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/math/Color.h"

namespace engine {

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  FadeTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  bool init(float duration, uint8_t opacity);

 protected:
  uint8_t _to = 255;
  // Keep the difference to _to in a signed or float type: 200 down to 50 is -150, which a uint8_t
  // would wrap to 106.
  uint8_t _from = 255;
};

/// Fades to full opacity.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  FadeIn* clone() const override;
};

/// Fades to transparent.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FadeOut* clone() const override;
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
  static TintTo* create(float duration, const Color3B& color);
  TintTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  bool init(float duration, const Color3B& color);

 private:
  Color3B _to;
  Color3B _from;
};

}  // namespace engine
