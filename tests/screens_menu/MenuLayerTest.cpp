// The title screen: what it builds, where, which touches it claims, and how it leaves.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "app/Game.h"
#include "engine/base/Random.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "progression/GiftButton.h"
#include "progression/SPUserDefault.h"
#include "screens/GameLayer.h"
#include "screens/MenuLayer.h"
#include "toolkit/SPButton.h"

namespace {
std::string currentAnimation(engine::skeleton::SkeletonAnimation* node) {
  engine::skeleton::TrackEntry* entry = node ? node->getCurrent(0) : nullptr;
  return entry ? entry->getAnimationName() : std::string();
}
}  // namespace

class MenuLayerTest : public MenuScreensTest {
 protected:
  MenuLayer* showMenu() {
    MenuLayer* menu = MenuLayer::create();
    scene->addChild(menu, 51);
    menu->animateOnEnter();
    frames(1);
    return menu;
  }
};

TEST_F(MenuLayerTest, LogoStartsOnlyOnTheFirstMenuAfterLaunch) {
  MenuLayer* first = showMenu();
  ASSERT_NE(first->getLogo(), nullptr);
  EXPECT_EQ(currentAnimation(first->getLogo()), "start");
  EXPECT_FALSE(Game::getInstance()->getLogo_animate_from_start());
  EXPECT_EQ(first->getLogo()->getOpacity(), 255);
  EXPECT_EQ(playCount("ev_logo.mp3"), 0);
  frames(18);  // 0.3 s after the start
  EXPECT_EQ(playCount("ev_logo.mp3"), 1);
  first->removeFromParent();

  MenuLayer* again = showMenu();
  EXPECT_EQ(currentAnimation(again->getLogo()), "idle");
  EXPECT_LT(again->getLogo()->getOpacity(), 255);  // fading in
  frames(12);
  EXPECT_EQ(again->getLogo()->getOpacity(), 255);
  EXPECT_EQ(playCount("ev_logo.mp3"), 1);
}

TEST_F(MenuLayerTest, ExactlyOneSocialButtonAndAlwaysFiveAtTheBottom) {
  int seen[3] = {0, 0, 0};
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    engine::seedRandom(seed);
    MenuLayer* menu = showMenu();
    SPButton* social[] = {menu->getFacebookButton(), menu->getInstagramButton(), menu->getRateButton()};
    int present = 0;
    for (int i = 0; i < 3; ++i)
      if (social[i]) {
        ++present;
        ++seen[i];
        EXPECT_EQ(menu->getBottomRow()[1], social[i]) << "the social button takes the second slot";
      }
    EXPECT_EQ(present, 1) << "seed " << seed;
    ASSERT_EQ(menu->getBottomRow().size(), 5u) << "seed " << seed;
    EXPECT_EQ(menu->getBottomRow()[0], menu->getPowerupsButton());
    EXPECT_EQ(menu->getBottomRow()[2], menu->getCustomizeButton());
    EXPECT_EQ(menu->getBottomRow()[3], menu->getLeaderboardsButton());
    EXPECT_EQ(menu->getBottomRow()[4], menu->getGiftButton());
    menu->removeFromParent();
  }
  for (int count : seen) EXPECT_GT(count, 0) << "each social button comes up over 30 menus";
}

TEST_F(MenuLayerTest, BottomRowSharesItsWidthInEqualSlotsTintedBlue) {
  MenuLayer* menu = showMenu();
  frames(120);  // the entrance is over
  const engine::Size box = GameLayer::containerSizeFor(engine::Size(kWidth, kHeight));
  const float slot = 0.95f * box.width / 5;
  const auto& row = menu->getBottomRow();
  ASSERT_EQ(row.size(), 5u);
  for (size_t k = 0; k < row.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(row[k]->getPositionX(), kWidth / 2 - 0.95f * box.width / 2 + slot / 2 + slot * k, 0.01f);
    EXPECT_NEAR(row[k]->getPositionY(), kHeight / 2 - 0.35f * box.height, 0.01f);
    EXPECT_NEAR(row[k]->getBoundingBox().size.height, 0.9f * slot, 0.01f);
    if (row[k] != menu->getGiftButton()) {
      EXPECT_EQ(row[k]->getContentSprite()->getColor(), engine::Color3B(25, 134, 163));
    }
  }
  // With no world time yet the gift reads "READY!" and its tint flashes.
  EXPECT_NE(menu->getGiftButton()->getContentSprite()->getActionByTag(Game::kButtonFlashActionTag), nullptr);
}

TEST_F(MenuLayerTest, BestResultsReadOffTheStoreOnEitherSideOfTheSeparator) {
  MenuLayer* empty = showMenu();
  EXPECT_EQ(empty->getBestStageLabel()->getString(), "STAGE 0");
  EXPECT_EQ(empty->getBestScoreLabel()->getString(), "SCORE 0");
  empty->removeFromParent();

  SPUserDefault::getInstance()->setIntegerForKey("score_0", 187);
  SPUserDefault::getInstance()->setIntegerForKey("stage_0", 23);
  MenuLayer* menu = showMenu();
  frames(60);
  EXPECT_EQ(menu->getBestStageLabel()->getString(), "STAGE 23");
  EXPECT_EQ(menu->getBestScoreLabel()->getString(), "SCORE 187");
  const engine::Rect separator = menu->getSeparator()->getBoundingBox();
  EXPECT_LE(menu->getBestStageLabel()->getBoundingBox().getMaxX(), separator.getMinX());
  EXPECT_GE(menu->getBestScoreLabel()->getBoundingBox().getMinX(), separator.getMaxX());
}

TEST_F(MenuLayerTest, EntranceGrowsEachElementAfterItsDelay) {
  MenuLayer* menu = showMenu();
  const float playScale = 0.35f * GameLayer::containerSizeFor(engine::Size(kWidth, kHeight)).width /
                          menu->getPlayButton()->getContentSize().width;
  EXPECT_EQ(menu->getPlayButton()->getScale(), 0);
  frames(16);  // 17 frames in, short of the play button's 0.3 s delay
  EXPECT_EQ(menu->getPlayButton()->getScale(), 0);
  EXPECT_GT(menu->getChallengesButton()->getScale(), 0);
  frames(32);  // past 0.3 + 0.5 s
  EXPECT_NEAR(menu->getPlayButton()->getScale(), playScale, 1e-3f);
}

TEST_F(MenuLayerTest, TouchesReachTheGameOnlyAfterTheExitBeganExceptInTheStrips) {
  MenuLayer* menu = showMenu();
  const engine::Vec2 middle(kWidth / 2, kHeight * 0.6f);
  tap(middle);
  EXPECT_EQ(gameTouches, 0) << "an active menu claims every touch";

  bool done = false;
  menu->animateOnExit([&done] { done = true; });
  EXPECT_FALSE(menu->isActive());
  EXPECT_FALSE(menu->getPlayButton()->getActive());
  tap(middle);
  EXPECT_EQ(gameTouches, 1) << "while leaving, a tap in the middle reaches the game";
  tap(engine::Vec2(kWidth / 2, 0.02f * kHeight));
  tap(engine::Vec2(kWidth / 2, 0.98f * kHeight));
  EXPECT_EQ(gameTouches, 1) << "the top and bottom strips stay the menu's";

  frames(89);
  EXPECT_FALSE(done);
  frames(1);  // 1.5 s
  EXPECT_TRUE(done);
  EXPECT_EQ(menu->getPlayButton()->getContentSprite()->getOpacity(), 0);
  EXPECT_EQ(menu->getLogo()->getOpacity(), 0);
}

TEST_F(MenuLayerTest, PlayTapReachesTheOwnersCallback) {
  MenuLayer* menu = showMenu();
  frames(60);
  int taps = 0;
  menu->getPlayButton()->setVoidTouchDownCallback([&taps] { ++taps; });
  tap(worldCentre(menu->getPlayButton()));
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(gameTouches, 0);
}
