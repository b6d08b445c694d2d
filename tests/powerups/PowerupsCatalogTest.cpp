// The fixed rules: percentages, boss XP, icons, animations, descriptions and the lists.
#include "PowerupsFixture.h"
#include "progression/Powerups.h"

// Pins the power-up rules as tables of inputs and exact results, one test for each group of rules.
// Percentages, boss XP, icons, animations and lists come from static functions whose results
// follow from their arguments alone. The descriptions also read the levels held by the manager, so
// that test sets levels first. Rows with types or classes outside the known ones fix the neutral
// answers: 0 for numbers and an empty text for names and descriptions. A change of balance in the
// rules has to be made in these tables as well.
TEST_F(PowerupsTest, PercentagesGrowWithTheLevel) {
  const struct {
    POWERUP_TYPE type;
    int level;
    int percent;
  } cases[] = {
      {POWERUP_SECOND_CHANCE, 0, 3},      {POWERUP_SECOND_CHANCE, 1, 5},     {POWERUP_SECOND_CHANCE, 4, 11},
      {POWERUP_EXTRA_CONTINUE, 1, 10},    {POWERUP_EXTRA_CONTINUE, 3, 20},   {POWERUP_BONUS_APPLES, 1, 15},
      {POWERUP_BONUS_APPLES, 3, 25},      {POWERUP_GOLDEN_APPLE, 0, 0},      {POWERUP_GOLDEN_APPLE, 5, 15},
      {POWERUP_APPLES_FOR_VIDEO, 1, 10},  {POWERUP_APPLES_FOR_VIDEO, 2, 15}, {POWERUP_DOUBLE_XP, 1, 6},
      {POWERUP_DOUBLE_XP, 3, 10},
      // The four without an effect, and values that are no power-up.
      {POWERUP_HAMMER, 3, 0},             {POWERUP_TESLA, 1, 0},             {POWERUP_CANNON, 9, 0},
      {POWERUP_LASER, 2, 0},              {POWERUP_NONE, 4, 0},              {static_cast<POWERUP_TYPE>(10), 4, 0},
  };
  // Within these rows each effect grows by a fixed step: second chance is 3 + 2 x level, so level
  // 4 gives 11; extra continue is 5 + 5 x level, so level 3 gives 20; golden apple is 3 x level,
  // so level 5 gives 15. Level 0 need not mean 0%: second chance starts at 3.
  for (const auto& c : cases) {
    EXPECT_EQ(Powerups::get_powerup_percents(c.type, c.level), c.percent) << c.type << " at level " << c.level;
  }
}

TEST_F(PowerupsTest, BossXpDependsOnTheClassAndTheStage) {
  // The four arrays are read by one index: i = 1 is stage 10, worth 17, 50 and 100. Stages 5 to 20
  // have values of their own; 25 and the rest share the top one. That includes 1 and 0, so a low
  // stage does not mean low XP.
  const int stages[] = {5, 10, 15, 20, 25, 30, 40, 1, 0};
  const int normal[] = {10, 17, 22, 26, 30, 30, 30, 30, 30};
  const int rare[] = {25, 50, 60, 70, 80, 80, 80, 80, 80};
  const int legendary[] = {50, 100, 120, 140, 160, 160, 160, 160, 160};
  // The bound comes from stages alone, so a stage added there needs an entry in the three XP
  // arrays too, or the loop reads past their ends.
  for (std::size_t i = 0; i < std::size(stages); ++i) {
    EXPECT_EQ(Powerups::get_xp_by_boss(SHOP_BOSS_TYPE_NORMAL, stages[i]), normal[i]) << stages[i];
    EXPECT_EQ(Powerups::get_xp_by_boss(SHOP_BOSS_TYPE_RARE, stages[i]), rare[i]) << stages[i];
    EXPECT_EQ(Powerups::get_xp_by_boss(SHOP_BOSS_TYPE_LEGENDARY, stages[i]), legendary[i]) << stages[i];
    EXPECT_EQ(Powerups::get_xp_by_boss(SHOP_BOSS_TYPE_NONE, stages[i]), 0) << stages[i];
    EXPECT_EQ(Powerups::get_xp_by_boss(static_cast<SHOP_BOSS_TYPE>(4), stages[i]), 0) << stages[i];
  }
}

TEST_F(PowerupsTest, IconsAndAnimations) {
  EXPECT_EQ(Powerups::get_powerup_icon_by_type(POWERUP_SECOND_CHANCE), "powerups/icons/icon_0.png");
  EXPECT_EQ(Powerups::get_powerup_icon_by_type(POWERUP_DOUBLE_XP), "powerups/icons/icon_9.png");
  const struct {
    POWERUP_TYPE type;
    const char* animation;
  } cases[] = {
      {POWERUP_SECOND_CHANCE, "idle_second_chance"},  {POWERUP_EXTRA_CONTINUE, "idle_exstra_continue"},
      {POWERUP_HAMMER, ""},                           {POWERUP_LASER, ""},
      {POWERUP_BONUS_APPLES, "idle_bonus_apples"},    {POWERUP_GOLDEN_APPLE, "idle_golden_apple"},
      {POWERUP_APPLES_FOR_VIDEO, "idle_apples_for_video"}, {POWERUP_DOUBLE_XP, "idle_duble_xp"},
      {POWERUP_NONE, ""},
  };
  // An empty name stands for no icon loop; the unlocked popup then leaves its track empty, as its
  // own test expects for the hammer.
  for (const auto& c : cases) EXPECT_EQ(Powerups::get_icons_animation_name(c.type), c.animation) << c.type;
}

TEST_F(PowerupsTest, ListsHoldTheSixPowerupsInTheirOrders) {
  // Vector equality checks the order too. The lists hold the same six types and differ only in
  // second chance, which is last here and first in the list for the layer.
  EXPECT_EQ(Powerups::get_all_powerups(),
            (std::vector<POWERUP_TYPE>{POWERUP_EXTRA_CONTINUE, POWERUP_BONUS_APPLES, POWERUP_GOLDEN_APPLE,
                                       POWERUP_APPLES_FOR_VIDEO, POWERUP_DOUBLE_XP, POWERUP_SECOND_CHANCE}));
  EXPECT_EQ(Powerups::get_all_powerup_list_for_layer(),
            (std::vector<POWERUP_TYPE>{POWERUP_SECOND_CHANCE, POWERUP_EXTRA_CONTINUE, POWERUP_BONUS_APPLES,
                                       POWERUP_GOLDEN_APPLE, POWERUP_APPLES_FOR_VIDEO, POWERUP_DOUBLE_XP}));
}

TEST_F(PowerupsTest, DescriptionsUseTheCurrentLevelOrTheGainOverThePreviousOne) {
  // The description functions take no level, so it has to be in the manager before they are
  // called. Extra continue is left out on purpose to cover a power-up without an entry.
  manager().add_powerup_levels({{POWERUP_SECOND_CHANCE, 2},
                                {POWERUP_BONUS_APPLES, 3},
                                {POWERUP_GOLDEN_APPLE, 1},
                                {POWERUP_APPLES_FOR_VIDEO, 2},
                                {POWERUP_DOUBLE_XP, 1}});
  const struct {
    POWERUP_TYPE type;
    bool plus;
    const char* text;
  } cases[] = {
      {POWERUP_SECOND_CHANCE, false, "7% FOR SECOND CHANCE"},
      {POWERUP_SECOND_CHANCE, true, "+2% FOR SECOND CHANCE"},
      // No level entry reads as level 0, and the gain is taken against the level below it.
      {POWERUP_EXTRA_CONTINUE, false, "5% FOR EXTRA CONTINUE"},
      {POWERUP_EXTRA_CONTINUE, true, "+5% FOR EXTRA CONTINUE"},
      {POWERUP_HAMMER, false, "0% FOR HAMMER IN BOSS FIGHT"},
      {POWERUP_TESLA, true, "+0% FOR TESLA IN BOSS FIGHT"},
      {POWERUP_CANNON, false, "0% FOR CANNON IN BOSS FIGHT"},
      {POWERUP_LASER, false, "0% FOR LASER IN BOSS FIGHT"},
      {POWERUP_BONUS_APPLES, false, "25% MORE APPLES IN FREE GIFT"},
      {POWERUP_BONUS_APPLES, true, "+5% MORE APPLES IN FREE GIFT"},
      {POWERUP_GOLDEN_APPLE, false, "3% FOR GOLDEN APPLE"},
      {POWERUP_GOLDEN_APPLE, true, "+3% FOR GOLDEN APPLE"},
      {POWERUP_APPLES_FOR_VIDEO, false, "+15 APPLES FOR VIDEO"},
      {POWERUP_APPLES_FOR_VIDEO, true, "+5 APPLES FOR VIDEO"},
      {POWERUP_DOUBLE_XP, false, "6% FOR DOUBLE XP"},
      {POWERUP_DOUBLE_XP, true, "+2% FOR DOUBLE XP"},
      {POWERUP_NONE, false, ""},
      {static_cast<POWERUP_TYPE>(10), true, ""},
  };
  // Second chance at level 2 shows 7%, and its gain is 7 - 5 = 2. Bonus apples at level 3 show
  // 25%, with a gain of 25 - 20 = 5. Apples for video carry a plus sign in both forms, so there
  // only the number tells them apart: 15 for the whole effect, 5 for the gain.
  for (const auto& c : cases) {
    EXPECT_EQ(Powerups::get_powerup_description_by_type(c.type, c.plus), c.text) << c.type << (c.plus ? " plus" : "");
  }
}
