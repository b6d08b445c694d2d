// Stages 0 to 9: their fixed rows, for a new player (best score 0) and a practised one (20),
// and the wood type rolled for each block of five stages.
#include <cmath>
#include <set>
#include <string>

#include "LevelFixture.h"
#include "app/Game.h"

namespace {

// Checks the size of the angle without its sign, because the direction is often random. Both ends
// of each range are allowed.
void expectSegment(const level_segment& s, float absLow, float absHigh, float durLow, float durHigh,
                   float rateLow, float rateHigh, int easing = LEVEL_EASE_IN_OUT) {
  EXPECT_GE(std::fabs(s.angle), absLow);
  EXPECT_LE(std::fabs(s.angle), absHigh);
  EXPECT_GE(s.duration, durLow);
  EXPECT_LE(s.duration, durHigh);
  EXPECT_GE(s.rate, rateLow);
  EXPECT_LE(s.rate, rateHigh);
  EXPECT_EQ(s.easing, easing);
}

// Uses each value as both ends of its range, so the two comparisons together demand exact
// equality.
void expectSegment(const level_segment& s, float absAngle, float duration, float rate,
                   int easing = LEVEL_EASE_IN_OUT) {
  expectSegment(s, absAngle, absAngle, duration, duration, rate, rate, easing);
}

// Used for angles drawn from a range, which must come out in whole degrees.
bool isWholeNumber(float value) { return value == std::round(value); }

// True when part can be made from whole by leaving values out without changing the order. Against
// {225, 315, 45}, the part {225, 45} matches at 225, skips 315 and matches at 45, while {45, 225}
// finds 45 last and never reaches 225. An empty part always passes.
bool isSubsequence(const std::vector<float>& part, const std::vector<float>& whole) {
  std::size_t at = 0;
  for (float value : whole)
    if (at < part.size() && part[at] == value) ++at;
  return at == part.size();
}

/// Which of a stage's random shapes came out, so the test can see every shape turn up.
using Seen = std::set<std::string>;

// A is the apple cooldown before the stage was built, cooldownAfter the one it left, and B the
// best score. A failed ASSERT leaves only this function, so the calling test still goes on to the
// next stage.
void checkStage(int n, const level_struct& level, int A, int B, int cooldownAfter, Seen& seen) {
  SCOPED_TRACE("stage " + std::to_string(n) + " A " + std::to_string(A) + " B " + std::to_string(B));
  ASSERT_EQ(level.segments.size(), level.actions.size());
  // front() below needs at least one segment.
  ASSERT_FALSE(level.segments.empty());
  EXPECT_FLOAT_EQ(level.target_scale, 1.0f);
  EXPECT_TRUE(level.obstacles.empty());
  // The limit lies between 19 and 20, which is why the suite runs with both scores.
  const bool beginner = B <= 19;
  const level_segment& first = level.segments.front();
  // Stage 1 mirrors its knives with this sign, so it is taken once here and also recorded as a "+"
  // or "-" tag.
  const int d = sign(first.angle);
  const std::vector<float> knives = knifeAngles(level);
  seen.insert(std::to_string(n) + (d > 0 ? "+" : "-"));

  switch (n) {
    case 0:
      ASSERT_EQ(level.segments.size(), 1u);
      expectSegment(first, 360, 2, 1);
      if (beginner) {
        // expectSegment ignores direction, so this line is what requires a positive turn for a
        // beginner.
        EXPECT_EQ(first.angle, 360.0f);
      }
      EXPECT_TRUE(knives.empty());
      EXPECT_EQ(level.knifes_count, beginner ? 5 : 7);
      break;
    case 1:
      ASSERT_EQ(level.segments.size(), 1u);
      if (beginner) {
        expectSegment(first, 360, 2, 1);
      } else {
        expectSegment(first, 420, 460, 3.5f, 4, 1, 1);
        EXPECT_TRUE(isWholeNumber(first.angle));
      }
      ASSERT_GE(knives.size(), 1u);
      ASSERT_LE(knives.size(), 2u);
      // The knives follow the direction of the turn: a positive one puts them at 60 and 120, a
      // negative one at -60 and -120.
      EXPECT_EQ(knives[0], 60.0f * static_cast<float>(d));
      if (knives.size() == 2) {
        EXPECT_EQ(knives[1], 120.0f * static_cast<float>(d));
      }
      seen.insert("1 knives " + std::to_string(knives.size()));
      EXPECT_EQ(level.knifes_count, beginner ? 7 : 9);
      break;
    case 2:
      ASSERT_EQ(level.segments.size(), 1u);
      expectSegment(first, 480, 4, 2);
      // This accepts any number of knives from the row in its order. The tags added below let the
      // test require that both the empty row and the full one occur.
      EXPECT_TRUE(isSubsequence(knives, {225, 315, 45}));
      seen.insert("2 knives " + std::to_string(knives.size()));
      EXPECT_EQ(level.knifes_count, 10);
      break;
    case 3: {
      ASSERT_EQ(level.segments.size(), 1u);
      expectSegment(first, 700, 900, 5, 6, 2, 2);
      EXPECT_TRUE(isWholeNumber(first.angle));
      const bool firstSet = knives == std::vector<float>{0, 120, 240};
      EXPECT_TRUE(firstSet || knives == (std::vector<float>{30, 60, 90}));
      std::multiset<int> apples = degrees(level.apples);
      // With A above 1 no apples may come. Otherwise the choice depends on the knives: {0, 120,
      // 240} leaves gaps for an apple at 180, or at 60 and 180, while {30, 60, 90} puts them on
      // the far side at 240, or at 225 and 255. Multisets make the order of the apples irrelevant.
      const std::set<std::multiset<int>> allowed =
          A > 1      ? std::set<std::multiset<int>>{{}}
          : firstSet ? std::set<std::multiset<int>>{{180}, {60, 180}}
                     : std::set<std::multiset<int>>{{240}, {225, 255}};
      EXPECT_TRUE(allowed.count(apples));
      // The flag prints as 1 or 0, giving tags such as "3 set 1 apples 2". They must match the
      // list of shapes in the test exactly.
      seen.insert("3 set " + std::to_string(firstSet) + " apples " + std::to_string(apples.size()));
      EXPECT_EQ(level.knifes_count, 8);
      // The cooldown restarts at 2 to 4 even when A was above 1 and the stage gave no apples.
      EXPECT_GE(cooldownAfter, 2);
      EXPECT_LE(cooldownAfter, 4);
      break;
    }
    case 4:  // a new player meets the first ordinary boss of tier 1
      EXPECT_EQ(level.target, 2015);
      ASSERT_EQ(level.segments.size(), 1u);
      expectSegment(first, 480, 4.5f, 2.25f);
      EXPECT_EQ(knives, (std::vector<float>{320, 0, 40}));
      EXPECT_EQ(level.apples, (std::vector<float>{140, 180, 220}));
      EXPECT_EQ(level.knifes_count, 9);
      // The boss brings its own apples and must leave the cooldown as it was.
      EXPECT_EQ(cooldownAfter, A);
      break;
    case 5:
      ASSERT_EQ(level.segments.size(), 1u);
      expectSegment(first, 400, 480, 3.25f, 3.5f, 1.75f, 2);
      EXPECT_TRUE(isWholeNumber(first.angle));
      EXPECT_EQ(knives, (std::vector<float>{70, 110, 250, 290}));
      EXPECT_EQ(level.knifes_count, 9);
      break;
    case 6:
      ASSERT_EQ(level.segments.size(), 2u);
      expectSegment(first, 420, 4.5f, 1.75f);
      expectSegment(level.segments[1], 420, 4.5f, 1.75f);
      // Equal and opposite turns bring the target back to where it started, so the loop can repeat
      // without drifting.
      EXPECT_EQ(level.segments[1].angle, -first.angle);
      EXPECT_EQ(knives, (std::vector<float>{45, 225}));
      EXPECT_EQ(level.knifes_count, 11);
      break;
    case 7:
      // The stage has two forms, a turn there and back or a single shorter turn. Both have to be
      // seen over the sixty games.
      if (level.segments.size() == 2) {
        expectSegment(first, 720, 720, 6, 6, 2, 2.5f);
        expectSegment(level.segments[1], 720, 720, 6, 6, 2, 2.5f);
        EXPECT_EQ(level.segments[1].angle, -first.angle);
      } else {
        ASSERT_EQ(level.segments.size(), 1u);
        expectSegment(first, 540, 540, 3, 4, 2, 2.5f);
      }
      seen.insert("7 segments " + std::to_string(level.segments.size()));
      EXPECT_EQ(knives, (std::vector<float>{0, 120, 240}));
      // Apples are due at a cooldown of 1 or less, so A = 1 gives all three and A = 2 gives none.
      EXPECT_EQ(level.apples, A <= 1 ? (std::vector<float>{60, 180, 300}) : std::vector<float>());
      EXPECT_EQ(level.knifes_count, 8);
      EXPECT_GE(cooldownAfter, 2);
      EXPECT_LE(cooldownAfter, 4);
      break;
    case 8:
      ASSERT_EQ(level.segments.size(), 1u);
      expectSegment(first, 240, 480, 2.25f, 3, 1.5f, 2);
      EXPECT_TRUE(isSubsequence(knives, {45, 135, 225, 315}));
      EXPECT_EQ(level.knifes_count, 10);
      break;
    case 9:  // a new player meets the first ordinary boss of tier 2
      EXPECT_EQ(level.target, 2029);
      ASSERT_EQ(level.segments.size(), 1u);
      expectSegment(first, 360, 2.5f, 1);
      EXPECT_EQ(knives, (std::vector<float>{0, 30, 330, 150, 180, 210}));
      EXPECT_EQ(level.apples, (std::vector<float>{90, 60, 120, 270, 240, 300}));
      EXPECT_EQ(level.knifes_count, 8);
      EXPECT_EQ(cooldownAfter, A);
      break;
    default:
      FAIL();
  }
  // Random apples sit on the quarters of the rim.
  if (n != 3 && n != 4 && n != 7 && n != 9) {
    // A remainder of zero allows 0, 90, 180 and 270, while 45 would leave 45 and fail. The stages
    // left out above have apple rows of their own.
    for (float apple : level.apples) EXPECT_EQ(std::fmod(apple, 90.0f), 0.0f) << apple;
  }
}

}  // namespace

class LevelFirstStagesTest : public LevelTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelFirstStagesTest, FollowTheirRowsForTheBestScore) {
  const int B = GetParam();
  setBestScore(B);
  Seen seen;
  for (int game = 0; game < 60; ++game) {
    newGame(1 + game % 3);
    int wood = -1;
    // The stages run in ascending order within one game because the cooldown and the rolled wood
    // carry over from one to the next.
    for (int n = 0; n <= 9; ++n) {
      // Half the games reach stage 3 with apples due, so its apple rows are met often.
      if (n == 3 && game % 2 == 0) Game::getInstance()->setApple_cooldown(1);
      // This has to be read before stage(), which may change the cooldown.
      const int A = appleCooldown();
      const level_struct level = stage(n);
      checkStage(n, level, A, B, appleCooldown(), seen);
      if (n == 0) wood = level.target;
      // Stage 5 opens a new block and rolls again. Between the rolls, wood holds the value that
      // the block's other ordinary stages are compared with.
      if (n == 5) wood = level.target;
      if (n % 5 == 0) {
        const std::set<int> woods =
            n == 0 ? std::set<int>{2000, 2003, 2006} : std::set<int>{2001, 2004, 2007};
        EXPECT_TRUE(woods.count(wood)) << wood;
      }
      if (n != 4 && n != 9) {
        EXPECT_EQ(level.target, wood) << "stage " << n;
      }
    }
  }
  // Every random shape of the rows came out at least once in sixty games.
  for (const char* shape : {"1+", "1-", "2+", "2-", "1 knives 1", "1 knives 2", "2 knives 0",
                            "2 knives 3", "3 set 1 apples 1", "3 set 1 apples 2",
                            "3 set 0 apples 1", "3 set 0 apples 2", "7 segments 1", "7 segments 2"})
    EXPECT_TRUE(seen.count(shape)) << shape;
  // The set holds a tag once however often it occurs, so the count is 0 or 1. A practised player
  // must meet a negative first turn at stage 0 at least once, a beginner never.
  EXPECT_EQ(seen.count("0-"), B > 19 ? 1u : 0u);
}

// The scores cover a new player and the two sides of the beginner limit. The names come out as
// best0, best19 and best20.
INSTANTIATE_TEST_SUITE_P(BestScores, LevelFirstStagesTest, ::testing::Values(0, 19, 20),
                         [](const auto& p) { return "best" + std::to_string(p.param); });

TEST_F(LevelTest, EachBlockOfFiveStagesRollsItsWoodFromItsSet) {
  struct Case {
    int stage;
    std::set<int> woods;
  };
  const std::vector<Case> cases{
      {0, {2000, 2003, 2006}},         {5, {2001, 2004, 2007}},
      {10, {2002, 2005, 2008}},        {15, {2000, 2003, 2006, 2009}},
      {20, {2001, 2004, 2007, 2010}},  {25, {2002, 2005, 2008, 2011}},
      {30, {2009, 2010, 2011}},        {55, {2009, 2010, 2011}},
  };
  for (const Case& c : cases) {
    std::set<int> seen;
    // Enough draws for each of the three or four woods in a set to turn up.
    for (int i = 0; i < 200; ++i) {
      const level_struct head = stage(c.stage);
      EXPECT_TRUE(c.woods.count(head.target)) << c.stage << " " << head.target;
      // The rolled wood is also kept in the Game object, where later stages of the block can find
      // it.
      EXPECT_EQ(Game::getInstance()->getRandom_target_rolled(), head.target);
      // The block's other ordinary stages keep the rolled wood.
      EXPECT_EQ(stage(c.stage + 1).target, head.target);
      seen.insert(head.target);
    }
    // Membership was checked on each draw; equality adds that no wood of the set was missed.
    EXPECT_EQ(seen, c.woods) << c.stage;
  }
}

TEST_F(LevelTest, AGameThatStartsInsideABlockRollsForThatBlock) {
  newGame(3);
  // Stage 10, which normally rolls for this block, was not built in this game, so stage 12 must
  // still end up with a wood from the set of stages 10 to 14.
  const level_struct level = stage(12);
  EXPECT_TRUE((std::set<int>{2002, 2005, 2008}.count(level.target))) << level.target;
}
