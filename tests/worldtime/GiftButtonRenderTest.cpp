// One offscreen frame of the gift button in both looks, as the menu's bottom row tints it:
// counting down and "READY!". Kept for review as <TARVIX_TEST_OUTPUT>/worldtime/gift_button.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "WorldTimeFixture.h"
#include "app/Game.h"
#include "engine/app/AppRunner.h"
#include "engine/nodes/Label.h"
#include "engine/render/Image.h"
#include "progression/GiftButton.h"
#include "progression/SPUserDefault.h"

namespace {

constexpr int kWorld = 1'600'000'000;

class GiftButtonRenderTest : public WorldTimeTest {
 protected:
  void SetUp() override {
    WorldTimeTest::SetUp();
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
    WorldTimeTest::TearDown();
  }
  engine::Color4B at(float x, float y) const { return pixels.getPixel(int(x), int(kHeight - 1 - y)); }

  std::unique_ptr<engine::AppRunner> runner;
  engine::Image pixels;
};

TEST_F(GiftButtonRenderTest, CountdownAndReady) {
  constexpr engine::Color3B kBackdrop{213, 1, 1};
  engine::Sprite* backdrop = engine::Sprite::create();
  backdrop->setTextureRect(engine::Rect(0, 0, kWidth, kHeight));
  backdrop->setAnchorPoint(engine::Vec2::ZERO);
  backdrop->setColor(kBackdrop);
  scene->addChild(backdrop, -1);

  // As the menu's bottom row shows it: 0.9 of a fifth of 0.95 w high, tinted.
  clock().setTime(kWorld);
  SPUserDefault::getInstance()->setIntegerForKey(kGift, kWorld - 180 + 125);  // 02:05 left
  const float slot = 0.95f * kWidth / 5;
  GiftButton* counting = GiftButton::createButton();
  GiftButton* ready = GiftButton::createButton();
  ASSERT_TRUE(counting && ready);
  for (GiftButton* button : {counting, ready}) {
    button->setScale(0.9f * slot / button->getContentSize().height * 2);  // twice as big, to look at
    button->getContentSprite()->setColor(GiftButton::kFlashColor);
    scene->addChild(button);
  }
  counting->setPosition(kWidth * 0.28f, kHeight * 0.5f);
  ready->setPosition(kWidth * 0.72f, kHeight * 0.5f);
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(runner->step());
  EXPECT_EQ(counting->getLabel()->getString(), "02:05");
  // The right one runs out: its state is read anew.
  SPUserDefault::getInstance()->setIntegerForKey(kGift, kWorld - 1000);
  ready->update(0);
  ready->getContentSprite()->stopActionByTag(Game::kButtonFlashActionTag);  // the resting frame
  ready->getContentSprite()->setColor(GiftButton::kFlashColor);
  ASSERT_EQ(ready->getLabel()->getString(), "READY!");
  ASSERT_TRUE(runner->step());
  ASSERT_TRUE(runner->readPixels(pixels));

  const char* out = std::getenv("TARVIX_TEST_OUTPUT");
  const std::string dir = std::string(out ? out : ".") + "/worldtime";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(pixels.savePng(dir + "/gift_button.png"));

  for (GiftButton* button : {counting, ready}) {
    const engine::Rect box = button->getBoundingBox();
    // The body is tinted; the backdrop shows beside it.
    int tinted = 0, bright = 0;
    for (float y = box.getMinY(); y < box.getMaxY(); y += 2)
      for (float x = box.getMinX(); x < box.getMaxX(); x += 2) {
        const engine::Color4B c = at(x, y);
        if (std::abs(c.r - 25) < 12 && std::abs(c.g - 134) < 12 && std::abs(c.b - 163) < 12) ++tinted;
        // The label is white over the tint, in the lowest third.
        if (y < box.getMinY() + box.size.height / 3 && c.r > 150 && c.g > 200 && c.b > 200) ++bright;
      }
    EXPECT_GT(tinted, 200);
    EXPECT_GT(bright, 20);
    const engine::Color4B outside = at(box.getMinX() - 4, box.getMidY());
    EXPECT_EQ(outside.r, kBackdrop.r);
  }
}

}  // namespace
