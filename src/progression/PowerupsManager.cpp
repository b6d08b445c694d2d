/*
 * Passes reads and writes of the stored power-up progress on to one PowerupsDataModel, held by a
 * shared instance that is built and loaded on first use. XP comes in through add_powerup_xp and is
 * compared with the requirement in a separate query. The completion step does not repeat that
 * check, so callers ask first. It then updates the document, the cooldown counters and the next
 * power-up in one ordered sequence.
 */
#include "progression/PowerupsManager.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "progression/Powerups.h"

namespace {

// XP beyond the requirement is kept, but never more than this.
constexpr int kMaxCarriedXp = 100;

std::shared_ptr<PowerupsManager>& sharedSlot() {
  static std::shared_ptr<PowerupsManager> instance;
  return instance;
}

}  // namespace

const std::shared_ptr<PowerupsManager>& PowerupsManager::getInstance() {
  std::shared_ptr<PowerupsManager>& slot = sharedSlot();
  if (!slot) {
    // A counted engine object: the handle gives back the creator's reference.
    slot = std::shared_ptr<PowerupsManager>(new PowerupsManager(), [](PowerupsManager* m) { m->release(); });
    // The constructor leaves _model null, and every forwarding method dereferences it without a
    // check, so the document must be loaded before the instance is handed out.
    slot->preload();
  }
  return slot;
}

void PowerupsManager::destroyInstance() { sharedSlot().reset(); }

PowerupsManager::PowerupsManager() = default;
PowerupsManager::~PowerupsManager() = default;

void PowerupsManager::preload() { _model = std::make_unique<PowerupsDataModel>(); }

void PowerupsManager::set_powerup_unlocked(POWERUP_TYPE type) { _model->set_powerup_unlocked(type); }
bool PowerupsManager::is_powerup_unlocked(POWERUP_TYPE type) const { return _model->is_powerup_unlocked(type); }
std::vector<POWERUP_TYPE> PowerupsManager::get_all_unlocked_poweups() const {
  return _model->get_all_unlocked_poweups();
}
int PowerupsManager::get_powerup_level(POWERUP_TYPE type) const { return _model->get_powerup_level(type); }
std::map<POWERUP_TYPE, int> PowerupsManager::get_powerups_levels() const { return _model->get_powerups_levels(); }
void PowerupsManager::add_powerup_levels(const std::map<POWERUP_TYPE, int>& levels) {
  _model->add_powerup_levels(levels);
}
int PowerupsManager::get_current_powerup_xp() const { return _model->get_current_powerup_xp(); }
void PowerupsManager::set_current_powerup_xp(int xp) { _model->set_current_powerup_xp(xp); }
POWERUP_TYPE PowerupsManager::get_powerup_in_progress() const { return _model->get_powerup_in_progress(); }
void PowerupsManager::set_powerup_in_progress(POWERUP_TYPE type) { _model->set_powerup_in_progress(type); }
int PowerupsManager::get_powerup_completed_count() const { return _model->get_powerup_completed_count(); }
void PowerupsManager::add_completed_powerup_count(int count) { _model->add_completed_powerup_count(count); }
int PowerupsManager::get_rolled_powerup_index() const { return _model->get_rolled_powerup_index(); }
void PowerupsManager::set_rolled_powerup_index(int index) { _model->set_rolled_powerup_index(index); }

// The sum is stored uncapped; the limit on surplus XP applies only at completion.
int PowerupsManager::add_powerup_xp(int xp) {
  const int total = get_current_powerup_xp() + xp;
  set_current_powerup_xp(total);
  return total;
}

bool PowerupsManager::is_powerup_requarement_reached() const {
  return get_current_powerup_xp() >= Powerups::get_powerup_requarement();
}

PowerupCompletion PowerupsManager::complete_powerup_in_progress(bool double_xp_was_due) {
  const POWERUP_TYPE completed = get_powerup_in_progress();
  // Read before set_powerup_unlocked below, after which the answer would be true even for a first
  // completion.
  const bool wasUnlocked = is_powerup_unlocked(completed);
  // The requirement that was just met, before the completed count moves it on.
  const int requirement = Powerups::get_powerup_requarement();
  const int xp = get_current_powerup_xp();

  add_completed_powerup_count(1);
  // Changes the document in memory only; the save made by add_powerup_levels on the next line
  // writes it out.
  set_powerup_unlocked(completed);
  add_powerup_levels({{completed, 1}});

  if (double_xp_was_due) Powerups::set_powerup_cooldown(POWERUP_DOUBLE_XP, 1);

  // With a requirement of 50, 70 XP carries over 20, and 180 XP leaves 130, which is cut to 100.
  // XP at or below the requirement restarts at 0.
  const int over = xp - requirement;
  set_current_powerup_xp(over > 0 ? std::min(over, kMaxCarriedXp) : 0);

  // An upgrade also brings a reused power-up's guarantee closer, so the new level shows soon.
  if (wasUnlocked) {
    // A counter is only ever replaced when it is above the range drawn from: a second chance at 9
    // gets a new draw, while one at 6 or less keeps its value.
    const int counter = Powerups::get_powerup_cooldown(completed);
    if (completed == POWERUP_SECOND_CHANCE && counter > 6) {
      Powerups::set_powerup_cooldown(completed, engine::randomInt(3, 6));
    } else if (completed == POWERUP_EXTRA_CONTINUE && counter > 3) {
      Powerups::set_powerup_cooldown(completed, engine::randomInt(2, 3));
    }
  }

  set_powerup_in_progress(Powerups::get_next_powerup());
  return {completed, wasUnlocked};
}
