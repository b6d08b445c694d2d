#pragma once
// A speck of debris thrown off by a hit. Its body is dynamic and drives the sprite: it falls
// under a little more than the world's gravity and slows in the air. Its creator removes it.
#include <box2d/box2d.h>

#include "gameplay/SPPhysicsSprite.h"

class HitPart : public SPPhysicsSprite {
 public:
  /// Stores the world (not owned) and the requested size. Autoreleased, or null.
  static HitPart* create(b2World* world, engine::Size size);

  /// Shows "circle_0_small.png" at the requested width and builds the body at the sprite's
  /// position / 32: a dynamic circle of 0.5 x width / 32.
  void prepare();

  virtual bool getMust_be_deleted() const { return must_be_deleted; }
  virtual void setMust_be_deleted(bool value) { must_be_deleted = value; }
  virtual b2World* getWorld() const { return world; }
  virtual void setWorld(b2World* value) { world = value; }

  const engine::Size& getSize() const { return size; }

 protected:
  friend class BodyBuilder;  // its factory fills in the world and the size

  bool must_be_deleted = false;
  b2World* world = nullptr;
  engine::Size size;
};
