// Apples, obstacles and pre-stuck knives on the rim: where they sit for a compass angle, how
// they are turned, their place among the target's children, and their bodies turning with it.
#include <gtest/gtest.h>

#include <cmath>

#include "TargetFixture.h"
#include "engine/render/TextureCache.h"
#include "progression/PowerupsManager.h"

namespace {

using engine::Vec2;

class TargetRimTest : public TargetTest {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running, so the tests may use target and W
  // without checking them.
  void SetUp() override {
    TargetTest::SetUp();
    target = addTarget(2000);
    ASSERT_NE(target, nullptr);
    W = target->getContentSize().width;
  }
  static void expectNear(const Vec2& actual, const Vec2& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
  }
  /// The knife's tip (the top middle of its image) in target space.
  static Vec2 tipOf(const Knife* knife) {
    // The point is taken in the knife's own unscaled space; the transform then applies anchor,
    // scale and rotation, which brings it into the target's space.
    const engine::Size s = knife->getContentSize();
    return knife->getNodeToParentTransform().apply(Vec2(s.width / 2, s.height));
  }

  Target* target = nullptr;
  float W = 0;
};

TEST_F(TargetRimTest, KnivesSitOnTheRimAtTheirCompassAngleTipInward) {
  const struct {
    // Compass angle: 0 is up and it grows clockwise, so the unit vector is (sin, cos), not the
    // usual (cos, sin).
    float angle;
    Vec2 unit;  // direction from the centre, in target space
  } rows[] = {{0, {0, 1}}, {90, {1, 0}}, {180, {0, -1}}, {270, {-1, 0}}, {45, {0.70710678f, 0.70710678f}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.angle);
    target->add_knife(row.angle, 1032);
    Knife* knife = target->knifes.back().get();
    const Vec2 centre(W / 2, W / 2);
    expectNear(knife->getPosition(), centre + row.unit * (W / 2));
    // An unturned knife points up, so at angle 0, on the top of the rim, it takes a half turn to
    // point down at the centre.
    EXPECT_FLOAT_EQ(knife->getRotation(), row.angle + 180);
    // The tip lies inside the target, on the line through the centre.
    const Vec2 tip = tipOf(knife);
    const float height = knife->getContentSize().height * knife->getScaleY();
    EXPECT_LT(tip.distance(centre), W / 2);
    // The knife is centred on the rim, so half its height reaches in: with W = 200 and a height of
    // 120 the tip is 100 - 60 = 40 points from the centre.
    EXPECT_NEAR(tip.distance(centre), std::abs(W / 2 - height / 2), 1e-2);
    const Vec2 inward = (tip - knife->getPosition()) / tip.distance(knife->getPosition());
    EXPECT_NEAR(inward.x, -row.unit.x, 1e-3);
    EXPECT_NEAR(inward.y, -row.unit.y, 1e-3);
  }
}

TEST_F(TargetRimTest, AKnifeAtNinetyDegreesSitsAtTheRightEdge) {
  target->add_knife(90, 1032);
  Knife* knife = target->knifes.front().get();
  const Vec2 world = worldOf(knife);
  const Vec2 centre = worldOf(target);
  EXPECT_NEAR(world.x, centre.x + W / 2, 1e-2);
  EXPECT_NEAR(world.y, centre.y, 1e-2);
  // Half of it sticks out to the right, the blade half goes in to the left.
  const Vec2 tip = target->convertToWorldSpace(tipOf(knife));
  // Turned by 90 + 180 = 270 degrees the knife lies flat, so its bounding box is as wide as the
  // knife is long. The tip is half that width to the left, and 0.4 leaves a margin.
  EXPECT_LT(tip.x, world.x - 0.4f * knife->getBoundingBox().size.width);
}

TEST_F(TargetRimTest, PreStuckKnivesAreSolidStaticAndInTheTarget) {
  target->add_knife(30, 1032);
  Knife* knife = target->knifes.front().get();
  EXPECT_EQ(knife->getParent(), target);
  EXPECT_EQ(knife->getLocalZOrder(), -1);
  EXPECT_EQ(knife->getTag(), Target::kStuckKnifeTag);
  EXPECT_TRUE(knife->getIs_in_target());
  EXPECT_FALSE(knife->getIs_shooted());
  ASSERT_NE(knife->body, nullptr);
  EXPECT_EQ(knife->body->GetType(), b2_staticBody);
  EXPECT_TRUE(knife->body_follows_sprite);
  EXPECT_FALSE(knife->body->GetFixtureList()->IsSensor());
  // Sized by the controller's function (the content box, the knife being turned).
  EXPECT_NEAR(knife->getContentSize().width * knife->getScaleX(), 0.1f * playArea().width, 1e-3);
}

TEST_F(TargetRimTest, ApplesSitJustOutsideTheRimTurnedToTheirAngle) {
  const struct {
    float angle;
    Vec2 unit;
  } rows[] = {{0, {0, 1}}, {90, {1, 0}}, {200, {std::sin(200 * float(M_PI) / 180), std::cos(200 * float(M_PI) / 180)}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.angle);
    target->add_apples(row.angle);
    Apple* apple = target->apples.back().get();
    const float appleWidth = apple->getContentSize().width * apple->getScaleX();
    EXPECT_NEAR(appleWidth, 0.2f * W, 1e-3);
    // The apple's centre stands half an apple beyond the rim, so the two just touch: with W = 200
    // the apple is 40 wide and sits 100 + 20 = 120 points from the centre.
    expectNear(apple->getPosition(), Vec2(W / 2, W / 2) + row.unit * (W / 2 + appleWidth / 2));
    // Unlike a knife, the apple gets no extra half turn, so the top of its image points outward.
    EXPECT_FLOAT_EQ(apple->getRotation(), row.angle);
    EXPECT_EQ(apple->getTag(), Target::kAppleTag);
    EXPECT_EQ(apple->getLocalZOrder(), 0);
    EXPECT_EQ(apple->getParent(), target);
    EXPECT_FALSE(apple->getIs_golden());
  }
  EXPECT_EQ(target->apples.size(), 3u);
}

// Obstacles are centred on the rim like knives but are turned by their plain angle like apples.
// The list keeps the order of adding, so index 0 is the one at 180 degrees.
TEST_F(TargetRimTest, ObstaclesSitOnTheRimBehindTheTarget) {
  target->add_obstacle(180);
  target->add_obstacle(60);
  ASSERT_EQ(target->obstacles.size(), 2u);
  Obstacle* bottom = target->obstacles[0].get();
  expectNear(bottom->getPosition(), Vec2(W / 2, 0));
  EXPECT_FLOAT_EQ(bottom->getRotation(), 180);
  EXPECT_EQ(bottom->getTag(), Target::kObstacleTag);
  EXPECT_EQ(bottom->getLocalZOrder(), -1);
  EXPECT_NEAR(bottom->getContentSize().width * bottom->getScaleX(), 0.15f * W, 1e-3);
  expectNear(target->obstacles[1]->getPosition(),
             Vec2(W / 2 + W / 2 * std::sin(float(M_PI) / 3), W / 2 + W / 2 * std::cos(float(M_PI) / 3)));
}

// A rim object's direction in the world is its own angle plus the target's. After a quarter turn
// the knife from 0 is on the right, the apple from 90 at the bottom and the obstacle from 180 on
// the left.
TEST_F(TargetRimTest, RimBodiesTurnWithTheTarget) {
  target->add_knife(0, 1032);
  target->add_apples(90);
  target->add_obstacle(180);
  target->setRotation(90);  // clockwise: the top goes to the right
  frames(1);
  const Vec2 centre = worldOf(target);
  const struct {
    SPPhysicsSprite* object;
    Vec2 expected;  // world points
  } rows[] = {
      {target->knifes[0].get(), centre + Vec2(W / 2, 0)},
      {target->apples[0].get(),
       centre + Vec2(0, -(W / 2 + target->apples[0]->getContentSize().width * target->apples[0]->getScaleX() / 2))},
      {target->obstacles[0].get(), centre + Vec2(-W / 2, 0)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.object->getTag());
    expectNear(worldOf(row.object), row.expected, 1e-2f);
    ASSERT_NE(row.object->body, nullptr);
    EXPECT_NEAR(row.object->body->GetPosition().x * 32, row.expected.x, 1e-2);
    EXPECT_NEAR(row.object->body->GetPosition().y * 32, row.expected.y, 1e-2);
  }
}

TEST_F(TargetRimTest, GoldenApplesFollowTheGoldenApplePowerUp) {
  const auto& powerups = PowerupsManager::getInstance();
  auto* golden = engine::TextureCache::getInstance()->addImage("ui/golden_apple.png");
  auto* plain = engine::TextureCache::getInstance()->addImage("ui/apple.png");
  // Locked: never golden.
  for (int i = 0; i < 30; ++i) target->add_apples(float(i * 12));
  for (const auto& apple : target->apples) {
    EXPECT_FALSE(apple->getIs_golden());
    EXPECT_EQ(apple->getTexture(), plain);
  }
  // Level 10: 30 % of the apples.
  powerups->set_powerup_unlocked(POWERUP_GOLDEN_APPLE);
  // Levels are added to those already there, so this 10 and the later 24 make 34. At three percent
  // a level that is 30 % here and 102 % there.
  powerups->add_powerup_levels({{POWERUP_GOLDEN_APPLE, 10}});
  // A target of its own keeps the earlier plain apples out of the count.
  Target* second = addTarget(2001);
  for (int i = 0; i < 300; ++i) second->add_apples(float(i));
  int count = 0;
  for (const auto& apple : second->apples) {
    if (apple->getIs_golden()) ++count;
    EXPECT_EQ(apple->getTexture(), apple->getIs_golden() ? golden : plain);
  }
  // About 90 of the 300 are expected, with a standard deviation of about 8, so both bounds lie
  // nearly four deviations away and a failure by chance is rare.
  EXPECT_GT(count, 60);
  EXPECT_LT(count, 120);
  // Level 34: 102 %, always.
  powerups->add_powerup_levels({{POWERUP_GOLDEN_APPLE, 24}});
  Target* third = addTarget(2002);
  for (int i = 0; i < 20; ++i) third->add_apples(float(i * 18));
  for (const auto& apple : third->apples) EXPECT_TRUE(apple->getIs_golden());
}

}  // namespace
