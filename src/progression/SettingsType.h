#pragma once
// The player's switches, by the number each one is stored under.

enum settings_type : int {
  SETTINGS_TYPE_SOUNDS = 1,
  SETTINGS_TYPE_MUSIC = 2,
  SETTINGS_TYPE_VIBRATION = 4,
  /// Random-knife mode: a switch of the shop, never a row of the settings screen.
  SETTINGS_TYPE_RANDOM_KNIFE = 5,
};
