#pragma once
// What the play field's bodies have in common: one factory, a body whose user data is its
// sprite, fixtures whose user data is the sprite too, a picture scaled so that its width is the
// requested width while its height keeps the image's proportions, and the two changes the rules
// make to a body on the way (made solid, switched off).
#include <box2d/box2d.h>

#include <cstdint>
#include <string>

#include "engine/math/Vec2.h"

class SPPhysicsSprite;

struct BodyFixtureSpec {
  float friction = 0;
  float restitution = 0;
  float density = 0;
  bool sensor = false;
  std::uint16_t category = 0;
  std::uint16_t mask = 0;
};

class BodyBuilder {
 public:
  BodyBuilder() = delete;

  /// The bodies' factory: a new `Body` holding `world` (not owned) and the requested `size`;
  /// the picture and the body come with its prepare. Autoreleased; null when the sprite cannot
  /// be initialised. `Body` names BodyBuilder its friend.
  template <class Body>
  static Body* create(b2World* world, const engine::Size& size) {
    auto* object = new Body();
    object->world = world;
    object->size = size;
    if (!object->init()) {
      delete object;
      return nullptr;
    }
    object->autorelease();
    return object;
  }

  /// A body of `type` at the sprite's position / 32, sleeping not allowed, owned by `owner`
  /// (body user data), bound to it (`owner->body`). Null (logged) without a world, or while
  /// the world is stepping.
  static b2Body* createBody(SPPhysicsSprite* owner, b2World* world, b2BodyType type);
  /// A circle of `radius` metres around the body's origin.
  static b2Fixture* addCircle(SPPhysicsSprite* owner, b2Body* body, float radius,
                              const BodyFixtureSpec& fixture);
  /// A centred box with half extents in metres.
  static b2Fixture* addBox(SPPhysicsSprite* owner, b2Body* body, float halfWidth, float halfHeight,
                           const BodyFixtureSpec& fixture);

  /// Every fixture of the sprite's body stops being a sensor. Nothing without a body.
  static void makeSolid(SPPhysicsSprite* sprite);
  /// Switches the sprite's body off, so that it takes part in no contact. Nothing without a
  /// body, or while the world is stepping (Box2D forbids it there).
  static void disableBody(SPPhysicsSprite* sprite);

  /// Shows the image at `path` on the sprite and scales it to `width` points wide. An image
  /// that cannot be loaded leaves the sprite drawing nothing, sized `fallback` at scale 1, so
  /// that bodies built from its bounds keep a sensible size.
  static void showImageAtWidth(SPPhysicsSprite* sprite, const std::string& path, float width,
                               const engine::Size& fallback);
};
