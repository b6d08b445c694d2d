// Taps go through the engine's real touch dispatch: what a player's finger would reach.
#include <gtest/gtest.h>

#include "ButtonFixture.h"
#include "app/SoundDirector.h"
#include "engine/scene/Layer.h"
#include "toolkit/SPButton.h"

namespace {

using engine::Vec2;

/// Counts every callback of one button.
struct Taps {
  int began = 0;
  int taps = 0;
  int boolTaps = 0;
  int inside = 0;
  int outside = 0;

  // The callbacks hold this object's address, so a Taps must stay in place for as long as its
  // button can be touched. The tap counter uses the void callback, which takes precedence over a
  // bool one.
  void attach(SPButton* button) {
    button->setTouchBeginCallback([this] { ++began; });
    button->setVoidTouchDownCallback([this] { ++taps; });
    button->setTouchInsideCallback([this](engine::Ref*) { ++inside; });
    button->setTouchOutsideCallback([this](engine::Ref*) { ++outside; });
  }
};

/// A 100 x 60 button centred at (200, 300) in `parent`.
SPButton* addButton(engine::Node* parent, Vec2 position = Vec2(200, 300)) {
  SPButton* button = SPButton::createWithSize(engine::Size(100, 60));
  button->setPosition(position);
  parent->addChild(button);
  return button;
}

// The pressed look is a change of scale on the content sprite, not on the button, so this is where
// the tests look for it.
float contentScaleX(SPButton* button) { return button->getContentSprite()->getScaleX(); }

// --- the hit rectangle ------------------------------------------------------------------

struct HitCase {
  // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  Vec2 anchor;
  // Factor on the hit rectangle alone; the button keeps its size of 100 x 60.
  float touchScale;
  Vec2 point;
  bool hit;
};

// WithParamInterface adds the parameter to the existing fixture, so the cases keep the input
// helpers and the scene of ButtonTest.
class ButtonHitTest : public ButtonTest, public ::testing::WithParamInterface<HitCase> {};

// The hit rectangle grows about the anchor. With a centred anchor and a factor of 1.5 the halves
// 50 and 30 become 75 and 45, so it spans x 125 to 275 and y 255 to 345: (274, 344) hits and (276,
// 300) misses. With the anchor at the top right and a factor of 1 it spans x 100 to 200 and y 240
// to 300, so x = 99 is just outside.
TEST_P(ButtonHitTest, TapLandsWhereTheHitRectangleIs) {
  const HitCase& c = GetParam();
  SPButton* button = addButton(scene);
  button->setAnchorPoint(c.anchor);
  button->setTouchAreaScale(c.touchScale);
  Taps taps;
  taps.attach(button);

  // The direct question and the dispatched tap must give the same answer, so a case fails if
  // either goes its own way.
  EXPECT_EQ(button->isTouchingButton(c.point), c.hit);
  tap(c.point);
  EXPECT_EQ(taps.taps, c.hit ? 1 : 0);
}

// The button is 100 x 60 with its anchor at (200, 300).
INSTANTIATE_TEST_SUITE_P(
    Rectangles, ButtonHitTest,
    ::testing::Values(HitCase{"centre", {0.5f, 0.5f}, 1, {200, 300}, true},
                      HitCase{"centre_left_edge_counts", {0.5f, 0.5f}, 1, {150, 270}, true},
                      HitCase{"centre_just_outside", {0.5f, 0.5f}, 1, {149, 300}, false},
                      HitCase{"centre_scaled_reach", {0.5f, 0.5f}, 1.5f, {274, 344}, true},
                      HitCase{"centre_scaled_beyond", {0.5f, 0.5f}, 1.5f, {276, 300}, false},
                      // Anchor (0, 0), touch area 1.5: the rectangle starts at the anchor's world position
                      // and reaches 150 x 90 up and to the right of it.
                      HitCase{"corner_origin", {0, 0}, 1.5f, {200, 300}, true},
                      HitCase{"corner_far_corner", {0, 0}, 1.5f, {349, 389}, true},
                      HitCase{"corner_beyond_right", {0, 0}, 1.5f, {351, 320}, false},
                      HitCase{"corner_beyond_top", {0, 0}, 1.5f, {220, 391}, false},
                      HitCase{"corner_left_of_anchor", {0, 0}, 1.5f, {199, 320}, false},
                      HitCase{"corner_below_anchor", {0, 0}, 1.5f, {220, 299}, false},
                      HitCase{"top_right_anchor_left_of_box", {1, 1}, 1, {99, 241}, false},
                      HitCase{"top_right_anchor_inside", {1, 1}, 1, {150, 280}, true}),
    [](const ::testing::TestParamInfo<HitCase>& param) { return std::string(param.param.name); });

TEST_F(ButtonTest, ButtonWithoutParentIsNeverHit) {
  SPButton* button = SPButton::createWithSize(engine::Size(100, 60));
  button->setPosition(200, 300);
  // The point is the button's own position, so nothing but the absent parent can make it refuse.
  EXPECT_FALSE(button->isTouchingButton(Vec2(200, 300)));
}

TEST_F(ButtonTest, ButtonInHiddenContainerRefusesTouches) {
  engine::Node* container = engine::Node::create();
  engine::Node* inner = engine::Node::create();
  container->addChild(inner);
  scene->addChild(container);
  SPButton* button = addButton(inner);
  Taps taps;
  taps.attach(button);

  // Hides the button's grandparent, while the button's own flag stays true, as the next line
  // confirms. The refusal therefore has to come from looking up the whole chain of parents, not
  // just at the button.
  container->setVisible(false);
  ASSERT_TRUE(button->isVisible());
  tap(Vec2(200, 300));
  EXPECT_EQ(taps.began, 0);
  EXPECT_EQ(taps.taps, 0);
  EXPECT_FLOAT_EQ(contentScaleX(button), 1);

  container->setVisible(true);
  button->setVisible(false);
  tap(Vec2(200, 300));
  EXPECT_EQ(taps.taps, 0) << "a hidden button refuses too";

  button->setVisible(true);
  tap(Vec2(200, 300));
  EXPECT_EQ(taps.taps, 1);
}

// --- pressing, dragging, ending -----------------------------------------------------------

TEST_F(ButtonTest, DraggingOffReleasesThePressedLookAndEndingOutsideFiresNothing) {
  SPButton* button = addButton(scene);
  button->setContentScale(2);
  Taps taps;
  taps.attach(button);

  input()->dispatchTouchBegan(1, Vec2(200, 300));
  EXPECT_EQ(taps.began, 1);
  // The press factor 0.9 multiplies the scale that was set, giving 1.8 here; a press that assumed
  // a base of 1 would shrink the content to 0.9.
  EXPECT_FLOAT_EQ(contentScaleX(button), 2 * 0.9f);

  // The button spans x 150 to 250, so 400 is well outside. Crossing the edge restores the full
  // scale and fires the outside callback once.
  input()->dispatchTouchMoved(1, Vec2(400, 300));
  EXPECT_FLOAT_EQ(contentScaleX(button), 2);
  EXPECT_EQ(taps.outside, 1);

  input()->dispatchTouchMoved(1, Vec2(210, 310));
  EXPECT_FLOAT_EQ(contentScaleX(button), 2 * 0.9f);
  EXPECT_EQ(taps.inside, 1);

  // This second way out raises the outside count to 2. The end of the touch that follows adds
  // nothing to it and does not tap, since the finger is no longer on the button.
  input()->dispatchTouchMoved(1, Vec2(400, 300));
  input()->dispatchTouchEnded(1, Vec2(400, 300));
  EXPECT_EQ(taps.taps, 0);
  EXPECT_EQ(taps.outside, 2);
  EXPECT_FLOAT_EQ(contentScaleX(button), 2);
  EXPECT_FLOAT_EQ(button->getContentSprite()->getScaleY(), 2);
}

TEST_F(ButtonTest, CancelledTouchInsideTapsLikeAnEndedOne) {
  SPButton* button = addButton(scene);
  Taps taps;
  taps.attach(button);
  input()->dispatchTouchBegan(1, Vec2(200, 300));
  // The touch is cancelled at a point still within the button, which is what makes it count as a
  // tap; the content is back at its normal scale afterwards.
  input()->dispatchTouchCancelled(1, Vec2(210, 290));
  EXPECT_EQ(taps.taps, 1);
  EXPECT_FLOAT_EQ(contentScaleX(button), 1);
}

TEST_F(ButtonTest, PressScaleOneKeepsTheScaleAndSilencesMoveCallbacks) {
  SPButton* button = addButton(scene);
  // With a factor of 1 there is no pressed look to drop or restore, and the inside and outside
  // callbacks stay silent along with it. The tap itself does not depend on the factor.
  button->pressScale = 1;
  button->setContentScale(1.5f);
  Taps taps;
  taps.attach(button);

  input()->dispatchTouchBegan(1, Vec2(200, 300));
  EXPECT_FLOAT_EQ(contentScaleX(button), 1.5f);
  input()->dispatchTouchMoved(1, Vec2(400, 300));
  input()->dispatchTouchMoved(1, Vec2(200, 300));
  EXPECT_FLOAT_EQ(contentScaleX(button), 1.5f);
  EXPECT_EQ(taps.inside, 0);
  EXPECT_EQ(taps.outside, 0);
  input()->dispatchTouchEnded(1, Vec2(200, 300));
  EXPECT_EQ(taps.taps, 1);
}

TEST_F(ButtonTest, ContentScaleAxesAreStoredAndAppliedApart) {
  SPButton* button = addButton(scene);
  button->setContentScaleX(2);
  button->setContentScaleY(0.5f);
  EXPECT_FLOAT_EQ(button->getContentScale(), 1) << "the single value is stored only by setContentScale";
  input()->dispatchTouchBegan(1, Vec2(200, 300));
  // Each axis is pressed from its own stored value: 2 becomes 1.8 and 0.5 becomes 0.45, and the
  // release brings both back without mixing them.
  EXPECT_FLOAT_EQ(button->getContentSprite()->getScaleX(), 2 * 0.9f);
  EXPECT_FLOAT_EQ(button->getContentSprite()->getScaleY(), 0.5f * 0.9f);
  input()->dispatchTouchEnded(1, Vec2(200, 300));
  EXPECT_FLOAT_EQ(button->getContentSprite()->getScaleX(), 2);
  EXPECT_FLOAT_EQ(button->getContentSprite()->getScaleY(), 0.5f);
}

// --- active state and the tap callbacks ---------------------------------------------------

TEST_F(ButtonTest, UnactiveAfterTouchIgnoresTheSecondTapUntilReactivated) {
  SPButton* button = addButton(scene);
  button->setUnactiveAfterTouch(true);
  Taps taps;
  taps.attach(button);

  tap(Vec2(200, 300));
  EXPECT_EQ(taps.taps, 1);
  EXPECT_FALSE(button->isActive());
  tap(Vec2(200, 300));
  EXPECT_EQ(taps.taps, 1);
  // The count of begun touches shows that the second tap was turned away at its start, not merely
  // ignored at its end.
  EXPECT_EQ(taps.began, 1);

  button->setActive(true);
  tap(Vec2(200, 300));
  EXPECT_EQ(taps.taps, 2);
}

TEST_F(ButtonTest, InactiveButtonStillFinishesATouchItClaimed) {
  SPButton* button = addButton(scene);
  Taps taps;
  taps.attach(button);
  input()->dispatchTouchBegan(1, Vec2(200, 300));
  // The active state is asked only when a touch begins. Switching it off under a resting finger
  // leaves that touch its tap, and only the next one is refused.
  button->setActive(false);
  input()->dispatchTouchEnded(1, Vec2(200, 300));
  EXPECT_EQ(taps.taps, 1);
  tap(Vec2(200, 300));
  EXPECT_EQ(taps.taps, 1);
}

TEST_F(ButtonTest, VoidCallbackWinsOverTheBoolOne) {
  SPButton* button = addButton(scene);
  int voidTaps = 0, boolTaps = 0;
  button->setBoolTouchDownCallback([&] {
    ++boolTaps;
    return true;
  });
  // This option and the sound effects are both switched on so that the checks below mean
  // something: a button that is still active and silent shows that the bool path skips both steps.
  button->setUnactiveAfterTouch(true);
  SoundDirector::setSoundEffectsOn(true);

  tap(Vec2(200, 300));
  EXPECT_EQ(boolTaps, 1) << "alone, the bool callback taps";
  EXPECT_TRUE(button->isActive()) << "the bool callback neither deactivates";
  EXPECT_TRUE(playedEffects.empty()) << "nor clicks";

  // The bool callback stays set, so its unchanged count shows that it is passed over, not that it
  // was replaced.
  button->setVoidTouchDownCallback([&] { ++voidTaps; });
  tap(Vec2(200, 300));
  EXPECT_EQ(voidTaps, 1);
  EXPECT_EQ(boolTaps, 1);
}

TEST_F(ButtonTest, TapClicksOnlyWithSoundEffectsOn) {
  SPButton* button = addButton(scene);
  Taps taps;
  taps.attach(button);

  SoundDirector::setSoundEffectsOn(true);
  tap(Vec2(200, 300));
  ASSERT_EQ(playedEffects.size(), 1u);
  EXPECT_EQ(playedEffects[0], "MP3/ev_button_click.mp3");
  EXPECT_EQ(button->getClickSound(), "MP3/ev_button_click.mp3");

  SoundDirector::setSoundEffectsOn(false);
  tap(Vec2(200, 300));
  EXPECT_EQ(taps.taps, 2);
  EXPECT_EQ(playedEffects.size(), 1u) << "effects off: the tap still works, silently";

  // Effects are back on, so the empty path alone accounts for the silence of the third tap.
  SoundDirector::setSoundEffectsOn(true);
  button->setClickSound("");
  tap(Vec2(200, 300));
  EXPECT_EQ(taps.taps, 3);
  EXPECT_EQ(playedEffects.size(), 1u) << "no click sound set";
}

TEST_F(ButtonTest, CallbackMayRemoveItsOwnButton) {
  SPButton* button = addButton(scene);
  int taps = 0;
  button->setVoidTouchDownCallback([&] {
    ++taps;
    // The scene drops its hold while the button's own tap is still being handled, so the button
    // must stay alive until that handling has returned.
    button->removeFromParent();
  });
  tap(Vec2(200, 300));
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  // Lets a frame pass so that whatever was kept for the running tap can be let go before the same
  // spot is tapped again.
  frames(1);
  tap(Vec2(200, 300));
  EXPECT_EQ(taps, 1);
}

// --- stacking -----------------------------------------------------------------------------

TEST_F(ButtonTest, OverlappingButtonsOnlyTheTopMostReceivesTheTouch) {
  // The lower button spans x 150 to 250 and y 270 to 330, the upper one x 170 to 270 and y 280 to
  // 340. The point (210, 305) is in both, while (160, 280) is only in the lower one.
  SPButton* below = addButton(scene);
  SPButton* above = addButton(scene, Vec2(220, 310));
  Taps belowTaps, aboveTaps;
  belowTaps.attach(below);
  aboveTaps.attach(above);

  tap(Vec2(210, 305));
  EXPECT_EQ(aboveTaps.taps, 1) << "added later, drawn later, on top";
  EXPECT_EQ(belowTaps.began, 0);

  // Only the z order changes here, not the order of adding, and the next touch must already follow
  // it.
  scene->reorderChild(below, 5);
  tap(Vec2(210, 305));
  EXPECT_EQ(belowTaps.taps, 1) << "a higher z order is on top";
  EXPECT_EQ(aboveTaps.taps, 1);

  tap(Vec2(160, 280));
  EXPECT_EQ(belowTaps.taps, 2) << "where only one button is, it gets the tap";
}

TEST_F(ButtonTest, ClaimedTouchIsSwallowed) {
  engine::Layer* layer = engine::Layer::create();
  scene->addChild(layer);
  int layerTouches = 0;
  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](engine::Touch*, void*) {
    ++layerTouches;
    return true;
  };
  // Scene graph priority follows the drawing order, so the button, added to the scene after the
  // layer, is asked first. The listener claims each touch it gets, so a count of 0 means that the
  // button kept the tap to itself.
  input()->addEventListenerWithSceneGraphPriority(listener, layer);
  SPButton* button = addButton(scene);
  Taps taps;
  taps.attach(button);

  tap(Vec2(200, 300));
  EXPECT_EQ(taps.taps, 1);
  EXPECT_EQ(layerTouches, 0);
  tap(Vec2(400, 800));
  EXPECT_EQ(layerTouches, 1) << "a touch the button refuses goes on below";
}

}  // namespace
