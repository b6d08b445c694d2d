#pragma once
// Power-up experience as a frame with two green fills under it: a light lead fill that moves
// first and a darker trailing fill that catches up a little later.
#include <functional>

#include "engine/base/Ref.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"

class XpBar : public engine::Sprite {
 public:
  static XpBar* create();

  /// The frame "powerups/xp_bar.png" and its two fills. False when the frame image cannot
  /// be loaded.
  bool init() override;

  /// Shows `percent` (0..100). Animated: the lead fill moves in 0.2 s and `done` is called
  /// when it arrives; the trailing fill then waits 0.55 s and follows in 0.1 s.
  /// Not animated: both fills at once, then `done`. `done` may be empty.
  void setPercentage(float percent, bool animated, std::function<void()> done);

  engine::ProgressTimer* getLeadFill() const { return _leadFill.get(); }
  engine::ProgressTimer* getTrailFill() const { return _trailFill.get(); }

 private:
  engine::ProgressTimer* makeFill(const engine::Color3B& tint, int z);

  engine::RefPtr<engine::ProgressTimer> _leadFill;
  engine::RefPtr<engine::ProgressTimer> _trailFill;
};
