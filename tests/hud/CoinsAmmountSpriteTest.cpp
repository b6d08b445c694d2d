// The apple counter: its width follows the number, its parts sit at the edges, and its
// flashes and bubble run for the frames they should.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "toolkit/CoinsAmmountSprite.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

// Exercises the counter through its public setters and measures the coin sprite and label inside
// its content sprite. Every expected size is a fraction of this one height, so with 40 the coin
// starts 36 high, the font is 28 and the gap is 10. Layout tests call setCoins() without animation
// and read the boxes at once. Flash, bubble, jump and fade tests start an action and step a fixed
// number of frames, 60 to the second, to catch it before, during and after its end.
constexpr float kH = 40;

class CoinsTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    requireResources();
    coins = CoinsAmmountSprite::createWithHeight(kH);
    ASSERT_NE(coins, nullptr);
    coins->setPosition(300, 900);
    scene->addChild(coins);
  }
  /// The part's box in the content sprite's space.
  static Rect box(engine::Node* part) { return part->getBoundingBox(); }

  CoinsAmmountSprite* coins = nullptr;
};

TEST_F(CoinsTest, NewCounterIsAnInvisibleSquareButton) {
  EXPECT_EQ(coins->getContentSize(), Size(kH, kH));
  EXPECT_EQ(coins->getTextureRect(), Rect(0, 0, kH, kH));
  EXPECT_EQ(coins->getOpacity(), 0);
  EXPECT_EQ(coins->getContentSprite()->getOpacity(), 0);
  EXPECT_EQ(coins->getContentSprite()->getTextureRect(), Rect(0, 0, kH, kH));
  EXPECT_EQ(coins->getContentSprite()->getPosition(), Vec2(kH / 2, kH / 2));
  EXPECT_FLOAT_EQ(coins->getCoinHeight(), kH);

  engine::Sprite* coin = coins->getCoinSprite();
  // A second call must return the same sprite, since the layout and the bubble both hang on it.
  EXPECT_EQ(coins->getCoinSprite(), coin) << "made once";
  EXPECT_NEAR(box(coin).size.height, 0.9f * kH, 1e-3);
  EXPECT_EQ(coin->getAnchorPoint(), Vec2(1, 0.5f));
  EXPECT_EQ(coin->getLocalZOrder(), 2);
  engine::Label* label = coins->getCoinsLabel();
  EXPECT_EQ(label->getString(), "0");
  EXPECT_FLOAT_EQ(label->getFontSize(), 0.7f * kH);
  EXPECT_EQ(label->getParent(), coins->getContentSprite());
}

TEST_F(CoinsTest, ZeroShowsZeroAndTenIsOneDigitWiderThanNineWithTheSameGap) {
  // Zero is shown as a digit, not as an empty label.
  coins->setCoins(0, false);
  EXPECT_EQ(coins->getCoinsLabel()->getString(), "0");

  coins->setCoins(9, false);
  const float label9 = box(coins->getCoinsLabel()).size.width;
  const float width9 = coins->getContentSize().width;
  coins->setCoins(10, false);
  const float label10 = box(coins->getCoinsLabel()).size.width;
  const float width10 = coins->getContentSize().width;
  const float coinWidth = box(coins->getCoinSprite()).size.width;

  EXPECT_EQ(coins->getCoinsLabel()->getString(), "10");
  // The factor 1.4 leaves room for digits of unequal width while still ruling out an unchanged
  // label.
  EXPECT_GT(label10, label9 * 1.4f) << "a second digit";
  // Only the label may account for the growth; the coin and the gap keep their size.
  EXPECT_NEAR(width10 - width9, label10 - label9, 1e-3);
  // Total width is label + gap + coin, so what remains after subtracting both parts is the gap,
  // 0.25 * 40 = 10.
  EXPECT_NEAR(width9 - label9 - coinWidth, 0.25f * kH, 1e-3);
  EXPECT_NEAR(width10 - label10 - coinWidth, 0.25f * kH, 1e-3);
  // The content follows the new width.
  EXPECT_EQ(coins->getContentSprite()->getContentSize(), Size(width10, kH));
  // The content sprite is placed by its centre, so it has to move whenever the width changes or it
  // would stick out on one side.
  EXPECT_EQ(coins->getContentSprite()->getPosition(), Vec2(width10 / 2, kH / 2));
}

TEST_F(CoinsTest, PrefixComesBeforeTheNumber) {
  // The prefix is set before the number, so the text built by setCoins() already includes it.
  coins->setPrefix("x");
  coins->setCoins(25, false);
  EXPECT_EQ(coins->getCoinsLabel()->getString(), "x25");
}

struct SideCase {
  const char* name;
  bool labelOnRight;
};

class CoinsSideTest : public CoinsTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(CoinsSideTest, IconAndNumberSitAtOppositeEdges) {
  coins->setLabelOnRight(GetParam().labelOnRight);
  // Four digits make the number clearly wider than the icon, so a layout that mixed up the two
  // widths would fail.
  coins->setCoins(1234, false);
  const float w = coins->getContentSize().width;
  const Rect coin = box(coins->getCoinSprite());
  const Rect label = box(coins->getCoinsLabel());
  if (GetParam().labelOnRight) {
    EXPECT_NEAR(coin.getMinX(), 0, 1e-3);
    EXPECT_NEAR(label.getMaxX(), w, 1e-3);
    // The anchor sits on the edge the coin touches: x = 0 at the left edge and x = 1 at the right.
    // The y of 0.515 replaces the 0.5 of a counter just created.
    EXPECT_EQ(coins->getCoinSprite()->getAnchorPoint(), Vec2(0, 0.515f));
  } else {
    EXPECT_NEAR(label.getMinX(), 0, 1e-3);
    EXPECT_NEAR(coin.getMaxX(), w, 1e-3);
    EXPECT_EQ(coins->getCoinSprite()->getAnchorPoint(), Vec2(1, 0.515f));
  }
  EXPECT_FLOAT_EQ(coins->getCoinSprite()->getPositionY(), kH * 0.5f);
  EXPECT_FLOAT_EQ(coins->getCoinsLabel()->getPositionY(), kH * 0.39f);
  // Naming the parts by side lets one gap check serve both layouts.
  const Rect& left = GetParam().labelOnRight ? coin : label;
  const Rect& right = GetParam().labelOnRight ? label : coin;
  EXPECT_NEAR(right.getMinX() - left.getMaxX(), 0.25f * kH, 1e-3) << "the quarter-height gap";
}

INSTANTIATE_TEST_SUITE_P(Sides, CoinsSideTest,
                         ::testing::Values(SideCase{"label_on_right", true},
                                           SideCase{"label_on_left", false}),
                         [](const ::testing::TestParamInfo<SideCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(CoinsTest, CollectFlashGlowsUnderTheIconAndLeavesItAtFullHeight) {
  coins->setCoins(5, false);
  engine::Node* content = coins->getContentSprite();
  // Counted after the first setCoins(), so the coin and label are included and the flash is the
  // only addition.
  const std::size_t before = content->getChildrenCount();
  coins->setCoins(6, true);
  ASSERT_EQ(content->getChildrenCount(), before + 1);
  engine::Node* flash = nullptr;
  // The flash has no getter, so it is found as the one child that is neither the coin nor the
  // label.
  for (engine::Node* child : content->getChildren())
    if (child != coins->getCoinSprite() && child != coins->getCoinsLabel()) flash = child;
  ASSERT_NE(flash, nullptr);
  // The coin is at order 2, so order 1 draws the glow beneath it.
  EXPECT_EQ(flash->getLocalZOrder(), 1);
  EXPECT_EQ(flash->getPosition(), coins->getCoinSprite()->getPosition());

  frames(3);  // 0.05 s: glow at its brightest and largest
  EXPECT_EQ(flash->getOpacity(), 255);
  // The glow peaks at 2.5 times the usual coin height: 2.5 * 36 = 90. The coin itself peaks at 1.2
  // * 40 = 48.
  EXPECT_NEAR(flash->getBoundingBox().size.height, 2.5f * 0.9f * kH, 0.5);
  EXPECT_NEAR(box(coins->getCoinSprite()).size.height, 1.2f * kH, 0.05);

  frames(9);  // 0.2 s in all
  EXPECT_NEAR(box(coins->getCoinSprite()).size.height, kH, 1e-3) << "ends at the full height, not 0.9";
  // Removal is allowed one frame beyond the 0.2 s of the animation.
  frames(1);
  EXPECT_EQ(content->getChildrenCount(), before) << "the flash removed itself";
}

TEST_F(CoinsTest, SecondBubbleRestartsTheFirstAndShowsItsAmount) {
  coins->setCoins(3, false);
  coins->animate_increaseBubble(5, 0.1f, 0.1f);  // 0.1 + 0.25 + 0.1 + 0.25 = 0.7 s
  EXPECT_FALSE(coins->isBubbleFinished());
  // 20 frames are 0.33 s, so the first bubble is still in progress when the second call comes.
  frames(20);

  coins->animate_increaseBubble(7, 0.1f, 0.1f);
  engine::Sprite* coin = coins->getCoinSprite();
  ASSERT_EQ(coin->getChildrenCount(), 1u) << "one bubble node, reused";
  engine::Node* node = coin->getChildren()[0];
  // The restart begins from nothing, whatever scale the first bubble had reached.
  EXPECT_FLOAT_EQ(node->getScale(), 0);
  EXPECT_EQ(node->getNumberOfRunningActionsByTag(CoinsAmmountSprite::kBubbleActionTag), 1u);
  // The bubble may hold other nodes besides its text, so the cast picks out the label.
  bool shows7 = false;
  for (engine::Node* child : node->getChildren())
    if (auto* label = dynamic_cast<engine::Label*>(child)) shows7 = label->getString() == "+7";
  EXPECT_TRUE(shows7);

  frames(30);  // 50 frames: the first bubble would have finished at 42
  EXPECT_FALSE(coins->isBubbleFinished()) << "the first sequence was stopped";
  // The second bubble is 30 frames old, or 0.5 s. Its last 0.25 s began at 0.45 s, so it has only
  // started to shrink.
  EXPECT_GT(node->getScale(), 0.5f);
  frames(13);  // 20 + 42 frames + 1
  EXPECT_TRUE(coins->isBubbleFinished());
  EXPECT_NEAR(node->getScale(), 0, 1e-3);
}

TEST_F(CoinsTest, BubbleSitsBesideTheIconSizedFromIt) {
  coins->setCoins(3, false);
  // With zero delays the node exists and has its size as soon as the call returns, so no frames
  // are needed.
  coins->animate_increaseBubble(2, 0, 0);
  engine::Sprite* coin = coins->getCoinSprite();
  engine::Node* node = coin->getChildren()[0];
  // Taken from the unscaled content height, because the bubble is a child of the coin and is
  // measured in the coin's own space.
  const float e = coin->getContentSize().height * 0.75f;
  EXPECT_NEAR(node->getContentSize().height, e, 1e-3);
  EXPECT_NEAR(node->getContentSize().width, e * 1.0759f, 1e-3);
  EXPECT_EQ(node->getAnchorPoint(), Vec2(1, 0.5f));
  EXPECT_FLOAT_EQ(node->getPositionX(), coin->getPositionX() - coin->getBoundingBox().size.width * 2);
  EXPECT_FLOAT_EQ(node->getPositionY(), coin->getContentSize().height * 0.5f);
}

TEST_F(CoinsTest, CollectJumpSpringsBackToOne) {
  coins->animate_on_collect();
  // The jump to 1.2 happens inside the call; only the way back takes time, at most the 18 frames
  // (0.3 s) below.
  EXPECT_FLOAT_EQ(coins->getScale(), 1.2f);
  frames(18);
  EXPECT_NEAR(coins->getScale(), 1, 1e-3);
  EXPECT_EQ(coins->getNumberOfRunningActions(), 0u);
}

TEST_F(CoinsTest, FadesWaitTheirDelayThenRunTheirDuration) {
  coins->setCoins(8, false);
  // The duration comes first and the delay second: 0.1 s of waiting is the 6 frames below, then
  // 0.2 s of fading is the 12 after them.
  coins->fade_out(0.2f, 0.1f);
  frames(6);
  EXPECT_EQ(coins->getCoinsLabel()->getOpacity(), 255);
  EXPECT_EQ(coins->getCoinSprite()->getOpacity(), 255);
  frames(12);
  EXPECT_EQ(coins->getCoinsLabel()->getOpacity(), 0);
  EXPECT_EQ(coins->getCoinSprite()->getOpacity(), 0);
  coins->fade_in(0.1f, 0);
  frames(6);
  EXPECT_EQ(coins->getCoinsLabel()->getOpacity(), 255);
  EXPECT_EQ(coins->getCoinSprite()->getOpacity(), 255);
}

}  // namespace
