// Stacked full-screen layers: the top-most one with its touch block on keeps every touch from
// what lies beneath it.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/base/Ref.h"
#include "screens/GameLayer.h"
#include "toolkit/SPButton.h"

namespace {

using engine::Vec2;

/// A screen that counts the touches it is offered and the ones it claimed.
class CountingLayer : public GameLayer {
 public:
  static CountingLayer* create() { return engine::createAutoreleased<CountingLayer>(); }
  // The offer is counted before the decision, so a refused touch still shows in offered. With
  // passThrough on, the base class is not asked at all and its touch block setting plays no part.
  bool onTouchBegan(engine::Touch* touch, void* event) override {
    ++offered;
    const bool claimed = passThrough ? false : GameLayer::onTouchBegan(touch, event);
    if (claimed) ++claims;
    return claimed;
  }
  // The end of a touch goes to the layer that claimed its beginning, so ended tells which layer
  // held the touch.
  void onTouchEnded(engine::Touch* touch, void* event) override {
    ++ended;
    GameLayer::onTouchEnded(touch, event);
  }
  int offered = 0;
  int claims = 0;
  int ended = 0;
  bool passThrough = false;
};

// lowerHears is the expected result; the two flags before it set up the top layer.
struct BlockCase {
  const char* name;
  bool topBlocks;
  bool topOverridesToPass;
  bool lowerHears;
};

class TouchBlockTest : public ScreenTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(TouchBlockTest, LowerLayerHearsATapOnlyWhenTheTopOneLetsItThrough) {
  const BlockCase& c = GetParam();
  CountingLayer* lower = CountingLayer::create();
  CountingLayer* top = CountingLayer::create();
  scene->addChild(lower, 10);
  scene->addChild(top, 20);
  // Both switches act on the top layer alone. The lower one keeps the default block, so it claims
  // whatever reaches it, and its offered and claims counts must agree.
  top->setTouchBlock(c.topBlocks);
  top->passThrough = c.topOverridesToPass;

  tap(Vec2(270, 480));
  EXPECT_EQ(top->offered, 1) << "the top layer is asked first";
  EXPECT_EQ(lower->offered, c.lowerHears ? 1 : 0);
  EXPECT_EQ(lower->claims, c.lowerHears ? 1 : 0);
  EXPECT_EQ(top->ended + lower->ended, 1) << "the claimed touch ends where it was claimed";
}

// The last case keeps the block on but has the override return false: what lets a touch through is
// the result of onTouchBegan, not the flag by itself.
INSTANTIATE_TEST_SUITE_P(Stacks, TouchBlockTest,
                         ::testing::Values(BlockCase{"blocking_top_keeps_it", true, false, false},
                                           BlockCase{"block_off_lets_it_through", false, false, true},
                                           BlockCase{"claiming_nothing_lets_it_through", true, true, true}),
                         [](const ::testing::TestParamInfo<BlockCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(ScreenTest, NewLayerBlocksByDefault) {
  GameLayer* layer = GameLayer::create();
  EXPECT_TRUE(layer->getTouchBlock());
  layer->setTouchBlock(false);
  EXPECT_FALSE(layer->getTouchBlock());
}

// Touches are tried from the front backwards: a layer's own buttons, then the layer, then whatever
// lies below it.
TEST_F(ScreenTest, BlockingLayerKeepsTapsFromButtonsBelowButNotFromItsOwn) {
  CountingLayer* lower = CountingLayer::create();
  scene->addChild(lower, 10);
  int lowerTaps = 0;
  SPButton* lowerButton = lower->getBackButton();
  lowerButton->setVoidTouchDownCallback([&] { ++lowerTaps; });
  // A node's position is given in its parent's space, while tap expects world points.
  const Vec2 onButton = lowerButton->getParent()->convertToWorldSpace(lowerButton->getPosition());

  tap(onButton);
  EXPECT_EQ(lowerTaps, 1) << "a layer's own button sits above the layer";
  EXPECT_EQ(lower->offered, 0);

  CountingLayer* popup = CountingLayer::create();
  scene->addChild(popup, 20);
  // The popup has no button yet, so the layer itself claims this tap.
  tap(onButton);
  EXPECT_EQ(lowerTaps, 1);
  EXPECT_EQ(popup->claims, 1);

  int popupTaps = 0;
  // Asking for the back button creates it. Both layers fill the same screen, so it lands exactly
  // over the lower one and the same point hits both.
  popup->getBackButton()->setVoidTouchDownCallback([&] { ++popupTaps; });
  tap(onButton);
  EXPECT_EQ(popupTaps, 1);
  EXPECT_EQ(popup->claims, 1) << "its button took the touch first";

  popup->removeFromParent();
  frames(1);
  tap(onButton);
  EXPECT_EQ(lowerTaps, 2) << "with the popup gone the button below works again";
}

}  // namespace
