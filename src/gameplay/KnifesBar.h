#pragma once
// The column of knife icons at the lower left: one icon per knife of the stage, bottom
// first; the knives already thrown are dark, so the column darkens from the top.
//
// The bar has no picture of its own. Its content size is (width, column height); the
// controller anchors it at (0.5, 0) so it grows upward from its base.
#include <vector>

#include "engine/nodes/Sprite.h"

class KnifesBar : public engine::Sprite {
 public:
  static KnifesBar* create();

  /// Tag of the tint an icon runs when it becomes a knife still to throw.
  static constexpr int kTintActionTag = 122;
  static constexpr engine::Color3B kRemainingColor{119, 178, 186};
  static constexpr engine::Color3B kSpentColor{4, 10, 12};

  /// Replaces the icons by `count` new ones `width` points wide, fading in, and shows all
  /// of them as still to throw.
  void prepare(float width, int count);
  /// The lowest `count` icons show knives still to throw, the rest spent ones.
  void set_current_knife(int count, bool animate);

  /// The bar has no picture of its own: only its items draw. (An untextured sprite would
  /// otherwise show its content box as a solid rectangle.)
  void draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint32_t flags) override;

  /// The icons, bottom first.
  std::vector<engine::Sprite*> items;
};
