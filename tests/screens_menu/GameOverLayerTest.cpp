// The result screen: the record badge, the video reward, the offer choice, the bottom row and
// the touch block.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/base/Random.h"
#include "progression/GiftButton.h"
#include "progression/PowerupsManager.h"
#include "screens/GameOverLayer.h"
#include "toolkit/SPButton.h"

class GameOverLayerTest : public MenuScreensTest {
 protected:
  GameOverLayer* showGameOver(const GameOverInfo& info) {
    GameOverLayer* layer = GameOverLayer::create();
    scene->addChild(layer, 60);
    layer->animateOnEnter(info, 0.5f);
    frames(1);
    return layer;
  }
  static GameOverInfo lostGame(bool newBestScore, bool newBestStage) {
    GameOverInfo info;
    info.score = 42;
    info.stage = 7;
    info.best_score = newBestScore ? 42 : 80;
    info.best_stage = newBestStage ? 7 : 12;
    info.new_best_score = newBestScore;
    info.new_best_stage = newBestStage;
    return info;
  }
  static std::string videoRewardText(GameOverLayer* layer) {
    for (engine::Node* child : layer->getVideoButton()->getContentSprite()->getChildren())
      if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
    return {};
  }
};

TEST_F(GameOverLayerTest, RibbonShowsTheScoreAndStageReached) {
  GameOverLayer* layer = showGameOver(lostGame(false, false));
  EXPECT_EQ(layer->getScoreLabel()->getString(), "42");
  EXPECT_EQ(layer->getStageLabel()->getString(), "STAGE 7");
  EXPECT_EQ(layer->getStageLabel()->getColor(), engine::Color3B(255, 235, 70));
  EXPECT_EQ(layer->getInfo().best_score, 80);
}

TEST_F(GameOverLayerTest, RecordBadgeOnlyWhenARecordFell) {
  struct Case {
    bool newBestScore, newBestStage, badge;
  };
  for (const Case& c : {Case{false, false, false}, Case{false, true, true}, Case{true, false, true},
                        Case{true, true, true}}) {
    SCOPED_TRACE(testing::Message() << "score " << c.newBestScore << " stage " << c.newBestStage);
    GameOverLayer* layer = showGameOver(lostGame(c.newBestScore, c.newBestStage));
    EXPECT_EQ(layer->getRecordBadge() != nullptr, c.badge);
    if (c.badge) {
      EXPECT_EQ(layer->getRecordBadge()->getParent(), layer->getShareButton());
      EXPECT_LT(layer->getRecordBadge()->getLocalZOrder(), layer->getShareButton()->getContentSprite()->getLocalZOrder());
    }
    layer->removeFromParent();
  }
}

TEST_F(GameOverLayerTest, VideoRewardAddsTheApplesForVideoPowerup) {
  GameOverLayer* plain = showGameOver(lostGame(false, false));
  EXPECT_EQ(videoRewardText(plain), "+50");
  plain->removeFromParent();

  const auto& powerups = PowerupsManager::getInstance();
  powerups->set_powerup_unlocked(POWERUP_APPLES_FOR_VIDEO);
  powerups->add_powerup_levels({{POWERUP_APPLES_FOR_VIDEO, 3 - powerups->get_powerup_level(POWERUP_APPLES_FOR_VIDEO)}});
  ASSERT_EQ(powerups->get_powerup_level(POWERUP_APPLES_FOR_VIDEO), 3);
  EXPECT_EQ(GameOverLayer::videoReward(), 70);
  GameOverLayer* boosted = showGameOver(lostGame(false, false));
  EXPECT_EQ(videoRewardText(boosted), "+70");
}

TEST_F(GameOverLayerTest, VideoButtonStartsAtMostOneVideo) {
  GameOverLayer* layer = showGameOver(lostGame(false, false));
  int videos = 0;
  layer->setVideoCallback([&videos] { ++videos; });
  layer->chooseOfferButton(true);
  layer->getPromotionButton()->setVisible(false);
  layer->getVideoButton()->setVisible(true);
  frames(60);
  const engine::Vec2 centre = worldCentre(layer->getVideoButton());
  tap(centre);
  tap(centre);
  EXPECT_EQ(videos, 1);
  EXPECT_FALSE(layer->getVideoButton()->getActive());
}

TEST_F(GameOverLayerTest, OfferChoiceByTheTwoDraws) {
  int promotions = 0, videos = 0, neither = 0;
  constexpr int kRuns = 400;
  for (int run = 0; run < kRuns; ++run) {
    GameOverLayer* layer = showGameOver(lostGame(false, false));
    layer->chooseOfferButton(false);
    const bool promotion = layer->getPromotionButton()->isVisible();
    const bool video = layer->getVideoButton()->isVisible();
    EXPECT_FALSE(video) << "no video was available";
    promotions += promotion;
    neither += !promotion && !video;
    layer->removeFromParent();
  }
  // The promotion comes up on 49 of 100 second draws.
  EXPECT_NEAR(promotions, kRuns * 0.49, kRuns * 0.1);
  EXPECT_EQ(promotions + neither, kRuns);

  promotions = 0;
  for (int run = 0; run < kRuns; ++run) {
    GameOverLayer* layer = showGameOver(lostGame(false, false));
    layer->chooseOfferButton(true);
    const bool promotion = layer->getPromotionButton()->isVisible();
    const bool video = layer->getVideoButton()->isVisible();
    EXPECT_NE(promotion, video) << "with a video available exactly one offer shows";
    promotions += promotion;
    videos += video;
    layer->removeFromParent();
  }
  // A video on the first draw (50 %), else the second draw's 51 %: about 75 %.
  EXPECT_NEAR(videos, kRuns * 0.745, kRuns * 0.1);
}

TEST_F(GameOverLayerTest, GiftButtonInTheRowWhenTheGiftTimerIsNotRunning) {
  GameOverLayer* layer = showGameOver(lostGame(false, false));
  EXPECT_NE(layer->getGiftButton(), nullptr);
  EXPECT_EQ(layer->getFacebookButton(), nullptr);
  EXPECT_EQ(layer->getInstagramButton(), nullptr);
  frames(60);
  const float slot = 0.9f * GameLayer::containerSizeFor(engine::Size(kWidth, kHeight)).width / 4;
  EXPECT_NEAR(layer->getLeaderboardsButton()->getPositionX(), kWidth / 2 - 0.45f * 540 + slot / 2, 0.01f);
  EXPECT_NEAR(layer->getGiftButton()->getPositionX(), layer->getLeaderboardsButton()->getPositionX() + slot, 0.01f);
  EXPECT_NEAR(layer->getSettingsButton()->getPositionX(), layer->getLeaderboardsButton()->getPositionX() + 3 * slot,
              0.01f);
}

TEST_F(GameOverLayerTest, EntranceBringsTheRibbonDownAndTheButtonsUp) {
  GameOverLayer* layer = showGameOver(lostGame(false, false));
  const float ribbonY = kHeight / 2 + 0.25f * GameLayer::containerSizeFor(engine::Size(kWidth, kHeight)).height;
  EXPECT_GT(layer->getRibbon()->getPositionY(), ribbonY + 100);
  EXPECT_EQ(layer->getRestartButton()->getScale(), 0);
  frames(60);
  EXPECT_NEAR(layer->getRibbon()->getPositionY(), ribbonY, 0.01f);
  EXPECT_GT(layer->getRestartButton()->getScale(), 0);
  EXPECT_EQ(layer->getBg()->getOpacity(), 153);
}

TEST_F(GameOverLayerTest, ClaimsEveryTouchAndRoutesTheRestartTap) {
  GameOverLayer* layer = showGameOver(lostGame(false, false));
  frames(60);
  int restarts = 0;
  layer->getRestartButton()->setVoidTouchDownCallback([&restarts] { ++restarts; });
  tap(worldCentre(layer->getRestartButton()));
  tap(engine::Vec2(kWidth * 0.9f, kHeight * 0.1f));
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(gameTouches, 0);
}
