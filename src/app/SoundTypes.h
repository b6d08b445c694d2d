#pragma once
// The game's sound effects by symbolic name, and how a recorded variant is chosen.
//
// Both are plain-int enumerations on purpose: stored and computed values (a loop over every
// number, a boss's class) are cast to them, and a value outside the table simply has no name.

/// The sound effects. Seven of them (throw, the three hits, target appear, spike and the
/// golden apple hit) were recorded three times; their files end in 1, 2 or 3.
enum gSound : int {
  SOUND_NONE = -1,
  SOUND_BUTTON_CLICK = 0,
  SOUND_THROW = 1,
  SOUND_HIT = 2,
  SOUND_KNIFE_ON_KNIFE = 3,
  SOUND_APPLE_HIT = 4,
  SOUND_TARGET_APPEAR = 5,
  SOUND_GAME_OVER = 6,
  SOUND_HIT_LAST = 7,
  SOUND_HIT_LAST_SPECIAL = 8,
  SOUND_SPIKE = 9,
  /// The base of the per-boss hit sounds; never preloaded or played as such.
  SOUND_BOSS_HIT = 10,
  SOUND_SHOP_RANDOM_BEEP = 11,
  SOUND_SHOP_RANDOM_UNLOCK = 12,
  SOUND_SHOP_RANDOM_ACTIVATE = 13,
  SOUND_SHOP_SELECT_ITEM = 14,
  SOUND_SHOP_SELECT_LOCKED_ITEM = 15,
  SOUND_SHOP_POP_UP_UNLOCK = 16,
  SOUND_SHOP_SELECT_ITEM_CONFIRM = 17,
  SOUND_CONTINUE_TIMER = 18,
  SOUND_LOGO = 19,
  SOUND_VIDEO_WATCHED = 20,
  SOUND_APPLES_COINS = 21,
  SOUND_BUTTONS_APPEAR = 22,
  SOUND_BOSS_FIGHT_HIT = 23,
  SOUND_BOSS_DEFEATED_RARE = 24,
  SOUND_BOSS_DEFEATED_LEGENDARY = 25,
  SOUND_BOSS_DEFEATED = 26,
  SOUND_BOSS_DEFEATED_END = 27,
  SOUND_BOSS_FIGHT_RARE = 28,
  SOUND_BOSS_FIGHT_LEGENDARY = 29,
  SOUND_BOUGHT = 30,
  SOUND_APPLE_PIE_STATE = 31,
  SOUND_AQUA_HELMET_STATE = 32,
  SOUND_CAMERA_STATE = 33,
  SOUND_FAN_STATE = 34,
  SOUND_GRILL_STATE = 35,
  SOUND_KNIGHT_HELMET_STATE = 36,
  SOUND_XP_BAR_POP = 37,
  SOUND_XP_BAR_FILL = 38,
  SOUND_XP_UNLOCKED_POPUP = 39,
  SOUND_PWR_UP_SECOND_CHANCE = 40,
  SOUND_PWR_UP_EXTRA_CONTINUE = 41,
  SOUND_PWR_UP_EXTRA_APPLES = 42,
  SOUND_APPLE_HIT_GOLD = 43,
  SOUND_DOUBLE_XP = 44,
  SOUND_RANDOM_KNIFE_SWITCH = 45,
};

/// Which recorded variant a sound with variants plays; sounds without variants ignore it.
/// Any value other than 0..4 appends nothing to the name.
enum sound_play_type : int {
  SOUND_PLAY_NO_VARIANT = -1,
  SOUND_PLAY_RANDOM = 0,
  SOUND_PLAY_VARIANT_1 = 1,
  SOUND_PLAY_VARIANT_2 = 2,
  SOUND_PLAY_VARIANT_3 = 3,
  /// No file is recorded for a fourth variant; kept because callers may ask for it.
  SOUND_PLAY_VARIANT_4 = 4,
};
