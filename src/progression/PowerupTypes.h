#pragma once
// The power-ups. A plain-int enumeration: stored documents and settings keys hold the numbers.
//
// Hammer, tesla, cannon and laser (2..5) exist only as descriptions: they are in no list,
// never progress and have no effect.
enum POWERUP_TYPE : int {
  POWERUP_NONE = -1,
  POWERUP_SECOND_CHANCE = 0,
  POWERUP_EXTRA_CONTINUE = 1,
  POWERUP_HAMMER = 2,
  POWERUP_TESLA = 3,
  POWERUP_CANNON = 4,
  POWERUP_LASER = 5,
  POWERUP_BONUS_APPLES = 6,
  POWERUP_GOLDEN_APPLE = 7,
  POWERUP_APPLES_FOR_VIDEO = 8,
  POWERUP_DOUBLE_XP = 9,
};
