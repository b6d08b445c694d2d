// The frame logic of the busiest boss field (no drawing), beside its floor: a raw Box2D world
// with the same bodies, stepped as the play field steps (two steps of 1/60 s, 12 velocity and
// 8 position iterations), its moved bodies placed where the game placed them that frame (the
// turning rim has to be moved for Box2D to see it turn). A second raw world that is only
// stepped, nothing moved, gives the bare stepping cost ("step_only").
//
// The field: a boss with five knife obstacles and five apples on its rim, twenty knives stuck
// between them, a full eased turn every 3 s, and a knife waiting to be thrown.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "BenchGame.h"
#include "BenchStats.h"
#include "gameplay/Gameplayb2d.h"
#include "gameplay/SPPhysicsLayer.h"

namespace {

level_struct busiestBossField(int, int) {
  level_struct level;
  level.target = 2028;
  level.knifes_count = 25;
  level.add_segment(360, 3, LEVEL_EASE_IN_OUT, 1);
  level.apples = {36, 108, 180, 252, 324};
  level.obstacles = {0, 72, 144, 216, 288};
  for (int i = 0; i < 20; ++i) level.add_knife(9.0f + 18.0f * static_cast<float>(i));
  return level;
}

b2Shape* cloneShape(const b2Shape* shape, b2CircleShape& circle, b2PolygonShape& polygon) {
  if (shape->GetType() == b2Shape::e_circle) {
    circle = *static_cast<const b2CircleShape*>(shape);
    return &circle;
  }
  polygon = *static_cast<const b2PolygonShape*>(shape);
  return &polygon;
}

/// A raw world holding copies of every body of `source`, in the same order.
struct FloorWorld {
  std::unique_ptr<b2World> world;
  std::vector<b2Body*> sourceBodies;
  std::vector<b2Body*> bodies;
  std::vector<b2Transform> placements;  // where the game put each body this frame

  explicit FloorWorld(b2World* source) : world(std::make_unique<b2World>(source->GetGravity())) {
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

std::size_t bodyCount(b2World* world) {
  std::size_t count = 0;
  for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) ++count;
  return count;
}

void BM_BusiestBossFieldFrame(benchmark::State& state) {
  BenchGame game;
  if (!game.open()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  if (!game.play(busiestBossField, 120)) {
    state.SkipWithError("the main scene could not be played");
    return;
  }
  b2World* world = game.gameplay()->getWorld();
  FloorWorld floor(world), still(world);
  Samples work, raw, stepOnly;
  for (auto _ : state) {
    const double seconds = timed([&] { game.frame(); });
    work.add(seconds);
    if (bodyCount(world) != floor.bodies.size()) floor = FloorWorld(world);
    floor.readPlacements();
    raw.add(timed([&] { floor.frame(); }));
    stepOnly.add(timed([&] { still.step(); }));
    state.SetIterationTime(seconds);
  }
  state.counters["bodies"] = static_cast<double>(floor.bodies.size());
  reportMicroseconds(state, "frame", work);
  reportMicroseconds(state, "box2d_floor", raw);
  reportMicroseconds(state, "step_only", stepOnly);
  reportRatio(state, "ratio", work, raw);
  reportRatio(state, "ratio_step_only", work, stepOnly);
}
BENCHMARK(BM_BusiestBossFieldFrame)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
