/*
 * Holds the power-up rules as static functions: text and icons, percentages, XP amounts, the order
 * of progress and the decision whether a power-up acts. Levels, unlocks, the completed count and
 * the cycle position are read from PowerupsManager, while the guarantee counters and the blink
 * flag go straight to SPUserDefault. A chance runs from roll_powerup_chance to
 * decide_powerup_chance, which checks the unlock, looks up the percentage for the current level
 * and then updates the stored counter.
 */
#include "progression/Powerups.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "progression/PowerupsManager.h"
#include "progression/SPUserDefault.h"

namespace {

constexpr const char* kTag = "POWERUPS";
constexpr const char* kStopBlinkKey = "powerup_stop_blink";
// Doubles as the default for a missing key, so a counter that was never written and a stored -1
// are treated alike.
constexpr int kNeverUsed = -1;

constexpr int kBaseRequirement = 100;
constexpr int kRequirementStep = 50;
constexpr int kMaxRequirement = 350;

std::string cooldownKey(POWERUP_TYPE type) {
  // The fixed part has 14 characters and an int needs at most 11, so 32 bytes hold the longest key
  // with its terminator.
  char key[32];
  std::snprintf(key, sizeof key, "powerup_count_%i", static_cast<int>(type));
  return key;
}

// printf formats with one "%i"; "%%" is a literal percent sign.
const char* descriptionFormat(POWERUP_TYPE type, bool plus) {
  // Each format must take exactly one int, since the caller passes a single value. A null result
  // tells the caller that the type has no text.
  switch (type) {
    case POWERUP_SECOND_CHANCE: return plus ? "+%i%% FOR SECOND CHANCE" : "%i%% FOR SECOND CHANCE";
    case POWERUP_EXTRA_CONTINUE: return plus ? "+%i%% FOR EXTRA CONTINUE" : "%i%% FOR EXTRA CONTINUE";
    case POWERUP_HAMMER: return plus ? "+%i%% FOR HAMMER IN BOSS FIGHT" : "%i%% FOR HAMMER IN BOSS FIGHT";
    case POWERUP_TESLA: return plus ? "+%i%% FOR TESLA IN BOSS FIGHT" : "%i%% FOR TESLA IN BOSS FIGHT";
    case POWERUP_CANNON: return plus ? "+%i%% FOR CANNON IN BOSS FIGHT" : "%i%% FOR CANNON IN BOSS FIGHT";
    case POWERUP_LASER: return plus ? "+%i%% FOR LASER IN BOSS FIGHT" : "%i%% FOR LASER IN BOSS FIGHT";
    case POWERUP_BONUS_APPLES: return plus ? "+%i%% MORE APPLES IN FREE GIFT" : "%i%% MORE APPLES IN FREE GIFT";
    case POWERUP_GOLDEN_APPLE: return plus ? "+%i%% FOR GOLDEN APPLE" : "%i%% FOR GOLDEN APPLE";
    // This value is a number of apples, not a percentage, so there is no percent sign, and the
    // plus sign stays in both variants.
    case POWERUP_APPLES_FOR_VIDEO: return "+%i APPLES FOR VIDEO";
    case POWERUP_DOUBLE_XP: return plus ? "+%i%% FOR DOUBLE XP" : "%i%% FOR DOUBLE XP";
    default: return nullptr;
  }
}

}  // namespace

std::string Powerups::get_powerup_icon_by_type(POWERUP_TYPE type) {
  char path[64];
  std::snprintf(path, sizeof path, "powerups/icons/icon_%i.png", static_cast<int>(type));
  return path;
}

std::string Powerups::get_icons_animation_name(POWERUP_TYPE type) {
  // These strings name animations in the skeleton, so their spelling has to match it exactly;
  // correcting one only here would break the lookup.
  switch (type) {
    case POWERUP_SECOND_CHANCE: return "idle_second_chance";
    case POWERUP_EXTRA_CONTINUE: return "idle_exstra_continue";
    case POWERUP_BONUS_APPLES: return "idle_bonus_apples";
    case POWERUP_GOLDEN_APPLE: return "idle_golden_apple";
    case POWERUP_APPLES_FOR_VIDEO: return "idle_apples_for_video";
    case POWERUP_DOUBLE_XP: return "idle_duble_xp";
    default: return {};
  }
}

std::string Powerups::get_powerup_description_by_type(POWERUP_TYPE type, bool plus) {
  const char* format = descriptionFormat(type, plus);
  if (format == nullptr) return {};
  const int level = PowerupsManager::getInstance()->get_powerup_level(type);
  // The formulas are linear, so the gain is the same at every level: for POWERUP_EXTRA_CONTINUE at
  // level 3 it is 20 - 15 = 5. At level 0 the subtraction uses level -1, which the formulas accept
  // as well.
  const int value = plus ? get_powerup_percents(type, level) - get_powerup_percents(type, level - 1)
                         : get_powerup_percents(type, level);
  char text[96];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

int Powerups::get_powerup_percents(POWERUP_TYPE type, int level) {
  // At level 2, POWERUP_SECOND_CHANCE gives 2 * 2 + 3 = 7 and POWERUP_GOLDEN_APPLE gives 3 * 2 =
  // 6. The level is not limited here, so a high one can pass 100.
  switch (type) {
    case POWERUP_SECOND_CHANCE: return 2 * level + 3;
    case POWERUP_EXTRA_CONTINUE: return 5 * level + 5;
    case POWERUP_BONUS_APPLES: return 5 * level + 10;
    case POWERUP_GOLDEN_APPLE: return 3 * level;
    case POWERUP_APPLES_FOR_VIDEO: return 5 * level + 5;
    case POWERUP_DOUBLE_XP: return 2 * level + 4;
    default: return 0;
  }
}

int Powerups::get_xp_by_boss(SHOP_BOSS_TYPE type, int stage) {
  // Columns: stage 5, 10, 15, 20, any other.
  static constexpr int kNormal[] = {10, 17, 22, 26, 30};
  static constexpr int kRare[] = {25, 50, 60, 70, 80};
  static constexpr int kLegendary[] = {50, 100, 120, 140, 160};
  const int* row = nullptr;
  switch (type) {
    case SHOP_BOSS_TYPE_NORMAL: row = kNormal; break;
    case SHOP_BOSS_TYPE_RARE: row = kRare; break;
    case SHOP_BOSS_TYPE_LEGENDARY: row = kLegendary; break;
    default: return 0;
  }
  // Only the exact stages 5, 10, 15 and 20 pick their own column. A rare boss gives 50 at stage
  // 10, but 80 at stage 11 or 25.
  switch (stage) {
    case 5: return row[0];
    case 10: return row[1];
    case 15: return row[2];
    case 20: return row[3];
    default: return row[4];
  }
}

int Powerups::get_powerup_requarement() {
  const int completed = PowerupsManager::getInstance()->get_powerup_completed_count();
  // Three completions need 100 + 50 * 3 = 250 XP; from the fifth on, the cap holds the requirement
  // at 350.
  return std::min(kBaseRequirement + kRequirementStep * completed, kMaxRequirement);
}

std::vector<POWERUP_TYPE> Powerups::get_all_powerups() {
  // get_next_powerup stores a position in this list, not a type, so reordering it changes what a
  // saved position leads to.
  return {POWERUP_EXTRA_CONTINUE, POWERUP_BONUS_APPLES,  POWERUP_GOLDEN_APPLE,
          POWERUP_APPLES_FOR_VIDEO, POWERUP_DOUBLE_XP, POWERUP_SECOND_CHANCE};
}

std::vector<POWERUP_TYPE> Powerups::get_all_powerup_list_for_layer() {
  return {POWERUP_SECOND_CHANCE,  POWERUP_EXTRA_CONTINUE,  POWERUP_BONUS_APPLES,
          POWERUP_GOLDEN_APPLE, POWERUP_APPLES_FOR_VIDEO, POWERUP_DOUBLE_XP};
}

POWERUP_TYPE Powerups::get_next_powerup() {
  const auto& manager = PowerupsManager::getInstance();
  const std::vector<POWERUP_TYPE> cycle = get_all_powerups();
  int index = manager->get_rolled_powerup_index();
  // After the last entry the stored position is 6, one past the end, so wrapping is a normal case
  // here and, unlike a negative position, is not logged.
  if (index >= static_cast<int>(cycle.size())) index = 0;
  if (index < 0) {
    ENGINE_LOG_WARN(kTag, "stored cycle position %d is negative; starting the cycle over", index);
    index = 0;
  }
  // Stores the position after the one returned, so each call moves the cycle on, even if the
  // caller drops the result.
  manager->set_rolled_powerup_index(index + 1);
  return cycle[static_cast<std::size_t>(index)];
}

int Powerups::get_unlocked_poweups_count() {
  const auto& manager = PowerupsManager::getInstance();
  const auto list = get_all_powerup_list_for_layer();
  return static_cast<int>(
      std::count_if(list.begin(), list.end(), [&](POWERUP_TYPE type) { return manager->is_powerup_unlocked(type); }));
}

int Powerups::get_powerup_cooldown(POWERUP_TYPE type) {
  return SPUserDefault::getInstance()->getIntegerForKey(cooldownKey(type).c_str(), kNeverUsed);
}

void Powerups::set_powerup_cooldown(POWERUP_TYPE type, int value) {
  SPUserDefault::getInstance()->setIntegerForKey(cooldownKey(type).c_str(), value);
}

void Powerups::add_powerup_cooldown(POWERUP_TYPE type, int delta) {
  set_powerup_cooldown(type, get_powerup_cooldown(type) + delta);
}

bool Powerups::get_powerup_button_stop_blikning() {
  return SPUserDefault::getInstance()->getBoolForKey(kStopBlinkKey, false);
}

void Powerups::set_powerup_button_stop_blikning(bool stop) {
  SPUserDefault::getInstance()->setBoolForKey(kStopBlinkKey, stop);
}

bool Powerups::roll_powerup_chance(POWERUP_TYPE type) {
  // The roll is drawn before the unlock check, so a call for a locked power-up still uses up one
  // random number.
  return decide_powerup_chance(type, engine::randomInt(1, 100));
}

bool Powerups::decide_powerup_chance(POWERUP_TYPE type, int roll) {
  const auto& manager = PowerupsManager::getInstance();
  if (!manager->is_powerup_unlocked(type)) return false;
  const int percent = get_powerup_percents(type, manager->get_powerup_level(type));

  bool acts = false;
  const int counter = get_powerup_cooldown(type);
  // On first use the counter becomes 1, so if this roll fails, the next call is certain to act.
  if (counter == kNeverUsed) {
    set_powerup_cooldown(type, 1);
    acts = roll <= percent;
  } else {
    set_powerup_cooldown(type, counter - 1);
    // Tests the lowered counter, so a counter of 10 allows nine failed rolls and the tenth call
    // acts whatever its roll.
    acts = counter - 1 < 1 || roll <= percent;
  }
  if (acts) {
    // A percentage below 1 (a damaged level) must not divide by zero.
    const int p = std::max(percent, 1);
    // With 5 percent the new counter lies in 10..30; with 60 percent integer division gives 0..1,
    // so the next call is certain to act. This write also replaces the -1 left when a counter of 0
    // was lowered, which would otherwise read as never used.
    set_powerup_cooldown(type, engine::randomInt(50 / p, 50 / p + 100 / p));
  }
  return acts;
}
