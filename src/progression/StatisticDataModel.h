#pragma once
// The stored lifetime statistics: file "axjylkexrnemoal", enciphered.
//
// The root holds seven counters, created as 0 in this order when missing: "knifes_hit",
// "bosses", "apples", "stages", "games", "free_gift_c", "continue_c"; then
// "every_boss_kill_count", an array of {"type": boss, "count": n}, one per boss defeated at
// least once, in order of first defeat. Each adder saves the whole document.
#include <map>

#include "progression/SPFileModel.h"
#include "progression/ShopTypes.h"

class StatisticDataModel : public SPFileModel {
 public:
  static constexpr const char* kFileName = "axjylkexrnemoal";

  /// Loads (or creates) the file and fills in the missing members.
  StatisticDataModel();

  /// SPFileModel::preload, then adds each missing member with its default (a member of the
  /// wrong kind is reset in place) and saves when anything changed.
  void preload() override;

  // Each adds to its counter and saves; nothing when the counter is missing.
  void add_knifes_hit(int count);
  void add_bosses(int count);
  void add_apples(int count);
  void add_stages(int count);
  void add_games(int count);
  void add_free_gift_count(int count);
  void add_continue_count(int count);
  /// For each boss in ascending order: adds to its entry, or appends one. Saves once, and
  /// only when `kills` is not empty.
  void add_boss_kill(const std::map<SHOP_ITEM, int>& kills);

  int get_knifes_hit() const;
  int get_bosses() const;
  int get_apples() const;
  int get_stages() const;
  int get_games() const;
  int get_free_gift_count() const;
  int get_continue_count() const;
  std::map<SHOP_ITEM, int> get_all_bosses_kill() const;

 private:
  void addToCounter(const char* key, int count);
  int counter(const char* key) const;
};
