#pragma once
// A knife obstacle fixed on the target's rim: a solid static circle that a thrown knife
// bounces off, losing the game.
#include <box2d/box2d.h>

#include "gameplay/SPPhysicsSprite.h"

class Obstacle : public SPPhysicsSprite {
 public:
  /// Stores the world (not owned) and the requested size. Autoreleased, or null.
  static Obstacle* create(b2World* world, engine::Size size);

  /// Shows "ui/knife_obstacle.png" at the requested width and builds the body: a static
  /// solid circle of 0.6 x width / 32.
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
