/*
 * Copies each Box2D contact into a plain record as its callback arrives, because Box2D may free or
 * reuse the b2Contact before the record is read. Begin and end callbacks share one builder and
 * append to separate queues. When a fixture dies, its pointers are blanked in place and no record
 * is erased, so the order and count of queued records hold.
 */
#include "gameplay/SpContactListener.h"

namespace {

SPPhysicsSprite* ownerOf(b2Body* body) {
  return reinterpret_cast<SPPhysicsSprite*>(body->GetUserData().pointer);
}

void forgetFixture(std::vector<SPPhysicsContact>& queue, const b2Fixture* fixture) {
  for (SPPhysicsContact& record : queue) {
    if (record.fixtureA == fixture) record.fixtureA = nullptr;
    if (record.fixtureB == fixture) record.fixtureB = nullptr;
  }
}

}  // namespace

SPPhysicsContact SpContactListener::makeRecord(b2Contact* contact) {
  b2Fixture* fixtureA = contact->GetFixtureA();
  b2Fixture* fixtureB = contact->GetFixtureB();
  b2Body* bodyA = fixtureA->GetBody();
  b2Body* bodyB = fixtureB->GetBody();

  SPPhysicsContact record;
  record.fixtureA = fixtureA;
  record.fixtureB = fixtureB;
  record.userDataA = reinterpret_cast<void*>(bodyA->GetUserData().pointer);
  record.userDataB = reinterpret_cast<void*>(bodyB->GetUserData().pointer);
  record.ownerA = ownerOf(bodyA);
  record.ownerB = ownerOf(bodyB);

  // A sensor contact has no manifold, and an ending contact may have lost its points;
  // Box2D leaves the world points uninitialised then, so only a real point is read.
  const bool sensor = fixtureA->IsSensor() || fixtureB->IsSensor();
  if (!sensor && contact->GetManifold()->pointCount > 0) {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    record.point = manifold.points[0];
  } else {
    // Halfway between the two body origins, in metres: bodies at (2, 4) and (4, 4) give (3, 4).
    record.point = 0.5f * (bodyA->GetPosition() + bodyB->GetPosition());
  }
  return record;
}

void SpContactListener::BeginContact(b2Contact* contact) {
  _beginContacts.push_back(makeRecord(contact));
}

void SpContactListener::EndContact(b2Contact* contact) {
  _endContacts.push_back(makeRecord(contact));
}

void SpContactListener::PreSolve(b2Contact*, const b2Manifold*) {}

void SpContactListener::PostSolve(b2Contact*, const b2ContactImpulse*) {}

bool SpContactListener::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const b2Filter& a = fixtureA->GetFilterData();
  const b2Filter& b = fixtureB->GetFilterData();
  // Groups that differ, or are both 0, fall through to the masks: -1 with -1 never collides, while
  // -1 with -2 is decided by the masks.
  if (a.groupIndex == b.groupIndex && a.groupIndex != 0) return a.groupIndex > 0;
  return (a.maskBits & b.categoryBits) != 0 && (a.categoryBits & b.maskBits) != 0;
}

void SpContactListener::SayGoodbye(b2Joint*) {}

// Box2D calls this when destroying a body takes its fixtures along. It reports the ending contacts
// first, so an end record queued by that same destruction is blanked here too.
void SpContactListener::SayGoodbye(b2Fixture* fixture) {
  forgetFixture(_beginContacts, fixture);
  forgetFixture(_endContacts, fixture);
  forgetFixture(_dispatching, fixture);
}
