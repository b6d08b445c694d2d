// Contacts reach the handlers after the step, with both owners and a point that is never
// read from an uninitialised manifold; the filter follows Box2D's category rule.
#include <algorithm>
#include <set>

#include "PhysicsFixture.h"

namespace {

using engine::Vec2;

class PhysicsContactTest : public PhysicsTest {};

TEST_F(PhysicsContactTest, ABulletBoxHittingAStaticCircleReachesTheBeginHandlerAfterTheStep) {
  BodySpec c;
  c.type = b2_staticBody;
  c.position = {270, 600};
  c.radius = 64;  // 2 m
  c.tag = 5;
  c.category = 2;
  c.mask = 9;
  SPPhysicsSprite* target = addBody(c);

  BodySpec k;
  k.position = {270, 200};
  k.halfExtents = {6, 24};
  k.bullet = true;
  k.gravityScale = 0;
  k.tag = 4;
  k.category = 1;
  k.mask = 59;
  SPPhysicsSprite* knife = addBody(k);
  knife->body->SetLinearVelocity(b2Vec2(0, 30));  // 1 m per frame

  int frame = 0;
  while (layer->begins().empty() && frame < 60) {
    frames(1);
    ++frame;
  }
  const auto begins = layer->begins();
  ASSERT_EQ(begins.size(), 1u) << "after " << frame << " frames";
  const CollisionCall& call = begins[0];
  EXPECT_FALSE(call.worldLocked);
  EXPECT_EQ((std::set<SPPhysicsSprite*>{call.a, call.b}),
            (std::set<SPPhysicsSprite*>{knife, target}));
  // The manifold point lies on the circle's rim, below its centre.
  const b2Vec2 centre = target->body->GetPosition();
  const b2Vec2 point(call.point.x, call.point.y);
  EXPECT_NEAR((point - centre).Length(), 2.0f, 0.1f);
  EXPECT_LT(point.y, centre.y);
  EXPECT_EQ(call.point, Vec2(call.contact.point.x, call.contact.point.y));
  // The records are gone once dispatched.
  EXPECT_TRUE(layer->getBeginContacts().empty());
}

TEST_F(PhysicsContactTest, ASensorContactReportsTheMidpointOfTheTwoBodies) {
  BodySpec apple;
  apple.type = b2_staticBody;
  apple.position = {300, 500};
  apple.radius = 20;
  apple.sensor = true;
  apple.tag = 7;
  apple.category = 16;
  apple.mask = 11;
  SPPhysicsSprite* a = addBody(apple);

  BodySpec k;
  k.position = {310, 530};
  k.halfExtents = {6, 24};
  k.gravityScale = 0;
  k.tag = 4;
  k.category = 1;
  k.mask = 59;
  SPPhysicsSprite* knife = addBody(k);

  frames(1);
  const auto begins = layer->begins();
  ASSERT_EQ(begins.size(), 1u);
  const b2Vec2 mid = 0.5f * (a->body->GetPosition() + knife->body->GetPosition());
  EXPECT_FLOAT_EQ(begins[0].point.x, mid.x);
  EXPECT_FLOAT_EQ(begins[0].point.y, mid.y);

  // Moving the knife away ends the contact, again with the midpoint.
  knife->body->SetTransform(b2Vec2(300 / 32.0f, 700 / 32.0f), 0);
  frames(1);
  const auto ends = layer->ends();
  ASSERT_EQ(ends.size(), 1u);
  const b2Vec2 midEnd = 0.5f * (a->body->GetPosition() + knife->body->GetPosition());
  EXPECT_NEAR(ends[0].point.x, midEnd.x, 1e-4f);
  EXPECT_NEAR(ends[0].point.y, midEnd.y, 1e-4f);
}

TEST_F(PhysicsContactTest, AnEndingSolidContactWithoutManifoldPointsUsesTheMidpoint) {
  BodySpec c;
  c.type = b2_staticBody;
  c.position = {270, 480};
  c.radius = 40;
  c.tag = 5;
  SPPhysicsSprite* circle = addBody(c);
  // The box rests 5 mm above the circle's top (16.25 m): touching within Box2D's skin,
  // so the solver leaves it where it is.
  BodySpec b;
  b.position = {270, (16.25f + 0.005f + 0.625f) * 32};
  b.halfExtents = {8, 20};
  b.gravityScale = 0;
  b.tag = 4;
  SPPhysicsSprite* box = addBody(b);
  frames(1);
  ASSERT_EQ(layer->begins().size(), 1u);

  // Out of touch, yet still overlapping in the broad phase: Box2D updates the manifold to
  // zero points and ends the contact.
  box->body->SetTransform(box->body->GetPosition() + b2Vec2(0, 0.1f), 0);
  box->body->SetLinearVelocity(b2Vec2(0, 0));
  frames(1);
  const auto ends = layer->ends();
  ASSERT_EQ(ends.size(), 1u);
  const b2Vec2 mid = 0.5f * (circle->body->GetPosition() + box->body->GetPosition());
  EXPECT_NEAR(ends[0].point.x, mid.x, 1e-4f);
  EXPECT_NEAR(ends[0].point.y, mid.y, 1e-4f);
}

TEST_F(PhysicsContactTest, ContactsOfBodiesWithoutOwnersAreDroppedUnreported) {
  BodySpec c;
  c.type = b2_staticBody;
  c.position = {270, 480};
  c.radius = 40;
  addBareBody(c);
  BodySpec b;
  b.position = {270, 530};
  b.halfExtents = {8, 20};
  b.gravityScale = 0;
  addBareBody(b);
  b.position = {250, 520};
  addBody(b);  // owned, touching the bare circle
  frames(2);
  EXPECT_TRUE(layer->calls.empty());
  EXPECT_TRUE(layer->getBeginContacts().empty());
  EXPECT_TRUE(layer->getEndContacts().empty());
}

struct FilterCase {
  const char* name;
  uint16_t categoryA, maskA;
  int16_t groupA;
  uint16_t categoryB, maskB;
  int16_t groupB;
  bool collide;
};

class PhysicsFilterTest : public PhysicsTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(PhysicsFilterTest, FollowsGroupsThenCategoriesAndMasks) {
  const FilterCase& f = GetParam();
  BodySpec a;
  a.type = b2_staticBody;
  a.radius = 10;
  a.category = f.categoryA;
  a.mask = f.maskA;
  a.group = f.groupA;
  BodySpec b = a;
  b.type = b2_dynamicBody;
  b.gravityScale = 0;
  b.category = f.categoryB;
  b.mask = f.maskB;
  b.group = f.groupB;
  SPPhysicsSprite* sa = addBody(a);
  SPPhysicsSprite* sb = addBody(b);
  b2Fixture* fa = sa->body->GetFixtureList();
  b2Fixture* fb = sb->body->GetFixtureList();
  EXPECT_EQ(layer->ShouldCollide(fa, fb), f.collide);
  EXPECT_EQ(layer->ShouldCollide(fb, fa), f.collide);
  // The world asks the same filter: overlapping bodies touch exactly when it says so.
  frames(1);
  EXPECT_EQ(layer->begins().size(), f.collide ? 1u : 0u);
}

// The play field's categories: knife 1, target 2, wall 4, debris 8, apple 16, obstacle 32.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsFilterTest,
    ::testing::Values(FilterCase{"KnifeTarget", 1, 59, 0, 2, 9, 0, true},
                      FilterCase{"AppleTarget", 16, 11, 0, 2, 9, 0, false},
                      FilterCase{"ObstacleTarget", 32, 11, 0, 2, 9, 0, false},
                      FilterCase{"KnifeKnife", 1, 59, 0, 1, 59, 0, true},
                      FilterCase{"WallKnife", 4, 0xFFFF, 0, 1, 59, 0, false},
                      FilterCase{"DebrisApple", 16, 11, 0, 8, 27, 0, true},
                      FilterCase{"OneWayMaskIsNotEnough", 1, 2, 0, 2, 4, 0, false},
                      FilterCase{"SamePositiveGroupOverridesMasks", 1, 0, 3, 2, 0, 3, true},
                      FilterCase{"SameNegativeGroupNeverCollides", 1, 59, -3, 2, 9, -3, false},
                      FilterCase{"DifferentGroupsUseMasks", 1, 59, -3, 2, 9, -4, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
