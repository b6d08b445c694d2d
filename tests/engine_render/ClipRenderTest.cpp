// Clip rectangles: nothing is drawn outside them, nested ones intersect, empty ones hide all.
#include "RenderFixture.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/Sprite.h"

namespace engine::testing {
namespace {

// Draws a red sprite as large as the surface through ClippingRectangleNode and reads back which
// pixels turned red. With one fill over the whole clip area, a pixel left black shows where the
// clip cut. Each test builds its tree under scene, then calls frame() before it looks at the
// pixels.
class ClipRenderTest : public RenderTest {
 protected:
  /// A red sprite covering the whole surface.
  Sprite* fullRed() {
    Sprite* fill = Sprite::create();
    fill->setTextureRect(Rect(0, 0, kWidth, kHeight));
    fill->setColor(Color3B::RED);
    // Position (0, 0) now places the sprite's corner, not its centre, on the parent's origin, so
    // the fill reaches up and right from there.
    fill->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    return fill;
  }
  static constexpr Color4B kRed{255, 0, 0, 255};
  static constexpr Color4B kBlack{0, 0, 0, 255};
};

TEST_F(ClipRenderTest, NothingIsDrawnOutsideTheRectangle) {
  ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(50, 40, 100, 80));
  clip->addChild(fullRed());
  scene->addChild(clip);
  frame();
  keep("clip_rectangle");
  int outside = 0, inside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Image rows run down from the top but the clip is in points with y upwards, so the row is
      // flipped. The bounds are half open, columns 50 to 149 and heights 40 to 119, hence exactly
      // 8000 pixels.
      const bool in = x >= 50 && x < 150 && (kHeight - 1 - y) >= 40 && (kHeight - 1 - y) < 120;
      const bool red = pixels.getPixel(x, y).r > 0;
      if (!in && red) ++outside;
      if (in && red) ++inside;
    }
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(inside, 100 * 80);

  // A sibling after the clipping node is not clipped.
  Sprite* after = Sprite::create();
  after->setTextureRect(Rect(0, 0, 20, 20));
  after->setPosition(10, 10);
  // It covers (0, 0)-(20, 20), wholly outside the clip, so a clip still in force would hide it.
  scene->addChild(after);
  frame();
  EXPECT_TRUE(colorNear(at(10, 10), {255, 255, 255, 255}));
}

TEST_F(ClipRenderTest, MovedAndNestedClipsIntersect) {
  ClippingRectangleNode* outer = ClippingRectangleNode::create(Rect(0, 0, 100, 100));
  outer->setPosition(20, 20);  // world (20, 20)-(120, 120)
  ClippingRectangleNode* inner = ClippingRectangleNode::create(Rect(50, 50, 100, 100));
  inner->addChild(fullRed());  // inner world (70, 70)-(170, 170), child at (20, 20)+
  outer->addChild(inner);
  scene->addChild(outer);
  frame();
  keep("clip_nested");
  struct Case {
    Vec2 point;
    Color4B expected;
  };
  // Red is expected only in the overlap, (70, 70)-(120, 120). (60, 95) lies in the outer clip
  // alone and (125, 95) in the inner alone, so ignoring either one fails.
  const Case cases[] = {{{95, 95}, kRed}, {{75, 115}, kRed}, {{60, 95}, kBlack},
                        {{125, 95}, kBlack}, {{95, 125}, kBlack}, {{150, 150}, kBlack}};
  for (const Case& c : cases) EXPECT_TRUE(colorNear(at(c.point.x, c.point.y), c.expected)) << c.point.x << ", " << c.point.y;
}

TEST_F(ClipRenderTest, EmptyOrDisabledClip) {
  ClippingRectangleNode* clip = ClippingRectangleNode::create();  // empty region
  clip->addChild(fullRed());
  scene->addChild(clip);
  frame();
  EXPECT_TRUE(colorNear(at(100, 100), kBlack)) << "an empty clip shows nothing";
  clip->setClippingEnabled(false);
  frame();
  EXPECT_TRUE(colorNear(at(100, 100), kRed)) << "clipping off shows everything";
  EXPECT_FALSE(renderer.isClipping());
}

}  // namespace
}  // namespace engine::testing
