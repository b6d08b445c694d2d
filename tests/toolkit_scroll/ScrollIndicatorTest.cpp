// The vertical scroll indicator: when it exists, where it sits, how long it is, when it fades.
#include <gtest/gtest.h>

#include "ScrollFixture.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;
using SPSCROLLVIEW::HORIZONTAL;
using SPSCROLLVIEW::VERTICAL;

constexpr float kThickness = 540 * 0.015f;  // of the 540-wide screen

class ScrollIndicatorTest : public ScrollTest {
 protected:
  void SetUp() override {
    ScrollTest::SetUp();
    requireResources();
  }
  /// The indicator's box in the view.
  static Rect box(SPScrollView* view) { return view->getIndicator()->getBoundingBox(); }
};

TEST_F(ScrollIndicatorTest, AppearsOnTheFrameAfterTheContentOutgrowsTheView) {
  SPScrollView* view = addView(VERTICAL, Size(540, 500));
  view->setIndicatorEnabled(true);
  frames(3);
  EXPECT_EQ(view->getIndicator(), nullptr) << "content no taller than the view";

  view->setContainerSize(Size(540, 1200));
  EXPECT_EQ(view->getIndicator(), nullptr);
  frames(1);
  ASSERT_NE(view->getIndicator(), nullptr);
  EXPECT_EQ(view->getIndicator()->getParent(), view) << "it stays in place, not in the content";
  EXPECT_EQ(view->getIndicator()->getColor(), engine::Color3B(252, 178, 43));
  EXPECT_EQ(view->getIndicator()->getOpacity(), 255);

  view->setContainerSize(Size(540, 600));
  frames(1);
  EXPECT_EQ(view->getIndicator(), nullptr) << "gone once the content fits again";
}

TEST_F(ScrollIndicatorTest, LengthAndTravelFollowTheContent) {
  SPScrollView* view = addView(VERTICAL, Size(540, 1200));
  view->setIndicatorEnabled(true);
  frames(1);
  ASSERT_NE(view->getIndicator(), nullptr);
  EXPECT_NEAR(box(view).size.width, kThickness, 1e-3);
  EXPECT_NEAR(box(view).getMaxX(), 540 - kThickness * 0.02f, 1e-3);
  // Half the content is in view: half the view long, top at 0.99 of the view.
  EXPECT_NEAR(box(view).size.height, 300, 1e-2);
  EXPECT_NEAR(box(view).getMaxY(), 0.99f * kViewH, 1e-2);

  view->scrollToHeight(1200);
  frames(1);
  EXPECT_NEAR(box(view).getMinY(), 0.01f * kViewH, 1e-2) << "bottom at 0.01 at the end";

  view->scrollToTop();
  press(viewCentre());
  drag(Vec2(0, -12), 10);  // 120 pulled, 42 visibly past the top
  frames(1);
  EXPECT_NEAR(box(view).size.height, (0.5f - 42 / kViewH) * kViewH, 1e-2) << "shorter by the overscroll";
  EXPECT_NEAR(box(view).getMaxY(), 0.99f * kViewH, 1e-2);
  lift();
}

TEST_F(ScrollIndicatorTest, FadesWhenStillAndReturnsWhenMoved) {
  SPScrollView* view = addView(VERTICAL, Size(540, 1800));
  view->setIndicatorEnabled(true);
  frames(110);  // still for 110 frames: within the first 2 s
  ASSERT_NE(view->getIndicator(), nullptr);
  EXPECT_EQ(view->getIndicator()->getOpacity(), 255);
  frames(30);  // 2 s reached, then the 0.2 s fade
  EXPECT_EQ(view->getIndicator()->getOpacity(), 0);

  press(viewCentre());
  drag(Vec2(0, 5), 2);
  frames(1);
  EXPECT_EQ(view->getIndicator()->getOpacity(), 255);
  EXPECT_FLOAT_EQ(view->get_indicatorIdleTime(), 0.2f);
  frames(60);
  EXPECT_EQ(view->getIndicator()->getOpacity(), 255) << "not while the finger is down";
  lift();
  frames(120);  // coasting stops, then 0.2 s and the fade
  EXPECT_EQ(view->getIndicator()->getOpacity(), 0);
}

TEST_F(ScrollIndicatorTest, NeverShownWhenDisabledOrHorizontal) {
  SPScrollView* plain = addView(VERTICAL, Size(540, 1800));
  frames(2);
  EXPECT_EQ(plain->getIndicator(), nullptr);
  plain->setIndicatorEnabled(true);
  frames(1);
  ASSERT_NE(plain->getIndicator(), nullptr);
  plain->setIndicatorEnabled(false);
  frames(1);
  EXPECT_EQ(plain->getIndicator(), nullptr);

  SPScrollView* strip = addView(HORIZONTAL, Size(2000, 1800));
  strip->setIndicatorEnabled(true);
  frames(2);
  EXPECT_EQ(strip->getIndicator(), nullptr);
}

}  // namespace
