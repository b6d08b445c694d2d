#pragma once
// Turns Box2D's callbacks into two queues of records, drained by the physics layer after the
// world step. Nothing here touches a body or a sprite: inside the step the world is locked
// and the node tree must stay as it is.
//
// Also Box2D's contact filter (the standard category/mask/group rule) and its destruction
// listener, which forgets fixtures that queued records still name.
#include <box2d/box2d.h>

#include <vector>

#include "gameplay/SPPhysicsContact.h"

class SpContactListener : public b2ContactListener,
                          public b2ContactFilter,
                          public b2DestructionListener {
 public:
  ~SpContactListener() override = default;

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

  /// Equal non-zero groups: collide when positive, never when negative. Otherwise each
  /// fixture's mask must contain the other's category.
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

  void SayGoodbye(b2Joint* joint) override;
  /// Clears the fixture from every queued record.
  void SayGoodbye(b2Fixture* fixture) override;

  const std::vector<SPPhysicsContact>& getBeginContacts() const { return _beginContacts; }
  const std::vector<SPPhysicsContact>& getEndContacts() const { return _endContacts; }

  /// The record Box2D's contact makes: fixtures, user data, owners and point.
  static SPPhysicsContact makeRecord(b2Contact* contact);

 protected:
  /// Contacts that began (ended) during the last steps, in order of arrival.
  std::vector<SPPhysicsContact> _beginContacts;
  std::vector<SPPhysicsContact> _endContacts;
  /// The records being dispatched right now, taken out of their queue; scrubbed like the
  /// queues, since a handler may destroy a body that a later record of the batch names.
  std::vector<SPPhysicsContact> _dispatching;
};
