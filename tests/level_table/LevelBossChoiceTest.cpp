// Boss choice: first meetings, then rare and legendary bosses steered by the persistent
// counters and cooldowns; and the plain draw after stage 24.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/base/Random.h"
#include "progression/ShopManager.h"

namespace {

constexpr int kTierStages[] = {4, 9, 14, 19, 24};
constexpr int kTierCounters[] = {5, 10, 15, 20, 25};

const std::vector<std::vector<int>> kOrdinary{
    {2015, 2031, 2024}, {2029, 2022, 2021}, {2030, 2028, 2032}, {2017, 2034, 2023},
    {2025, 2026, 2014, 2019}};

struct Counters {
  int show[5];
  int legendary;
  int rare_cd;
  int legendary_cd;
};

Counters readCounters() {
  Counters c{};
  for (int i = 0; i < 5; ++i) c.show[i] = Level::get_show_boss_counter(kTierCounters[i]);
  c.legendary = Level::get_show_boss_legendary_counter();
  c.rare_cd = Level::get_rare_boss_cooldown();
  c.legendary_cd = Level::get_legendary_boss_cooldown();
  return c;
}

void writeCounters(const Counters& c) {
  for (int i = 0; i < 5; ++i) Level::set_show_boss_counter(kTierCounters[i], c.show[i]);
  Level::set_show_boss_legendary_counter(c.legendary);
  Level::set_rare_boss_cooldown(c.rare_cd);
  Level::set_legendary_boss_cooldown(c.legendary_cd);
}

}  // namespace

TEST_F(LevelTest, CounterOperationsReadAddAndStoreUnderTheirKeys) {
  EXPECT_EQ(Level::get_show_boss_counter(15), 0);
  Level::add_show_boss_counter(15, 3);
  Level::add_show_boss_counter(15, -5);
  EXPECT_EQ(Level::get_show_boss_counter(15), -2);
  EXPECT_EQ(Level::get_show_boss_counter(10), 0);
  Level::add_show_boss_legendary_counter(4);
  Level::add_rare_boss_cooldown(-3);
  Level::set_legendary_boss_cooldown(9);
  Level::add_legendary_boss_cooldown(2);
  EXPECT_EQ(Level::get_show_boss_legendary_counter(), 4);
  EXPECT_EQ(Level::get_rare_boss_cooldown(), -3);
  EXPECT_EQ(Level::get_legendary_boss_cooldown(), 11);
}

TEST_F(LevelTest, EachTierIntroducesItsOrdinaryBossesInOrderUntilEachIsDefeated) {
  for (int tier = 0; tier < 5; ++tier) {
    SCOPED_TRACE("tier " + std::to_string(tier + 1));
    int meetings = 0;
    for (int boss : kOrdinary[static_cast<std::size_t>(tier)]) {
      for (int visit = 0; visit < 5; ++visit) {
        const level_struct level = stage(kTierStages[tier]);
        ++meetings;
        EXPECT_EQ(level.target, boss);
        EXPECT_EQ(Level::get_show_boss_counter(kTierCounters[tier]), meetings);
        EXPECT_TRUE(ShopManager::getInstance()->is_boss_showed(boss));
      }
      defeat({boss});
    }
    // Meeting the last tier-1 boss lets the first special bosses come soon.
    if (tier == 0) {
      EXPECT_GE(Level::get_rare_boss_cooldown(), 1);
      EXPECT_LE(Level::get_rare_boss_cooldown(), 3);
      EXPECT_GE(Level::get_legendary_boss_cooldown(), 1);
      EXPECT_LE(Level::get_legendary_boss_cooldown(), 3);
      Level::set_rare_boss_cooldown(50);
      Level::set_legendary_boss_cooldown(50);
    } else {
      EXPECT_EQ(Level::get_rare_boss_cooldown(), 50);
      EXPECT_EQ(Level::get_legendary_boss_cooldown(), 50);
    }
  }
}

// The counters are driven into states that decide the outcome whatever the rolls: a show
// counter of -2 lifts the ordinary chance above 100, one of 40 sinks it below 0; a legendary
// counter of -2 makes every rare roll pass, one of 20 makes every rare roll fail.
struct ChoiceCase {
  const char* name;
  int stage;
  std::vector<int> defeated;  // besides the tier's ordinary bosses
  int show;
  int legendary;
  int rare_cd;
  int legendary_cd;
  std::set<int> bosses;       // the possible results; every one must turn up
  int show_after;             // for this tier; the earlier tiers get 0 after a special boss
  int legendary_after;
  int rare_cd_low, rare_cd_high;
  int legendary_cd_low, legendary_cd_high;
};

class LevelBossChoiceTest : public LevelTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LevelBossChoiceTest, FollowsTheCountersAndCooldowns) {
  const ChoiceCase& c = GetParam();
  const int tier = c.stage / 5;
  for (int t = 0; t <= tier; ++t) {
    for (int boss : kOrdinary[static_cast<std::size_t>(t)]) defeat({boss});
  }
  for (int boss : c.defeated) defeat({boss});

  std::set<int> met;
  // Enough runs for each possible boss to turn up.
  const int runs = 6 + 9 * static_cast<int>(c.bosses.size());
  for (int run = 0; run < runs; ++run) {
    engine::seedRandom(static_cast<uint32_t>(1000 + run));
    Counters before{{7, 7, 7, 7, 7}, c.legendary, c.rare_cd, c.legendary_cd};
    before.show[tier] = c.show;
    writeCounters(before);

    const level_struct level = stage(c.stage);
    const Counters after = readCounters();
    met.insert(level.target);
    EXPECT_TRUE(c.bosses.count(level.target)) << level.target;

    const bool special = c.show_after == 0;
    for (int t = 0; t < 5; ++t) {
      const int expected = t == tier ? c.show_after : (special && t < tier ? 0 : 7);
      EXPECT_EQ(after.show[t], expected) << "tier " << t + 1;
    }
    EXPECT_EQ(after.legendary, c.legendary_after);
    EXPECT_GE(after.rare_cd, c.rare_cd_low);
    EXPECT_LE(after.rare_cd, c.rare_cd_high);
    EXPECT_GE(after.legendary_cd, c.legendary_cd_low);
    EXPECT_LE(after.legendary_cd, c.legendary_cd_high);
    EXPECT_TRUE(ShopManager::getInstance()->is_boss_showed(level.target));
  }
  EXPECT_EQ(met, c.bosses);
}

INSTANTIATE_TEST_SUITE_P(
    States, LevelBossChoiceTest,
    ::testing::Values(
        // An ordinary boss: C grows, both cooldowns count down.
        ChoiceCase{"OrdinaryRoll", 9, {}, -2, 0, 2, 2, {2029, 2022, 2021}, -1, 0, 1, 1, 1, 1},
        // A failed ordinary roll with both cooldowns still running stays ordinary.
        ChoiceCase{"NoSpecialReady", 9, {}, 40, 20, 1, 1, {2029, 2022, 2021}, 41, 20, 0, 0, 0, 0},
        // Rare: a fresh rare cooldown; a nearly over legendary one is pushed back.
        ChoiceCase{"Rare", 9, {}, 40, -2, 0, 2, {2012, 2035}, 0, -1, 6, 12, 6, 10},
        ChoiceCase{"RareLegendaryBelowZero", 9, {}, 40, -2, -4, -3, {2012, 2035}, 0, -1, 6, 12, 4, 8},
        ChoiceCase{"RareLegendaryAtThree", 9, {}, 40, -2, 0, 3, {2012, 2035}, 0, -1, 6, 12, 7, 11},
        ChoiceCase{"RareLegendaryFarOff", 9, {}, 40, -2, 0, 4, {2012, 2035}, 0, -1, 6, 12, 4, 4},
        ChoiceCase{"RarePrefersTheUndefeated", 9, {2012}, 40, -2, 0, 5, {2035}, 0, -1, 6, 12, 5, 5},
        ChoiceCase{"RareBothDefeated", 9, {2012, 2035}, 40, -2, 0, 5, {2012, 2035}, 0, -1, 6, 12, 5, 5},
        // Legendary: L restarts, a fresh legendary cooldown; a nearly over rare one is pushed.
        ChoiceCase{"Legendary", 9, {}, 40, 20, 1, 0, {2040, 2041}, 0, 0, 5, 9, 6, 12},
        ChoiceCase{"LegendaryRareBelowZero", 9, {}, 40, 20, -2, -1, {2040, 2041}, 0, 0, 4, 8, 6, 12},
        ChoiceCase{"LegendaryRareAtThree", 9, {}, 40, 20, 3, 0, {2040, 2041}, 0, 0, 7, 11, 6, 12},
        ChoiceCase{"LegendaryRareFarOff", 9, {}, 40, 20, 4, 0, {2040, 2041}, 0, 0, 4, 4, 6, 12},
        ChoiceCase{"LegendaryPrefersTheUndefeated", 9, {2040}, 40, 20, 4, 0, {2041}, 0, 0, 4, 4, 6, 12},
        // Tier 1: with neither rare boss defeated every failed ordinary roll brings one,
        // cooldown or not, even when a legendary one is ready.
        ChoiceCase{"FirstTierRareWhileNoneDefeated", 4, {}, 40, 20, 5, 0, {2013, 2016}, 0, 21, 6, 12, 4, 8},
        // Tier 1 legendary: 2045 while neither is defeated, then the other one.
        ChoiceCase{"FirstTierLegendaryStartsWithPie", 4, {2013}, 40, 20, 5, 0, {2045}, 0, 0, 5, 5, 6, 12},
        ChoiceCase{"FirstTierLegendaryThenBaloon", 4, {2013, 2045}, 40, 20, 5, 0, {2039}, 0, 0, 5, 5, 6, 12},
        ChoiceCase{"FirstTierOrdinaryWhenNoneReady", 4, {2016}, 40, 20, 5, 5, {2015, 2031, 2024}, 41, 20, 4, 4, 4, 4},
        // Tiers 4 and 5 have one rare and one legendary boss each.
        ChoiceCase{"FourthTierRare", 19, {}, 40, -2, 0, 9, {2033}, 0, -1, 6, 12, 9, 9},
        ChoiceCase{"FifthTierLegendary", 24, {}, 40, 20, 9, 0, {2020}, 0, 0, 9, 9, 6, 12},
        ChoiceCase{"FifthTierOrdinary", 24, {}, -2, 0, 9, 9, {2025, 2026, 2014, 2019}, -1, 0, 8, 8, 8, 8}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LevelTest, BossStagesAfterTwentyFourNeverTouchTheCounters) {
  const Counters stored{{3, -1, 8, 2, 5}, 4, -6, 7};
  writeCounters(stored);
  const std::set<int> special{2013, 2016, 2045, 2039, 2012, 2035, 2040, 2041,
                              2036, 2037, 2043, 2042, 2033, 2044, 2038, 2020};
  const std::set<int> ordinary{2030, 2032, 2028, 2023, 2017, 2034, 2026, 2025, 2014, 2019};
  std::map<int, int> met;
  int specials = 0;
  const int draws = 2000;
  for (int i = 0; i < draws; ++i) {
    const int n = 29 + 5 * (i % 8);
    const int boss = stage(n).target;
    ++met[boss];
    specials += special.count(boss) ? 1 : 0;
    EXPECT_TRUE(special.count(boss) || ordinary.count(boss)) << boss;
  }
  const Counters after = readCounters();
  for (int t = 0; t < 5; ++t) EXPECT_EQ(after.show[t], stored.show[t]);
  EXPECT_EQ(after.legendary, stored.legendary);
  EXPECT_EQ(after.rare_cd, stored.rare_cd);
  EXPECT_EQ(after.legendary_cd, stored.legendary_cd);
  // Every one of the 26 bosses comes, about one in ten a special one.
  EXPECT_EQ(met.size(), special.size() + ordinary.size());
  EXPECT_NEAR(static_cast<double>(specials) / draws, 0.10, 0.03);
}
