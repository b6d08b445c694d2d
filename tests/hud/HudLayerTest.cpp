// The in-game header: its labels, the coin display's place, and taps passing through it.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "app/Game.h"
#include "gameplay/HudLayer.h"
#include "toolkit/CoinsAmmountSprite.h"

namespace {

using engine::Vec2;

// Places a HudLayer over the scene and checks its labels, its coin display and how it treats
// touches. The layer works without a coin display until addCoins() makes one and hands it over
// through coins_sprite; from then on refresh_coins() sets its text and shifts it to keep the right
// margin. The first argument of refresh_coins() is a delay in seconds and the second the amount to
// show. Delays and fades are checked by stepping frames of 1/60 s.
class HudLayerTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    requireResources();
    hud = HudLayer::create();
    ASSERT_NE(hud, nullptr);
    scene->addChild(hud, 100);
  }
  /// The coin display as the main scene makes it.
  CoinsAmmountSprite* addCoins() {
    CoinsAmmountSprite* coins = CoinsAmmountSprite::createWithHeight(0.04f * kHeight);
    coins->setPosition(kWidth / 2, hud->getHeaderUIDefaultPosY());
    scene->addChild(coins, 150);
    hud->coins_sprite = coins;
    return coins;
  }
  HudLayer* hud = nullptr;
};

TEST_F(HudLayerTest, LabelsWaitTransparentOnTheHeaderLineAndAboveTheTarget) {
  // The stage label and the font sizes scale with the container's height, while the score label is
  // placed by the full screen height.
  const float playHeight = hud->getContainer()->getContentSize().height;
  struct Expected {
    engine::Label* label;
    const char* text;
    Vec2 position;
    engine::Color3B colour;
    Vec2 anchor;
  };
  for (const Expected& e :
       {Expected{hud->score_label, "0", {0.05f * kWidth, 0.965f * kHeight}, {244, 181, 76}, {0, 0.5f}},
        Expected{hud->stage_label,
                 "STAGE 1",
                 {kWidth / 2, kHeight / 2 + 0.415f * playHeight},
                 {255, 255, 255},
                 {0.5f, 0.5f}}}) {
    ASSERT_NE(e.label, nullptr);
    EXPECT_EQ(e.label->getString(), e.text);
    EXPECT_NEAR(e.label->getPositionX(), e.position.x, 1e-3);
    EXPECT_NEAR(e.label->getPositionY(), e.position.y, 1e-3);
    EXPECT_EQ(e.label->getColor(), e.colour);
    EXPECT_EQ(e.label->getAnchorPoint(), e.anchor);
    // Both labels stay invisible until animate_onGameStart() fades them in.
    EXPECT_EQ(e.label->getOpacity(), 0);
    EXPECT_FLOAT_EQ(e.label->getFontSize(), 0.04f * playHeight);
    EXPECT_GT(e.label->getContentSize().width, 0) << "the font was found";
  }
}

TEST_F(HudLayerTest, LabelsFadeInAtTheStartAndOutAtTheEnd) {
  hud->animate_onGameStart();
  // Half of the 12 frames (0.2 s) allowed for the fade, so the opacity has to lie strictly between
  // its ends.
  frames(6);
  EXPECT_GT(hud->score_label->getOpacity(), 0);
  EXPECT_LT(hud->score_label->getOpacity(), 255);
  frames(6);
  EXPECT_EQ(hud->score_label->getOpacity(), 255);
  EXPECT_EQ(hud->stage_label->getOpacity(), 255);
  hud->animate_onGameEnd(true);
  frames(12);
  EXPECT_EQ(hud->score_label->getOpacity(), 0);
  EXPECT_EQ(hud->stage_label->getOpacity(), 0);
}

// stored is credited to the game's balance, amount is passed to the refresh. A positive amount is
// shown as it is; zero or less shows the balance, so stored 9 with amount -3 gives "9".
struct RefreshCase {
  const char* name;
  int stored;
  int amount;
  const char* shown;
};

class RefreshTest : public HudLayerTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(RefreshTest, CoinDisplayShowsTheAmountOrTheBalanceWithItsRightMargin) {
  const RefreshCase& c = GetParam();
  // The balance is set before the refresh, which reads it when no positive amount is given.
  Game::addCoins(c.stored);
  CoinsAmmountSprite* coins = addCoins();
  hud->refresh_coins(0, c.amount);
  EXPECT_EQ(coins->getCoinsLabel()->getString(), c.shown);
  // The right edge stays at 95% of the width whether the number has one digit or seven, so a wider
  // number grows to the left.
  EXPECT_NEAR(coins->getBoundingBox().getMaxX(), 0.95f * kWidth, 1e-3);
  EXPECT_FLOAT_EQ(coins->getPositionY(), hud->getHeaderUIDefaultPosY()) << "only x changes";
}

INSTANTIATE_TEST_SUITE_P(Amounts, RefreshTest,
                         ::testing::Values(RefreshCase{"stored_balance", 137, 0, "137"},
                                           RefreshCase{"given_amount", 137, 25, "25"},
                                           RefreshCase{"empty_store", 0, 0, "0"},
                                           RefreshCase{"negative_means_stored", 9, -3, "9"},
                                           RefreshCase{"wide_number", 0, 1234567, "1234567"}),
                         [](const ::testing::TestParamInfo<RefreshCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(HudLayerTest, DelayedRefreshWaitsItsSeconds) {
  CoinsAmmountSprite* coins = addCoins();
  hud->refresh_coins(0, 5);
  // The delay of 0.5 s is 30 frames: after 29 the old 5 must still show, and after 31 the new 12.
  hud->refresh_coins(0.5f, 12);
  frames(29);
  EXPECT_EQ(coins->getCoinsLabel()->getString(), "5");
  frames(2);
  EXPECT_EQ(coins->getCoinsLabel()->getString(), "12");
  EXPECT_NEAR(coins->getBoundingBox().getMaxX(), 0.95f * kWidth, 1e-3);
}

TEST_F(HudLayerTest, RefreshWithoutCoinDisplayIsHarmless) {
  hud->refresh_coins(0, 3);
  hud->refresh_coins(0.1f, 0);
  // 10 frames go past the 0.1 s delay, so the delayed refresh also runs while there is no display.
  frames(10);
  EXPECT_EQ(hud->coins_sprite, nullptr);
}

TEST_F(HudLayerTest, TapsPassThroughTheHeader) {
  int belowTouches = 0;
  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](engine::Touch*, void*) {
    ++belowTouches;
    return true;
  };
  // The listener belongs to the scene, beneath the header at order 100, so it counts the touch
  // only if the header lets it through.
  input()->addEventListenerWithSceneGraphPriority(listener, scene);

  input()->dispatchTouchBegan(1, Vec2(270, 480));
  // Ends the touch that the listener claimed by returning true.
  input()->dispatchTouchEnded(1, Vec2(270, 480));
  EXPECT_EQ(belowTouches, 1) << "the header over everything claims nothing";
}

}  // namespace
