#pragma once
// A raw Box2D world holding copies of every body of a game's world (type, place, speeds,
// flags, fixtures with their shapes, material and filters), stepped as the play field steps
// it: the floor of the game's physics. No contact listener, no sprites, nothing else.
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "gameplay/SPPhysicsLayer.h"

inline b2Shape* cloneShape(const b2Shape* shape, b2CircleShape& circle, b2PolygonShape& polygon) {
  if (shape->GetType() == b2Shape::e_circle) {
    circle = *static_cast<const b2CircleShape*>(shape);
    return &circle;
  }
  polygon = *static_cast<const b2PolygonShape*>(shape);
  return &polygon;
}

/// Copies of every body of `source`, in the same order.
struct RawWorld {
  std::unique_ptr<b2World> world;
  std::vector<b2Body*> sourceBodies;
  std::vector<b2Body*> bodies;
  std::vector<b2Transform> placements;  // where the game put each body this frame

  explicit RawWorld(b2World* source) : world(std::make_unique<b2World>(source->GetGravity())) {
    for (b2Body* body = source->GetBodyList(); body; body = body->GetNext()) {
      b2BodyDef def;
      def.type = body->GetType();
      def.position = body->GetPosition();
      def.angle = body->GetAngle();
      def.linearVelocity = body->GetLinearVelocity();
      def.angularVelocity = body->GetAngularVelocity();
      def.allowSleep = body->IsSleepingAllowed();
      def.awake = body->IsAwake();
      def.bullet = body->IsBullet();
      def.enabled = body->IsEnabled();
      def.gravityScale = body->GetGravityScale();
      def.linearDamping = body->GetLinearDamping();
      def.angularDamping = body->GetAngularDamping();
      def.fixedRotation = body->IsFixedRotation();
      b2Body* copy = world->CreateBody(&def);
      for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2FixtureDef fixtureDef;
        fixtureDef.shape = cloneShape(fixture->GetShape(), circle, polygon);
        fixtureDef.density = fixture->GetDensity();
        fixtureDef.friction = fixture->GetFriction();
        fixtureDef.restitution = fixture->GetRestitution();
        fixtureDef.isSensor = fixture->IsSensor();
        fixtureDef.filter = fixture->GetFilterData();
        copy->CreateFixture(&fixtureDef);
      }
      sourceBodies.push_back(body);
      bodies.push_back(copy);
    }
    placements.resize(bodies.size());
  }

  /// Reads where the game's bodies are now (not timed).
  void readPlacements() {
    for (std::size_t i = 0; i < bodies.size(); ++i) placements[i] = sourceBodies[i]->GetTransform();
  }

  /// The floor's frame: the moved bodies placed, then the two steps.
  void frame() {
    place();
    step();
  }
  void place() {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      const b2Transform& to = placements[i];
      const b2Transform& now = bodies[i]->GetTransform();
      if (bodies[i]->GetType() != b2_dynamicBody &&
          (to.p.x != now.p.x || to.p.y != now.p.y || to.q.s != now.q.s || to.q.c != now.q.c))
        bodies[i]->SetTransform(to.p, to.q.GetAngle());
    }
  }
  void step() {
    for (int step = 0; step < 2; ++step)
      world->Step(1.0f / 60.0f, SPPhysicsLayer::kVelocityIterations, SPPhysicsLayer::kPositionIterations);
    world->ClearForces();
  }
};
