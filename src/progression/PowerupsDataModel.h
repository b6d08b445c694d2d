#pragma once
// The stored power-up progress: file "kngggdsaljdseddf", enciphered.
//
// Members, created in this order when missing:
//   "unlocked_poweups"     [int]  power-ups completed at least once, in order of first completion
//   "current_powerup_xp"   int    XP toward the power-up in progress
//   "powerup_in_progress"  int    the power-up in progress (0 at first: the second chance)
//   "powerup_level"        [{"powerup": int, "level": int}]
//   "powerup_index"        int    how many completions there have been
//   "powerup_rolled_index" int    position in the progress cycle of the next power-up to take
// Every mutator but set_powerup_unlocked saves the whole document.
#include <map>
#include <vector>

#include "progression/PowerupTypes.h"
#include "progression/SPFileModel.h"

class PowerupsDataModel : public SPFileModel {
 public:
  static constexpr const char* kFileName = "kngggdsaljdseddf";

  /// Loads (or creates) the file and fills in the missing members.
  PowerupsDataModel();

  /// SPFileModel::preload, then adds each missing member with its default (a member of the
  /// wrong kind is reset in place) and saves when anything changed.
  void preload() override;

  /// Appends the type when absent. Does not save: the completion saves right after it.
  void set_powerup_unlocked(POWERUP_TYPE type);
  bool is_powerup_unlocked(POWERUP_TYPE type) const;
  std::vector<POWERUP_TYPE> get_all_unlocked_poweups() const;

  /// 0 when the power-up has no level entry.
  int get_powerup_level(POWERUP_TYPE type) const;
  std::map<POWERUP_TYPE, int> get_powerups_levels() const;
  /// Adds each amount to the power-up's entry, or appends one; saves once, when not empty.
  void add_powerup_levels(const std::map<POWERUP_TYPE, int>& levels);

  int get_current_powerup_xp() const;
  void set_current_powerup_xp(int xp);
  /// POWERUP_NONE when the member is missing.
  POWERUP_TYPE get_powerup_in_progress() const;
  void set_powerup_in_progress(POWERUP_TYPE type);
  int get_powerup_completed_count() const;
  void add_completed_powerup_count(int count);
  int get_rolled_powerup_index() const;
  void set_rolled_powerup_index(int index);

 private:
  int intMember(const char* key, int fallback) const;
  void setIntMember(const char* key, int value);
  rapidjson::Value* arrayMember(const char* key);
  const rapidjson::Value* arrayMember(const char* key) const;
};
