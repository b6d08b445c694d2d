// Deferred removal of bodies and sprites, and the records that still name them. Run under
// the address sanitizer these also show that no record is followed into freed memory.
#include <algorithm>
#include <utility>

#include "PhysicsFixture.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsMotion.h"

namespace {

using engine::Vec2;

std::pair<int, int> tags(const CollisionCall& call) {
  return {std::min(call.tagA, call.tagB), std::max(call.tagA, call.tagB)};
}

class PhysicsRemovalTest : public PhysicsTest {
 protected:
  // A dynamic box overlapping a static circle: they touch from the first step on.
  void makeTouchingPair(SPPhysicsSprite*& box, SPPhysicsSprite*& circle) {
    BodySpec c;
    c.type = b2_staticBody;
    c.position = {270, 480};
    c.radius = 40;
    c.tag = 5;
    circle = addBody(c);
    BodySpec b;
    b.position = {270, 530};
    b.halfExtents = {8, 20};
    b.gravityScale = 0;
    b.tag = 4;
    box = addBody(b);
  }
};

TEST_F(PhysicsRemovalTest, RemoveBodyKeepsTheSpriteWhereItWasAndDropsTheBodyNextUpdate) {
  BodySpec desc;
  desc.position = {200, 300};
  desc.halfExtents = {4, 4};
  desc.mask = 0;
  SPPhysicsSprite* sprite = addBody(desc);
  frames(1);
  const Vec2 before = sprite->getPosition();
  sprite->removeBody();
  EXPECT_NE(sprite->body, nullptr);  // deferred
  EXPECT_EQ(bodyCount(), 1);

  frames(1);
  EXPECT_EQ(sprite->body, nullptr);
  EXPECT_EQ(bodyCount(), 0);
  EXPECT_EQ(sprite->getParent(), layer);
  EXPECT_EQ(sprite->getPosition(), before);  // skipped by the sync pass: no last fall
}

TEST_F(PhysicsRemovalTest, RemoveBodyAndSpriteStopsActionsAtOnceAndRemovesBothNextUpdate) {
  BodySpec desc;
  desc.type = b2_staticBody;
  desc.position = {200, 300};
  desc.halfExtents = {4, 4};
  engine::RefPtr<SPPhysicsSprite> sprite = addBody(desc);
  sprite->runAction(engine::MoveBy::create(1.0f, Vec2(100, 0)));
  sprite->scheduleUpdate();
  ASSERT_EQ(sprite->getNumberOfRunningActions(), 1u);

  sprite->removeBodyAndSprite();
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(engine::Director::getInstance()->getScheduler()->hasUpdate(sprite.get()));
  EXPECT_EQ(sprite->getParent(), layer);
  EXPECT_TRUE(sprite->remove_body);
  EXPECT_TRUE(sprite->remove_sprite);

  frames(1);
  EXPECT_EQ(sprite->getParent(), nullptr);
  EXPECT_EQ(sprite->body, nullptr);
  EXPECT_EQ(bodyCount(), 0);
}

TEST_F(PhysicsRemovalTest, TouchingBodiesRemovedTogetherReportTheirEndWithLiveOwners) {
  SPPhysicsSprite* box = nullptr;
  SPPhysicsSprite* circle = nullptr;
  makeTouchingPair(box, circle);
  frames(1);
  ASSERT_EQ(layer->begins().size(), 1u);
  layer->calls.clear();

  // The layer holds the only references: both sprites are freed during the update.
  box->removeBodyAndSprite();
  circle->removeBodyAndSprite();
  frames(1);

  const auto ends = layer->ends();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(tags(ends[0]), std::make_pair(4, 5));
  // The fixtures went with their bodies; the record no longer names them.
  EXPECT_EQ(ends[0].contact.fixtureA, nullptr);
  EXPECT_EQ(ends[0].contact.fixtureB, nullptr);
  EXPECT_EQ(bodyCount(), 0);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(PhysicsRemovalTest, AContactThatBeginsInTheUpdateThatRemovesItsBodyIsStillSafe) {
  SPPhysicsSprite* box = nullptr;
  SPPhysicsSprite* circle = nullptr;
  makeTouchingPair(box, circle);
  // Flagged before the first step: the contact begins, then the body goes, then the begin
  // and the end are both dispatched, in that order.
  box->removeBodyAndSprite();
  frames(1);

  ASSERT_EQ(layer->calls.size(), 2u);
  EXPECT_TRUE(layer->calls[0].begin);
  EXPECT_FALSE(layer->calls[1].begin);
  for (const CollisionCall& call : layer->calls) {
    EXPECT_EQ(tags(call), std::make_pair(4, 5));
    // Only the circle's fixture is still alive.
    const b2Fixture* alive = circle->body->GetFixtureList();
    EXPECT_TRUE((call.contact.fixtureA == alive) != (call.contact.fixtureB == alive));
    EXPECT_TRUE(call.contact.fixtureA == nullptr || call.contact.fixtureB == nullptr);
  }
  EXPECT_EQ(bodyCount(), 1);
}

TEST_F(PhysicsRemovalTest, AHandlerThatDestroysABodyClearsItFromTheRecordsStillToCome) {
  // One dynamic box overlapping two static circles: two begin records name the box.
  BodySpec c;
  c.type = b2_staticBody;
  c.radius = 20;
  c.tag = 7;
  c.position = {250, 480};
  addBody(c);
  c.tag = 8;
  c.position = {290, 480};
  addBody(c);
  BodySpec b;
  b.position = {270, 480};
  b.halfExtents = {15, 15};
  b.gravityScale = 0;
  b.tag = 4;
  engine::RefPtr<SPPhysicsSprite> box = addBody(b);
  b2Fixture* boxFixture = box->body->GetFixtureList();

  layer->onCall = [&](const CollisionCall& call) {
    if (!call.begin || !box->body) return;
    // Handlers run outside the step and may change the world: destroy the box now.
    b2Body* body = box->body;
    box->body = nullptr;
    world()->DestroyBody(body);
  };
  frames(1);

  const auto begins = layer->begins();
  ASSERT_EQ(begins.size(), 2u);
  EXPECT_TRUE(begins[0].contact.fixtureA == boxFixture || begins[0].contact.fixtureB == boxFixture);
  EXPECT_NE(begins[1].contact.fixtureA, boxFixture);
  EXPECT_NE(begins[1].contact.fixtureB, boxFixture);
  // Destroying the box ended both of its contacts, reported in the same update.
  EXPECT_EQ(layer->ends().size(), 2u);
  EXPECT_EQ(bodyCount(), 2);
}

TEST_F(PhysicsRemovalTest, SpritesOutlivingTheLayerForgetTheirBodies) {
  BodySpec desc;
  desc.position = {200, 300};
  desc.halfExtents = {4, 4};
  engine::RefPtr<SPPhysicsSprite> sprite = addBody(desc);
  ASSERT_NE(sprite->body, nullptr);
  layer->removeFromParent();  // the layer and its world go with the next pool drain
  layer = nullptr;
  frames(1);
  EXPECT_EQ(sprite->body, nullptr);
}

}  // namespace
