// Boss XP filling the power-up in progress, the requirement, the progress cycle and the
// completion step with its carry-over.
#include <cstdio>

#include "PowerupsFixture.h"
#include "progression/Powerups.h"

TEST_F(PowerupsTest, BossXpAddsToTheStoredXp) {
  // add_powerup_xp returns the new total, not the amount added: 10 for the normal boss, then 10 +
  // 160 = 170 after the legendary one.
  EXPECT_EQ(manager().add_powerup_xp(Powerups::get_xp_by_boss(SHOP_BOSS_TYPE_NORMAL, 5)), 10);
  EXPECT_EQ(manager().add_powerup_xp(Powerups::get_xp_by_boss(SHOP_BOSS_TYPE_LEGENDARY, 30)), 170);
  relaunch();
  // 170 is above the first requirement of 100: adding XP neither caps the total nor completes the
  // power-up.
  EXPECT_EQ(manager().get_current_powerup_xp(), 170);
}

TEST_F(PowerupsTest, RequirementGrowsByFiftyPerCompletionUpTo350) {
  // The index is the number of completions: 100 + 50 * n, held at 350. Five completions give
  // exactly 350, and a sixth stays there instead of reaching 400.
  const int expected[] = {100, 150, 200, 250, 300, 350, 350, 350};
  for (int completed = 0; completed < static_cast<int>(std::size(expected)); ++completed) {
    EXPECT_EQ(manager().get_powerup_completed_count(), completed);
    EXPECT_EQ(Powerups::get_powerup_requarement(), expected[completed]) << completed << " completed";
    manager().add_completed_powerup_count(1);
  }
}

TEST_F(PowerupsTest, NextPowerupWalksTheCycleForever) {
  const POWERUP_TYPE cycle[] = {POWERUP_EXTRA_CONTINUE, POWERUP_BONUS_APPLES,     POWERUP_GOLDEN_APPLE,
                                POWERUP_APPLES_FOR_VIDEO, POWERUP_DOUBLE_XP, POWERUP_SECOND_CHANCE};
  for (int call = 0; call < 14; ++call) {
    EXPECT_EQ(Powerups::get_next_powerup(), cycle[call % 6]) << "call " << call + 1;
    // The stored position is one past the entry just returned. It is 6 after the sixth call and
    // only goes back to 1 when the seventh call starts the cycle over.
    EXPECT_EQ(manager().get_rolled_powerup_index(), call % 6 + 1);
  }
}

TEST_F(PowerupsTest, TheSeventhNextPowerupIsTheExtraContinueAgain) {
  for (int call = 1; call < 7; ++call) Powerups::get_next_powerup();
  EXPECT_EQ(Powerups::get_next_powerup(), POWERUP_EXTRA_CONTINUE);
}

TEST_F(PowerupsTest, AStoredPositionPastTheCycleStartsItOver) {
  // The position is reset, not wrapped by remainder: 11 % 6 = 5 would give the second chance, the
  // last entry. Negative positions also restart at the first.
  manager().set_rolled_powerup_index(11);
  EXPECT_EQ(Powerups::get_next_powerup(), POWERUP_EXTRA_CONTINUE);
  EXPECT_EQ(manager().get_rolled_powerup_index(), 1);
  manager().set_rolled_powerup_index(-4);
  EXPECT_EQ(Powerups::get_next_powerup(), POWERUP_EXTRA_CONTINUE);
}

TEST_F(PowerupsTest, CompletionCarriesAtMostAHundredXpOver) {
  // 90 of 100, then a legendary boss at stage 40.
  manager().set_current_powerup_xp(90);
  manager().add_powerup_xp(Powerups::get_xp_by_boss(SHOP_BOSS_TYPE_LEGENDARY, 40));
  ASSERT_TRUE(manager().is_powerup_requarement_reached());

  const PowerupCompletion completion = manager().complete_powerup_in_progress(false);
  EXPECT_EQ(completion.powerup, POWERUP_SECOND_CHANCE);
  EXPECT_FALSE(completion.upgraded);
  // The XP beyond the requirement of 100 is cut to 100. As the requirement is at least 150 after
  // any completion, the carry-over alone can never complete the next power-up.
  EXPECT_EQ(manager().get_current_powerup_xp(), 100);
  EXPECT_EQ(Powerups::get_powerup_requarement(), 150);
  EXPECT_FALSE(manager().is_powerup_requarement_reached());
  EXPECT_TRUE(manager().is_powerup_unlocked(POWERUP_SECOND_CHANCE));
  EXPECT_EQ(manager().get_powerup_level(POWERUP_SECOND_CHANCE), 1);
  EXPECT_EQ(manager().get_powerup_completed_count(), 1);
  EXPECT_EQ(manager().get_powerup_in_progress(), POWERUP_EXTRA_CONTINUE);
  EXPECT_EQ(Powerups::get_unlocked_poweups_count(), 1);
  // Nothing was due for the double XP.
  EXPECT_EQ(Powerups::get_powerup_cooldown(POWERUP_DOUBLE_XP), -1);

  relaunch();
  EXPECT_EQ(manager().get_current_powerup_xp(), 100);
  EXPECT_EQ(manager().get_powerup_in_progress(), POWERUP_EXTRA_CONTINUE);
}

TEST_F(PowerupsTest, CarryOverUsesTheRequirementThatWasMet) {
  // The carry-over is the XP minus the requirement before the count goes up, at most 100. With 2
  // completed the requirement is 200, so 230 leaves 30; the next requirement, 250, would leave
  // nothing. With 9 completed it is 350, and 500 - 350 = 150 is cut to 100.
  const struct {
    int completedBefore;
    int xp;
    int carried;
  } cases[] = {
      {0, 100, 0},  {0, 101, 1},  {0, 120, 20}, {0, 260, 100},
      {2, 230, 30}, {5, 350, 0},  {6, 449, 99}, {9, 500, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.completedBefore << " completed, " << c.xp << " XP");
    // add_completed_powerup_count adds to the stored count, so each row has to start from a new
    // document or the earlier rows' completions would pile up.
    PowerupsManager::destroyInstance();
    std::remove((dataDir + "kngggdsaljdseddf").c_str());
    manager().add_completed_powerup_count(c.completedBefore);
    manager().set_current_powerup_xp(c.xp);
    manager().complete_powerup_in_progress(false);
    EXPECT_EQ(manager().get_current_powerup_xp(), c.carried);
    EXPECT_EQ(manager().get_powerup_completed_count(), c.completedBefore + 1);
  }
}

TEST_F(PowerupsTest, AFullCycleOfCompletionsUpgradesTheFirstPowerupAgain) {
  const POWERUP_TYPE order[] = {POWERUP_SECOND_CHANCE,  POWERUP_EXTRA_CONTINUE, POWERUP_BONUS_APPLES,
                                POWERUP_GOLDEN_APPLE,   POWERUP_APPLES_FOR_VIDEO, POWERUP_DOUBLE_XP,
                                POWERUP_SECOND_CHANCE,  POWERUP_EXTRA_CONTINUE};
  for (std::size_t i = 0; i < std::size(order); ++i) {
    // Exactly the requirement, so no XP is carried into the next round.
    manager().set_current_powerup_xp(Powerups::get_powerup_requarement());
    const PowerupCompletion completion = manager().complete_powerup_in_progress(false);
    EXPECT_EQ(completion.powerup, order[i]) << i;
    EXPECT_EQ(completion.upgraded, i >= 6) << i;
  }
  EXPECT_EQ(manager().get_powerup_level(POWERUP_SECOND_CHANCE), 2);
  EXPECT_EQ(manager().get_powerup_level(POWERUP_EXTRA_CONTINUE), 2);
  EXPECT_EQ(manager().get_powerup_level(POWERUP_DOUBLE_XP), 1);
  EXPECT_EQ(Powerups::get_unlocked_poweups_count(), 6);
  EXPECT_EQ(manager().get_all_unlocked_poweups(),
            (std::vector<POWERUP_TYPE>{POWERUP_SECOND_CHANCE, POWERUP_EXTRA_CONTINUE, POWERUP_BONUS_APPLES,
                                       POWERUP_GOLDEN_APPLE, POWERUP_APPLES_FOR_VIDEO, POWERUP_DOUBLE_XP}));
  // Eight completions drew eight times from the cycle of six, so the next one is its second entry.
  EXPECT_EQ(manager().get_powerup_in_progress(), POWERUP_BONUS_APPLES);
}

TEST_F(PowerupsTest, ACompletionThatSwallowsTheDueDoubleXpGuaranteesItNextTime) {
  Powerups::set_powerup_cooldown(POWERUP_DOUBLE_XP, 9);
  manager().set_current_powerup_xp(100);
  // Passing true marks the double XP as due. Its counter is overwritten with 1; counting down from
  // 9 would have left 8.
  manager().complete_powerup_in_progress(true);
  EXPECT_EQ(Powerups::get_powerup_cooldown(POWERUP_DOUBLE_XP), 1);
}

TEST_F(PowerupsTest, AnUpgradeShortensTheGuaranteeOfAReusedPowerup) {
  // A shortened counter is drawn at random, so the rows give bounds; equal bounds demand an exact
  // value. The second chance is redrawn as 3 to 6 only when above 6, the extra continue as 2 to 3
  // only when above 3. That is why -1 stays as it is.
  const struct {
    POWERUP_TYPE type;
    bool unlockedBefore;
    int counter;
    int low;
    int high;
  } cases[] = {
      {POWERUP_SECOND_CHANCE, true, 30, 3, 6},   // shortened
      {POWERUP_SECOND_CHANCE, true, 7, 3, 6},
      {POWERUP_SECOND_CHANCE, true, 6, 6, 6},    // already short enough
      {POWERUP_SECOND_CHANCE, true, -1, -1, -1}, // never used
      {POWERUP_SECOND_CHANCE, false, 30, 30, 30}, // first unlock: untouched
      {POWERUP_EXTRA_CONTINUE, true, 20, 2, 3},
      {POWERUP_EXTRA_CONTINUE, true, 4, 2, 3},
      {POWERUP_EXTRA_CONTINUE, true, 3, 3, 3},
      {POWERUP_EXTRA_CONTINUE, false, 20, 20, 20},
      {POWERUP_DOUBLE_XP, true, 20, 20, 20},     // only those two are shortened
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "power-up " << c.type << ", counter " << c.counter
                                    << (c.unlockedBefore ? ", reused" : ", first time"));
    if (c.unlockedBefore) {
      manager().set_powerup_unlocked(c.type);
      manager().add_powerup_levels({{c.type, 1}});
    }
    // A fresh document has the second chance in progress, so the row's own type must be set for
    // the completion to act on it.
    manager().set_powerup_in_progress(c.type);
    Powerups::set_powerup_cooldown(c.type, c.counter);
    manager().set_current_powerup_xp(Powerups::get_powerup_requarement());
    const PowerupCompletion completion = manager().complete_powerup_in_progress(false);
    EXPECT_EQ(completion.upgraded, c.unlockedBefore);
    const int after = Powerups::get_powerup_cooldown(c.type);
    EXPECT_GE(after, c.low);
    EXPECT_LE(after, c.high);

    // Back to a clean slate for the next row.
    PowerupsManager::destroyInstance();
    std::remove((dataDir + "kngggdsaljdseddf").c_str());
  }
}
