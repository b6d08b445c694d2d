#pragma once
// One contact as the listener queued it, handed by value to the collision handlers.
//
// Box2D reports contacts from inside its step, and bodies (with their fixtures) may be
// destroyed before the record is dispatched: a removal flagged for this update, or a handler
// that destroys a body while the queue is drained. So the record keeps its two owners alive
// with counted handles, and the fixture pointers are cleared when Box2D says goodbye to a
// fixture; dispatch goes by the owners, never through the fixtures.
#include <box2d/box2d.h>

#include "engine/base/Ref.h"
#include "gameplay/SPPhysicsSprite.h"

struct SPPhysicsContact {
  /// The contact's fixtures; null once that fixture has been destroyed.
  b2Fixture* fixtureA = nullptr;
  b2Fixture* fixtureB = nullptr;
  /// The bodies' user data words as they were when the contact was queued.
  void* userDataA = nullptr;
  void* userDataB = nullptr;
  /// In metres: the first manifold point, or the midpoint of the two bodies' positions when
  /// a sensor is involved or there is no manifold point (Box2D leaves those uninitialised).
  b2Vec2 point{0.0f, 0.0f};
  /// The sprites that owned the two bodies when the contact was queued (null for bodies
  /// without one). Held so that a sprite removed in the same update outlives its records.
  engine::RefPtr<SPPhysicsSprite> ownerA;
  engine::RefPtr<SPPhysicsSprite> ownerB;
};
