#pragma once
// The level table: turns a stage number into one stage's definition.
//
// Nothing is stored as a list. Stages 0..9 have fixed rows (with a few random choices), the
// other ordinary stages draw one of nine patterns, and every fifth stage is a boss. Boss
// choice up to stage 24 follows persistent show counters and cooldowns (settings store,
// through SPUserDefault) and the bosses already defeated (ShopManager); later bosses are a
// plain draw that reads and writes none of them. The table also keeps the session's apple
// cooldown, last pattern and rolled wood type (Game) up to date.
//
// Every random choice uses the engine's shared generator.
#include "gameplay/level_struct.h"

class Level {
 public:
  Level() = delete;

  /// The definition of stage `stage` (0 is the first stage of a game). The int is unused.
  /// Boss stages are those with (stage + 1) a multiple of 5.
  static level_struct get_level_by_id(int stage, int unused);

  /// Whether `stage` is a boss stage (4, 9, 14, ...).
  static bool is_boss_stage(int stage);

  /// "%i_boss_counter" for tier = 5, 10, 15, 20 or 25: the ordinary bosses met in that tier
  /// since its last rare or legendary boss.
  static int get_show_boss_counter(int tier);
  static void set_show_boss_counter(int tier, int value);
  static void add_show_boss_counter(int tier, int delta);

  /// "boss_legendary_counter": rare bosses met since the last legendary one.
  static int get_show_boss_legendary_counter();
  static void set_show_boss_legendary_counter(int value);
  static void add_show_boss_legendary_counter(int delta);

  /// "rare_boss_cooldown" and "legendary_boss_cooldown": boss stages to wait before a rare
  /// (legendary) boss may come. They may go below 0.
  static int get_rare_boss_cooldown();
  static void set_rare_boss_cooldown(int value);
  static void add_rare_boss_cooldown(int delta);
  static int get_legendary_boss_cooldown();
  static void set_legendary_boss_cooldown(int value);
  static void add_legendary_boss_cooldown(int delta);
};
