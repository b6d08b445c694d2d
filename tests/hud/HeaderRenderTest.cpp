// One offscreen frame of the in-game header over the play area, as the main scene and the
// gameplay controller put it together: score, "STAGE 1", the apple counter, the stage row at
// position 2 and a column of seven knives with three thrown. Kept for review as
// <TARVIX_TEST_OUTPUT>/hud/header.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "HudFixture.h"
#include "app/Game.h"
#include "engine/app/AppRunner.h"
#include "engine/render/Image.h"
#include "gameplay/HudLayer.h"
#include "gameplay/KnifesBar.h"
#include "gameplay/LevelsBar.h"
#include "toolkit/CoinsAmmountSprite.h"

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Vec2;

constexpr engine::Color3B kPlayArea{38, 52, 64};

bool near(const Color4B& a, const engine::Color3B& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

class HeaderRenderTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    requireResources();
    engine::Director::getInstance()->reset();
    runner = std::make_unique<engine::AppRunner>(
        engine::AppRunnerOptions{.frameSize = {kWidth, kHeight}, .headless = true});
    ASSERT_TRUE(runner->open());
    engine::Director::getInstance()->setContentScaleFactor(contentScale());
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
  }
  void TearDown() override {
    runner.reset();
    HudTest::TearDown();
  }

  /// The colour at a point (y up from the bottom left).
  Color4B at(const Vec2& p) const { return pixels.getPixel(int(p.x), int(kHeight - 1 - p.y)); }
  Color4B at(const engine::Node* node, const Vec2& local) const {
    return at(node->convertToWorldSpace(local));
  }
  /// Pixels inside `node`'s box within `tolerance` of `colour`.
  int countInBox(const engine::Node* node, const engine::Color3B& colour, int tolerance) const {
    const Vec2 a = node->convertToWorldSpace(Vec2::ZERO);
    const Vec2 b =
        node->convertToWorldSpace(Vec2(node->getContentSize().width, node->getContentSize().height));
    const Rect box(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    int count = 0;
    for (int y = int(box.getMinY()); y < int(box.getMaxY()); ++y)
      for (int x = int(box.getMinX()); x < int(box.getMaxX()); ++x)
        if (near(at(Vec2(float(x), float(y))), colour, tolerance)) ++count;
    return count;
  }

  std::unique_ptr<engine::AppRunner> runner;
  engine::Image pixels;
};

TEST_F(HeaderRenderTest, HeaderOverThePlayArea) {
  Game::addCoins(250);

  engine::Sprite* play = engine::Sprite::create();
  play->setTextureRect(Rect(0, 0, kWidth, kHeight));
  play->setAnchorPoint(Vec2::ZERO);
  play->setColor(kPlayArea);
  scene->addChild(play, 1);

  HudLayer* hud = HudLayer::create();
  scene->addChild(hud, 100);
  const engine::Size P = hud->getContainer()->getContentSize();
  hud->score_label->setString("128");

  CoinsAmmountSprite* coins = CoinsAmmountSprite::createWithHeight(0.04f * kHeight);
  coins->setAnchorPoint(Vec2(0.5f, 0.5f));
  coins->setPosition(kWidth / 2, hud->getHeaderUIDefaultPosY());
  coins->setTouchAreaScale(1.25f);
  coins->setLabelOnRight(false);
  coins->getCoinsLabel()->setColor({252, 177, 72});
  scene->addChild(coins, 150);
  hud->coins_sprite = coins;
  hud->refresh_coins(0, 0);

  LevelsBar* stages = LevelsBar::create();
  stages->prepare(0.028f * P.height);
  stages->setPosition(kWidth / 2, kHeight / 2 + 0.465f * P.height);
  scene->addChild(stages, 4);
  for (engine::Sprite* item : stages->items) item->setOpacity(255);
  stages->set_current_level(2, false);

  KnifesBar* knives = KnifesBar::create();
  knives->setAnchorPoint(Vec2(0.5f, 0));
  knives->setPosition(0.08f * kWidth, kHeight / 2 - 0.38f * P.height);
  scene->addChild(knives, 4);
  knives->prepare(0.05f * P.width, 7);
  knives->set_current_knife(4, false);

  hud->animate_onGameStart();
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(runner->step());  // fades finished
  ASSERT_TRUE(runner->readPixels(pixels));
  ASSERT_EQ(pixels.width, int(kWidth));

  const char* out = std::getenv("TARVIX_TEST_OUTPUT");
  const std::string dir = std::string(out ? out : ".") + "/hud";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(pixels.savePng(dir + "/header.png"));

  // The play area shows where nothing is drawn.
  EXPECT_TRUE(near(at(Vec2(270, 300)), kPlayArea, 2));

  // The bars draw only their items: between them the play area shows.
  const Vec2 betweenDots = (stages->items[0]->getPosition() + stages->items[1]->getPosition()) * 0.5f;
  EXPECT_TRUE(near(at(stages, betweenDots), kPlayArea, 2));
  const float gapY =
      (knives->items[0]->getBoundingBox().getMaxY() + knives->items[1]->getBoundingBox().getMinY()) / 2;
  EXPECT_TRUE(near(at(knives, Vec2(1, gapY)), kPlayArea, 2));

  // Knives: the lowest four still to throw, the top three spent.
  for (int i = 0; i < 7; ++i) {
    engine::Sprite* icon = knives->items[i];
    const engine::Color3B expected = i < 4 ? KnifesBar::kRemainingColor : KnifesBar::kSpentColor;
    EXPECT_GT(countInBox(icon, expected, 12), 20) << "knife icon " << i;
  }
  EXPECT_EQ(countInBox(knives->items[6], KnifesBar::kRemainingColor, 12), 0);

  // Stage row at position 2: three gold dots, then a white dot and the white boss icon.
  for (int i = 0; i < 5; ++i) {
    const engine::Color3B expected = i <= 2 ? LevelsBar::kReachedColor : LevelsBar::kWaitingColor;
    const engine::Sprite* item = stages->items[i];
    EXPECT_GT(countInBox(item, expected, 12), 5) << "stage item " << i;
    const engine::Color3B other = i <= 2 ? LevelsBar::kWaitingColor : LevelsBar::kReachedColor;
    EXPECT_EQ(countInBox(item, other, 12), 0) << "stage item " << i;
  }

  // Score in gold at the top left, the stage label in white, the apple count in orange.
  EXPECT_GT(countInBox(hud->score_label, HudLayer::kScoreColor, 20), 20);
  EXPECT_GT(countInBox(hud->stage_label, {255, 255, 255}, 10), 40);
  EXPECT_GT(countInBox(coins->getCoinsLabel(), {252, 177, 72}, 20), 20);
  // The apple icon is drawn beside it (not the play area colour at its centre).
  engine::Sprite* icon = coins->getCoinSprite();
  EXPECT_FALSE(near(at(icon, Vec2(icon->getContentSize().width / 2, icon->getContentSize().height / 2)),
                    kPlayArea, 8));
  EXPECT_NEAR(coins->getBoundingBox().getMaxX(), 0.95f * kWidth, 1e-3);
}

}  // namespace
