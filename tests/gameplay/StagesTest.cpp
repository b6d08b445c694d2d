// Stage progression: targets from the level table, the boss intro before every fifth
// target, the stage bar, the targets' scale-in, and XP that only bosses give.
#include "GameplayFixture.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "gameplay/Level.h"
#include "progression/PowerupsManager.h"

namespace {

// The level table's stages, each cut down to one knife with nothing on the rim, so that one
// throw finishes a stage whatever the table drew. Records the table stages asked for.
struct OneKnifeTable {
  std::vector<int>* asked;
  level_struct operator()(int stage, int score) const {
    asked->push_back(stage);
    level_struct level = Level::get_level_by_id(stage, score);
    level.knifes_count = 1;
    level.apples.clear();
    level.obstacles.clear();
    level.knifes.clear();
    return level;
  }
};

std::string introName(SHOP_ITEM boss) {
  switch (Gameplayb2d::get_boss_type(boss)) {
    case SHOP_BOSS_TYPE_RARE: return "start_rare";
    case SHOP_BOSS_TYPE_LEGENDARY: return "start_legendary";
    default: return "start";
  }
}

}  // namespace

TEST_F(GameplayTest, FiveTargetsInARowTheFifthAfterTheBossIntroFromTableStageFour) {
  std::vector<int> asked;
  startGame(OneKnifeTable{&asked});
  ASSERT_EQ(recorder.stages, (std::vector<int>{1}));

  for (int stage = 1; stage <= 3; ++stage) {
    ASSERT_GT(throwKnife(), 0) << "stage " << stage;
    frames(1);  // the stage completes in the next update
    EXPECT_EQ(recorder.completed.back(), stage + 1);
    EXPECT_EQ(gameplay->levels_bar->current, stage) << "the bar moves at once";
    ASSERT_GT(runUntil([&] { return recorder.stages.size() == static_cast<std::size_t>(stage + 1); }, 90), 30)
        << "the next target comes about 0.65 s after the burst";
    EXPECT_FALSE(Target::is_boss(gameplay->getLastTarget()->getItem()));
    frames(35);
  }

  // The fourth stage: the bar waits 0.6 s before it shows the boss item.
  ASSERT_GT(throwKnife(), 0);
  frames(1);
  EXPECT_EQ(gameplay->levels_bar->current, 3);
  frames(30);
  EXPECT_EQ(gameplay->levels_bar->current, 3);
  frames(10);
  EXPECT_EQ(gameplay->levels_bar->current, 4);

  // Then the intro, built from table stage 4, and only after it the boss.
  ASSERT_GT(runUntil([&] { return asked.size() == 5; }, 60), 0);
  EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3, 4}));
  const SHOP_ITEM boss = gameplay->level.target;
  ASSERT_TRUE(Target::is_boss(boss));
  frames(1);
  EXPECT_NE(skeletonPlaying(introName(boss)), nullptr);
  EXPECT_EQ(gameplay->stage, 4);
  EXPECT_EQ(recorder.stages.size(), 4u);
  ASSERT_GT(runUntil([&] { return recorder.stages.size() == 5; }, 300), 0);
  EXPECT_EQ(recorder.stages.back(), 5);
  EXPECT_EQ(gameplay->getLastTarget()->getItem(), boss);
  EXPECT_EQ(asked.size(), 5u) << "the boss's definition is not fetched twice";

  // After the boss the bar returns to its first item.
  frames(40);
  ASSERT_GT(throwKnife(), 0);
  frames(1);
  EXPECT_EQ(gameplay->levels_bar->current, 0);
  EXPECT_EQ(recorder.completed.back(), 6);
}

TEST_F(GameplayTest, TheFirstTargetGrowsIn035SecondsLaterOnesIn05) {
  makeController();
  gameplay->level_source = [](int, int) { return makeLevel(1); };
  gameplay->game_prepare_with_main_menu();
  frames(60);
  gameplay->game_start();
  gameplay->game_start_from_main_menu();
  ASSERT_GT(runUntil([&] { return gameplay->getLastTarget() != nullptr; }, 3), 0);
  Target* first = gameplay->getLastTarget();
  EXPECT_EQ(first->getScale(), 0);
  EXPECT_FALSE(gameplay->touch_enabled);
  const int firstFrames = runUntil([&] { return gameplay->touch_enabled; }, 60);
  EXPECT_NEAR(firstFrames, 21, 1);  // 0.35 s
  EXPECT_FLOAT_EQ(first->getScale(), 1);

  frames(30);
  ASSERT_GT(throwKnife(), 0);
  ASSERT_GT(runUntil([&] { return gameplay->getLastTarget() != first; }, 90), 0);
  Target* second = gameplay->getLastTarget();
  const int secondFrames = runUntil([&] { return second->getActionByTag(22445) == nullptr; }, 60);
  EXPECT_NEAR(secondFrames, 30, 1);  // 0.5 s
  EXPECT_FLOAT_EQ(second->getScale(), 1);
}

TEST_F(GameplayTest, ALogStageNeverChangesXp) {
  PowerupsManager::getInstance()->set_current_powerup_xp(40);
  startGame([](int, int) { return makeLevel(1); });
  ASSERT_GT(throwKnife(), 0);
  bool barSeen = false;
  runUntil(
      [&] {
        barSeen = barSeen || gameplay->xp_bar != nullptr;
        return false;
      },
      150);
  EXPECT_FALSE(barSeen);
  EXPECT_EQ(PowerupsManager::getInstance()->get_current_powerup_xp(), 40);
  EXPECT_EQ(recorder.stages, (std::vector<int>{1, 2}));
  EXPECT_EQ(gameplay->targets.size(), 1u) << "the finished log has been removed";
}

TEST_F(GameplayTest, ABossStageIsArmedByTheFourthTargetAndItsIntroIsRare) {
  makeController();
  gameplay->level_source = [](int stage, int) {
    return stage == 4 ? makeLevel(1, 2012) : makeLevel(1);
  };
  gameplay->stage = 3;  // as if three stages were behind us
  gameplay->game_prepare_without_main_menu();
  gameplay->game_start();
  EXPECT_TRUE(gameplay->boss_intro_pending);
  frames(20);
  clearSounds();
  ASSERT_GT(throwKnife(), 0);

  ASSERT_GT(runUntil([&] { return skeletonPlaying("start_rare") != nullptr; }, 90), 0);
  EXPECT_TRUE(played(SOUND_BOSS_FIGHT_RARE));
  EXPECT_EQ(gameplay->stage, 4);
  ASSERT_GT(runUntil([&] { return gameplay->stage == 5; }, 300), 0);
  EXPECT_EQ(gameplay->getLastTarget()->getItem(), 2012);
  ASSERT_NE(skeletonPlaying("end_rare"), nullptr) << "the intro's second half follows its first";
  ASSERT_GT(runUntil([&] { return skeletonPlaying("end_rare") == nullptr; }, 300), 0);
}
