#pragma once
// The row of five stage markers at the top: four dots and the boss icon. Stages up to the
// current position are gold. At the boss stage the dots fade away and the boss icon slides
// to the middle in red; after it the row comes back.
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/nodes/Sprite.h"

class LevelsBar : public engine::Sprite {
 public:
  static LevelsBar* create();

  /// Tag of the gold tint (and of the boss icon's move and tint).
  static constexpr int kTintActionTag = 221;
  static constexpr int kItemCount = 5;
  static constexpr int kBossPosition = 4;
  static constexpr engine::Color3B kWaitingColor{255, 255, 255};
  static constexpr engine::Color3B kReachedColor{244, 181, 76};
  static constexpr engine::Color3B kBossColor{233, 85, 68};

  /// Makes the five items for a bar `height` points high, transparent (the controller fades
  /// them in), and shows position 0.
  void prepare(float height);
  /// Shows `position` (0..4) of the group of five; 4 is the boss stage.
  void set_current_level(int position, bool animate);

  /// The bar has no picture of its own: only its items draw. (An untextured sprite would
  /// otherwise show its content box as a solid rectangle.)
  void draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint32_t flags) override;

  bool getBossMode() const { return boss_mode; }
  const engine::Vec2& getBossHome() const { return boss_home; }

  /// Four dots and the boss icon, left to right.
  std::vector<engine::Sprite*> items;
  /// Set once position 4 has been shown; stays set.
  bool boss_mode = false;
  /// The boss icon's place in the row.
  engine::Vec2 boss_home;
  /// The position shown, 0..4; the main scene reads it.
  int current = 0;
};
