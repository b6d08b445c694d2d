#pragma once
// What the play field's small bodies have in common: a body whose user data is its sprite, one
// fixture whose user data is the sprite too, and a picture scaled so that its width is the
// requested width while its height keeps the image's proportions.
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

  /// Shows the image at `path` on the sprite and scales it to `width` points wide. An image
  /// that cannot be loaded leaves the sprite drawing nothing, sized `fallback` at scale 1, so
  /// that bodies built from its bounds keep a sensible size.
  static void showImageAtWidth(SPPhysicsSprite* sprite, const std::string& path, float width,
                               const engine::Size& fallback);
};
