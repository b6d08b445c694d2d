#pragma once
// What the main scene tells the continue screen about the game just lost. Passed by value.
#include "progression/ShopTypes.h"

struct continue_struct {
  /// Stage of the lost game (1 and up; every fifth is a boss stage).
  int stage = 0;
  /// Where the stage bar stood, 0 to 4 (4: the boss stage of the group of five).
  int bar_position = 0;
  /// Score of the lost game.
  int score = 0;
  /// Item of the last target, named on a boss stage; 0 when the game had no target yet.
  SHOP_ITEM boss = 0;
  /// The extra continue granted by the power-up: the gold look and its own title.
  bool extra = false;
};
