#pragma once
// One stage's definition, as the level table builds it and the stage controller consumes it.
#include <map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "progression/ShopTypes.h"

/// The curve of a rotation segment (the engine's standard easings).
enum LEVEL_EASING : int {
  LEVEL_EASE_IN_OUT = 0,      // rate r
  LEVEL_EASE_IN = 1,          // rate r
  LEVEL_EASE_OUT = 2,         // rate r
  LEVEL_EASE_BACK_IN = 3,
  LEVEL_EASE_QUARTIC_OUT = 4,
  LEVEL_EASE_ELASTIC_IN = 5,  // period 0.3 whatever the rate
  LEVEL_EASE_BOUNCE_IN_OUT = 6,
  LEVEL_EASE_BOUNCE_IN = 7,
  LEVEL_EASE_BACK_IN_OUT = 8,
  LEVEL_EASE_ELASTIC_OUT = 9,  // period r
};

/// One turn of the target: `angle` degrees relative (positive is clockwise) over `duration`
/// seconds along the curve `easing` with `rate`.
struct level_segment {
  float angle = 0;
  float duration = 0;
  int easing = LEVEL_EASE_IN_OUT;
  float rate = 1;
};

/// The engine action that plays a segment on a node: a turn wrapped in its easing.
/// Autoreleased. An unknown easing logs once per call and plays the turn linearly.
engine::ActionInterval* level_segment_action(const level_segment& segment);

struct level_struct {
  level_struct() = default;
  level_struct(level_struct&&) = default;
  level_struct& operator=(level_struct&&) = default;
  // A stage is built once and handed on; a copy would share its running actions.
  level_struct(const level_struct&) = delete;
  level_struct& operator=(const level_struct&) = delete;

  /// Appends a segment and its action.
  void add_segment(float angle, float duration, int easing, float rate);
  /// A pre-stuck default knife at rim angle `angle` (degrees).
  void add_knife(float angle);
  /// The whole rotation as one action for the target: copies of the segments in order,
  /// repeated forever. Autoreleased; null when the stage does not turn.
  engine::ActionInterval* rotation_action() const;

  /// Knives the player must stick to complete the stage.
  int knifes_count = 0;
  /// The rotation, played in order and repeated forever; retained here until the target
  /// runs them.
  std::vector<engine::RefPtr<engine::ActionInterval>> actions;
  /// The same rotation as numbers, one per action: for logs and for checking a stage.
  std::vector<level_segment> segments;
  /// Rim angles (degrees) of the apples and of the knife obstacles.
  std::vector<float> apples;
  std::vector<float> obstacles;
  /// Pre-stuck knives, one entry per map: rim angle -> knife skin (always the default knife).
  std::vector<std::map<float, SHOP_ITEM>> knifes;
  /// A wood type 2000..2011, or the boss 2012..2045.
  SHOP_ITEM target = -1;
  float target_scale = 1.0f;
};
