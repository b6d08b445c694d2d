// A target of every kind: its skeleton child with the item's skin, sized to the target and
// resting in "idle"; its circle body; the names of its skins and death animations.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "TargetFixture.h"
#include "gameplay/BodyCategory.h"

namespace {

using TargetPrepareTest = TargetTest;

// Walks through all 46 items, 2000 to 2045, in one fixture. SCOPED_TRACE puts the item number into
// a failure message, and each target leaves the scene before the next is added.
TEST_F(TargetPrepareTest, EveryWoodAndBossPreparesWithItsSkin) {
  const float expectedWidth = 0.5f * playArea().width;
  for (SHOP_ITEM item = 2000; item <= 2045; ++item) {
    SCOPED_TRACE(item);
    Target* target = addTarget(item, 9);
    ASSERT_NE(target, nullptr);
    engine::skeleton::SkeletonAnimation* picture = target->getAnimation();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getParent(), target);
    ASSERT_NE(picture->getSkeleton().getSkin(), nullptr);
    EXPECT_EQ(picture->getSkeleton().getSkin()->name, "target_" + std::to_string(item - 2000));
    EXPECT_EQ(currentName(target), "idle");
    EXPECT_TRUE(currentLoops(target));
    // The first twelve items, 2000 to 2011, play their animation a fifth faster than those from
    // 2012 on.
    EXPECT_FLOAT_EQ(picture->getTimeScale(), item < 2012 ? 1.2f : 1.0f);

    // The sprite is an invisible square; the skeleton fills it from its centre.
    EXPECT_EQ(target->getContentSize(), engine::Size(expectedWidth, expectedWidth));
    EXPECT_EQ(target->getOpacity(), 0);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(expectedWidth / 2, expectedWidth / 2));
    const engine::Rect box = picture->getBoundingBox();
    EXPECT_NEAR(box.size.width, expectedWidth, 0.01f * expectedWidth);
    EXPECT_NEAR(box.getMidX(), expectedWidth / 2, 0.05f * expectedWidth);
    EXPECT_NEAR(box.getMidY(), expectedWidth / 2, 0.05f * expectedWidth);

    ASSERT_NE(target->body, nullptr);
    EXPECT_EQ(target->body->GetType(), b2_staticBody);
    EXPECT_FALSE(target->body->IsSleepingAllowed());
    EXPECT_TRUE(target->body_follows_sprite);
    // The body's user data holds the target's address, so code that is handed only a Box2D body
    // can get back to the sprite it belongs to.
    EXPECT_EQ(target->body->GetUserData().pointer, reinterpret_cast<uintptr_t>(target));
    b2Fixture* fixture = target->body->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    EXPECT_EQ(fixture->GetType(), b2Shape::e_circle);
    // Box2D's lengths times 32 give points, so a target 320 points wide has a radius of 5 in the
    // physics world.
    EXPECT_NEAR(fixture->GetShape()->m_radius * 32, expectedWidth / 2, 1e-3);
    EXPECT_EQ(fixture->GetFilterData().categoryBits, BODY_CATEGORY_TARGET);
    // The mask 9 has the bits 1 and 8 set. Box2D lets two fixtures collide only when each one's
    // mask accepts the other's category, shared group indexes aside.
    EXPECT_EQ(fixture->GetFilterData().maskBits, 9);
    EXPECT_FALSE(fixture->IsSensor());
    EXPECT_FLOAT_EQ(fixture->GetFriction(), 0);
    EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0);

    EXPECT_EQ(target->knifes_left, 9);
    EXPECT_EQ(target->hits, 0);
    EXPECT_FALSE(target->second_phase);
    EXPECT_FALSE(target->completed);
    EXPECT_FALSE(target->rim_cleared);
    EXPECT_FALSE(target->getMust_be_deleted());
    target->removeFromParent();
  }
}

TEST_F(TargetPrepareTest, TheLevelsScaleSizesPictureAndBody) {
  Target* target = addTarget(2003, 5, 0.8f);
  // The level's scale multiplies half the field's width: on a field 400 points wide, 0.5 * 400 *
  // 0.8 gives 160, and sprite, skeleton and circle must all agree on it.
  const float width = 0.5f * playArea().width * 0.8f;
  EXPECT_EQ(target->getSize(), engine::Size(width, width));
  EXPECT_NEAR(target->getAnimation()->getBoundingBox().size.width, width, 0.01f * width);
  EXPECT_NEAR(target->body->GetFixtureList()->GetShape()->m_radius * 32, width / 2, 1e-3);
}

TEST_F(TargetPrepareTest, TheBodyTurnsWithTheSprite) {
  Target* target = addTarget(2000);
  target->setRotation(90);
  frames(1);
  // Sprites turn clockwise in degrees and Box2D bodies counter-clockwise in radians, hence the
  // minus sign: 90 becomes -pi/2.
  EXPECT_NEAR(target->body->GetAngle(), -M_PI / 2, 1e-4);
  const engine::Vec2 world = worldOf(target);
  EXPECT_NEAR(target->body->GetPosition().x * 32, world.x, 1e-2);
  EXPECT_NEAR(target->body->GetPosition().y * 32, world.y, 1e-2);
}

TEST_F(TargetPrepareTest, AnItemThatIsNoTargetShowsTheFirstLog) {
  Target* target = addTarget(-1);
  ASSERT_NE(target->getAnimation(), nullptr);
  EXPECT_EQ(target->getAnimation()->getSkeleton().getSkin()->name, "target_0");
  EXPECT_NE(target->body, nullptr);
}

TEST(TargetNamesTest, SkinsAndDeathAnimations) {
  EXPECT_EQ(Target::get_spine_skin(2000), "target_0");
  EXPECT_EQ(Target::get_spine_skin(2011), "target_11");
  EXPECT_EQ(Target::get_spine_skin(2045), "target_45");
  EXPECT_EQ(Target::get_spine_death_animation(2012), "target_12");
  EXPECT_EQ(Target::get_spine_death_animation(2039), "target_39");
  std::set<std::string> wood;
  // The death animation of a wood is drawn anew at each call. If both are equally likely, the
  // chance that 100 draws miss one of them is 2 to the power of -99.
  for (int i = 0; i < 100; ++i) wood.insert(Target::get_spine_death_animation(2004));
  EXPECT_EQ(wood, (std::set<std::string>{"destroy", "destroy2"}));
}

TEST_F(TargetPrepareTest, KnivesLeftNeverGoBelowZero) {
  const struct {
    int start, delta, left;
  } rows[] = {{3, -1, 2}, {1, -1, 0}, {0, -1, 0}, {2, -5, 0}, {2, 1, 3}};
  for (const auto& row : rows) {
    Target* target = addTarget(2000, row.start);
    // The delta is added, despite the method's name: 2 with 1 gives 3, while 2 with -5 would give
    // -3 and stops at 0.
    target->decrease_knifes_count(row.delta);
    EXPECT_EQ(target->knifes_left, row.left) << row.start << " " << row.delta;
  }
}

}  // namespace
