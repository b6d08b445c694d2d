// The level table.
//
// Sections: [draws] [wood roll] [stages 0..8] [random patterns] [boss patterns]
// [boss choice] [apples] [counters] [get_level_by_id]
//
// Boss choice up to stage 24, per tier (C = the tier's show counter, L = the legendary
// counter): a player first meets the tier's ordinary bosses one by one until each is beaten.
// After that a roll R against 95 - k*C decides between an ordinary boss (C grows, both
// cooldowns shrink) and a special one; the longer a tier has gone without a special boss, the
// likelier one becomes. A special boss is rare when a second roll S <= 90 - 5*L and the rare
// cooldown has run out, legendary when its own cooldown has run out, else ordinary after all.
// A special boss resets the show counters of its tier and of the tiers before it, and pushes
// both cooldowns back so that specials do not come in a row.
#include "gameplay/Level.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "progression/SPUserDefault.h"
#include "progression/ShopManager.h"

namespace {

constexpr const char* kTag = "LEVEL";
constexpr const char* kLegendaryCounterKey = "boss_legendary_counter";
constexpr const char* kRareCooldownKey = "rare_boss_cooldown";
constexpr const char* kLegendaryCooldownKey = "legendary_boss_cooldown";

// ---------------------------------------------------------------------------------- [draws]

int randInt(int low, int high) { return engine::randomInt(low, high); }
float randReal(float low, float high) { return engine::randomReal(low, high); }
bool half() { return engine::randomInt(0, 1) == 1; }
/// A direction, +1 or -1.
float direction() { return half() ? 1.0f : -1.0f; }

template <class T>
T pick(const std::vector<T>& values) {
  return values[static_cast<std::size_t>(randInt(0, static_cast<int>(values.size()) - 1))];
}

void io(level_struct& level, float angle, float duration, float rate) {
  level.add_segment(angle, duration, LEVEL_EASE_IN_OUT, rate);
}
void eased(level_struct& level, int easing, float angle, float duration) {
  level.add_segment(angle, duration, easing, 1.0f);
}
void knives(level_struct& level, std::initializer_list<float> angles) {
  for (float angle : angles) level.add_knife(angle);
}
/// Each angle gets a knife with probability one half, independently.
void maybeKnives(level_struct& level, std::initializer_list<float> angles) {
  for (float angle : angles)
    if (half()) level.add_knife(angle);
}
void apples(level_struct& level, std::initializer_list<float> angles) {
  level.apples.insert(level.apples.end(), angles);
}
/// The angles `step` degrees apart from `from` up to a full turn.
std::vector<float> every(float step, float from) {
  std::vector<float> angles;
  for (float angle = from; angle < 360.0f; angle += step) angles.push_back(angle);
  return angles;
}
void knivesEvery(level_struct& level, float step, float from) {
  for (float angle : every(step, from)) level.add_knife(angle);
}
void applesEvery(level_struct& level, float step, float from) {
  for (float angle : every(step, from)) level.apples.push_back(angle);
}

// ------------------------------------------------------------------------------ [wood roll]

SHOP_ITEM rollWood(int stage) {
  switch (stage) {
    case 0: return pick<SHOP_ITEM>({2000, 2003, 2006});
    case 5: return pick<SHOP_ITEM>({2001, 2004, 2007});
    case 10: return pick<SHOP_ITEM>({2002, 2005, 2008});
    case 15: return half() ? pick<SHOP_ITEM>({2000, 2003, 2006}) : 2009;
    case 20: return half() ? pick<SHOP_ITEM>({2001, 2004, 2007}) : 2010;
    case 25: return half() ? pick<SHOP_ITEM>({2002, 2005, 2008}) : 2011;
    default: return pick<SHOP_ITEM>({2009, 2010, 2011});
  }
}

bool isWood(SHOP_ITEM item) { return item >= 2000 && item <= 2011; }

// --------------------------------------------------------------------------- [stages 0..8]

/// The segments of stage 7, which pattern 3 repeats.
void stageSevenTurns(level_struct& level) {
  const float d = direction();
  if (half()) {
    io(level, 720 * d, 6, randReal(2, 2.5f));
    io(level, -720 * d, 6, randReal(2, 2.5f));
  } else {
    io(level, 540 * d, randReal(3, 4), randReal(2, 2.5f));
  }
}

/// Stages 0..8 except the boss stage 4. Returns whether random apples may be added.
/// `A` is the apple cooldown before this stage, `B` the best score.
bool buildFirstStage(level_struct& level, int stage, int A, int B) {
  const bool beginner = B <= 19;
  switch (stage) {
    case 0:
      io(level, beginner ? 360.0f : 360 * direction(), 2, 1);
      level.knifes_count = beginner ? 5 : 7;
      return true;
    case 1: {
      const float d = direction();
      if (beginner) io(level, 360 * d, 2, 1);
      else io(level, static_cast<float>(randInt(420, 460)) * d, randReal(3.5f, 4), 1);
      level.add_knife(60 * d);
      if (half()) level.add_knife(120 * d);
      level.knifes_count = beginner ? 7 : 9;
      return true;
    }
    case 2:
      io(level, 480 * direction(), 4, 2);
      maybeKnives(level, {225, 315, 45});
      level.knifes_count = 10;
      return true;
    case 3: {
      io(level, static_cast<float>(randInt(700, 900)) * direction(), randReal(5, 6), 2);
      const bool firstSet = half();
      if (firstSet) knives(level, {0, 120, 240});
      else knives(level, {30, 60, 90});
      if (A <= 1) {
        if (firstSet) {
          if (half()) apples(level, {60});
          apples(level, {180});
        } else if (half()) {
          apples(level, {225, 255});
        } else {
          apples(level, {240});
        }
      }
      level.knifes_count = 8;
      return false;
    }
    case 5:
      io(level, static_cast<float>(randInt(400, 480)) * direction(), randReal(3.25f, 3.5f), randReal(1.75f, 2));
      knives(level, {70, 110, 250, 290});
      level.knifes_count = 9;
      return true;
    case 6: {
      const float d = direction();
      io(level, 420 * d, 4.5f, 1.75f);
      io(level, -420 * d, 4.5f, 1.75f);
      knives(level, {45, 225});
      level.knifes_count = 11;
      return true;
    }
    case 7:
      stageSevenTurns(level);
      knives(level, {0, 120, 240});
      if (A <= 1) apples(level, {60, 180, 300});
      level.knifes_count = 8;
      return false;
    case 8:
      io(level, static_cast<float>(randInt(240, 480)) * direction(), randReal(2.25f, 3), randReal(1.5f, 2));
      maybeKnives(level, {45, 135, 225, 315});
      level.knifes_count = 10;
      return true;
    default:
      return true;
  }
}

// ------------------------------------------------------------------------ [random patterns]

int baseKnives(int stage) {
  if (stage <= 11) return 1;
  if (stage <= 13) return 2;
  if (stage <= 18) return 3;
  if (stage <= 23) return 4;
  return 5;
}

/// Pattern 0 is the repeat pattern. Returns whether random apples may be added.
bool buildPattern(level_struct& level, int pattern, int A) {
  const float d = direction();
  switch (pattern) {
    case 0:
      io(level, 420 * d, 4.5f, 1.75f);
      io(level, -420 * d, 4.5f, 1.75f);
      knives(level, {45, 225});
      level.knifes_count += 9;
      return true;
    case 1:
      io(level, static_cast<float>(randInt(400, 480)) * d, randReal(3.25f, 3.5f), randReal(1.75f, 2));
      knives(level, {70, 110, 250, 290});
      level.knifes_count += 8;
      return true;
    case 2:
      io(level, 420 * d, 4.5f, 1.75f);
      io(level, -420 * d, 4.5f, 1.75f);
      knives(level, {45, 225});
      level.knifes_count += 10;
      return true;
    case 3:
      stageSevenTurns(level);
      knives(level, {0, 120, 240});
      if (A <= 1) apples(level, {60, 180, 300});
      level.knifes_count += 7;
      return false;
    case 4:
      io(level, static_cast<float>(randInt(240, 480)) * d, randReal(2.25f, 3), randReal(1.5f, 2));
      maybeKnives(level, {45, 135, 225, 315});
      level.knifes_count += 9;
      return true;
    case 5: {
      const float T = randReal(2.75f, 3.5f);
      const float r = randReal(1.75f, 2.25f);
      if (half()) io(level, 240 * d, T, r);
      else io(level, 480 * d, 2 * T, r);
      maybeKnives(level, {45, 135, 225, 315});
      level.knifes_count += 9;
      return true;
    }
    case 6:
      for (auto [angle, duration] : {std::pair{90.0f, 1.0f}, {-180.0f, 2.0f}, {450.0f, 5.0f},
                                     {-90.0f, 1.0f}, {180.0f, 2.0f}, {-450.0f, 3.0f}})
        io(level, angle * d, duration, 1.75f);
      maybeKnives(level, {45, 135, 225, 315});
      level.knifes_count += 8;
      return true;
    case 7:
    case 8:
      io(level, 360 * d, pattern == 7 ? 2.5f : 3.0f, 1);
      knives(level, {135, 315});
      maybeKnives(level, {45, 225});
      level.knifes_count += pattern == 7 ? 10 : 12;
      return true;
    default:  // 9
      io(level, 432 * d, 3.6f, 1.75f);
      io(level, -576 * d, 4.8f, 2);
      io(level, 720 * d, 6, 2.25f);
      io(level, -864 * d, 7.2f, 2.5f);
      io(level, 720 * d, 6, 2.25f);
      io(level, -576 * d, 4.8f, 2);
      if (A <= 1) apples(level, {36, 108, 180, 252, 324});
      level.knifes_count += 12;
      return false;
  }
}

/// An ordinary stage from 10 on. Returns whether random apples may be added.
bool buildRandomStage(level_struct& level, int stage, int A) {
  const auto& game = Game::getInstance();
  level.knifes_count = baseKnives(stage);
  const int p = randInt(1, 9);
  int pattern = p;
  if (p == game->getLast_pattern()) {
    // The repeat pattern clears the memory, so any pattern may follow it.
    pattern = 0;
    game->setLast_pattern(0);
  } else {
    game->setLast_pattern(p);
  }
  return buildPattern(level, pattern, A);
}

// -------------------------------------------------------------------------- [boss patterns]

/// 2042's wobble: ten shrinking swings with amplitude factor h.
void wobble(level_struct& level, float h) {
  static constexpr std::pair<float, float> kSwings[] = {
      {60, 0.9375f},   {-110, 0.7734375f}, {100, 0.75f},      {-90, 0.65625f},
      {75, 0.609375f}, {-60, 0.5625f},     {40, 0.4921875f},  {-20, 0.3984375f},
      {10, 0.3046875f}, {-5, 0.1875f}};
  for (auto [angle, duration] : kSwings) io(level, angle * h, duration, 2.5f);
}

void buildBoss(level_struct& level, SHOP_ITEM boss) {
  const float d = direction();
  switch (boss) {
    case 2015:
      io(level, 480 * d, 4.5f, 2.25f);
      knives(level, {320, 0, 40});
      apples(level, {140, 180, 220});
      level.knifes_count = 9;
      break;
    case 2031:
      io(level, 480 * d, 4.5f, 1.75f);
      apples(level, {120, 150, 180, 210});
      level.knifes_count = 12;
      break;
    case 2024:
      io(level, 360 * d, 3.6f, 1.75f);
      io(level, -480 * d, 4.8f, 2);
      io(level, 600 * d, 6, 2.25f);
      io(level, -720 * d, 7.2f, 2.5f);
      io(level, 600 * d, 6, 2.25f);
      io(level, -480 * d, 4.8f, 2);
      apples(level, {0, 90, 180, 270});
      level.knifes_count = 15;
      break;
    case 2013:
      io(level, 260, 1, 1);
      applesEvery(level, 45, 0);
      level.knifes_count = 8;
      break;
    case 2016:
      for (int i = 0; i < 8; ++i) io(level, i % 2 == 0 ? -15.0f : 15.0f, 0.075f, 1);
      io(level, -270, 1.5f, 1);
      level.knifes_count = 15;
      break;
    case 2045:
      io(level, 1260 * d, 5, 1.75f);
      io(level, -1260 * d, 5, 1.75f);
      knivesEvery(level, 60, 0);
      applesEvery(level, 60, 30);
      level.knifes_count = 6;
      break;
    case 2039:
      io(level, 20, 5, 1);
      io(level, -20, 5, 1);
      level.knifes_count = 3;
      break;
    case 2029:
      io(level, 360 * d, 2.5f, 1);
      knives(level, {0, 30, 330, 150, 180, 210});
      apples(level, {90, 60, 120, 270, 240, 300});
      level.knifes_count = 8;
      break;
    case 2022:
      eased(level, LEVEL_EASE_QUARTIC_OUT, 0, 0.5f);
      eased(level, LEVEL_EASE_QUARTIC_OUT, 100 * d, 1.5f);
      eased(level, LEVEL_EASE_QUARTIC_OUT, -1260 * d, 6);
      knives(level, {0, 180});
      apples(level, {300, 330, 30, 60, 120, 150, 210, 240});
      level.knifes_count = 12;
      break;
    case 2021:
      io(level, 360 * d, 2.55f, 1);
      knives(level, {0});
      apples(level, {90, 120, 150, 180, 210, 240, 270});
      level.knifes_count = 13;
      break;
    case 2012:
      io(level, 420 * d, 7.5f, 3);
      applesEvery(level, 45, 0);
      level.knifes_count = 20;
      break;
    case 2035:
      io(level, 480, 6, 3);
      io(level, -560, 6, 3);
      knives(level, {30, 90, 150, 210, 270, 330});
      level.knifes_count = 15;
      break;
    case 2040:
      io(level, 180, 1, 2.5f);
      io(level, -120, 1, 2.5f);
      level.knifes_count = 15;
      break;
    case 2041:
      io(level, 120, 1.5f, 1);
      io(level, -90, 1.35f, 1);
      io(level, 60, 1.2f, 1);
      io(level, -180, 0.5f, 1);
      knives(level, {30, 60, 90, 210, 240, 270});
      level.knifes_count = 12;
      break;
    case 2030:
      io(level, 1520, 6, 3);
      knives(level, {0, 72, 144, 216, 288});
      // 326, not 324: this boss's fifth apple sits a little off the even spacing.
      apples(level, {36, 108, 180, 252, 326});
      level.knifes_count = 9;
      break;
    case 2028:
      io(level, 360 * d, 3, 1);
      level.obstacles = {0, 72, 144, 216, 288};
      apples(level, {36, 108, 180, 252, 324});
      level.knifes_count = 10;
      break;
    case 2032:
      for (auto [angle, duration] :
           {std::pair{15.0f, 0.15f}, {-15.0f, 0.15f}, {15.0f, 0.15f}, {-15.0f, 0.15f},
            {15.0f, 0.15f}, {-30.0f, 0.3f}, {60.0f, 0.6f}, {-90.0f, 0.9f}, {120.0f, 1.2f},
            {-210.0f, 0.25f}, {90.0f, 0.9f}, {-60.0f, 0.6f}, {30.0f, 0.3f}, {-15.0f, 0.15f},
            {15.0f, 0.15f}, {-15.0f, 0.15f}, {15.0f, 0.15f}})
        io(level, angle * d, duration, 1);
      apples(level, {0, 72, 144, 216, 288});
      level.knifes_count = 9;
      break;
    case 2036:
      for (auto [angle, duration] : {std::pair{240.0f, 4.0f}, {-300.0f, 4.5f}, {360.0f, 5.0f},
                                     {-300.0f, 4.5f}, {240.0f, 4.0f}, {-180.0f, 3.5f}})
        io(level, angle * d, duration, 2.5f);
      level.knifes_count = 20;
      break;
    case 2037:
      eased(level, LEVEL_EASE_QUARTIC_OUT, 0, 0.5f);
      eased(level, LEVEL_EASE_QUARTIC_OUT, -860 * d, 4.5f);
      knives(level, {45, 135, 225, 315});
      apples(level, {295, 335, 25, 65, 115, 155, 205, 245});
      level.knifes_count = 16;
      break;
    case 2043:
      io(level, 160, 1, 1);
      applesEvery(level, 45, 0);
      level.knifes_count = 20;
      break;
    case 2042: {
      const float h = half() ? 0.5f : -0.5f;
      wobble(level, h);
      io(level, 360, 2.25f, 1.75f);
      wobble(level, -h);
      io(level, -360, 2.25f, 1.75f);
      level.knifes_count = 15;
      break;
    }
    case 2017:
      for (auto [angle, duration] : {std::pair{60.0f, 0.6f}, {-90.0f, 0.9f}, {120.0f, 1.2f},
                                     {-210.0f, 0.25f}, {120.0f, 1.2f}, {-90.0f, 0.9f}})
        io(level, angle * d, duration, 1);
      knives(level, {90, 270});
      apples(level, {120, 150, 180, 330, 0, 30});
      level.knifes_count = 12;
      break;
    case 2034: {
      static constexpr std::pair<float, float> kSwings[] = {
          {80, 1.25f},     {150, 1.1875f}, {140, 1.125f}, {130, 1.09375f}, {120, 1.0625f},
          {110, 1.03125f}, {100, 1},       {90, 0.875f},  {75, 0.8125f},   {60, 0.75f},
          {40, 0.65625f},  {20, 0.53125f}, {10, 0.40625f}, {5, 0.25f}};
      for (float sign : {1.0f, -1.0f}) {
        float s = sign;
        for (auto [amplitude, duration] : kSwings) {
          io(level, s * amplitude * d, duration, 2.5f);
          s = -s;
        }
      }
      apples(level, {240, 220, 200, 180, 160, 140, 120});
      level.knifes_count = 10;
      break;
    }
    case 2023:
      eased(level, LEVEL_EASE_BOUNCE_IN, 480 * d, 4.5f);
      apples(level, {90, 150, 180, 240, 270, 300});
      level.knifes_count = 12;
      break;
    case 2033:
      eased(level, LEVEL_EASE_BOUNCE_IN, 780, 10);
      knives(level, {60, 90, 150, 180, 240, 270, 330, 0});
      level.knifes_count = 12;
      break;
    case 2044:
      io(level, 210, 1.5f, 3);
      io(level, -60, 1.5f, 3);
      level.knifes_count = 20;
      break;
    case 2025:
      eased(level, LEVEL_EASE_BACK_IN_OUT, 480 * d, 5);
      knives(level, {0, 120, 240});
      apples(level, {30, 60, 90, 150, 180, 210, 270, 300, 330});
      level.knifes_count = 15;
      break;
    case 2026:
      for (float angle : {120.0f, -180.0f, 240.0f, -300.0f})
        eased(level, LEVEL_EASE_BOUNCE_IN, angle * d, 4);
      knives(level, {0, 90, 180, 270});
      apples(level, {30, 60, 120, 150, 210, 240, 300, 330});
      level.knifes_count = 10;
      break;
    case 2014:
      io(level, 780 * d, 5.25f, 2.5f);
      knivesEvery(level, 40, 20);
      applesEvery(level, 40, 0);
      level.knifes_count = 12;
      break;
    case 2019:
      io(level, 360 * d, 2.6f, 1);
      applesEvery(level, 40, 0);
      level.knifes_count = 20;
      break;
    case 2038:
      io(level, 920, 4, 4);
      level.knifes_count = 25;
      break;
    case 2020:
      for (int i = 0; i < 6; ++i) {
        const float sign = i % 2 == 0 ? -1.0f : 1.0f;
        eased(level, LEVEL_EASE_BOUNCE_IN, sign * static_cast<float>(randInt(180, 360)) * d, 5);
      }
      knives(level, {45, 225});
      level.knifes_count = 20;
      break;
    default:
      ENGINE_LOG_WARN(kTag, "boss %d has no pattern; giving it a plain turn", boss);
      io(level, 360 * d, 3, 1);
      level.knifes_count = 10;
      break;
  }
}

// ---------------------------------------------------------------------------- [boss choice]

struct BossTier {
  int counter;  // the key's number: "%i_boss_counter"
  std::vector<SHOP_ITEM> ordinary;  // in first-meeting order
  int chanceStep;                   // the ordinary chance is 95 - chanceStep * C
  std::vector<SHOP_ITEM> rare;
  std::vector<SHOP_ITEM> legendary;
};

const std::vector<BossTier>& bossTiers() {
  static const std::vector<BossTier> tiers{
      {5, {2015, 2031, 2024}, 3, {2013, 2016}, {2045, 2039}},
      {10, {2029, 2022, 2021}, 5, {2012, 2035}, {2040, 2041}},
      {15, {2030, 2028, 2032}, 7, {2036, 2037}, {2043, 2042}},
      {20, {2017, 2034, 2023}, 10, {2033}, {2044}},
      {25, {2025, 2026, 2014, 2019}, 10, {2038}, {2020}},
  };
  return tiers;
}

bool defeated(SHOP_ITEM boss) { return ShopManager::getInstance()->is_boss_completed(boss); }

/// Of two bosses, the one not yet defeated; a uniform choice when both or neither are.
/// `whenNeither` (when set) is taken instead of the draw while neither is defeated.
SHOP_ITEM preferUndefeated(const std::vector<SHOP_ITEM>& pair, SHOP_ITEM whenNeither = 0) {
  if (pair.size() == 1) return pair[0];
  const bool first = defeated(pair[0]);
  const bool second = defeated(pair[1]);
  if (first != second) return first ? pair[1] : pair[0];
  if (!first && whenNeither != 0) return whenNeither;
  return pick(pair);
}

/// Sets the show counters of tier `index` and of every tier before it to 0.
void clearShowCounters(std::size_t index) {
  for (std::size_t i = 0; i <= index; ++i) Level::set_show_boss_counter(bossTiers()[i].counter, 0);
}

/// Pushes a cooldown back by `refill` when it is nearly over (<= 3): added to what is left,
/// or replacing a cooldown that has run below 0.
void pushBack(int (*get)(), void (*set)(int), int refill) {
  const int cooldown = get();
  if (cooldown > 3) return;
  set(cooldown >= 0 ? cooldown + refill : refill);
}

SHOP_ITEM chooseTierBoss(std::size_t index) {
  const BossTier& tier = bossTiers()[index];
  const int C = Level::get_show_boss_counter(tier.counter);
  const int L = Level::get_show_boss_legendary_counter();
  const bool firstTier = index == 0;

  // Every draw of the refills happens before any counter changes.
  const int R = randInt(1, 100);
  const int r1 = randInt(4, 8);
  const int r2 = randInt(4, 8);
  const int r3 = randInt(6, 12);
  const int r4 = randInt(6, 12);

  for (SHOP_ITEM boss : tier.ordinary) {
    if (defeated(boss)) continue;
    Level::add_show_boss_counter(tier.counter, 1);
    if (firstTier && boss == tier.ordinary.back()) {
      // The first specials may come soon after the last introduction boss.
      Level::set_rare_boss_cooldown(randInt(1, 3));
      Level::set_legendary_boss_cooldown(randInt(1, 3));
    }
    return boss;
  }

  int chance = 95 - tier.chanceStep * C;
  if (firstTier && !defeated(2013) && !defeated(2016) && !defeated(2039) && !defeated(2045))
    chance = 75 - tier.chanceStep * C;

  enum class Kind { Ordinary, Rare, Legendary } kind = Kind::Ordinary;
  if (R > chance) {
    const int S = randInt(1, 100);
    if (S <= 90 - 5 * L && Level::get_rare_boss_cooldown() <= 0) kind = Kind::Rare;
    else if (firstTier && !defeated(2013) && !defeated(2016)) kind = Kind::Rare;
    else if (Level::get_legendary_boss_cooldown() <= 0) kind = Kind::Legendary;
  }

  switch (kind) {
    case Kind::Rare: {
      const SHOP_ITEM boss = preferUndefeated(tier.rare);
      clearShowCounters(index);
      Level::add_show_boss_legendary_counter(1);
      Level::set_rare_boss_cooldown(r4);
      pushBack(Level::get_legendary_boss_cooldown, Level::set_legendary_boss_cooldown, r2);
      return boss;
    }
    case Kind::Legendary: {
      const SHOP_ITEM boss = preferUndefeated(tier.legendary, firstTier ? 2045 : 0);
      clearShowCounters(index);
      Level::set_show_boss_legendary_counter(0);
      Level::set_legendary_boss_cooldown(r3);
      pushBack(Level::get_rare_boss_cooldown, Level::set_rare_boss_cooldown, r1);
      return boss;
    }
    case Kind::Ordinary:
    default: {
      const SHOP_ITEM boss = pick(tier.ordinary);
      Level::add_show_boss_counter(tier.counter, 1);
      Level::add_rare_boss_cooldown(-1);
      Level::add_legendary_boss_cooldown(-1);
      return boss;
    }
  }
}

/// Bosses after stage 24: a plain draw; no counter or cooldown is read or written.
SHOP_ITEM chooseLateBoss() {
  static const std::vector<SHOP_ITEM> kSpecial{2013, 2016, 2045, 2039, 2012, 2035, 2040, 2041,
                                               2036, 2037, 2043, 2042, 2033, 2044, 2038, 2020};
  static const std::vector<SHOP_ITEM> kOrdinary{2030, 2032, 2028, 2023, 2017,
                                                2034, 2026, 2025, 2014, 2019};
  return randInt(1, 100) > 90 ? pick(kSpecial) : pick(kOrdinary);
}

// --------------------------------------------------------------------------------- [apples]

/// One apple at a quarter of the rim; the next cooldown is 1 or 2.
int oneApple(level_struct& level) {
  level.apples.push_back(90.0f * static_cast<float>(randInt(0, 3)));
  return randInt(1, 2);
}

/// Counts the apple cooldown `A` down and, when it runs out, places random apples on a stage
/// whose pattern allows them. Returns the new cooldown.
int addRandomApples(level_struct& level, int stage, int A) {
  A -= 1;
  if (A > 0) return A;
  if (randInt(1, 100) > 50) {
    A = oneApple(level);
  } else if (randInt(1, 100) > 75) {
    static const std::vector<std::vector<float>> kPairs{{0, 180},  {0, 90},   {0, 270},
                                                        {90, 180}, {90, 270}, {180, 270}};
    const auto& pair = kPairs[static_cast<std::size_t>(randInt(1, 6) - 1)];
    level.apples.insert(level.apples.end(), pair.begin(), pair.end());
    A = 2;
  } else if (randInt(1, 100) <= 75) {
    if (stage >= 5) {
      apples(level, {0, 90, 180, 270});
      A = randInt(3, 4);
    } else {
      A = oneApple(level);
    }
  } else if (stage >= 5) {
    static const std::vector<std::vector<float>> kTriples{
        {0, 90, 180}, {0, 90, 270}, {0, 180, 270}, {90, 180, 270}};
    const auto& triple = kTriples[static_cast<std::size_t>(randInt(1, 4) - 1)];
    level.apples.insert(level.apples.end(), triple.begin(), triple.end());
    A = randInt(2, 3);
  } else {
    A = oneApple(level);
  }
  if (randInt(1, 100) <= 5) A = 1;
  return A;
}

// ------------------------------------------------------------------------------- [counters]

std::string counterKey(int tier) {
  char key[32];
  std::snprintf(key, sizeof key, "%i_boss_counter", tier);
  return key;
}

int readInt(const char* key) { return SPUserDefault::getInstance()->getIntegerForKey(key, 0); }
void writeInt(const char* key, int value) {
  SPUserDefault::getInstance()->setIntegerForKey(key, value);
}

}  // namespace

int Level::get_show_boss_counter(int tier) { return readInt(counterKey(tier).c_str()); }
void Level::set_show_boss_counter(int tier, int value) { writeInt(counterKey(tier).c_str(), value); }
void Level::add_show_boss_counter(int tier, int delta) {
  set_show_boss_counter(tier, get_show_boss_counter(tier) + delta);
}

int Level::get_show_boss_legendary_counter() { return readInt(kLegendaryCounterKey); }
void Level::set_show_boss_legendary_counter(int value) { writeInt(kLegendaryCounterKey, value); }
void Level::add_show_boss_legendary_counter(int delta) {
  set_show_boss_legendary_counter(get_show_boss_legendary_counter() + delta);
}

int Level::get_rare_boss_cooldown() { return readInt(kRareCooldownKey); }
void Level::set_rare_boss_cooldown(int value) { writeInt(kRareCooldownKey, value); }
void Level::add_rare_boss_cooldown(int delta) { set_rare_boss_cooldown(get_rare_boss_cooldown() + delta); }

int Level::get_legendary_boss_cooldown() { return readInt(kLegendaryCooldownKey); }
void Level::set_legendary_boss_cooldown(int value) { writeInt(kLegendaryCooldownKey, value); }
void Level::add_legendary_boss_cooldown(int delta) {
  set_legendary_boss_cooldown(get_legendary_boss_cooldown() + delta);
}

// ------------------------------------------------------------------------ [get_level_by_id]

bool Level::is_boss_stage(int stage) { return (stage + 1) % 5 == 0; }

level_struct Level::get_level_by_id(int stage, int) {
  if (stage < 0) {
    ENGINE_LOG_WARN(kTag, "stage %d is below 0; building stage 0", stage);
    stage = 0;
  }
  const auto& game = Game::getInstance();

  if (stage % 5 == 0) {
    game->setRandom_target_rolled(rollWood(stage));
  } else if (!isWood(game->getRandom_target_rolled())) {
    // A game that did not start at the head of this block of five: roll for the block now.
    game->setRandom_target_rolled(rollWood(stage - stage % 5));
  }

  level_struct level;
  level.target = game->getRandom_target_rolled();
  level.target_scale = 1.0f;
  const int A = game->getApple_cooldown();
  const int B = Game::getScore(0);

  const bool boss = is_boss_stage(stage);
  bool randomApples = false;
  if (boss) {
    level.target = stage <= 24 ? chooseTierBoss(static_cast<std::size_t>(stage / 5)) : chooseLateBoss();
    buildBoss(level, level.target);
  } else if (stage <= 9) {
    randomApples = buildFirstStage(level, stage, A, B);
  } else {
    randomApples = buildRandomStage(level, stage, A);
  }

  if (boss) game->setApple_cooldown(A);
  else if (!randomApples) game->setApple_cooldown(randInt(2, 4));
  else game->setApple_cooldown(addRandomApples(level, stage, A));

  if (boss) {
    const auto& shop = ShopManager::getInstance();
    if (!shop->is_boss_showed(level.target)) shop->set_boss_showed(level.target);
  }
  return level;
}
