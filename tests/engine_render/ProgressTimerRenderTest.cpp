// Progress timers: radial sectors and bars, checked by the pixels they fill.
#include <vector>

#include "RenderFixture.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/nodes/ProgressActions.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"

namespace engine::testing {
namespace {

// Fills part of a white square and samples single points to see which are lit. The square spans 40
// to 160 on both axes, and the expected points in the tests follow from that.
class ProgressTimerRenderTest : public RenderTest {
 protected:
  /// A white 120 x 120 timer centred on the surface.
  ProgressTimer* makeTimer(ProgressTimer::Type type) {
    Sprite* sprite = Sprite::createWithTexture(makeTwoToneTexture(120, 120, Color4B::WHITE, Color4B::WHITE));
    ProgressTimer* timer = ProgressTimer::create(sprite);
    timer->setType(type);
    timer->setPosition(100, 100);
    scene->addChild(timer);
    return timer;
  }
  bool lit(float x, float y) const { return at(x, y).r > 128; }
};

TEST_F(ProgressTimerRenderTest, RadialSectors) {
  // Offsets from the centre, one per quadrant, and points near the twelve o'clock line.
  const Vec2 topRight(125, 125), bottomRight(125, 75), bottomLeft(75, 75), topLeft(75, 125);
  struct Case {
    float percentage;
    bool reverse;
    std::vector<Vec2> filled;
    std::vector<Vec2> empty;
    const char* name;
  };
  // Sectors start at twelve o'clock and run clockwise, 3.6 degrees to the percent. At 25 the edge
  // is at three o'clock: (155, 105) just above it is filled, (150, 95) just below is not. At 12.5
  // it is at 45 degrees, between (110, 150) at about 11 and (150, 110) at about 79.
  const Case cases[] = {
      {25, false, {topRight, {150, 155}, {155, 105}}, {bottomRight, bottomLeft, topLeft, {150, 95}}, "radial_25"},
      {50, false, {topRight, bottomRight}, {bottomLeft, topLeft}, "radial_50"},
      {75, false, {topRight, bottomRight, bottomLeft}, {topLeft}, "radial_75"},
      {25, true, {topLeft}, {topRight, bottomRight, bottomLeft}, "radial_25_reverse"},
      {12.5f, false, {{110, 150}}, {{150, 110}, topLeft}, "radial_12"},
      {100, false, {topRight, bottomRight, bottomLeft, topLeft, {45, 45}}, {{35, 35}}, "radial_100"},
      {0, false, {}, {topRight, bottomRight, bottomLeft, topLeft}, "radial_0"},
  };
  ProgressTimer* timer = makeTimer(ProgressTimer::Type::RADIAL);
  for (const Case& c : cases) {
    timer->setPercentage(c.percentage);
    // One timer serves all cases, so both values are set each time and nothing carries over from
    // the case before.
    timer->setReverseDirection(c.reverse);
    frame();
    keep(c.name);
    for (const Vec2& p : c.filled) EXPECT_TRUE(lit(p.x, p.y)) << c.name << " at " << p.x << ", " << p.y;
    for (const Vec2& p : c.empty) EXPECT_FALSE(lit(p.x, p.y)) << c.name << " at " << p.x << ", " << p.y;
  }
}

TEST_F(ProgressTimerRenderTest, BarGrowsFromItsMidpointAlongItsRate) {
  ProgressTimer* bar = makeTimer(ProgressTimer::Type::BAR);  // box x 40..160
  bar->setMidpoint(Vec2(0, 0.5f));
  // Zero for y means the bar does not grow that way but has its full height from the start, so
  // (72, 150) near the top is lit.
  bar->setBarChangeRate(Vec2(1, 0));
  bar->setPercentage(30);  // x 40..76, full height
  frame();
  keep("bar_30");
  EXPECT_TRUE(lit(45, 100));
  EXPECT_TRUE(lit(72, 150));
  EXPECT_FALSE(lit(82, 100));

  // Midpoint in the middle, both axes: a centred box of 50 % of each side.
  bar->setMidpoint(Vec2(0.5f, 0.5f));
  bar->setBarChangeRate(Vec2(1, 1));
  // Half of 120 is 60, so 30 to each side of 100. The two unlit points test one axis each.
  bar->setPercentage(50);  // 70..130 both ways
  frame();
  EXPECT_TRUE(lit(100, 100));
  EXPECT_TRUE(lit(125, 75));
  EXPECT_FALSE(lit(65, 100));
  EXPECT_FALSE(lit(100, 135));
}

TEST_F(ProgressTimerRenderTest, ProgressActionsDriveThePercentage) {
  ProgressTimer* timer = makeTimer(ProgressTimer::Type::RADIAL);
  timer->setPercentage(100);
  timer->runAction(ProgressTo::create(1.0f, 0));
  // Half of the one second at 60 frames a second. A frame moves the value by about 1.7, so the
  // tolerance of 2 allows for one frame.
  Director::getInstance()->stepFixedFrames(30);
  EXPECT_NEAR(timer->getPercentage(), 50, 2);
  // 61 frames in all, one more than the action needs, so it has surely ended.
  Director::getInstance()->stepFixedFrames(31);
  EXPECT_FLOAT_EQ(timer->getPercentage(), 0);

  timer->runAction(Sequence::create({ProgressFromTo::create(0.5f, 20, 40)}));
  Director::getInstance()->stepFixedFrames(1);
  // One frame adds 20 * (1 / 60) / 0.5, about 0.67. A first frame that only set the start value,
  // 20, would fail.
  EXPECT_NEAR(timer->getPercentage(), 20.7f, 0.5f);
  Director::getInstance()->stepFixedFrames(40);
  EXPECT_FLOAT_EQ(timer->getPercentage(), 40);
  // The action has ended by now and cannot overwrite this value; above 100 it is clamped.
  timer->setPercentage(140);
  EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
}

}  // namespace
}  // namespace engine::testing
