#pragma once
// The play field: a layer that owns a Box2D world, steps it from its update, keeps every body
// and its sprite in step, destroys the bodies flagged for removal, and hands the contacts
// Box2D reported to its collision handlers once the step is over.
//
// One update, in order: the node's own update; the world steps (two steps of 1/60 s for a
// 1/60 s frame, see update); bodies and sprites are synced; flagged bodies are destroyed
// (and flagged sprites removed); the begin queue, then the end queue, is dispatched; the
// world's forces are cleared. Handlers run outside the step: they may create, change and
// flag bodies freely.
#include <box2d/box2d.h>

#include <memory>

#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "gameplay/SPPhysicsContact.h"
#include "gameplay/SPPhysicsSprite.h"
#include "gameplay/SpContactListener.h"

/// The sides addWall builds a wall along.
enum SPPHYSICS_WALLS : int {
  SPPHYSICS_WALL_LEFT = 1,
  SPPHYSICS_WALL_RIGHT = 2,
  SPPHYSICS_WALL_TOP = 3,
  SPPHYSICS_WALL_BOTTOM = 4,
};

class SPPhysicsLayer : public engine::Layer, public SpContactListener {
 public:
  static SPPhysicsLayer* create();
  /// Creates the world with gravity (0, -10) and installs the listener and the filter.
  bool init() override;
  /// Destroys the world (and every body) before the listener and the layer go.
  ~SPPhysicsLayer() override;

  /// One frame of the play field; see the file comment. The layer does not schedule itself:
  /// its owner calls this once per frame.
  void update(float dt) override;

  /// The 9:16 play area, created on first call: (W, 1.77 W), or (0.5625 H, H) when that is
  /// taller than the layer; centred, z-order 1.
  engine::Sprite* getContainer();

  /// A static box body (half extents and centre in points) with an empty marker sprite
  /// tagged `tag` as its owner.
  void addWall(float halfWidth, float halfHeight, float x, float y, int tag);
  void addWall(SPPHYSICS_WALLS side, float thickness);
  /// Left, right, top and bottom, in that order.
  void addWalls(float thickness);

  b2World* getWorld() const { return _world.get(); }

  /// Never called by the layer; kept for subclasses that dispatch on their own.
  virtual void collisionDidBegin(SPPhysicsSprite* a, SPPhysicsSprite* b, SPPhysicsContact contact);
  /// Called for every queued begin record whose two bodies have owners; `point` in metres.
  virtual void collisionContactDidBegin(SPPhysicsSprite* a, SPPhysicsSprite* b, engine::Vec2 point,
                                        SPPhysicsContact contact);
  /// Called for every queued end record whose two bodies have owners; `point` in metres.
  virtual void collisionContactDidEnd(SPPhysicsSprite* a, SPPhysicsSprite* b, engine::Vec2 point,
                                      SPPhysicsContact contact);
  /// The world's contact filter; forwards to the listener's standard rule.
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

  /// Longest frame the world is stepped for, in seconds.
  static constexpr float kMaxFrameSeconds = 0.25f;
  /// The accumulator pays out one world step per this many seconds.
  static constexpr double kStepSeconds = 1.0 / 120.0;
  static constexpr int kVelocityIterations = 12;
  static constexpr int kPositionIterations = 8;

 protected:
  /// Steps 4 and 5 of the update: sync bodies and sprites, destroy the flagged bodies.
  /// Returns the removed sprites, kept alive until their records have been dispatched.
  std::vector<engine::RefPtr<SPPhysicsSprite>> syncAndRemoveBodies();
  void syncBodyToSprite(b2Body* body, SPPhysicsSprite* sprite);
  void syncSpriteToBody(b2Body* body, SPPhysicsSprite* sprite);
  /// Dispatches and empties one queue; records queued meanwhile are dispatched too.
  void drain(std::vector<SPPhysicsContact>& queue, bool begin);

  std::unique_ptr<b2World> _world;
  engine::RefPtr<engine::Sprite> _container;
};
