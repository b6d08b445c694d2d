// The level table.
//
// Sections: [draws] [wood roll] [stages 0..8] [random patterns] [boss patterns]
// [boss choice] [apples] [counters] [get_level_by_id]
//
// Boss choice up to stage 24, per tier: a player first meets the tier's ordinary bosses one by
// one until each is beaten. After that a roll against 95 - step * (the tier's show counter)
// decides between an ordinary boss (the counter grows, both cooldowns shrink) and a special
// one; the longer a tier has gone without a special boss, the likelier one becomes. A special
// boss is rare when a second roll is at most 90 - 5 * (rare bosses since the last legendary
// one) and the rare cooldown has run out, legendary when its own cooldown has run out, else
// ordinary after all. A special boss resets the show counters of its tier and of the tiers
// before it, and pushes both cooldowns back so that specials do not come in a row.
#include "gameplay/Level.h"

#include <algorithm>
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
/// A direction, +1 (clockwise) or -1.
float drawDirection() { return half() ? 1.0f : -1.0f; }

template <class Item>
Item pick(const std::vector<Item>& values) {
  return values[static_cast<std::size_t>(randInt(0, static_cast<int>(values.size()) - 1))];
}

void inOut(level_struct& level, float angle, float duration, float rate) {
  level.add_segment(angle, duration, LEVEL_EASE_IN_OUT, rate);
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
  const float spin = drawDirection();
  if (half()) {
    inOut(level, 720 * spin, 6, randReal(2, 2.5f));
    inOut(level, -720 * spin, 6, randReal(2, 2.5f));
  } else {
    inOut(level, 540 * spin, randReal(3, 4), randReal(2, 2.5f));
  }
}

/// Stages 0..8 except the boss stage 4. Returns whether random apples may be added.
/// `appleCooldown` is the apple cooldown before this stage.
bool buildFirstStage(level_struct& level, int stage, int appleCooldown, int bestScore) {
  const bool beginner = bestScore <= 19;
  switch (stage) {
    case 0:
      inOut(level, beginner ? 360.0f : 360 * drawDirection(), 2, 1);
      level.knifes_count = beginner ? 5 : 7;
      return true;
    case 1: {
      const float spin = drawDirection();
      if (beginner)
        inOut(level, 360 * spin, 2, 1);
      else
        inOut(level, static_cast<float>(randInt(420, 460)) * spin, randReal(3.5f, 4), 1);
      level.add_knife(60 * spin);
      if (half()) level.add_knife(120 * spin);
      level.knifes_count = beginner ? 7 : 9;
      return true;
    }
    case 2:
      inOut(level, 480 * drawDirection(), 4, 2);
      maybeKnives(level, {225, 315, 45});
      level.knifes_count = 10;
      return true;
    case 3: {
      inOut(level, static_cast<float>(randInt(700, 900)) * drawDirection(), randReal(5, 6), 2);
      const bool firstSet = half();
      if (firstSet) knives(level, {0, 120, 240});
      else knives(level, {30, 60, 90});
      if (appleCooldown <= 1) {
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
      inOut(level, static_cast<float>(randInt(400, 480)) * drawDirection(), randReal(3.25f, 3.5f),
            randReal(1.75f, 2));
      knives(level, {70, 110, 250, 290});
      level.knifes_count = 9;
      return true;
    case 6: {
      const float spin = drawDirection();
      inOut(level, 420 * spin, 4.5f, 1.75f);
      inOut(level, -420 * spin, 4.5f, 1.75f);
      knives(level, {45, 225});
      level.knifes_count = 11;
      return true;
    }
    case 7:
      stageSevenTurns(level);
      knives(level, {0, 120, 240});
      if (appleCooldown <= 1) apples(level, {60, 180, 300});
      level.knifes_count = 8;
      return false;
    case 8:
      inOut(level, static_cast<float>(randInt(240, 480)) * drawDirection(), randReal(2.25f, 3),
            randReal(1.5f, 2));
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
bool buildPattern(level_struct& level, int pattern, int appleCooldown) {
  const float spin = drawDirection();
  switch (pattern) {
    case 0:
      inOut(level, 420 * spin, 4.5f, 1.75f);
      inOut(level, -420 * spin, 4.5f, 1.75f);
      knives(level, {45, 225});
      level.knifes_count += 9;
      return true;
    case 1:
      inOut(level, static_cast<float>(randInt(400, 480)) * spin, randReal(3.25f, 3.5f), randReal(1.75f, 2));
      knives(level, {70, 110, 250, 290});
      level.knifes_count += 8;
      return true;
    case 2:
      inOut(level, 420 * spin, 4.5f, 1.75f);
      inOut(level, -420 * spin, 4.5f, 1.75f);
      knives(level, {45, 225});
      level.knifes_count += 10;
      return true;
    case 3:
      stageSevenTurns(level);
      knives(level, {0, 120, 240});
      if (appleCooldown <= 1) apples(level, {60, 180, 300});
      level.knifes_count += 7;
      return false;
    case 4:
      inOut(level, static_cast<float>(randInt(240, 480)) * spin, randReal(2.25f, 3), randReal(1.5f, 2));
      maybeKnives(level, {45, 135, 225, 315});
      level.knifes_count += 9;
      return true;
    case 5: {
      const float period = randReal(2.75f, 3.5f);
      const float rate = randReal(1.75f, 2.25f);
      if (half())
        inOut(level, 240 * spin, period, rate);
      else
        inOut(level, 480 * spin, 2 * period, rate);
      maybeKnives(level, {45, 135, 225, 315});
      level.knifes_count += 9;
      return true;
    }
    case 6:
      for (auto [angle, duration] : {std::pair{90.0f, 1.0f}, {-180.0f, 2.0f}, {450.0f, 5.0f},
                                     {-90.0f, 1.0f}, {180.0f, 2.0f}, {-450.0f, 3.0f}})
        inOut(level, angle * spin, duration, 1.75f);
      maybeKnives(level, {45, 135, 225, 315});
      level.knifes_count += 8;
      return true;
    case 7:
    case 8:
      inOut(level, 360 * spin, pattern == 7 ? 2.5f : 3.0f, 1);
      knives(level, {135, 315});
      maybeKnives(level, {45, 225});
      level.knifes_count += pattern == 7 ? 10 : 12;
      return true;
    default:  // 9
      inOut(level, 432 * spin, 3.6f, 1.75f);
      inOut(level, -576 * spin, 4.8f, 2);
      inOut(level, 720 * spin, 6, 2.25f);
      inOut(level, -864 * spin, 7.2f, 2.5f);
      inOut(level, 720 * spin, 6, 2.25f);
      inOut(level, -576 * spin, 4.8f, 2);
      if (appleCooldown <= 1) apples(level, {36, 108, 180, 252, 324});
      level.knifes_count += 12;
      return false;
  }
}

/// An ordinary stage from 10 on. Returns whether random apples may be added.
bool buildRandomStage(level_struct& level, int stage, int appleCooldown) {
  const auto& game = Game::getInstance();
  level.knifes_count = baseKnives(stage);
  const int drawn = randInt(1, 9);
  int pattern = drawn;
  if (drawn == game->getLast_pattern()) {
    // The repeat pattern clears the memory, so any pattern may follow it.
    pattern = 0;
    game->setLast_pattern(0);
  } else {
    game->setLast_pattern(drawn);
  }
  return buildPattern(level, pattern, appleCooldown);
}

// -------------------------------------------------------------------------- [boss patterns]

level_segment inOutTurn(float angle, float duration, float rate) {
  return {angle, duration, LEVEL_EASE_IN_OUT, rate};
}
level_segment easedTurn(int easing, float angle, float duration) { return {angle, duration, easing, 1.0f}; }

/// Whether a boss's turn angles follow the direction drawn for the stage.
enum class Spin { Fixed, Directed };

/// 2016: eight short shakes, starting anticlockwise, then three quarters of a turn anticlockwise.
void flutterTurns(level_struct& level, float) {
  for (int i = 0; i < 8; ++i) inOut(level, i % 2 == 0 ? -15.0f : 15.0f, 0.075f, 1);
  inOut(level, -270, 1.5f, 1);
}

/// 2042's wobble: ten shrinking swings, scaled by `amplitude`.
void wobble(level_struct& level, float amplitude) {
  static constexpr std::pair<float, float> kSwings[] = {
      {60, 0.9375f},  {-110, 0.7734375f}, {100, 0.75f},      {-90, 0.65625f},  {75, 0.609375f},
      {-60, 0.5625f}, {40, 0.4921875f},   {-20, 0.3984375f}, {10, 0.3046875f}, {-5, 0.1875f}};
  for (auto [angle, duration] : kSwings) inOut(level, angle * amplitude, duration, 2.5f);
}

/// 2042: a wobble one way at random, a full turn, the mirrored wobble, the turn back.
void wobbleTurns(level_struct& level, float) {
  const float amplitude = half() ? 0.5f : -0.5f;
  wobble(level, amplitude);
  inOut(level, 360, 2.25f, 1.75f);
  wobble(level, -amplitude);
  inOut(level, -360, 2.25f, 1.75f);
}

/// 2034: fourteen alternating swings that die down, then the same fourteen mirrored.
void swingTurns(level_struct& level, float spin) {
  static constexpr std::pair<float, float> kSwings[] = {
      {80, 1.25f},     {150, 1.1875f}, {140, 1.125f},  {130, 1.09375f}, {120, 1.0625f},
      {110, 1.03125f}, {100, 1},       {90, 0.875f},   {75, 0.8125f},   {60, 0.75f},
      {40, 0.65625f},  {20, 0.53125f}, {10, 0.40625f}, {5, 0.25f}};
  for (float first : {1.0f, -1.0f}) {
    float side = first;
    for (auto [amplitude, duration] : kSwings) {
      inOut(level, side * amplitude * spin, duration, 2.5f);
      side = -side;
    }
  }
}

/// 2020: six bounces of 5 s, alternating from anticlockwise, each of a random size.
void bounceTurns(level_struct& level, float spin) {
  for (int i = 0; i < 6; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    level.add_segment(side * static_cast<float>(randInt(180, 360)) * spin, 5, LEVEL_EASE_BOUNCE_IN, 1);
  }
}

/// One boss's stage: the knives to throw, the rim (pre-stuck knives, apples, obstacles) and
/// the turns, in order. A boss is added by adding its row.
struct BossRow {
  SHOP_ITEM boss;
  int knives;
  std::vector<float> stuck = {};
  std::vector<float> apples = {};
  std::vector<float> obstacles = {};
  Spin spin = Spin::Fixed;
  std::vector<level_segment> turns = {};
  /// Turns made by code after `turns` (drawn anew each time, or too many to list); given the
  /// stage's direction, or 1 for a fixed spin.
  void (*madeTurns)(level_struct& level, float spin) = nullptr;
};

const std::vector<BossRow>& bossRows() {
  constexpr Spin Directed = Spin::Directed;
  // One row a boss reads better than one field a line.
  // clang-format off
  static const std::vector<BossRow> rows{
      {.boss = 2015, .knives = 9, .stuck = {320, 0, 40}, .apples = {140, 180, 220}, .spin = Directed,
       .turns = {inOutTurn(480, 4.5f, 2.25f)}},
      {.boss = 2031, .knives = 12, .apples = {120, 150, 180, 210}, .spin = Directed,
       .turns = {inOutTurn(480, 4.5f, 1.75f)}},
      {.boss = 2024, .knives = 15, .apples = {0, 90, 180, 270}, .spin = Directed,
       .turns = {inOutTurn(360, 3.6f, 1.75f), inOutTurn(-480, 4.8f, 2), inOutTurn(600, 6, 2.25f),
                 inOutTurn(-720, 7.2f, 2.5f), inOutTurn(600, 6, 2.25f), inOutTurn(-480, 4.8f, 2)}},
      {.boss = 2013, .knives = 8, .apples = every(45, 0), .turns = {inOutTurn(260, 1, 1)}},
      {.boss = 2016, .knives = 15, .madeTurns = flutterTurns},
      {.boss = 2045, .knives = 6, .stuck = every(60, 0), .apples = every(60, 30), .spin = Directed,
       .turns = {inOutTurn(1260, 5, 1.75f), inOutTurn(-1260, 5, 1.75f)}},
      {.boss = 2039, .knives = 3, .turns = {inOutTurn(20, 5, 1), inOutTurn(-20, 5, 1)}},
      {.boss = 2029, .knives = 8, .stuck = {0, 30, 330, 150, 180, 210},
       .apples = {90, 60, 120, 270, 240, 300}, .spin = Directed, .turns = {inOutTurn(360, 2.5f, 1)}},
      {.boss = 2022, .knives = 12, .stuck = {0, 180}, .apples = {300, 330, 30, 60, 120, 150, 210, 240},
       .spin = Directed,
       .turns = {easedTurn(LEVEL_EASE_QUARTIC_OUT, 0, 0.5f), easedTurn(LEVEL_EASE_QUARTIC_OUT, 100, 1.5f),
                 easedTurn(LEVEL_EASE_QUARTIC_OUT, -1260, 6)}},
      {.boss = 2021, .knives = 13, .stuck = {0}, .apples = {90, 120, 150, 180, 210, 240, 270},
       .spin = Directed, .turns = {inOutTurn(360, 2.55f, 1)}},
      {.boss = 2012, .knives = 20, .apples = every(45, 0), .spin = Directed,
       .turns = {inOutTurn(420, 7.5f, 3)}},
      {.boss = 2035, .knives = 15, .stuck = {30, 90, 150, 210, 270, 330},
       .turns = {inOutTurn(480, 6, 3), inOutTurn(-560, 6, 3)}},
      {.boss = 2040, .knives = 15, .turns = {inOutTurn(180, 1, 2.5f), inOutTurn(-120, 1, 2.5f)}},
      {.boss = 2041, .knives = 12, .stuck = {30, 60, 90, 210, 240, 270},
       .turns = {inOutTurn(120, 1.5f, 1), inOutTurn(-90, 1.35f, 1), inOutTurn(60, 1.2f, 1),
                 inOutTurn(-180, 0.5f, 1)}},
      // 326, not 324: this boss's fifth apple sits a little off the even spacing.
      {.boss = 2030, .knives = 9, .stuck = {0, 72, 144, 216, 288}, .apples = {36, 108, 180, 252, 326},
       .turns = {inOutTurn(1520, 6, 3)}},
      {.boss = 2028, .knives = 10, .apples = {36, 108, 180, 252, 324}, .obstacles = {0, 72, 144, 216, 288},
       .spin = Directed, .turns = {inOutTurn(360, 3, 1)}},
      {.boss = 2032, .knives = 9, .apples = {0, 72, 144, 216, 288}, .spin = Directed,
       .turns = {inOutTurn(15, 0.15f, 1), inOutTurn(-15, 0.15f, 1), inOutTurn(15, 0.15f, 1),
                 inOutTurn(-15, 0.15f, 1), inOutTurn(15, 0.15f, 1), inOutTurn(-30, 0.3f, 1),
                 inOutTurn(60, 0.6f, 1), inOutTurn(-90, 0.9f, 1), inOutTurn(120, 1.2f, 1),
                 inOutTurn(-210, 0.25f, 1), inOutTurn(90, 0.9f, 1), inOutTurn(-60, 0.6f, 1),
                 inOutTurn(30, 0.3f, 1), inOutTurn(-15, 0.15f, 1), inOutTurn(15, 0.15f, 1),
                 inOutTurn(-15, 0.15f, 1), inOutTurn(15, 0.15f, 1)}},
      {.boss = 2036, .knives = 20, .spin = Directed,
       .turns = {inOutTurn(240, 4, 2.5f), inOutTurn(-300, 4.5f, 2.5f), inOutTurn(360, 5, 2.5f),
                 inOutTurn(-300, 4.5f, 2.5f), inOutTurn(240, 4, 2.5f), inOutTurn(-180, 3.5f, 2.5f)}},
      {.boss = 2037, .knives = 16, .stuck = {45, 135, 225, 315},
       .apples = {295, 335, 25, 65, 115, 155, 205, 245}, .spin = Directed,
       .turns = {easedTurn(LEVEL_EASE_QUARTIC_OUT, 0, 0.5f), easedTurn(LEVEL_EASE_QUARTIC_OUT, -860, 4.5f)}},
      {.boss = 2043, .knives = 20, .apples = every(45, 0), .turns = {inOutTurn(160, 1, 1)}},
      {.boss = 2042, .knives = 15, .madeTurns = wobbleTurns},
      {.boss = 2017, .knives = 12, .stuck = {90, 270}, .apples = {120, 150, 180, 330, 0, 30},
       .spin = Directed,
       .turns = {inOutTurn(60, 0.6f, 1), inOutTurn(-90, 0.9f, 1), inOutTurn(120, 1.2f, 1),
                 inOutTurn(-210, 0.25f, 1), inOutTurn(120, 1.2f, 1), inOutTurn(-90, 0.9f, 1)}},
      {.boss = 2034, .knives = 10, .apples = {240, 220, 200, 180, 160, 140, 120}, .spin = Directed,
       .madeTurns = swingTurns},
      {.boss = 2023, .knives = 12, .apples = {90, 150, 180, 240, 270, 300}, .spin = Directed,
       .turns = {easedTurn(LEVEL_EASE_BOUNCE_IN, 480, 4.5f)}},
      {.boss = 2033, .knives = 12, .stuck = {60, 90, 150, 180, 240, 270, 330, 0},
       .turns = {easedTurn(LEVEL_EASE_BOUNCE_IN, 780, 10)}},
      {.boss = 2044, .knives = 20, .turns = {inOutTurn(210, 1.5f, 3), inOutTurn(-60, 1.5f, 3)}},
      {.boss = 2025, .knives = 15, .stuck = {0, 120, 240},
       .apples = {30, 60, 90, 150, 180, 210, 270, 300, 330}, .spin = Directed,
       .turns = {easedTurn(LEVEL_EASE_BACK_IN_OUT, 480, 5)}},
      {.boss = 2026, .knives = 10, .stuck = {0, 90, 180, 270},
       .apples = {30, 60, 120, 150, 210, 240, 300, 330}, .spin = Directed,
       .turns = {easedTurn(LEVEL_EASE_BOUNCE_IN, 120, 4), easedTurn(LEVEL_EASE_BOUNCE_IN, -180, 4),
                 easedTurn(LEVEL_EASE_BOUNCE_IN, 240, 4), easedTurn(LEVEL_EASE_BOUNCE_IN, -300, 4)}},
      {.boss = 2014, .knives = 12, .stuck = every(40, 20), .apples = every(40, 0), .spin = Directed,
       .turns = {inOutTurn(780, 5.25f, 2.5f)}},
      {.boss = 2019, .knives = 20, .apples = every(40, 0), .spin = Directed,
       .turns = {inOutTurn(360, 2.6f, 1)}},
      {.boss = 2038, .knives = 25, .turns = {inOutTurn(920, 4, 4)}},
      {.boss = 2020, .knives = 20, .stuck = {45, 225}, .spin = Directed, .madeTurns = bounceTurns},
  };
  // clang-format on
  return rows;
}

void buildBoss(level_struct& level, SHOP_ITEM boss) {
  const float direction = drawDirection();
  const auto& rows = bossRows();
  const auto row = std::find_if(rows.begin(), rows.end(),
                                [boss](const BossRow& candidate) { return candidate.boss == boss; });
  if (row == rows.end()) {
    ENGINE_LOG_WARN(kTag, "boss %d has no pattern; giving it a plain turn", boss);
    inOut(level, 360 * direction, 3, 1);
    level.knifes_count = 10;
    return;
  }
  const float spin = row->spin == Spin::Directed ? direction : 1.0f;
  for (const level_segment& turn : row->turns)
    level.add_segment(turn.angle * spin, turn.duration, turn.easing, turn.rate);
  if (row->madeTurns) row->madeTurns(level, spin);
  for (float angle : row->stuck) level.add_knife(angle);
  level.apples = row->apples;
  level.obstacles = row->obstacles;
  level.knifes_count = row->knives;
}

// ---------------------------------------------------------------------------- [boss choice]

struct BossTier {
  int counter;  // the key's number: "%i_boss_counter"
  std::vector<SHOP_ITEM> ordinary;  // in first-meeting order
  int chanceStep;                   // the ordinary chance is 95 - chanceStep * shown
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
  const int shown = Level::get_show_boss_counter(tier.counter);
  const int raresSinceLegendary = Level::get_show_boss_legendary_counter();
  const bool firstTier = index == 0;

  // Every draw of the refills happens before any counter changes.
  const int ordinaryRoll = randInt(1, 100);
  const int rareRefill = randInt(4, 8);
  const int legendaryRefill = randInt(4, 8);
  const int legendaryCooldown = randInt(6, 12);
  const int rareCooldown = randInt(6, 12);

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

  int chance = 95 - tier.chanceStep * shown;
  if (firstTier && !defeated(2013) && !defeated(2016) && !defeated(2039) && !defeated(2045))
    chance = 75 - tier.chanceStep * shown;

  enum class Kind { Ordinary, Rare, Legendary } kind = Kind::Ordinary;
  if (ordinaryRoll > chance) {
    const int rareRoll = randInt(1, 100);
    if (rareRoll <= 90 - 5 * raresSinceLegendary && Level::get_rare_boss_cooldown() <= 0)
      kind = Kind::Rare;
    else if (firstTier && !defeated(2013) && !defeated(2016)) kind = Kind::Rare;
    else if (Level::get_legendary_boss_cooldown() <= 0) kind = Kind::Legendary;
  }

  switch (kind) {
    case Kind::Rare: {
      const SHOP_ITEM boss = preferUndefeated(tier.rare);
      clearShowCounters(index);
      Level::add_show_boss_legendary_counter(1);
      Level::set_rare_boss_cooldown(rareCooldown);
      pushBack(Level::get_legendary_boss_cooldown, Level::set_legendary_boss_cooldown, legendaryRefill);
      return boss;
    }
    case Kind::Legendary: {
      const SHOP_ITEM boss = preferUndefeated(tier.legendary, firstTier ? 2045 : 0);
      clearShowCounters(index);
      Level::set_show_boss_legendary_counter(0);
      Level::set_legendary_boss_cooldown(legendaryCooldown);
      pushBack(Level::get_rare_boss_cooldown, Level::set_rare_boss_cooldown, rareRefill);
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

/// Counts the apple cooldown `cooldown` down and, when it runs out, places random apples on a stage
/// whose pattern allows them. Returns the new cooldown.
int addRandomApples(level_struct& level, int stage, int cooldown) {
  cooldown -= 1;
  if (cooldown > 0) return cooldown;
  if (randInt(1, 100) > 50) {
    cooldown = oneApple(level);
  } else if (randInt(1, 100) > 75) {
    static const std::vector<std::vector<float>> kPairs{{0, 180},  {0, 90},   {0, 270},
                                                        {90, 180}, {90, 270}, {180, 270}};
    const auto& pair = kPairs[static_cast<std::size_t>(randInt(1, 6) - 1)];
    level.apples.insert(level.apples.end(), pair.begin(), pair.end());
    cooldown = 2;
  } else if (randInt(1, 100) <= 75) {
    if (stage >= 5) {
      apples(level, {0, 90, 180, 270});
      cooldown = randInt(3, 4);
    } else {
      cooldown = oneApple(level);
    }
  } else if (stage >= 5) {
    static const std::vector<std::vector<float>> kTriples{
        {0, 90, 180}, {0, 90, 270}, {0, 180, 270}, {90, 180, 270}};
    const auto& triple = kTriples[static_cast<std::size_t>(randInt(1, 4) - 1)];
    level.apples.insert(level.apples.end(), triple.begin(), triple.end());
    cooldown = randInt(2, 3);
  } else {
    cooldown = oneApple(level);
  }
  if (randInt(1, 100) <= 5) cooldown = 1;
  return cooldown;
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
  const int appleCooldown = game->getApple_cooldown();
  const int bestScore = Game::getScore(0);

  const bool boss = is_boss_stage(stage);
  bool randomApples = false;
  if (boss) {
    level.target = stage <= 24 ? chooseTierBoss(static_cast<std::size_t>(stage / 5)) : chooseLateBoss();
    buildBoss(level, level.target);
  } else if (stage <= 9) {
    randomApples = buildFirstStage(level, stage, appleCooldown, bestScore);
  } else {
    randomApples = buildRandomStage(level, stage, appleCooldown);
  }

  if (boss)
    game->setApple_cooldown(appleCooldown);
  else if (!randomApples) game->setApple_cooldown(randInt(2, 4));
  else
    game->setApple_cooldown(addRandomApples(level, stage, appleCooldown));

  if (boss) {
    const auto& shop = ShopManager::getInstance();
    if (!shop->is_boss_showed(level.target)) shop->set_boss_showed(level.target);
  }
  return level;
}
