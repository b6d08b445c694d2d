#pragma once
// An apple on the target's rim, normal or golden. Its body is a static sensor: a knife that
// touches it slices it and flies on.
#include <box2d/box2d.h>

#include "gameplay/SPPhysicsSprite.h"

class Apple : public SPPhysicsSprite {
 public:
  /// Stores the world (not owned) and the requested size. Autoreleased, or null.
  static Apple* create(b2World* world, engine::Size size);

  /// Remembers `golden`, then shows "ui/apple.png" or "ui/golden_apple.png" at the requested
  /// width and builds the body: a static sensor circle of 0.75 x width / 32.
  void prepare(bool golden);

  virtual bool getMust_be_deleted() const { return must_be_deleted; }
  virtual void setMust_be_deleted(bool value) { must_be_deleted = value; }
  virtual b2World* getWorld() const { return world; }
  virtual void setWorld(b2World* value) { world = value; }
  virtual bool getIs_golden() const { return is_golden; }
  virtual void setIs_golden(bool value) { is_golden = value; }

  const engine::Size& getSize() const { return size; }

 protected:
  friend class BodyBuilder;  // its factory fills in the world and the size

  bool must_be_deleted = false;
  b2World* world = nullptr;
  bool is_golden = false;
  engine::Size size;
};
