// Keeping bodies and sprites in step: which way the sync goes, through nested parents, and
// what setPosition does to the body at once.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/actions/ActionsMotion.h"

namespace {

using engine::Vec2;

class PhysicsSyncTest : public PhysicsTest {};

TEST_F(PhysicsSyncTest, ABodyDrivesItsSpriteInsideAMovedAndScaledParent) {
  engine::Node* holder = engine::Node::create();
  holder->setPosition(Vec2(100, 200));
  holder->setScale(2.0f);
  layer->addChild(holder);

  BodySpec desc;
  desc.position = {50, 60};  // in the holder: (200, 320) in the layer
  desc.halfExtents = {5, 5};
  // Nothing can collide with it, so gravity and the spin below are all that move the body.
  desc.mask = 0;
  SPPhysicsSprite* sprite = addBody(desc, holder);
  sprite->body->SetAngularVelocity(1.0f);

  frames(1);
  const b2Vec2 p = sprite->body->GetPosition();
  const Vec2 inLayer(p.x * 32, p.y * 32);
  // Undoes the holder's transform, offset first and then scale: the starting point (200, 320) maps
  // back to (50, 60).
  const Vec2 expected((inLayer.x - 100) / 2, (inLayer.y - 200) / 2);
  EXPECT_TRUE(sprite->getPosition().equalsWithin(expected, 1e-3f));
  EXPECT_LT(inLayer.y, 320.0f);  // it fell
  // Radians become degrees with the sign flipped, since Box2D angles grow counter-clockwise and
  // sprite rotation clockwise. At 1 rad/s, two steps of 1/60 s give about 0.033 rad, or -1.9
  // degrees.
  EXPECT_NEAR(sprite->getRotation(), -(sprite->body->GetAngle() * 57.29578f), 1e-4f);
  EXPECT_LT(sprite->getRotation(), 0.0f);  // counter-clockwise body, anticlockwise sprite
  EXPECT_EQ(sprite->getPreviousPosition(), sprite->getPosition());
}

TEST_F(PhysicsSyncTest, ABodyThatFollowsItsSpriteTurnsWithTheSpritesParent) {
  engine::Node* target = engine::Node::create();
  target->setPosition(Vec2(270, 600));
  layer->addChild(target);

  BodySpec desc;
  desc.type = b2_staticBody;
  desc.position = {0, 100};
  desc.halfExtents = {4, 20};
  SPPhysicsSprite* knife = addBody(desc, target);
  // Reverses the sync: the body now takes its place from the sprite, including what the parent's
  // turn adds.
  knife->body_follows_sprite = true;
  knife->setRotation(15);

  target->runAction(engine::RotateBy::create(1.0f, 90));
  for (int frame = 1; frame <= 30; ++frame) {
    frames(1);
    // The expected place comes from the target's rotation as it is now, so the body must be synced
    // after the action in the same frame. One frame of lag would be 1.5 degrees, about 2.6 points
    // at radius 100, far outside the tolerance.
    const float parentDegrees = target->getRotation();
    const float worldDegrees = parentDegrees + 15;
    const float theta = parentDegrees * 0.017453292f;
    // Clockwise turn of (0, 100) about the target's centre.
    const Vec2 world(270 + 100 * std::sin(theta), 600 + 100 * std::cos(theta));
    const b2Vec2 p = knife->body->GetPosition();
    ASSERT_NEAR(p.x * 32, world.x, 1e-2f) << frame;
    ASSERT_NEAR(p.y * 32, world.y, 1e-2f) << frame;
    ASSERT_NEAR(knife->body->GetAngle(), -(worldDegrees * 0.017453292f), 1e-4f) << frame;
    // The body never moves the sprite in this direction.
    ASSERT_EQ(knife->getPosition(), Vec2(0, 100));
  }
  EXPECT_NEAR(target->getRotation(), 45.0f, 0.01f);
}

// bodyMoveBySprite makes setPosition push the body at once; followsSprite makes the next update do
// it. With neither, the body wins and the sprite is put back.
struct MoveCase {
  const char* name;
  bool bodyMoveBySprite;
  bool followsSprite;
  bool movedAtOnce;
  bool movedAfterUpdate;
};

class PhysicsMoveTest : public PhysicsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PhysicsMoveTest, SetPositionMovesTheBodyAtOnceOnlyWhenAsked) {
  const MoveCase& c = GetParam();
  BodySpec desc;
  desc.type = b2_staticBody;
  desc.position = {100, 100};
  desc.halfExtents = {4, 4};
  SPPhysicsSprite* sprite = addBody(desc);
  sprite->setBodyMoveBySprite(c.bodyMoveBySprite);
  sprite->body_follows_sprite = c.followsSprite;

  sprite->setPosition(Vec2(320, 64));
  // (320, 64) points divided by 32 points per metre.
  const b2Vec2 moved(10, 2);
  const b2Vec2 still(100 / 32.0f, 100 / 32.0f);
  auto at = [](const b2Vec2& a, const b2Vec2& b) { return (a - b).Length() < 1e-5f; };
  EXPECT_TRUE(at(sprite->body->GetPosition(), c.movedAtOnce ? moved : still));

  frames(1);
  // A static body is not moved by the step, so a change seen here comes from setPosition or the
  // sync pass. With MoveBySpriteOnly the body already sits at (10, 2) and drives the sprite to the
  // same spot.
  EXPECT_TRUE(at(sprite->body->GetPosition(), c.movedAfterUpdate ? moved : still));
  // A body that drives its sprite puts the sprite back where the body is.
  const Vec2 expectedSprite = c.movedAfterUpdate ? Vec2(320, 64) : Vec2(100, 100);
  EXPECT_TRUE(sprite->getPosition().equalsWithin(expectedSprite, 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsMoveTest,
    ::testing::Values(MoveCase{"Neither", false, false, false, false},
                      MoveCase{"FollowsOnly", false, true, false, true},
                      MoveCase{"MoveBySpriteOnly", true, false, true, true},
                      MoveCase{"Both", true, true, true, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PhysicsSyncTest, BodiesWithoutOwnersAreLeftAlone) {
  BodySpec desc;
  desc.position = {270, 480};
  desc.halfExtents = {4, 4};
  desc.mask = 0;
  // Its user data is zero, which the sync pass has to skip rather than follow as a sprite pointer.
  b2Body* bare = addBareBody(desc);
  frames(2);
  EXPECT_LT(bare->GetPosition().y, 480 / 32.0f);  // it is simulated, just not synced
  EXPECT_EQ(bodyCount(), 1);
}

}  // namespace
