// Knives that stick: the combo's score, apples sliced on the way, the statistics, and the
// switch to the second half of a stage.
#include "GameplayFixture.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "progression/PowerupsManager.h"
#include "progression/StatisticManager.h"
#include "app/Game.h"

TEST_F(GameplayTest, SevenQuickHitsScoreOneSixTimesThenTwo) {
  startGame([](int, int) { return makeLevel(12); });
  std::vector<int> gains;
  int last = 0;
  for (int i = 0; i < 7; ++i) {
    ASSERT_GT(throwKnife(), 0) << "knife " << i;
    frames(10 - 6);  // well within the 1 s window
    gains.push_back(gameplay->getScore() - last);
    last = gameplay->getScore();
  }
  EXPECT_EQ(gains, (std::vector<int>{1, 1, 1, 1, 1, 1, 2}));
  EXPECT_EQ(gameplay->combo, gameplay->max_combo);
  EXPECT_EQ(recorder.scores.back(), 8);

  // An eighth quick hit stays at the cap.
  ASSERT_GT(throwKnife(), 0);
  EXPECT_EQ(gameplay->getScore() - last, 2);
}

TEST_F(GameplayTest, AHitMoreThanASecondAfterTheLastStartsTheComboAgain) {
  startGame([](int, int) { return makeLevel(3); });
  ASSERT_GT(throwKnife(), 0);
  frames(4);
  ASSERT_GT(throwKnife(), 0);
  EXPECT_EQ(gameplay->combo, 1);
  frames(65);  // the target turns about 200 degrees meanwhile: the next knife lands clear
  ASSERT_GT(throwKnife(), 0);
  EXPECT_EQ(gameplay->combo, 0);
  EXPECT_EQ(recorder.scores, (std::vector<int>{1, 2, 3}));
}

struct AppleCase {
  const char* name;
  bool golden;
  int worth;
  gSound sound;
};

class AppleSliceTest : public GameplayTest, public ::testing::WithParamInterface<AppleCase> {};

TEST_P(AppleSliceTest, AKnifeThatSlicesAnAppleStillSticks) {
  const AppleCase& c = GetParam();
  if (c.golden) {
    // Level 34 makes the golden chance 102 %: every apple is golden.
    const auto& powerups = PowerupsManager::getInstance();
    powerups->set_powerup_unlocked(POWERUP_GOLDEN_APPLE);
    powerups->add_powerup_levels({{POWERUP_GOLDEN_APPLE, 34}});
  }
  const int coins = Game::getCoins();
  const int apples = StatisticManager::getInstance()->apples;
  const int hits = StatisticManager::getInstance()->knifes_hit;
  // The apple sits at the bottom of the rim, where the knife arrives.
  startGame([](int, int) { return makeLevel(3, 2000, false, {180}); });
  Target* target = gameplay->getLastTarget();
  ASSERT_EQ(target->apples.size(), 1u);
  engine::RefPtr<Apple> apple = target->apples[0];
  ASSERT_EQ(apple->getIs_golden(), c.golden);
  clearSounds();

  ASSERT_GT(throwKnife(), 0);
  EXPECT_TRUE(apple->getMust_be_deleted());
  EXPECT_FALSE(apple->isVisible());
  EXPECT_EQ(Game::getCoins() - coins, c.worth);
  EXPECT_EQ(StatisticManager::getInstance()->apples - apples, c.worth);
  EXPECT_EQ(recorder.coins, (std::vector<float>{0}));
  EXPECT_EQ(playCount(c.sound), 1);
  // ...and the same knife stuck.
  EXPECT_EQ(gameplay->getScore(), 1);
  EXPECT_EQ(target->knifes_left, 2);
  EXPECT_EQ(StatisticManager::getInstance()->knifes_hit - hits, 1);
  EXPECT_EQ(gameplay->knifes[0]->getTag(), Gameplayb2d::kStuckKnifeTag);
  frames(2);
  EXPECT_TRUE(target->apples.empty()) << "the sliced apple leaves the rim";
}

INSTANTIATE_TEST_SUITE_P(Apples, AppleSliceTest,
                         ::testing::Values(AppleCase{"Normal", false, 2, SOUND_APPLE_HIT},
                                           AppleCase{"Golden", true, 4, SOUND_APPLE_HIT_GOLD}),
                         [](const auto& p) { return std::string(p.param.name); });

struct HalfCase {
  int knives;
  int firstSecondHalfHit;  // 1-based
};

class SecondHalfTest : public GameplayTest, public ::testing::WithParamInterface<HalfCase> {};

// The second half begins at the knife after which fewer than half remain to be thrown: the
// 5th of 8, the 4th of 7. An integer ratio would have switched at the very first hit.
TEST_P(SecondHalfTest, TheTargetSwitchesAtTheHalfWayKnife) {
  const HalfCase& c = GetParam();
  startGame([&c](int, int) { return makeLevel(c.knives); });
  Target* target = gameplay->getLastTarget();
  for (int hit = 1; hit <= c.knives; ++hit) {
    ASSERT_GT(throwKnife(), 0) << "hit " << hit;
    const bool second = hit >= c.firstSecondHalfHit;
    EXPECT_EQ(target->second_phase, second) << "after hit " << hit;
    EXPECT_EQ(target->hits, hit);
    // The last knife bursts the target in the same update; its reaction is then replaced by
    // the death animation.
    if (hit < c.knives) {
      const auto* entry = target->getAnimation()->getCurrent(0);
      ASSERT_NE(entry, nullptr);
      const std::string expected =
          !second ? "idle_hit" : (hit == c.firstSecondHalfHit ? "idle_change" : "idle_hit2");
      EXPECT_EQ(entry->getAnimationName(), expected) << "after hit " << hit;
    }
    frames(6);
  }
}

INSTANTIATE_TEST_SUITE_P(Knives, SecondHalfTest,
                         ::testing::Values(HalfCase{8, 5}, HalfCase{7, 4}, HalfCase{4, 3}, HalfCase{2, 2}),
                         [](const auto& p) { return std::to_string(p.param.knives) + "Knives"; });
