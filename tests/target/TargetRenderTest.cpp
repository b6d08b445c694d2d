// Offscreen frames of a log and of a boss with apples, obstacles and knives on their rims,
// checked by pixels and kept for review as <TARVIX_TEST_OUTPUT>/target/log.png and boss.png.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "TargetFixture.h"
#include "engine/render/Image.h"

namespace {

using engine::Color4B;
using engine::Vec2;

constexpr engine::Color3B kBackground{38, 52, 64};

class TargetRenderTest : public TargetTest {
 protected:
  bool headless() const override { return true; }

  void SetUp() override {
    TargetTest::SetUp();
    engine::Sprite* back = engine::Sprite::create();
    back->setTextureRect(engine::Rect(0, 0, kWidth, kHeight));
    back->setAnchorPoint(Vec2::ZERO);
    back->setColor(kBackground);
    layer->addChild(back, 0);
  }

  void shoot(const std::string& name) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(runner->step());
    ASSERT_TRUE(runner->readPixels(pixels));
    ASSERT_EQ(pixels.width, int(kWidth));
    const char* out = std::getenv("TARVIX_TEST_OUTPUT");
    const std::string dir = std::string(out ? out : ".") + "/target";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(runner->saveScreenshot(dir + "/" + name));
  }

  Color4B at(const Vec2& world) const {
    return pixels.getPixel(int(world.x), int(kHeight - 1 - world.y));
  }
  static bool isBackground(const Color4B& c) {
    return std::abs(c.r - kBackground.r) < 6 && std::abs(c.g - kBackground.g) < 6 &&
           std::abs(c.b - kBackground.b) < 6;
  }
  /// Pixels that are not background in a square of `half` points around a world point.
  int paintedAround(const Vec2& world, int half) const {
    int count = 0;
    for (int dy = -half; dy <= half; ++dy)
      for (int dx = -half; dx <= half; ++dx)
        if (!isBackground(at(world + Vec2(float(dx), float(dy))))) ++count;
    return count;
  }
  /// The point at a rim angle and distance (target space), moved `side` points clockwise
  /// across that radius, in world points.
  static Vec2 rim(const Target* target, float angle, float distance, float side = 0) {
    const float W = target->getContentSize().width;
    const float a = angle * float(M_PI) / 180;
    const Vec2 out(std::sin(a), std::cos(a));
    const Vec2 across(std::cos(a), -std::sin(a));
    return target->convertToWorldSpace(Vec2(W / 2, W / 2) + out * distance + across * side);
  }

  /// The checks both frames share: the disc, the apples outside it, the knife handles and
  /// obstacle halves outside it, and nothing beyond.
  void expectRim(const Target* target, std::initializer_list<float> apples,
                 std::initializer_list<float> knives, std::initializer_list<float> obstacles) {
    const float W = target->getContentSize().width;
    EXPECT_GT(paintedAround(rim(target, 0, 0), 5), 110) << "the disc at the centre";
    EXPECT_GT(paintedAround(rim(target, 30, 0.4f * W), 3), 45) << "the disc inside the rim";
    for (float angle : apples) {
      SCOPED_TRACE("apple " + std::to_string(angle));
      const Color4B c = at(rim(target, angle, 0.6f * W));
      EXPECT_FALSE(isBackground(c));
      EXPECT_GT(paintedAround(rim(target, angle, 0.6f * W), 4), 60);
    }
    for (float angle : knives) {
      SCOPED_TRACE("knife " + std::to_string(angle));
      // The handle half sticks out of the rim along the line through the centre: a thin
      // handle, clear on both sides.
      EXPECT_GT(paintedAround(rim(target, angle, 0.62f * W), 2), 8);
      EXPECT_TRUE(isBackground(at(rim(target, angle, 0.62f * W, 0.12f * W))));
      EXPECT_TRUE(isBackground(at(rim(target, angle, 0.62f * W, -0.12f * W))));
      EXPECT_TRUE(isBackground(at(rim(target, angle, 0.95f * W)))) << "and ends before this";
    }
    for (float angle : obstacles) {
      SCOPED_TRACE("obstacle " + std::to_string(angle));
      EXPECT_GT(paintedAround(rim(target, angle, 0.54f * W), 2), 8);
    }
    // Clear of the rim objects the play field shows only its background.
    EXPECT_TRUE(isBackground(at(rim(target, 250, W))));
    EXPECT_TRUE(isBackground(at(Vec2(10, 10))));
  }

  engine::Image pixels;
};

TEST_F(TargetRenderTest, ALogWithApplesAndKnives) {
  Target* target = addTarget(2000, 7);
  target->add_apples(45);
  target->add_apples(160);
  // Not 90 or 270: SDL's software renderer draws a quad turned by exactly a quarter turn
  // as an unturned copy of its texture (the unit tests check the knife at 90 degrees).
  target->add_knife(100, 1032);
  target->add_knife(230, 1032);
  target->add_knife(320, 1032);
  shoot("log.png");
  expectRim(target, {45, 160}, {100, 230, 320}, {});
}

TEST_F(TargetRenderTest, ABossWithObstaclesApplesAndKnives) {
  Target* target = addTarget(2032, 9);
  target->add_obstacle(0);
  target->add_obstacle(120);
  target->add_obstacle(240);
  target->add_apples(60);
  target->add_apples(300);
  target->add_knife(180, 1032);
  target->add_knife(200, 1032);
  shoot("boss.png");
  expectRim(target, {60, 300}, {180, 200}, {0, 120, 240});
}

}  // namespace
