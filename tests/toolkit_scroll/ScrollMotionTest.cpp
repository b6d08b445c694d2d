// The scroll view's motion frame by frame: rubber band, spring back, coasting, pinned content
// and the idle view inside a hidden parent.
#include <gtest/gtest.h>

#include <cmath>

#include "ScrollFixture.h"
#include "engine/base/Director.h"

namespace {

using engine::Size;
using engine::Vec2;
using SPSCROLLVIEW::HORIZONTAL;
using SPSCROLLVIEW::VERTICAL;

// In a 600-high view the container's y runs from 600, with the top of the content showing, to
// 3000, with its end at the view's bottom.
const Size kTallContent(540, 3000);

// --- easing -------------------------------------------------------------------------------

TEST(ScrollEasing, FixedPoints) {
  struct Case {
    float value;
    float expected;
  };
  // The NAN row matters because comparisons with NaN are false: a clamp written as two plain
  // comparisons would let it through into a position.
  const Case clamp[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {3, 1}, {NAN, 0}};
  for (const Case& c : clamp) EXPECT_EQ(SPScrollView::Clamp01(c.value), c.expected) << c.value;
  EXPECT_FLOAT_EQ(SPScrollView::Lerp(10, 20, 0.5f), 15);
  // A factor of 2 is clamped to 1, so Lerp stops at its end value and does not extrapolate to 30.
  EXPECT_FLOAT_EQ(SPScrollView::Lerp(10, 20, 2), 20);
  // The last argument is the exponent: EaseIn gives 0.5^2 = 0.25 of 100, and EaseOut takes the
  // root, 0.25^(1/2) = 0.5 of 100.
  EXPECT_FLOAT_EQ(SPScrollView::EaseIn(0, 100, 0.5f, 2), 25);
  EXPECT_FLOAT_EQ(SPScrollView::EaseOut(0, 100, 0.25f, 2), 50);
  EXPECT_FLOAT_EQ(SPScrollView::EaseOut(0, 1, 0.001f, 1.4f), std::pow(0.001f, 1 / 1.4f));
  // std::pow of a negative base with a fractional exponent is NaN, so the value has to be clamped
  // before the power is taken.
  EXPECT_EQ(SPScrollView::EaseOut(0, 1000, -0.2f, 1.4f), 0) << "a negative overscroll shows nothing";
}

// --- the rubber band ------------------------------------------------------------------------

struct PullCase {
  const char* name;
  float pull;     // points the finger drags the content down from its top
  float visible;  // how far the content shows past the top
};

// Two nodes are compared here: the control node takes the finger's full distance, and the
// container shows the damped part of it.
class ScrollPullTest : public ScrollTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(ScrollPullTest, ThePulledTopShowsAFractionOfTheDragAndSpringsBackWithoutCoasting) {
  const PullCase& c = GetParam();
  SPScrollView* view = addView(VERTICAL, kTallContent);
  press(viewCentre());
  // Splits the pull into ten moves with a frame before each. The control node's full distance
  // afterwards shows that the spring does not pull while the finger is down.
  drag(Vec2(0, -c.pull / 10), 10);
  EXPECT_NEAR(view->getControlNode()->getPositionY(), kViewH - c.pull, 1e-2);
  EXPECT_NEAR(containerY(view), kViewH - c.visible, 1e-2);
  EXPECT_NEAR(log.lastTop, c.visible, 1e-2);
  EXPECT_EQ(log.count("bottom"), 0);

  lift();
  // A release past the limit leaves no inertia, however fast the pull was; otherwise coasting and
  // spring would work on the content together.
  EXPECT_EQ(view->getInertionPoint(), Vec2::ZERO) << "it only springs back";
  float previous = containerY(view);
  for (int frame = 0; frame < 120; ++frame) {
    frames(1);
    // Compares with the previous frame, so a single step backwards fails the test even if the
    // content ends in the right place.
    ASSERT_GE(containerY(view), previous) << "frame " << frame;
    ASSERT_LE(containerY(view), kViewH) << "frame " << frame << ": overshot the top";
    previous = containerY(view);
  }
  // Exact equality: the spring has to land on the limit, not merely come close to it, or the view
  // would not come to rest.
  EXPECT_EQ(containerY(view), kViewH);
  EXPECT_EQ(view->getControlNode()->getPositionY(), kViewH);
  EXPECT_EQ(view->getScrollSpeed(), Vec2::ZERO);
}

// Visible is 0.35 of the pull up to 1000 points: 100 gives 35, 2857 gives 999.95, and 4000 would
// give 1400 but is held at 1000.
INSTANTIATE_TEST_SUITE_P(Pulls, ScrollPullTest,
                         ::testing::Values(PullCase{"short", 100, 35}, PullCase{"long", 400, 140},
                                           PullCase{"at_the_cap", 2857, 1000 * 0.99995f},
                                           PullCase{"beyond_the_cap", 4000, 1000}),
                         CaseName());

TEST_F(ScrollTest, ThePulledBottomReportsItsOwnDistance) {
  SPScrollView* view = addView(VERTICAL, kTallContent);
  view->scrollToHeight(3000);  // the end of the content at the view's bottom
  press(viewCentre());
  // Ten moves of 20 pull 200 points past the end, of which 0.35 x 200 = 70 show.
  drag(Vec2(0, 20), 10);
  EXPECT_NEAR(containerY(view), 3000 + 70, 1e-2);
  EXPECT_NEAR(log.lastBottom, 70, 1e-2);
  lift();
  frames(120);
  EXPECT_EQ(containerY(view), 3000);
}

struct LongFrameCase {
  const char* name;
  float seconds;
  // Tells whether the single frame is long enough for the spring to cover the whole way back.
  bool landsOnTheLimit;
};

class ScrollLongFrameTest : public ScrollTest, public ::testing::WithParamInterface<LongFrameCase> {};

// The spring moves the control node by the content's distance x 22.5 x dt: 0.35 x 22.5 x dt of
// its own distance, more than all of it from dt = 0.127 s on.
TEST_P(ScrollLongFrameTest, OneFrameOfSpringNeverOvershootsTheLimit) {
  const LongFrameCase& c = GetParam();
  SPScrollView* view = addView(VERTICAL, kTallContent);
  press(viewCentre());
  // Pulls 300 points, so 105 show. A frame of 0.1 s then moves the control node by 105 x 22.5 x
  // 0.1 = 236, short of 300; one of 0.2 s would move it by 472 and has to stop at the limit.
  drag(Vec2(0, -30), 10);
  lift();
  const float pulled = containerY(view);
  // Calls the main loop directly because the fixture's frames have a fixed length. No frame has
  // run since the lift, so this is the spring's first step.
  engine::Director::getInstance()->mainLoop(c.seconds);
  EXPECT_GT(containerY(view), pulled);
  EXPECT_LE(containerY(view), kViewH);
  EXPECT_LE(view->getControlNode()->getPositionY(), kViewH);
  if (c.landsOnTheLimit) {
    EXPECT_EQ(containerY(view), kViewH);
  } else {
    EXPECT_LT(containerY(view), kViewH);
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, ScrollLongFrameTest,
                         ::testing::Values(LongFrameCase{"sixtieth", 1.0f / 60, false},
                                           LongFrameCase{"tenth", 0.1f, false},
                                           LongFrameCase{"fifth", 0.2f, true},
                                           LongFrameCase{"two_seconds", 2.0f, true}),
                         CaseName());

// --- coasting ---------------------------------------------------------------------------------

TEST_F(ScrollTest, CoastingSlowsByItsStepAndStops) {
  SPScrollView* view = addView(VERTICAL, kTallContent);
  // Starts at 1000, inside the range of 600 to 3000, so that neither limit disturbs the coast.
  view->scrollToHeight(1000);
  press(viewCentre());
  drag(Vec2(0, 10), 3);
  lift();
  const float inertia = view->getInertionPoint().y;  // negative: the content keeps going up
  // Makes sure there is a real flick to measure; with almost no inertia the relative tolerances
  // below would mean little.
  ASSERT_LT(inertia, -100);
  const float before = containerY(view);
  frames(1);
  // A frame moves the content by 3.5 % of the inertia and keeps 96.5 %: from -1000 it goes 35
  // points up and leaves -965.
  EXPECT_NEAR(containerY(view) - before, -inertia * 0.035f, 1e-3);
  EXPECT_NEAR(view->getInertionPoint().y, inertia * 0.965f, 1e-3);
  frames(600);
  // Exactly zero needs a cut-off: after 600 frames the factor 0.965 alone still leaves a tiny
  // remainder.
  EXPECT_EQ(view->getInertionPoint(), Vec2::ZERO);
  // The whole coast covers about the inertia (a geometric series of 3.5 % steps).
  EXPECT_NEAR(containerY(view) - before, -inertia, -inertia * 0.02f);
}

TEST_F(ScrollTest, CoastingPastTheEndIsDampedThenSpringsBack) {
  SPScrollView* view = addView(VERTICAL, Size(540, 1200));
  view->scrollToHeight(1100);  // 100 points from the bottom end
  press(viewCentre());
  // Goes up by 75 to 1175, still short of the end at 1200, so the release leaves inertia and not
  // just a spring back.
  drag(Vec2(0, 25), 3);
  ASSERT_FALSE(view->isDraggingBottom()) << "released inside the range";
  lift();
  float furthest = 0;
  for (int frame = 0; frame < 240; ++frame) {
    frames(1);
    // The content runs out and returns, so its furthest point has to be collected frame by frame;
    // the final position says nothing about it.
    furthest = std::max(furthest, containerY(view));
  }
  EXPECT_GT(furthest, 1200) << "it ran past the end";
  EXPECT_LT(furthest, 1200 + 200) << "damped past the end";
  EXPECT_EQ(containerY(view), 1200);
  EXPECT_EQ(view->getInertionPoint(), Vec2::ZERO);
}

TEST_F(ScrollTest, AHorizontalStripSpringsBackFromBothEnds) {
  SPScrollView* view = addView(HORIZONTAL, Size(1620, 600));  // range x 0 .. -1080
  press(viewCentre());
  drag(Vec2(30, 0), 5);  // pulled right past the start
  // The same 0.35 applies along x: 150 pulled shows 52.5 points.
  EXPECT_NEAR(containerX(view), 150 * 0.35f, 1e-3);
  lift();
  frames(120);
  EXPECT_EQ(containerX(view), 0);

  // Puts the strip at its far end, 540 - 1620 = -1080. Both nodes are set so that the raw position
  // a drag continues from agrees with the one shown.
  view->getControlNode()->setPosition(-1080, kViewH);
  view->setContainerPosition(view->getControlNode()->getPosition());
  press(viewCentre());
  drag(Vec2(-30, 0), 5);  // pulled left past the end
  EXPECT_NEAR(containerX(view), -1080 - 150 * 0.35f, 1e-3);
  lift();
  frames(120);
  EXPECT_EQ(containerX(view), -1080);
}

// --- pinned content ---------------------------------------------------------------------------

TEST_F(ScrollTest, NarrowLowContentStaysPinnedAtTheTop) {
  // Content both narrower and lower than the view is pinned; the next test has the full width and
  // takes the other path.
  SPScrollView* view = addView(VERTICAL, Size(300, 200));
  EXPECT_EQ(view->getContainer()->getContentSize(), Size(kViewW, 200)) << "the width is the view's";
  EXPECT_TRUE(view->isContentPinned());
  EXPECT_EQ(containerY(view), kViewH);

  press(viewCentre());
  drag(Vec2(0, -30), 5);  // pulled down
  EXPECT_EQ(containerY(view), kViewH);
  // The log starts at -1, so 0 proves that the view did report a pull to the top and gave its
  // distance as nothing.
  EXPECT_EQ(log.lastTop, 0);
  drag(Vec2(0, 30), 10);  // and up
  EXPECT_EQ(containerY(view), kViewH);
  EXPECT_EQ(log.lastBottom, 0);
  lift();
  frames(30);
  EXPECT_EQ(containerY(view), kViewH);
  // The control node may wander during the drags although the container does not, so it is checked
  // separately after the release.
  EXPECT_EQ(view->getControlNode()->getPositionY(), kViewH) << "nothing left to spring";
  const int placements = log.placements;
  frames(30);
  // An unchanged count over 30 frames shows that the container is no longer being placed, not even
  // at the same spot.
  EXPECT_EQ(log.placements, placements) << "no work once still";
}

TEST_F(ScrollTest, FullWidthLowContentGetsTheViewsHeightAndStretches) {
  // A width equal to the view's raises the height from 200 to 600, so the content is not pinned
  // and has a rubber band: 100 pulled shows 35.
  SPScrollView* view = addView(VERTICAL, Size(kViewW, 200));
  EXPECT_EQ(view->getContainer()->getContentSize(), Size(kViewW, kViewH));
  EXPECT_FALSE(view->isContentPinned());
  press(viewCentre());
  drag(Vec2(0, -20), 5);
  EXPECT_NEAR(containerY(view), kViewH - 35, 1e-3);
  lift();
}

// --- the idle view ----------------------------------------------------------------------------

TEST_F(ScrollTest, InAHiddenParentAStillViewDoesNoPerFrameWork) {
  engine::Node* parent = engine::Node::create();
  parent->setPosition(viewCentre());
  scene->addChild(parent);
  // With a parent given, addView places the view at the parent's origin, so it covers the same
  // part of the screen as usual.
  SPScrollView* view = addView(VERTICAL, kTallContent, parent);
  view->scrollToHeight(1000);
  press(viewCentre());
  drag(Vec2(0, 12), 3);
  lift();
  frames(2);  // coasting
  // Hidden in mid-coast on purpose: the per-frame work may stop once the content is still, not as
  // soon as the parent disappears.
  parent->setVisible(false);

  frames(5);
  EXPECT_NE(view->getScrollSpeed().y, 0) << "content still moving keeps coasting while hidden";
  // Long enough for the coast to run out, after which the clock and the placement count are taken
  // as a baseline.
  frames(600);
  EXPECT_EQ(view->getInertionPoint(), Vec2::ZERO);
  const float clock = view->getTimeCurrent();
  const int placements = log.placements;
  frames(60);
  EXPECT_EQ(view->getTimeCurrent(), clock);
  EXPECT_EQ(log.placements, placements);

  parent->setVisible(true);
  frames(1);
  EXPECT_GT(view->getTimeCurrent(), clock) << "shown again, the frame work resumes";
}

TEST_F(ScrollTest, DisabledContentUpdateFreezesTheMotion) {
  SPScrollView* view = addView(VERTICAL, kTallContent);
  press(viewCentre());
  drag(Vec2(0, -30), 5);
  lift();
  // Set after the lift, when the content is 52.5 points past the top and the spring would start
  // with the next frame.
  view->setDisableContentUpdate(true);
  const float pulled = containerY(view);
  frames(30);
  EXPECT_EQ(containerY(view), pulled);
  // The freeze keeps the overscroll, so switching updates on again lets the spring finish the way
  // back.
  view->setDisableContentUpdate(false);
  frames(120);
  EXPECT_EQ(containerY(view), kViewH);
}

}  // namespace
