// The apple burst: its overlay, apples and amount, input held exactly until the overlay has
// faded, the callback once, and everything gone afterwards; and a frame of it to look at.
#include <gtest/gtest.h>

#include "FrameCapture.h"
#include "RewardsFixture.h"
#include "app/Game.h"
#include "app/SoundTypes.h"
#include "engine/nodes/Label.h"
#include "screens/GameScene.h"

namespace {

// Input is expected back between 155 and 157 frames after the burst starts: frames(155) must still
// find it held and no callback, and two more frames must release it and raise `done` to 1. A
// further 70 frames, about 1.2 s, must remove the overlay without a second callback.
TEST_F(RewardsTest, TheBurstHoldsInputUntilItsOverlayHasFadedAndThenCallsBackOnce) {
  GameScene* game = startMainScene();
  frames(60);
  int done = 0;
  game->coins_effect(20, 50, engine::Vec2(kWidth / 2, 0.55f * kHeight), [&done] { ++done; });
  EXPECT_FALSE(inputOn());
  EXPECT_EQ(playCount(SOUND_APPLES_COINS), 1);
  ASSERT_NE(burstOverlay(), nullptr);
  EXPECT_EQ(burstApples(), 20);
  int amounts = 0;
  for (engine::Node* child : burstOverlay()->getChildren())
    if (auto* label = dynamic_cast<engine::Label*>(child)) amounts += label->getString() == "+50" ? 1 : 0;
  EXPECT_EQ(amounts, 1);
  // The amount and its apple icon stand side by side around the middle, a gap between them.
  engine::Node* amount = nullptr;
  engine::Node* icon = nullptr;
  for (engine::Node* child : burstOverlay()->getChildren()) {
    // Only the amount and its icon have z 502 this early. The halves use 502 too once apples
    // burst, so this sorting by type has to run before any frames pass, or a half could be taken
    // for the icon.
    if (child->getLocalZOrder() != 502) continue;
    (dynamic_cast<engine::Label*>(child) ? amount : icon) = child;
  }
  ASSERT_NE(amount, nullptr);
  ASSERT_NE(icon, nullptr);
  const engine::Rect left = amount->getBoundingBox(), right = icon->getBoundingBox();
  EXPECT_GT(right.getMinX(), left.getMaxX());
  EXPECT_NEAR(right.getMinX() - left.getMaxX(), 0.025f * kWidth, 0.5f);
  // The pair is centred as a whole, so neither node need have its own middle at kWidth / 2.
  EXPECT_NEAR((left.getMinX() + right.getMaxX()) / 2, kWidth / 2, 0.5f);

  frames(kBurstInputFrames - 1);
  EXPECT_FALSE(inputOn()) << "the overlay is still fading";
  EXPECT_EQ(done, 0);
  frames(2);
  EXPECT_TRUE(inputOn());
  EXPECT_EQ(done, 1);
  frames(70);
  EXPECT_EQ(burstOverlay(), nullptr) << "gone a second after fading, apples, halves and all";
  EXPECT_EQ(done, 1);
}

TEST_F(RewardsTest, ApplesBurstIntoHalvesThatLeaveTheScreen) {
  GameScene* game = startMainScene();
  frames(60);
  game->coins_effect(6, 10, engine::Vec2(kWidth / 2, 0.55f * kHeight));
  engine::Node* overlay = burstOverlay();
  ASSERT_NE(overlay, nullptr);
  // The sum is 1.65 s, which is 99 frames at 60 a second, so the hundredth is the first with every
  // apple gone.
  frames(100);  // all have burst by 0.35 + 0.45 + 0.5 s and swelled for 0.35 s
  EXPECT_EQ(burstApples(), 0) << "each apple swells, fades and goes";
  int halves = 0;
  for (engine::Node* child : overlay->getChildren()) halves += child->getLocalZOrder() == 502 ? 1 : 0;
  EXPECT_GE(halves, 12 - 2) << "two halves an apple, besides the amount and its icon";
  // This makes 155 frames since the burst began, one short of kBurstInputFrames, so the overlay is
  // still there and `overlay` can be searched again.
  frames(55);
  halves = 0;
  for (engine::Node* child : overlay->getChildren()) halves += child->getLocalZOrder() == 502 ? 1 : 0;
  EXPECT_LE(halves, 2) << "the halves have jumped off the bottom and gone";
}

TEST_F(RewardsTest, ASideScreensRewardIsPaidAtOnceAndBurstsAfterItsDelay) {
  GameScene* game = startMainScene();
  frames(60);
  game->give_apple_from_settings(50, 0.5f);
  EXPECT_EQ(Game::getCoins(), 50);
  EXPECT_EQ(burstOverlay(), nullptr);
  // The 0.5 s delay is 30 frames; one more lets the burst start. Input is held from the burst on,
  // while the 50 apples were stored before it.
  frames(31);
  EXPECT_EQ(burstApples(), 35);
  EXPECT_FALSE(inputOn());
}

TEST_F(RewardsTest, BurstFrame) {
  GameScene* game = startMainScene();
  frames(120);  // the menu has come in
  FrameCapture capture;
  ASSERT_TRUE(capture.attach(static_cast<int>(kWidth), static_cast<int>(kHeight)));
  capture.frame();
  // A pixel near the corner, far from the apples and the amount, so its change shows the overlay's
  // darkening alone.
  const engine::Color4B before = capture.at(10, 10);
  game->coins_effect(20, 73, engine::Vec2(kWidth / 2, 0.55f * kHeight));
  frames(62);  // the amount has faded in; the apples are bursting
  capture.frame();
  EXPECT_FALSE(capture.keep("screens", "apple_burst.png").empty());
  const engine::Color4B after = capture.at(10, 10);
  EXPECT_LT(after.r + after.g + after.b, (before.r + before.g + before.b) / 3)
      << "the overlay darkens the screen";
  int bright = 0;
  for (int dx = -60; dx <= 60; dx += 2) {
    // Samples 61 points across the burst's centre. A sum over 600 of a possible 765 means the
    // channels average above 200, which the darkened background should not reach.
    const engine::Color4B pixel = capture.at(kWidth / 2 + dx, 0.55f * kHeight);
    bright += pixel.r + pixel.g + pixel.b > 600 ? 1 : 0;
  }
  EXPECT_GT(bright, 3) << "the white amount shows in the middle";
}

}  // namespace
