// The scroll view's finger through the engine's real touch dispatch: which touches it takes,
// what it reports, and the inertia a release leaves.
#include <gtest/gtest.h>

#include <vector>

#include "ScrollFixture.h"
#include "engine/input/EventListener.h"

namespace {

using engine::Size;
using engine::Vec2;
using SPSCROLLVIEW::HORIZONTAL;
using SPSCROLLVIEW::VERTICAL;

/// A list five view heights long.
const Size kTallContent(540, 3000);
/// A strip five view widths long.
const Size kWideContent(2700, 600);

// --- taps -------------------------------------------------------------------------------

struct TapCase {
  const char* name;
  int moves;
  // The complete log in order, so an extra or misplaced report fails as well as a missing one.
  std::vector<std::string> expected;
};

class ScrollTapTest : public ScrollTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(ScrollTapTest, ReportsInOrderAndAMoveCancelsTheTap) {
  const TapCase& c = GetParam();
  SPScrollView* view = addView(VERTICAL, kTallContent);
  press(viewCentre());
  EXPECT_TRUE(view->getIsTouching());
  // Moves of 3 points test that there is no dead zone: a single one already cancels the tap. With
  // moves = 0 the loop does nothing and the finger just rests for one frame.
  drag(Vec2(0, 3), c.moves);
  frames(1);
  lift();
  // The end is reported before the tap, and handlers may rely on that order.
  EXPECT_EQ(log.events, c.expected);
  EXPECT_FALSE(view->getIsTouching());
  EXPECT_FALSE(view->getTapDetected());
}

INSTANTIATE_TEST_SUITE_P(Touches, ScrollTapTest,
                         ::testing::Values(TapCase{"no_move", 0, {"begin", "end", "tap"}},
                                           TapCase{"one_move", 1, {"begin", "move", "end"}},
                                           TapCase{
                                               "three_moves", 3, {"begin", "move", "move", "move", "end"}}),
                         CaseName());

TEST_F(ScrollTest, WithScrollingOffMovesNeitherScrollNorCancelTheTap) {
  SPScrollView* view = addView(VERTICAL, kTallContent);
  view->setScrollEnabled(false);
  press(viewCentre());
  drag(Vec2(0, 40), 3);
  lift();
  // The finger travels 120 points, yet no move is logged and the tap survives, because cancelling
  // it is part of scrolling.
  EXPECT_EQ(log.events, (std::vector<std::string>{"begin", "end", "tap"}));
  EXPECT_EQ(containerY(view), kViewH);
}

// --- which touches the view takes ---------------------------------------------------------

struct AcceptCase {
  const char* name;
  bool viewVisible;
  bool parentVisible;
  bool touchEnabled;
  Vec2 point;
  bool ignoreWidth;
  // Whether the view is expected to take the touch; if not, the listener below it must hear it.
  bool claimed;
};

class ScrollAcceptTest : public ScrollTest, public ::testing::WithParamInterface<AcceptCase> {};

// A fixed-priority listener below every node hears what the view does not swallow.
TEST_P(ScrollAcceptTest, OnlyAShownEnabledViewSwallowsTouchesInsideItself) {
  const AcceptCase& c = GetParam();
  engine::Node* parent = engine::Node::create();
  parent->setPosition(viewCentre());
  scene->addChild(parent);
  SPScrollView* view = addView(VERTICAL, kTallContent, parent);
  // The rows here pass false; the effect of true needs a view narrower than the screen and has its
  // own test below.
  view->setTapBeginIgnoreContentsizeW(c.ignoreWidth);
  view->setVisible(c.viewVisible);
  parent->setVisible(c.parentVisible);
  view->setTouchEnabled(c.touchEnabled);
  int below = 0;
  auto* fallback = engine::EventListenerTouchOneByOne::create();
  // Counts the touch and returns true, since the incremented counter is above zero.
  fallback->onTouchBegan = [&below](engine::Touch*, void*) { return ++below > 0; };
  input()->addEventListenerWithFixedPriority(fallback, 1);

  tap(c.point);
  EXPECT_EQ(log.count("begin"), c.claimed ? 1 : 0);
  // The two counts mirror each other, so a touch that reaches both the view and the listener
  // fails, and so does one that reaches neither.
  EXPECT_EQ(below, c.claimed ? 0 : 1);
  // The callback refers to the local counter, so the listener has to be gone before this function
  // returns.
  input()->removeEventListener(fallback);
}

// The view spans x 0..540, y 180..780.
INSTANTIATE_TEST_SUITE_P(
    Touches, ScrollAcceptTest,
    ::testing::Values(AcceptCase{"inside", true, true, true, {270, 480}, false, true},
                      AcceptCase{"bottom_edge", true, true, true, {10, 180}, false, true},
                      AcceptCase{"below", true, true, true, {270, 179}, false, false},
                      AcceptCase{"above", true, true, true, {270, 781}, false, false},
                      AcceptCase{"hidden_view", false, true, true, {270, 480}, false, false},
                      AcceptCase{"hidden_parent", true, false, true, {270, 480}, false, false},
                      AcceptCase{"touches_off", true, true, false, {270, 480}, false, false}),
    CaseName());

TEST_F(ScrollTest, IgnoringTheContentWidthAcceptsTheScreensWidthAroundTheView) {
  // Built by hand because addView makes a view 540 wide, as wide as the screen, where ignoring the
  // width would change nothing.
  SPScrollView* view = SPScrollView::createWithSize(Size(200, 200));
  view->setContainerSize(Size(200, 800));
  view->setScrollViewEventsDelegate(&log);
  view->setPosition(270, 480);  // spans x 170..370
  scene->addChild(view);
  frames(1);
  tap(Vec2(100, 480));
  EXPECT_EQ(log.count("begin"), 0);
  view->setTapBeginIgnoreContentsizeW(true);  // now 540 wide around x 270: 0..540
  // This is the same point that was refused above, so the flag alone makes the difference.
  tap(Vec2(100, 480));
  tap(Vec2(5, 480));
  EXPECT_EQ(log.count("begin"), 2);
  // The view spans y 380 to 580, so 700 lies above it although its x is in the middle.
  tap(Vec2(270, 700));
  EXPECT_EQ(log.count("begin"), 2) << "the height still is the view's";
}

// --- the finger moves the content ---------------------------------------------------------

TEST_F(ScrollTest, TheContentFollowsTheFingerInsideTheRange) {
  SPScrollView* vertical = addView(VERTICAL, kTallContent);
  press(viewCentre());
  drag(Vec2(0, 40), 5);  // finger up: the content goes up
  // Five moves of 40 lift the container from 600 to 800; two of -15 then bring it back to 770.
  EXPECT_FLOAT_EQ(containerY(vertical), kViewH + 200);
  drag(Vec2(7, -15), 2);  // sideways parts are ignored
  EXPECT_FLOAT_EQ(containerY(vertical), kViewH + 170);
  EXPECT_FLOAT_EQ(containerX(vertical), 0);
  EXPECT_EQ(log.lastPlacement, vertical->getContainer()->getPosition());
  lift();
  // Takes the first view off the scene so that it cannot catch the touches meant for the second
  // one in the same place.
  vertical->removeFromParent();

  SPScrollView* horizontal = addView(HORIZONTAL, kWideContent);
  press(viewCentre());
  drag(Vec2(-50, 9), 4);  // finger left: the content goes left
  // Four moves of -50 give -200, while the 9 points of y in each leave the container's height as
  // it was.
  EXPECT_FLOAT_EQ(containerX(horizontal), -200);
  EXPECT_FLOAT_EQ(containerY(horizontal), kViewH);
  lift();
}

// --- the inertia a release leaves -----------------------------------------------------------

struct ReleaseCase {
  const char* name;
  int restFrames;  // frames between the last move and the release
  bool coasts;
};

class ScrollReleaseTest : public ScrollTest, public ::testing::WithParamInterface<ReleaseCase> {};

// The touch clock counts 0.016 s a frame: three frames of rest (0.048 s) are within the 0.05 s
// window, four (0.064 s) are not.
TEST_P(ScrollReleaseTest, AFlickCoastsOnlyWhenReleasedWithinTheWindow) {
  const ReleaseCase& c = GetParam();
  SPScrollView* view = addView(VERTICAL, kTallContent);
  press(viewCentre());
  drag(Vec2(0, 20), 5);
  // The rest passes with the finger down and still; only the view's clock moves on, and the
  // release compares it with the time of the last move.
  frames(c.restFrames);
  // Taken before the lift, so it marks where the finger left the content.
  const float released = containerY(view);
  lift();
  frames(10);
  if (c.coasts) {
    // Ten frames of 3.5 % steps cover about 30 % of the inertia, so 50 points call for a flick of
    // roughly 170 or more.
    EXPECT_GT(containerY(view), released + 50);
    EXPECT_NE(view->getInertionPoint().y, 0);
  } else {
    // Exact equality: a late release must not leave even a small drift.
    EXPECT_EQ(containerY(view), released);
    EXPECT_EQ(view->getInertionPoint(), Vec2::ZERO);
  }
}

INSTANTIATE_TEST_SUITE_P(Flicks, ScrollReleaseTest,
                         ::testing::Values(ReleaseCase{"at_once", 0, true}, ReleaseCase{"one_frame", 1, true},
                                           ReleaseCase{"three_frames", 3, true},
                                           ReleaseCase{"four_frames", 4, false},
                                           ReleaseCase{"half_a_second", 30, false}),
                         CaseName());

struct FlickCase {
  const char* name;
  SPSCROLLVIEW::DIRECTION direction;
  Vec2 step;
  // Zero marks a flick below the cap, whose value the test works out itself because it depends on
  // the view's clock.
  float expected;  // inertia along the scroll axis right after the release
};

class ScrollFlickTest : public ScrollTest, public ::testing::WithParamInterface<FlickCase> {};

TEST_P(ScrollFlickTest, ReleaseInertiaIsTwentyMovesCappedByTheScreenHeight) {
  const FlickCase& c = GetParam();
  SPScrollView* view = addView(c.direction, c.direction == VERTICAL ? kTallContent : kWideContent);
  // Start mid-content so that the flick stays inside the range.
  if (c.direction == VERTICAL) {
    view->scrollToHeight(1500);
  } else {
    // Places the strip through both nodes, as the raw position and the shown one have to agree
    // before a drag starts.
    view->getControlNode()->setPosition(-1000, kViewH);
    view->setContainerPosition(view->getControlNode()->getPosition());
  }
  press(viewCentre());
  drag(c.step, 2);
  // No frame runs between the last move and the lift, so this is also the clock's value at the
  // release.
  const float timeOfLastMove = view->getTimeCurrent();
  lift();
  // Read before another frame runs, because coasting would already have taken 3.5 % off.
  const Vec2 inertia = view->getInertionPoint();
  const float along = c.direction == VERTICAL ? inertia.y : inertia.x;
  // Inertia has the opposite sign of the finger's movement: a finger going up gives a negative
  // value.
  const float move = c.direction == VERTICAL ? -c.step.y : -c.step.x;
  // For a step of 10 up, move is -10 and the result is 20 x (-19.5 - t), a little beyond -390. For
  // 120 up it would be beyond -4790, so the cap of -1920 applies.
  const float uncapped = 20 * (2 * move + 0.5f - timeOfLastMove);
  EXPECT_NEAR(along, c.expected == 0 ? uncapped : c.expected, 1e-3);
}

// The screen is 960 high: caps of 1920 (vertical) and 1440 (horizontal).
INSTANTIATE_TEST_SUITE_P(Flicks, ScrollFlickTest,
                         ::testing::Values(FlickCase{"vertical_slow_uncapped", VERTICAL, {0, 10}, 0},
                                           FlickCase{"vertical_up_capped", VERTICAL, {0, 120}, -1920},
                                           FlickCase{"vertical_down_capped", VERTICAL, {0, -120}, 1920},
                                           FlickCase{"horizontal_slow_uncapped", HORIZONTAL, {-10, 0}, 0},
                                           FlickCase{"horizontal_left_capped", HORIZONTAL, {-120, 0}, 1440},
                                           FlickCase{"horizontal_right_capped", HORIZONTAL, {120, 0}, -1440}),
                         CaseName());

TEST_F(ScrollTest, AFingerPutDownOnCoastingContentStopsIt) {
  SPScrollView* view = addView(VERTICAL, kTallContent);
  view->scrollToHeight(1500);
  press(viewCentre());
  drag(Vec2(0, 15), 3);
  lift();
  frames(5);
  // Without inertia left at this point the tap would have nothing to stop, and the checks below
  // would pass without testing it.
  ASSERT_NE(view->getInertionPoint().y, 0) << "coasting";
  tap(viewCentre());  // a quick tap must not fling the leftover inertia 20 times further
  // Checked before another frame runs, so the tap itself has to clear the inertia, not the gradual
  // slowing down.
  EXPECT_EQ(view->getInertionPoint(), Vec2::ZERO);
  const float stopped = containerY(view);
  frames(20);
  EXPECT_EQ(containerY(view), stopped);
}

}  // namespace
