#pragma once
// A row of dots that shows which page of a pager is current: every dot in the inactive colour,
// the current one in the active colour. The control itself draws nothing; its content size is
// the row's.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/nodes/Sprite.h"

class SPPageControl : public engine::Sprite {
 public:
  /// A control `dotSize` high with `count` dots `spacing` points apart; null on failure.
  static SPPageControl* create(float dotSize, float spacing, int count, engine::Color3B inactive,
                               engine::Color3B active);

  bool init(float dotSize, float spacing, int count, engine::Color3B inactive, engine::Color3B active);

  /// Appends `count` dots ("circle_0.png" scaled to the control's height, tagged 0, 1, ...) and
  /// makes the control as wide as the row: (count - 1) x spacing + count x dot width.
  void addIndicatorDots(int count);
  /// The dot tagged `index`, or null.
  engine::Sprite* getIndocatorDotByIndex(int index) const;
  /// The dot tagged `index` in the active colour, every other one in the inactive colour;
  /// animated, each change is a 0.15 s tint.
  void setActiveDot(int index, bool animated);

  const std::vector<engine::RefPtr<engine::Sprite>>& getDots() const { return _dots; }
  const engine::Color3B& getInactiveColor() const { return _inactiveColor; }
  const engine::Color3B& getActiveColor() const { return _activeColor; }
  float getSpacing() const { return _spacing; }

  void draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint32_t flags) override;

 private:
  void colourDot(engine::Sprite* dot, const engine::Color3B& colour, bool animated);

  std::vector<engine::RefPtr<engine::Sprite>> _dots;
  engine::Color3B _inactiveColor;
  engine::Color3B _activeColor;
  float _spacing = 0;
};
