#pragma once
// The power-up catalog and rules: percentages by level, descriptions, icons, the XP a boss
// gives and the XP the power-up in progress needs, the progress cycle, and the chance with a
// guarantee counter. All static; progress lives in PowerupsManager, the guarantee counters and
// the menu flash flag in the settings store (through SPUserDefault).
#include <string>
#include <vector>

#include "progression/PowerupTypes.h"
#include "progression/ShopTypes.h"

class Powerups {
 public:
  Powerups() = delete;

  /// "powerups/icons/icon_N.png" with the type's number.
  static std::string get_powerup_icon_by_type(POWERUP_TYPE type);
  /// The icon's animation in the power-ups skeleton; empty for types without one.
  static std::string get_icons_animation_name(POWERUP_TYPE type);
  /// The text with the percentage at the current level, or with `plus` the gain over the
  /// level before ("+5% ..."). Empty for values that are no power-up.
  static std::string get_powerup_description_by_type(POWERUP_TYPE type, bool plus);

  /// The effect's percentage at `level`; 0 for the four that have no effect.
  static int get_powerup_percents(POWERUP_TYPE type, int level);
  /// XP for a defeated boss of this class at this stage; 0 for other classes.
  static int get_xp_by_boss(SHOP_BOSS_TYPE type, int stage);
  /// XP the power-up in progress needs: 100, then 50 more per completion, at most 350.
  static int get_powerup_requarement();

  /// The progress cycle: 1, 6, 7, 8, 9, 0.
  static std::vector<POWERUP_TYPE> get_all_powerups();
  /// The order of the power-ups screen: 0, 1, 6, 7, 8, 9.
  static std::vector<POWERUP_TYPE> get_all_powerup_list_for_layer();
  /// The cycle's entry at the stored position, moving the position on (wrapping after six).
  static POWERUP_TYPE get_next_powerup();
  /// How many of the screen's list are unlocked.
  static int get_unlocked_poweups_count();

  /// The guarantee counter "powerup_count_N"; -1 when never used.
  static int get_powerup_cooldown(POWERUP_TYPE type);
  static void set_powerup_cooldown(POWERUP_TYPE type, int value);
  static void add_powerup_cooldown(POWERUP_TYPE type, int delta);

  /// Whether the player has opened the power-ups screen since one was unlocked (the menu's
  /// button stops flashing).
  static bool get_powerup_button_stop_blikning();
  static void set_powerup_button_stop_blikning(bool stop);

  /// The chance with a guarantee counter, at the moment the power-up may act: draws a roll in
  /// 1..100 and decides with decide_powerup_chance.
  static bool roll_powerup_chance(POWERUP_TYPE type);
  /// The same with the roll given. A power-up that is not unlocked never acts and its counter
  /// is left alone. Otherwise: a counter of -1 becomes 1 and the roll decides; else the counter
  /// goes down by one and the power-up acts once it is below 1, or when the roll is at most
  /// the percentage. Acting resets the counter to a random value in 50/p .. 50/p + 100/p.
  static bool decide_powerup_chance(POWERUP_TYPE type, int roll);
};
