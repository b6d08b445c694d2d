#pragma once
// A running scene with one physics layer that updates every frame and records every
// collision call it receives. Bodies are made here the way the game's objects make theirs:
// the sprite first, then the body with the sprite as its user data.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <functional>
#include <vector>

#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "gameplay/SPPhysicsLayer.h"

struct CollisionCall {
  bool begin = true;
  SPPhysicsSprite* a = nullptr;
  SPPhysicsSprite* b = nullptr;
  int tagA = 0;
  int tagB = 0;
  engine::Vec2 point;
  SPPhysicsContact contact;
  bool worldLocked = false;
};

class RecordingLayer : public SPPhysicsLayer {
 public:
  static RecordingLayer* create() { return engine::createAutoreleased<RecordingLayer>(); }

  void collisionContactDidBegin(SPPhysicsSprite* a, SPPhysicsSprite* b, engine::Vec2 point,
                                SPPhysicsContact contact) override;
  void collisionContactDidEnd(SPPhysicsSprite* a, SPPhysicsSprite* b, engine::Vec2 point,
                              SPPhysicsContact contact) override;

  std::vector<CollisionCall> calls;
  /// Runs inside each handler call, after it was recorded.
  std::function<void(const CollisionCall&)> onCall;

  std::vector<CollisionCall> begins() const;
  std::vector<CollisionCall> ends() const;

 private:
  void record(bool begin, SPPhysicsSprite* a, SPPhysicsSprite* b, engine::Vec2 point,
              const SPPhysicsContact& contact);
};

struct BodySpec {
  b2BodyType type = b2_dynamicBody;
  engine::Vec2 position;       // points, in the parent's space
  float radius = 0;            // points; a circle when > 0
  engine::Size halfExtents;    // points; a box otherwise
  int tag = 0;
  bool sensor = false;
  bool bullet = false;
  uint16_t category = 1;
  uint16_t mask = 0xFFFF;
  int16_t group = 0;
  float gravityScale = 1;
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void frames(int count) { engine::Director::getInstance()->stepFixedFrames(count); }

  /// A sprite with its body, added to `parent` (the layer when null).
  SPPhysicsSprite* addBody(const BodySpec& desc, engine::Node* parent = nullptr);
  /// A body with no owner at all.
  b2Body* addBareBody(const BodySpec& desc);
  b2World* world() const { return layer->getWorld(); }
  int bodyCount() const { return world()->GetBodyCount(); }

  engine::Scene* scene = nullptr;
  RecordingLayer* layer = nullptr;
};
