// Ordinary stages from 10 on draw one of nine patterns, never the same one twice in a row;
// and the boss patterns, wherever the boss comes.
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "app/Game.h"
#include "engine/base/AutoreleasePool.h"
#include "progression/ShopManager.h"

namespace {

// The upper bounds are inclusive: stage 13 still gives 2, stage 14 gives 3, and 24 or later gives
// 5. checkPattern adds the pattern's own knives to this.
int baseKnives(int n) {
  if (n <= 11) return 1;
  if (n <= 13) return 2;
  if (n <= 18) return 3;
  if (n <= 23) return 4;
  return 5;
}

bool within(float value, float low, float high) { return value >= low && value <= high; }

/// The ordinary stages from 10 on, in play order.
std::vector<int> ordinaryStages(int count) {
  // The loop counts collected stages, not stage numbers, so skipped boss stages push the last
  // number further out instead of shortening the list.
  std::vector<int> stages;
  for (int n = 10; static_cast<int>(stages.size()) < count; ++n)
    if (!Level::is_boss_stage(n)) stages.push_back(n);
  return stages;
}

/// Checks `level` against pattern `p` (0 = the repeat pattern).
void checkPattern(int p, int n, const level_struct& level, int A, int cooldownAfter) {
  // A is the apple cooldown read before the level was built and cooldownAfter the one read after
  // it; patterns 3 and 9 need both.
  SCOPED_TRACE("pattern " + std::to_string(p) + " stage " + std::to_string(n));
  static const std::map<int, int> kOwnKnives{{0, 9}, {1, 8}, {2, 10}, {3, 7},  {4, 9},
                                             {5, 9}, {6, 8}, {7, 10}, {8, 12}, {9, 12}};
  // For example, pattern 3 at n = 16 expects 3 + 7 = 10 knives to throw.
  EXPECT_EQ(level.knifes_count, baseKnives(n) + kOwnKnives.at(p));
  ASSERT_FALSE(level.segments.empty());
  const auto& s = level.segments;
  // Patterns may come mirrored, so expected turns are multiplied by the direction of the first
  // segment. If that is -420, d is -1 and case 0 expects -420 followed by 420.
  const float d = static_cast<float>(sign(s[0].angle));
  const std::multiset<int> knives = degrees(knifeAngles(level));
  // `always` is taken by value because it is used up: a required angle is erased when it is met,
  // and whatever is left at the end was missing. With {135, 315} required and {45, 225} optional,
  // knives at 45, 135 and 315 pass, while a second 135 fails because it is no longer in `always`
  // and not in `maybe`.
  auto knivesWithin = [&](std::multiset<int> always, std::set<int> maybe) {
    for (int angle : knives) {
      if (always.count(angle)) {
        always.erase(always.find(angle));
      } else {
        EXPECT_TRUE(maybe.count(angle)) << angle;
      }
    }
    EXPECT_TRUE(always.empty());
  };
  switch (p) {
    case 0:
    case 2:
      ASSERT_EQ(s.size(), 2u);
      EXPECT_EQ(s[0].angle, 420 * d);
      EXPECT_EQ(s[1].angle, -420 * d);
      for (const auto& seg : s) EXPECT_TRUE(seg.duration == 4.5f && seg.rate == 1.75f);
      EXPECT_EQ(knives, (std::multiset<int>{45, 225}));
      break;
    case 1:
      ASSERT_EQ(s.size(), 1u);
      EXPECT_TRUE(within(std::fabs(s[0].angle), 400, 480) && within(s[0].duration, 3.25f, 3.5f) &&
                  within(s[0].rate, 1.75f, 2));
      EXPECT_EQ(knives, (std::multiset<int>{70, 110, 250, 290}));
      break;
    case 3:
      ASSERT_TRUE(s.size() == 1 || s.size() == 2);
      // The number of segments decides the turn: two segments start with 720 degrees, a single one
      // turns 540.
      EXPECT_EQ(std::fabs(s[0].angle), s.size() == 2 ? 720.0f : 540.0f);
      EXPECT_EQ(knives, (std::multiset<int>{0, 120, 240}));
      // The pattern places its own apples only when they were due, at a cooldown of 1 or less. The
      // cooldown afterwards must lie between 2 and 4 in both cases.
      EXPECT_EQ(level.apples, A <= 1 ? (std::vector<float>{60, 180, 300}) : std::vector<float>());
      EXPECT_TRUE(within(static_cast<float>(cooldownAfter), 2, 4));
      break;
    case 4:
      ASSERT_EQ(s.size(), 1u);
      EXPECT_TRUE(within(std::fabs(s[0].angle), 240, 480) && within(s[0].duration, 2.25f, 3) &&
                  within(s[0].rate, 1.5f, 2));
      knivesWithin({}, {45, 135, 225, 315});
      break;
    case 5:
      ASSERT_EQ(s.size(), 1u);
      // Turn and duration go together: 240 degrees takes 2.75 to 3.5 s, and 480 takes twice that.
      // A turn of another size makes the whole expression false.
      EXPECT_TRUE(std::fabs(s[0].angle) == 240 ? within(s[0].duration, 2.75f, 3.5f)
                                               : std::fabs(s[0].angle) == 480 && within(s[0].duration, 5.5f, 7));
      EXPECT_TRUE(within(s[0].rate, 1.75f, 2.25f));
      knivesWithin({}, {45, 135, 225, 315});
      break;
    case 6: {
      // The signed turns add up to 0, so the log ends a full cycle at the angle where it began.
      const std::vector<std::pair<float, float>> turns{{90, 1}, {-180, 2}, {450, 5},
                                                       {-90, 1}, {180, 2}, {-450, 3}};
      ASSERT_EQ(s.size(), turns.size());
      for (std::size_t i = 0; i < turns.size(); ++i) {
        EXPECT_EQ(s[i].angle, turns[i].first * d);
        EXPECT_EQ(s[i].duration, turns[i].second);
        EXPECT_EQ(s[i].rate, 1.75f);
      }
      knivesWithin({}, {45, 135, 225, 315});
      break;
    }
    case 7:
    case 8:
      ASSERT_EQ(s.size(), 1u);
      EXPECT_EQ(std::fabs(s[0].angle), 360.0f);
      EXPECT_EQ(s[0].duration, p == 7 ? 2.5f : 3.0f);
      EXPECT_EQ(s[0].rate, 1.0f);
      knivesWithin({135, 315}, {45, 225});
      break;
    case 9:
      ASSERT_EQ(s.size(), 6u);
      // Only the fourth turn is pinned, as running against the first one.
      EXPECT_EQ(s[3].angle, -864 * d);
      EXPECT_TRUE(knives.empty());
      EXPECT_EQ(level.apples, A <= 1 ? (std::vector<float>{36, 108, 180, 252, 324}) : std::vector<float>());
      EXPECT_TRUE(within(static_cast<float>(cooldownAfter), 2, 4));
      break;
    default:
      FAIL();
  }
  for (const auto& seg : s) EXPECT_EQ(seg.easing, LEVEL_EASE_IN_OUT);
}

}  // namespace

TEST_F(LevelTest, RandomPatternsNeverRepeatAndTheRepeatPatternClearsTheMemory) {
  std::map<int, int> drawn;               // pattern -> times
  std::set<int> afterRepeat;              // patterns seen right after the repeat pattern
  int repeats = 0;
  int draws = 0;
  const std::vector<int> stages = ordinaryStages(40);
  // 100 rounds of 40 stages make 4000 draws, so the tolerance of 0.03 at the end accepts between
  // 325 and 564 repeats.
  for (int round = 0; round < 100; ++round) {
    // The starting cooldown runs through 1, 2 and 3. The last pattern goes back to 0, so the first
    // stage of a round has nothing to repeat.
    newGame(1 + round % 3);
    for (int n : stages) {
      const int before = lastPattern();
      // Often enough, apples are due on patterns that place their own.
      if (n % 3 == 0) Game::getInstance()->setApple_cooldown(1);
      // Building the stage can change the cooldown, so it has to be read first.
      const int A = appleCooldown();
      const level_struct level = stage(n);
      const int after = lastPattern();
      ++draws;
      if (after == 0) {
        ++repeats;
        EXPECT_NE(before, 0) << "a repeat needs a pattern to repeat";
      } else {
        EXPECT_NE(after, before) << "stage " << n;
      }
      // The first stage of a round is counted here too, since newGame also leaves the last pattern
      // at 0.
      if (before == 0 && after != 0) afterRepeat.insert(after);
      ++drawn[after];
      checkPattern(after, n, level, A, appleCooldown());
      EXPECT_TRUE(level.target >= 2000 && level.target <= 2011) << level.target;
      EXPECT_TRUE(level.obstacles.empty());
    }
  }
  // Nine numbered patterns and the repeat pattern, recorded as 0, make ten keys.
  EXPECT_EQ(drawn.size(), 10u);
  EXPECT_EQ(afterRepeat, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // A repeat comes when the draw hits the previous number: about one in nine.
  EXPECT_NEAR(static_cast<double>(repeats) / draws, 1.0 / 9.0, 0.03);
}

namespace {

/// The definition of `boss`, reached the way the game reaches it.
level_struct levelOf(int boss) {
  // The boss at stage 29 varies from call to call, so the stage is built again until the wanted
  // target turns up. Draining the pool on each pass keeps autoreleased objects from piling up over
  // thousands of tries.
  for (int i = 0; i < 20000; ++i) {
    engine::AutoreleasePool::current().drain();
    level_struct level = Level::get_level_by_id(29, 0);
    if (level.target == boss) return level;
  }
  // This failure does not stop the test; the caller goes on with an empty level, and its own
  // checks then fail as well.
  ADD_FAILURE() << "boss " << boss << " never came";
  return {};
}

// Turns keep their sign, so opposite ones cancel: two segments of 420 and -420 would give 0.
float netTurn(const level_struct& level) {
  float sum = 0;
  for (const auto& s : level.segments) sum += s.angle;
  return sum;
}

}  // namespace

TEST_F(LevelTest, TheTireBossPlacesItsFifthAppleAt326) {
  // A new player: stage 14 introduces 2030 first.
  const level_struct level = stage(14);
  ASSERT_EQ(level.target, 2030);
  // The first four apples are 72 degrees apart, which would put the fifth at 324; the exact
  // comparison holds it at 326.
  EXPECT_EQ(level.apples, (std::vector<float>{36, 108, 180, 252, 326}));
  EXPECT_EQ(knifeAngles(level), (std::vector<float>{0, 72, 144, 216, 288}));
  EXPECT_EQ(level.knifes_count, 9);
  ASSERT_EQ(level.segments.size(), 1u);
  EXPECT_EQ(level.segments[0].angle, 1520.0f);
  EXPECT_EQ(level.segments[0].rate, 3.0f);
  // The same boss after stage 24 is the same definition.
  EXPECT_EQ(levelOf(2030).apples, level.apples);
}

TEST_F(LevelTest, BossPatternsKeepTheirShapeWhereverTheBossComes) {
  struct Case {
    int boss;
    std::size_t segments;
    int knifes;
    std::size_t apples;
    std::size_t preStuck;
    // NAN never compares equal, not even to itself, so the loop below has to ask std::isnan before
    // it compares.
    float netTurn;  // NAN when it depends on the draws
  };
  const std::vector<Case> cases{
      {2016, 9, 15, 0, 0, -270},  {2045, 2, 6, 6, 6, 0},      {2039, 2, 3, 0, 0, 0},
      {2035, 2, 15, 0, 6, -80},   {2042, 22, 15, 0, 0, 0},    {2034, 28, 10, 7, 0, 0},
      {2033, 1, 12, 0, 8, 780},   {2038, 1, 25, 0, 0, 920},   {2020, 6, 20, 0, 2, NAN},
      {2014, 1, 12, 9, 9, NAN},   {2019, 1, 20, 9, 0, NAN},   {2028, 1, 10, 5, 0, NAN},
      {2037, 2, 16, 8, 4, NAN},   {2032, 17, 9, 5, 0, NAN},     {2013, 1, 8, 8, 0, 260},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("boss " + std::to_string(c.boss));
    const level_struct level = levelOf(c.boss);
    EXPECT_EQ(level.segments.size(), c.segments);
    // Each segment needs exactly one action.
    EXPECT_EQ(level.actions.size(), c.segments);
    EXPECT_EQ(level.knifes_count, c.knifes);
    EXPECT_EQ(level.apples.size(), c.apples);
    EXPECT_EQ(level.knifes.size(), c.preStuck);
    if (!std::isnan(c.netTurn)) {
      // The sum is built from up to 28 float segments, so it is compared with a small tolerance.
      EXPECT_NEAR(netTurn(level), c.netTurn, 1e-3);
    }
    for (const auto& s : level.segments) EXPECT_GT(s.duration, 0.0f);
    for (float apple : level.apples) EXPECT_TRUE(apple >= 0 && apple < 360) << apple;
  }
  // The viking shield carries knife obstacles; some bosses turn along other curves.
  EXPECT_EQ(levelOf(2028).obstacles, (std::vector<float>{0, 72, 144, 216, 288}));
  EXPECT_EQ(levelOf(2023).segments.at(0).easing, LEVEL_EASE_BOUNCE_IN);
  EXPECT_EQ(levelOf(2025).segments.at(0).easing, LEVEL_EASE_BACK_IN_OUT);
  EXPECT_EQ(levelOf(2037).segments.at(1).easing, LEVEL_EASE_QUARTIC_OUT);
  // Binding the loop to a member of the returned level keeps that whole temporary alive until the
  // loop ends.
  for (const auto& s : levelOf(2020).segments)
    EXPECT_TRUE(within(std::fabs(s.angle), 180, 360) && s.duration == 5.0f);
}
