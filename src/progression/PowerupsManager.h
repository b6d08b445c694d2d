#pragma once
// The power-up progress as the rest of the game sees it: the stored document
// (PowerupsDataModel) behind one shared facade, plus the completion step of the boss reward,
// which touches the document, the guarantee counters and the progress cycle together.
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "progression/PowerupTypes.h"
#include "progression/PowerupsDataModel.h"

/// What a completion did, for the unlocked popup.
struct PowerupCompletion {
  POWERUP_TYPE powerup = POWERUP_NONE;
  /// It had been completed before: the popup says "upgraded".
  bool upgraded = false;
};

class PowerupsManager : public engine::Ref {
 public:
  /// The shared instance, created and loaded on first use.
  static const std::shared_ptr<PowerupsManager>& getInstance();
  /// Drops the shared instance so that the next getInstance loads again from the writable
  /// directory as it is then. For tests; the game never calls it.
  static void destroyInstance();

  ~PowerupsManager() override;

  /// Loads the document (again, when called a second time).
  void preload();

  // The document's operations; each mutator saves, except set_powerup_unlocked.
  void set_powerup_unlocked(POWERUP_TYPE type);
  bool is_powerup_unlocked(POWERUP_TYPE type) const;
  std::vector<POWERUP_TYPE> get_all_unlocked_poweups() const;
  int get_powerup_level(POWERUP_TYPE type) const;
  std::map<POWERUP_TYPE, int> get_powerups_levels() const;
  void add_powerup_levels(const std::map<POWERUP_TYPE, int>& levels);
  int get_current_powerup_xp() const;
  void set_current_powerup_xp(int xp);
  POWERUP_TYPE get_powerup_in_progress() const;
  void set_powerup_in_progress(POWERUP_TYPE type);
  int get_powerup_completed_count() const;
  void add_completed_powerup_count(int count);
  int get_rolled_powerup_index() const;
  void set_rolled_powerup_index(int index);

  // --- the boss reward --------------------------------------------------------------------
  /// Current XP += xp (stored); returns the new XP.
  int add_powerup_xp(int xp);
  /// Whether the XP collected covers the requirement of the power-up in progress.
  bool is_powerup_requarement_reached() const;
  /// Completes the power-up in progress: one level more (unlocked on the first completion),
  /// the XP over the requirement carried over (at most 100), the guarantee counters of a
  /// reused second chance or extra continue shortened, and the next power-up of the cycle
  /// taken. `double_xp_was_due`: the completion came while the double-XP addition was still
  /// to be made (it is then dropped, and the double XP is guaranteed next time).
  PowerupCompletion complete_powerup_in_progress(bool double_xp_was_due);

  PowerupsDataModel* getDataModel() const { return _model.get(); }

 private:
  PowerupsManager();

  std::unique_ptr<PowerupsDataModel> _model;
};
