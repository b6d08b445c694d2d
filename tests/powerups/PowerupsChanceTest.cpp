// The chance with a guarantee counter (second chance, extra continue, double XP).
#include <algorithm>
#include <cstdio>
#include <set>

#include "PowerupsFixture.h"
#include "engine/base/Random.h"
#include "progression/Powerups.h"

namespace {

constexpr int kUnlocked = 1;
constexpr int kLocked = 0;

struct ChanceCase {
  POWERUP_TYPE type;
  int level;
  int unlocked;
  int counterBefore;
  int roll;
  bool acts;
  // The counter afterwards lies in [low, high].
  int low;
  int high;
};

}  // namespace

TEST_F(PowerupsTest, GuaranteeCounterDecidesWithTheRoll) {
  // Second chance level 1: p = 5, a reset draws 10..30. Extra continue level 2: p = 15, 3..9.
  // Double XP level 3: p = 10, 5..15. Second chance level 49: p = 101, 0..0.
  const ChanceCase cases[] = {
      // Never used: the counter becomes 1, and only the roll decides.
      {POWERUP_SECOND_CHANCE, 1, kUnlocked, -1, 5, true, 10, 30},
      {POWERUP_SECOND_CHANCE, 1, kUnlocked, -1, 6, false, 1, 1},
      {POWERUP_SECOND_CHANCE, 1, kUnlocked, -1, 1, true, 10, 30},
      // The counter runs down to 0: it acts whatever the roll.
      {POWERUP_SECOND_CHANCE, 1, kUnlocked, 1, 100, true, 10, 30},
      {POWERUP_SECOND_CHANCE, 1, kUnlocked, 0, 100, true, 10, 30},
      // Counting down: the roll may still make it act early.
      {POWERUP_SECOND_CHANCE, 1, kUnlocked, 5, 100, false, 4, 4},
      {POWERUP_SECOND_CHANCE, 1, kUnlocked, 5, 6, false, 4, 4},
      {POWERUP_SECOND_CHANCE, 1, kUnlocked, 5, 5, true, 10, 30},
      {POWERUP_SECOND_CHANCE, 1, kUnlocked, 2, 99, false, 1, 1},
      {POWERUP_EXTRA_CONTINUE, 2, kUnlocked, -1, 15, true, 3, 9},
      {POWERUP_EXTRA_CONTINUE, 2, kUnlocked, -1, 16, false, 1, 1},
      {POWERUP_EXTRA_CONTINUE, 2, kUnlocked, 3, 16, false, 2, 2},
      {POWERUP_EXTRA_CONTINUE, 2, kUnlocked, 1, 80, true, 3, 9},
      {POWERUP_DOUBLE_XP, 3, kUnlocked, 8, 10, true, 5, 15},
      {POWERUP_DOUBLE_XP, 3, kUnlocked, 8, 11, false, 7, 7},
      {POWERUP_DOUBLE_XP, 3, kUnlocked, 1, 11, true, 5, 15},
      // A percentage over 100: every roll wins, and the reset draws 0..0.
      {POWERUP_SECOND_CHANCE, 49, kUnlocked, -1, 100, true, 0, 0},
      // Not unlocked: never acts, the counter is not touched.
      {POWERUP_SECOND_CHANCE, 1, kLocked, -1, 1, false, -1, -1},
      {POWERUP_SECOND_CHANCE, 1, kLocked, 1, 1, false, 1, 1},
      {POWERUP_DOUBLE_XP, 0, kLocked, 3, 50, false, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "power-up " << c.type << " level " << c.level
                                    << (c.unlocked == kUnlocked ? "" : " (locked)") << ", counter "
                                    << c.counterBefore << ", roll " << c.roll);
    PowerupsManager::destroyInstance();
    std::remove((dataDir + "kngggdsaljdseddf").c_str());
    if (c.unlocked == kUnlocked) manager().set_powerup_unlocked(c.type);
    if (c.level > 0) manager().add_powerup_levels({{c.type, c.level}});
    Powerups::set_powerup_cooldown(c.type, c.counterBefore);

    EXPECT_EQ(Powerups::decide_powerup_chance(c.type, c.roll), c.acts);
    const int after = Powerups::get_powerup_cooldown(c.type);
    EXPECT_GE(after, c.low);
    EXPECT_LE(after, c.high);
  }
}

TEST_F(PowerupsTest, ResetCounterCoversItsWholeRange) {
  manager().set_powerup_unlocked(POWERUP_SECOND_CHANCE);
  manager().add_powerup_levels({{POWERUP_SECOND_CHANCE, 1}});
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    Powerups::set_powerup_cooldown(POWERUP_SECOND_CHANCE, 1);
    ASSERT_TRUE(Powerups::decide_powerup_chance(POWERUP_SECOND_CHANCE, 100));
    seen.insert(Powerups::get_powerup_cooldown(POWERUP_SECOND_CHANCE));
  }
  EXPECT_EQ(*seen.begin(), 10);
  EXPECT_EQ(*seen.rbegin(), 30);
  EXPECT_EQ(seen.size(), 21u);
}

TEST_F(PowerupsTest, FirstSecondChanceRollsThenTheGuaranteeComes) {
  manager().set_powerup_unlocked(POWERUP_SECOND_CHANCE);
  manager().add_powerup_levels({{POWERUP_SECOND_CHANCE, 1}});
  // First time: the counter goes from -1 to 1 and a poor roll loses.
  EXPECT_FALSE(Powerups::decide_powerup_chance(POWERUP_SECOND_CHANCE, 60));
  EXPECT_EQ(Powerups::get_powerup_cooldown(POWERUP_SECOND_CHANCE), 1);
  // Next time the counter drops to 0 and it acts for sure.
  EXPECT_TRUE(Powerups::decide_powerup_chance(POWERUP_SECOND_CHANCE, 60));
  const int counter = Powerups::get_powerup_cooldown(POWERUP_SECOND_CHANCE);
  EXPECT_GE(counter, 10);
  EXPECT_LE(counter, 30);
  // Then it runs down again: it acts at the latest after `counter` more tries.
  int tries = 0;
  while (!Powerups::decide_powerup_chance(POWERUP_SECOND_CHANCE, 100)) ++tries;
  EXPECT_EQ(tries + 1, counter);
}

TEST_F(PowerupsTest, RolledChanceDrawsFromTheSharedRandomEngine) {
  manager().set_powerup_unlocked(POWERUP_DOUBLE_XP);
  manager().add_powerup_levels({{POWERUP_DOUBLE_XP, 3}});
  const auto run = [] {
    std::vector<bool> results;
    Powerups::set_powerup_cooldown(POWERUP_DOUBLE_XP, -1);
    for (int i = 0; i < 40; ++i) results.push_back(Powerups::roll_powerup_chance(POWERUP_DOUBLE_XP));
    return results;
  };
  engine::seedRandom(99);
  const auto first = run();
  engine::seedRandom(99);
  EXPECT_EQ(run(), first);
  // Over 40 tries with a guarantee every 5..15 it must have acted, but not every time.
  const auto acted = std::count(first.begin(), first.end(), true);
  EXPECT_GE(acted, 2);
  EXPECT_LT(acted, 40);
}
