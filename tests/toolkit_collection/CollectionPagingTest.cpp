// The pager: which page a release chooses and how it gets there, frame by frame. A 400 x 300
// pager of four pages centred at (270, 480); page n rests with the content at x = -400 n.
#include <gtest/gtest.h>

#include <memory>

#include "CollectionFixture.h"
#include "engine/platform/Device.h"
#include "engine/platform/DeviceRecorder.h"

namespace {

using engine::Vec2;

class CollectionPagingTest : public CollectionTest {
 protected:
  // The device delegate is set on the class and not on the view, so it would outlive this test and
  // pass its dpi on to later ones.
  void TearDown() override {
    engine::Device::setDelegate(nullptr);
    CollectionTest::TearDown();
  }
  // Goes there without animation and clears the events, so that the caller sees only what its own
  // gesture causes.
  void showPage(SPCollectionView* view, int page) {
    view->set_next_page(view->getCellAt(page, 0), true);
    frames(2);
    source.clear();
  }
  /// The finger moves `step` three times, one frame apart (0.05 s), and lifts.
  void flick(Vec2 step) {
    // With a step of 15 the finger travels 45 points in 0.05 s, well inside the time limit for a
    // swipe. No frame follows the lift, so events checked right after come from the release
    // itself.
    press(centre());
    drag(step, 3);
    lift();
  }
  void useDpi(int dpi) {
    auto device = std::make_shared<engine::DeviceRecorder>();
    device->dpi = dpi;
    engine::Device::setDelegate(device);
  }
  static float contentX(SPCollectionView* view) { return view->getContainer()->getPositionX(); }
  // Each page is its own section, so the section index is the page number; -1 stands for no
  // current page.
  static int pageOf(SPCollectionView* view) {
    return view->getPageNow() ? view->getPageNow()->getSectionIndex() : -1;
  }
};

struct FlickCase {
  const char* name;
  int from;
  float step;  // x of each of the three moves
  int to;
  bool stopsAtOnce;  // pulled past an end: reported stopped on release, no animation
};

class CollectionFlickTest : public CollectionPagingTest, public ::testing::WithParamInterface<FlickCase> {};

TEST_P(CollectionFlickTest, AQuickFlickTurnsExactlyOnePage) {
  const FlickCase& c = GetParam();
  SPCollectionView* view = addPager(4);
  showPage(view, c.from);
  flick(Vec2(c.step, 0));
  if (c.stopsAtOnce) {
    EXPECT_EQ(source.events, (std::vector<std::string>{"stop " + std::to_string(c.to)}));
    EXPECT_EQ(view->getNextPage(), nullptr);
  } else {
    EXPECT_EQ(source.events, (std::vector<std::string>{"will " + std::to_string(c.to)}));
    EXPECT_EQ(view->getNextPage(), view->getCellAt(c.to, 0));
  }
  // 1.5 s, well over the 19 frames of a page animation.
  frames(90);
  EXPECT_EQ(pageOf(view), c.to);
  EXPECT_NEAR(contentX(view), -400.0f * c.to, 1e-3);
  EXPECT_EQ(source.count("stop " + std::to_string(c.to)), 1);
  EXPECT_EQ(source.events.size(), c.stopsAtOnce ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Flicks, CollectionFlickTest,
                         ::testing::Values(FlickCase{"first_to_second", 0, -15, 1, false},
                                           FlickCase{"second_to_third", 1, -15, 2, false},
                                           FlickCase{"third_back_to_second", 2, 15, 1, false},
                                           FlickCase{"last_stays_last", 3, -15, 3, true},
                                           FlickCase{"first_stays_first", 0, 15, 0, true}),
                         CaseName());

struct DpiCase {
  const char* name;
  int dpi;
  float step;
  int to;
};

class CollectionDpiTest : public CollectionPagingTest, public ::testing::WithParamInterface<DpiCase> {};

// A swipe needs 2 x travel / dpi > 0.3: more than 24 points at 160 dpi, 72 at 480.
TEST_P(CollectionDpiTest, TheSwipeDistanceFollowsTheScreenDensity) {
  const DpiCase& c = GetParam();
  // Set before the view exists, so the density holds whenever the view reads it.
  useDpi(c.dpi);
  SPCollectionView* view = addPager(4);
  flick(Vec2(c.step, 0));
  frames(90);
  EXPECT_EQ(pageOf(view), c.to);
  EXPECT_NEAR(contentX(view), -400.0f * c.to, 1e-3);
}

// At 160 dpi, 3 * 8 = 24 points give 2 * 24 / 160 = 0.3, which is not above the limit, while 27
// give 0.3375. At 480 dpi, 45 points give 0.1875 and 75 give 0.3125. A travel that falls short
// returns to page 0, the nearest.
INSTANTIATE_TEST_SUITE_P(Densities, CollectionDpiTest,
                         ::testing::Values(DpiCase{"unknown_density_reads_160", 0, -15, 1},
                                           DpiCase{"exactly_the_measure", 160, -8, 0},
                                           DpiCase{"just_over_the_measure", 160, -9, 1},
                                           DpiCase{"dense_screen_short_travel", 480, -15, 0},
                                           DpiCase{"dense_screen_long_travel", 480, -25, 1}),
                         CaseName());

struct DragCase {
  const char* name;
  int frames;  // moves of `step`, one a frame
  float step;
  int to;
};

class CollectionSlowDragTest : public CollectionPagingTest, public ::testing::WithParamInterface<DragCase> {};

// Slower than 0.4 s: no swipe, the nearest page wins.
TEST_P(CollectionSlowDragTest, ASlowDragSettlesOnTheNearerPage) {
  const DragCase& c = GetParam();
  SPCollectionView* view = addPager(4);
  press(centre());
  drag(Vec2(c.step, 0), c.frames);
  lift();
  // Settling back on the page it started from is announced as well: the first case expects "will
  // 0".
  EXPECT_EQ(source.events, (std::vector<std::string>{"will " + std::to_string(c.to)}));
  frames(90);
  EXPECT_EQ(pageOf(view), c.to);
  EXPECT_NEAR(contentX(view), -400.0f * c.to, 1e-3);
}

// 25 frames last 0.417 s, just past the swipe limit. Half a page is 200 points: a travel of 150
// goes back and 250 goes on. 500 points are 1.25 pages, so page 1 is still the nearest.
INSTANTIATE_TEST_SUITE_P(Drags, CollectionSlowDragTest,
                         ::testing::Values(DragCase{"nearer_the_current_returns", 25, -6, 0},
                                           DragCase{"nearer_the_next_advances", 25, -10, 1},
                                           DragCase{"onto_the_next", 40, -10, 1},
                                           DragCase{"beyond_the_next_settles_nearest", 50, -10, 1}),
                         CaseName());

TEST_F(CollectionPagingTest, TheFirstPagePulledRightStopsAtOnceAndSpringsBack) {
  SPCollectionView* view = addPager(4);
  press(centre());
  drag(Vec2(10, 0), 25);
  EXPECT_GT(contentX(view), 0);
  lift();
  EXPECT_EQ(source.events, (std::vector<std::string>{"stop 0"}));
  EXPECT_EQ(view->getNextPage(), nullptr) << "no page animation";
  EXPECT_EQ(pageOf(view), 0);
  frames(120);
  EXPECT_EQ(contentX(view), 0);
  // The spring back to 0 reports nothing more: the stop was already given on release.
  EXPECT_EQ(source.events.size(), 1u);
}

TEST_F(CollectionPagingTest, ThePageAnimationEasesInNineteenFrames) {
  SPCollectionView* view = addPager(4);
  view->set_next_page(view->getCellAt(1, 0), false);
  EXPECT_EQ(source.events, (std::vector<std::string>{"will 1"}));
  EXPECT_EQ(pageOf(view), 1) << "the current page changes at once";
  // Shares of the way from page 0 to page 1 after each of the first five frames; 0.2924 puts the
  // content at about -117.
  const float expected[] = {0.0072f, 0.0323f, 0.0881f, 0.1778f, 0.2924f};
  for (float progress : expected) {
    frames(1);
    EXPECT_NEAR(view->getPage_moving_offset(), progress, 1e-4);
    EXPECT_NEAR(contentX(view), -400 * view->getPage_moving_offset(), 1e-3);
  }
  // With the five frames above this makes 18, so the next one is the nineteenth.
  frames(13);
  EXPECT_EQ(source.count("stop 1"), 0) << "18 frames: still moving";
  frames(1);
  EXPECT_EQ(source.count("stop 1"), 1);
  EXPECT_EQ(contentX(view), -400);
  EXPECT_EQ(view->getNextPage(), nullptr);
}

TEST_F(CollectionPagingTest, AnImmediatePageJumpsThere) {
  SPCollectionView* view = addPager(4);
  view->set_next_page(view->getCellAt(2, 0), true);
  EXPECT_EQ(contentX(view), -800);
  EXPECT_EQ(pageOf(view), 2);
  // A jump reports neither "will" nor "stop".
  EXPECT_TRUE(source.events.empty());
}

struct FreezeCase {
  const char* name;
  int framesBeforeTouch;
  int to;  // where the release then settles
};

class CollectionFreezeTest : public CollectionPagingTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(CollectionFreezeTest, ATouchFreezesThePageAnimationAndTheReleaseChoosesAgain) {
  const FreezeCase& c = GetParam();
  SPCollectionView* view = addPager(4);
  flick(Vec2(-15, 0));
  // The drag has already moved the content 45 points and the animation covers the other 355. After
  // five frames that is 45 + 0.2924 * 355, about 149, short of the halfway mark at 200.
  frames(c.framesBeforeTouch);
  press(centre());
  EXPECT_EQ(view->getNextPage(), nullptr);
  const float frozen = contentX(view);
  frames(10);
  EXPECT_EQ(contentX(view), frozen);
  // The finger never moved, so there is no swipe and the nearest page is chosen from where the
  // content was frozen.
  lift();
  frames(90);
  EXPECT_EQ(pageOf(view), c.to);
  EXPECT_NEAR(contentX(view), -400.0f * c.to, 1e-3);
}

// Five frames in the content is 149 points along (page 0 nearer), seven frames 235 (page 1).
INSTANTIATE_TEST_SUITE_P(Freezes, CollectionFreezeTest,
                         ::testing::Values(FreezeCase{"early_returns", 5, 0},
                                           FreezeCase{"late_goes_on", 7, 1}),
                         CaseName());

TEST_F(CollectionPagingTest, AReloadKeepsTheCurrentPage) {
  SPCollectionView* view = addPager(4);
  showPage(view, 2);
  view->reloadData();
  // The reload built new cells, so the current page has to be the new cell of section 2 and not
  // the one shown before.
  EXPECT_EQ(view->getPageNow(), view->getCellAt(2, 0));
  // Leaves sections 0 and 1. The current page becomes null and does not fall back to one of them.
  source.sections.erase(source.sections.begin() + 2, source.sections.end());
  view->reloadData();
  EXPECT_EQ(view->getPageNow(), nullptr) << "the data no longer has that page";
}

TEST_F(CollectionPagingTest, ASwipeOverNoCellsChoosesNothing) {
  SPCollectionView* view = addPager(0);
  // The same flick turns a page when there are some; here it records neither "will" nor "stop".
  flick(Vec2(-15, 0));
  frames(30);
  EXPECT_TRUE(source.events.empty());
  EXPECT_EQ(view->getPageNow(), nullptr);
}

}  // namespace
