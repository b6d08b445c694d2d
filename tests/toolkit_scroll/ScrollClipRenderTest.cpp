// Offscreen frames: the scroll view draws its content only inside its own rectangle, also when
// the view or an ancestor is scaled, and everywhere when clipping is off.
#include <gtest/gtest.h>

#include "FrameCapture.h"
#include "ScrollFixture.h"

namespace {

using engine::Color4B;
using engine::Size;
using engine::Vec2;

// What a frame shows where nothing is drawn; the tests take it as proof that content was clipped
// away.
const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(220, 40, 40, 255);

class ScrollClipRenderTest : public ScrollTest {
 protected:
  void SetUp() override {
    ScrollTest::SetUp();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test reads pixels from a
    // capture that did not attach.
    ASSERT_TRUE(capture.attach(static_cast<int>(kWidth), static_cast<int>(kHeight)));
  }

  /// A 200 x 200 view at (0, 0) of a parent at the screen's centre, its content a red
  /// rectangle as large as the screen that covers the whole view and more.
  SPScrollView* addRedView(float parentScale, float viewScale) {
    engine::Node* parent = engine::Node::create();
    parent->setPosition(270, 480);
    parent->setScale(parentScale);
    scene->addChild(parent);
    SPScrollView* view = SPScrollView::createWithSize(Size(200, 200));
    view->setContainerSize(Size(200, 600));
    view->setScale(viewScale);
    engine::Sprite* red = engine::Sprite::create();
    // Large enough for the smallest total scale in use: at 0.5 it still covers 600 x 1000, well
    // past the points probed, so black beside the view comes from clipping and not from the
    // rectangle's end.
    red->setTextureRect(engine::Rect(0, 0, 1200, 2000));
    red->setColor(engine::Color3B(kRed.r, kRed.g, kRed.b));
    red->setPosition(100, 300);  // centred on the content
    view->getContainer()->addChild(red);
    parent->addChild(view);
    return view;
  }

  FrameCapture capture;
};

// The two scales are kept apart because the clip rectangle has to take in the ancestor's scale as
// well as the view's own.
struct ClipCase {
  const char* name;
  float parentScale;
  float viewScale;
};

class ScrollClipScaleTest : public ScrollClipRenderTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ScrollClipScaleTest, ContentIsDrawnOnlyInsideTheViewsRectangle) {
  const ClipCase& c = GetParam();
  SPScrollView* view = addRedView(c.parentScale, c.viewScale);
  capture.frame();
  // The scales multiply: parent_half gives 100 x 0.5 x 1 = 50, both_scaled gives 100 x 2 x 0.75 =
  // 150.
  const float half = 100 * c.parentScale * c.viewScale;  // the view's half size on screen
  const engine::Rect world = view->getClipRectInWorld();
  EXPECT_NEAR(world.getMidX(), 270, 0.01);
  EXPECT_NEAR(world.getMidY(), 480, 0.01);
  EXPECT_NEAR(world.size.width, 2 * half, 0.01);
  for (const Vec2 direction : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)}) {
    // Probes 3 points to either side of the edge, which leaves room for rounding and blending at
    // the border. With half = 50 they lie 47 and 53 from the centre.
    const Vec2 inside = Vec2(270, 480) + direction * (half - 3);
    const Vec2 outside = Vec2(270, 480) + direction * (half + 3);
    EXPECT_TRUE(colourNear(capture.at(inside.x, inside.y), kRed)) << inside.x << ", " << inside.y;
    EXPECT_TRUE(colourNear(capture.at(outside.x, outside.y), kBlack)) << outside.x << ", " << outside.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, ScrollClipScaleTest,
                         ::testing::Values(ClipCase{"unscaled", 1, 1}, ClipCase{"parent_half", 0.5f, 1},
                                           ClipCase{"parent_double", 2, 1}, ClipCase{"view_half", 1, 0.5f},
                                           ClipCase{"both_scaled", 2, 0.75f}),
                         CaseName());

TEST_F(ScrollClipRenderTest, WithClippingOffTheContentIsDrawnOutsideTheView) {
  SPScrollView* view = addRedView(1, 1);
  view->clippingEnabled = false;
  capture.frame();
  EXPECT_TRUE(colourNear(capture.at(270, 480), kRed));
  // This point is 250 left of and 420 above the centre, while the view reaches 100 each way.
  EXPECT_TRUE(colourNear(capture.at(20, 900), kRed)) << "far outside the view";
  // Clipping is switched back on first, so the unclipped drawing below can come from setDontVisit
  // alone.
  view->clippingEnabled = true;
  view->setDontVisit(true);
  capture.frame();
  EXPECT_TRUE(colourNear(capture.at(20, 900), kRed)) << "no clipping at all without the visit commands";
}

TEST_F(ScrollClipRenderTest, BeforeItsContainerIsSizedTheViewDrawsNothing) {
  // Unlike addRedView this leaves out setContainerSize, so the clip rectangle stays empty although
  // the view has a size and a child.
  SPScrollView* view = SPScrollView::createWithSize(Size(200, 200));
  engine::Sprite* red = engine::Sprite::create();
  red->setTextureRect(engine::Rect(0, 0, 200, 200));
  red->setColor(engine::Color3B(kRed.r, kRed.g, kRed.b));
  red->setPosition(100, 100);
  view->getContainer()->addChild(red);
  view->setPosition(270, 480);
  scene->addChild(view);
  capture.frame();
  EXPECT_TRUE(colourNear(capture.at(270, 480), kBlack)) << "an empty clip rectangle hides the content";
  // Giving the container a size is enough; the sprite added earlier shows in the next frame
  // without being added again.
  view->setContainerSize(Size(200, 200));
  capture.frame();
  EXPECT_TRUE(colourNear(capture.at(270, 480), kRed));
}

TEST_F(ScrollClipRenderTest, TheViewItselfIsInvisible) {
  SPScrollView* view = SPScrollView::createWithSize(Size(200, 200));
  // The container gets a size but no child, so whatever shows up would have to be drawn by the
  // view itself.
  view->setContainerSize(Size(200, 400));
  view->setPosition(270, 480);
  // Full opacity rules out transparency as the reason why nothing is seen.
  view->setOpacity(255);
  scene->addChild(view);
  capture.frame();
  EXPECT_TRUE(colourNear(capture.at(270, 480), kBlack)) << "no white box where the view is";
}

}  // namespace
