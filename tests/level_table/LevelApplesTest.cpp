// The apple cooldown and the random apples of ordinary stages.
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "app/Game.h"
#include "engine/base/AutoreleasePool.h"

TEST_F(LevelTest, BossStagesNeverChangeTheAppleCooldown) {
  for (int n : {4, 9, 14, 19, 24, 29, 34, 99}) {
    for (int A : {-3, 0, 1, 2, 7}) {
      Game::getInstance()->setApple_cooldown(A);
      const level_struct level = stage(n);
      EXPECT_EQ(appleCooldown(), A) << "stage " << n;
      EXPECT_TRUE(level.target >= 2012 && level.target <= 2045) << level.target;
    }
  }
}

TEST_F(LevelTest, TheCooldownCountsDownOrRestartsByTheKindOfPattern) {
  struct Case {
    int stage;
    int A;
    std::vector<float> apples;  // exactly these (no random apples come)
    int low, high;              // the cooldown afterwards
  };
  const std::vector<Case> cases{
      {6, 5, {}, 4, 4},              // random apples allowed: one stage closer
      {6, 2, {}, 1, 1},
      {0, 3, {}, 2, 2},
      {8, 9, {}, 8, 8},
      {7, 1, {60, 180, 300}, 2, 4},  // own apples: the cooldown restarts at 2..4
      {7, 2, {}, 2, 4},
      {3, 6, {}, 2, 4},
  };
  for (const Case& c : cases) {
    for (int run = 0; run < 20; ++run) {
      Game::getInstance()->setApple_cooldown(c.A);
      const level_struct level = stage(c.stage);
      EXPECT_EQ(level.apples, c.apples) << "stage " << c.stage << " A " << c.A;
      EXPECT_GE(appleCooldown(), c.low) << "stage " << c.stage << " A " << c.A;
      EXPECT_LE(appleCooldown(), c.high) << "stage " << c.stage << " A " << c.A;
    }
  }
}

// Over many stages with apples due, the shapes come with their probabilities:
// one apple 1/2, a pair 1/8, four 9/32 and three 3/32 from stage 5 on; before stage 5 the
// four and three rows give one apple instead. The cooldown each shape leaves is checked too,
// with the final one-in-twenty reset to 1.
TEST_F(LevelTest, RandomApplesFollowTheirDistribution) {
  struct Tally {
    std::map<std::size_t, int> byCount;
    std::map<std::size_t, std::set<std::multiset<int>>> shapes;
    std::map<std::size_t, std::map<int, int>> cooldowns;
  };
  auto run = [&](int n, int draws) {
    Tally tally;
    for (int i = 0; i < draws; ++i) {
      if (i % 500 == 0) engine::AutoreleasePool::current().drain();
      Game::getInstance()->setApple_cooldown(1 - i % 3);  // 1, 0 and -1 all mean "due"
      const level_struct level = stage(n);
      const std::size_t count = level.apples.size();
      ++tally.byCount[count];
      tally.shapes[count].insert(degrees(level.apples));
      ++tally.cooldowns[count][appleCooldown()];
    }
    return tally;
  };
  auto share = [](int part, int whole) { return static_cast<double>(part) / whole; };

  const int draws = 16000;
  const Tally late = run(6, draws);
  EXPECT_NEAR(share(late.byCount.at(1), draws), 0.5, 0.02);
  EXPECT_NEAR(share(late.byCount.at(2), draws), 0.125, 0.02);
  EXPECT_NEAR(share(late.byCount.at(3), draws), 0.09375, 0.02);
  EXPECT_NEAR(share(late.byCount.at(4), draws), 0.28125, 0.02);
  EXPECT_EQ(late.byCount.size(), 4u);

  using Shape = std::multiset<int>;
  EXPECT_EQ(late.shapes.at(1), (std::set<Shape>{{0}, {90}, {180}, {270}}));
  EXPECT_EQ(late.shapes.at(2), (std::set<Shape>{{0, 180}, {0, 90}, {0, 270}, {90, 180}, {90, 270}, {180, 270}}));
  EXPECT_EQ(late.shapes.at(3), (std::set<Shape>{{0, 90, 180}, {0, 90, 270}, {0, 180, 270}, {90, 180, 270}}));
  EXPECT_EQ(late.shapes.at(4), (std::set<Shape>{{0, 90, 180, 270}}));

  auto keys = [](const std::map<int, int>& m) {
    std::set<int> k;
    for (const auto& [value, times] : m) k.insert(value);
    return k;
  };
  EXPECT_EQ(keys(late.cooldowns.at(1)), (std::set<int>{1, 2}));
  EXPECT_EQ(keys(late.cooldowns.at(2)), (std::set<int>{1, 2}));
  EXPECT_EQ(keys(late.cooldowns.at(3)), (std::set<int>{1, 2, 3}));
  EXPECT_EQ(keys(late.cooldowns.at(4)), (std::set<int>{1, 3, 4}));
  // After four apples the cooldown is 1 only through the final reset.
  EXPECT_NEAR(share(late.cooldowns.at(4).at(1), late.byCount.at(4)), 0.05, 0.02);
  EXPECT_NEAR(share(late.cooldowns.at(2).at(1), late.byCount.at(2)), 0.05, 0.03);

  const Tally early = run(2, draws / 2);
  EXPECT_EQ(early.byCount.size(), 2u);
  EXPECT_NEAR(share(early.byCount.at(1), draws / 2), 0.875, 0.02);
  EXPECT_NEAR(share(early.byCount.at(2), draws / 2), 0.125, 0.02);
  EXPECT_EQ(keys(early.cooldowns.at(1)), (std::set<int>{1, 2}));
}
