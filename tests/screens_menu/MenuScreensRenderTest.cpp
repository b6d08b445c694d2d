// One offscreen frame each of the menu and the game over screen over the game's background,
// kept as PNG for review, with a few pixel checks that the parts are drawn where they belong.
#include <gtest/gtest.h>

#include "FrameCapture.h"
#include "MenuFixture.h"
#include "app/Game.h"
#include "engine/render/Image.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "progression/SPUserDefault.h"
#include "screens/GameOverLayer.h"
#include "screens/MenuLayer.h"
#include "toolkit/SPButton.h"

namespace {

int brightness(const engine::Color4B& c) { return c.r + c.g + c.b; }

class MenuScreensRenderTest : public MenuScreensTest {
 protected:
  void SetUp() override {
    MenuScreensTest::SetUp();
    ASSERT_TRUE(capture.attach(static_cast<int>(kWidth), static_cast<int>(kHeight)));
    engine::Sprite* background = engine::Sprite::create("bg/bg0.png");
    background->setScale(kHeight / background->getContentSize().height);
    background->setPosition(kWidth / 2, kHeight / 2);
    scene->addChild(background, 1);
    plain = capture.frame();
  }
  void TearDown() override {
    capture.detach();
    MenuScreensTest::TearDown();
  }
  /// How many points of a square grid around `centre` differ from the plain background frame.
  int changed(const engine::Vec2& centre, int half) const {
    int count = 0;
    for (int dx = -half; dx <= half; dx += 4)
      for (int dy = -half; dy <= half; dy += 4) {
        const int x = static_cast<int>(centre.x) + dx;
        const int y = static_cast<int>(kHeight - centre.y) - dy;
        count += !(capture.pixels().getPixel(x, y) == plain.getPixel(x, y));
      }
    return count;
  }

  FrameCapture capture;
  engine::Image plain;
};

TEST_F(MenuScreensRenderTest, MenuFrame) {
  SPUserDefault::getInstance()->setIntegerForKey("score_0", 64);
  SPUserDefault::getInstance()->setIntegerForKey("stage_0", 9);
  Game::getInstance()->setLogo_animate_from_start(false);
  MenuLayer* menu = MenuLayer::create();
  scene->addChild(menu, 51);
  menu->animateOnEnter();
  frames(89);  // the entrance is over
  capture.frame();
  EXPECT_FALSE(capture.keep("screens", "menu.png").empty());
  EXPECT_GT(changed(worldCentre(menu->getPlayButton()), 30), 150) << "the play button is drawn";
  EXPECT_GT(changed(worldCentre(menu->getChallengesButton()), 30), 150);
  EXPECT_GT(changed(menu->getLogo()->convertToWorldSpace(engine::Vec2()), 40), 100) << "the logo is drawn";
  for (SPButton* button : menu->getBottomRow())
    EXPECT_GT(changed(worldCentre(button), 12), 10) << "a bottom row button is drawn";
  const engine::Vec2 score = worldCentre(menu->getBestScoreLabel());
  int white = 0;
  for (int dx = -20; dx <= 20; ++dx) white += brightness(capture.at(score.x + dx, score.y)) > 700;
  EXPECT_GT(white, 2) << "the best score is written in white";
}

TEST_F(MenuScreensRenderTest, GameOverFrame) {
  GameOverLayer* layer = GameOverLayer::create();
  scene->addChild(layer, 60);
  GameOverInfo info;
  info.score = 57;
  info.stage = 11;
  info.best_score = 57;
  info.best_stage = 14;
  info.new_best_score = true;
  layer->animateOnEnter(info, 0.5f);
  layer->chooseOfferButton(true);
  frames(89);
  capture.frame();
  EXPECT_FALSE(capture.keep("screens", "game_over.png").empty());
  const engine::Color4B corner = capture.at(3, 480);
  const engine::Color4B plainCorner = plain.getPixel(3, 480);
  EXPECT_NEAR(corner.r, plainCorner.r * (255 - 153) / 255, 3) << "black at 153 dims the game";
  EXPECT_GT(changed(worldCentre(layer->getRibbon()), 60), 500) << "the ribbon is drawn";
  EXPECT_GT(changed(worldCentre(layer->getRestartButton()), 30), 150) << "restart is drawn";
  EXPECT_NE(layer->getRecordBadge(), nullptr);
  SPButton* offer = layer->getVideoButton()->isVisible() ? layer->getVideoButton() : layer->getPromotionButton();
  ASSERT_TRUE(offer->isVisible());
  EXPECT_GT(changed(worldCentre(offer), 20), 50) << "the offer button is drawn";
}

}  // namespace
