#pragma once
// A sprite bound to one Box2D body. The body belongs to the world; the sprite only points
// at it. The physics layer keeps the two in step once per update, in one direction:
// `body_follows_sprite` makes the sprite's transform drive the body, otherwise the body
// drives the sprite.
//
// Removal is deferred: game code flags the sprite (removeBody, removeBodyAndSprite) and the
// layer destroys the body after its next world step, never while Box2D is stepping or while
// contacts are being dispatched.
#include <box2d/box2d.h>

#include <string>

#include "engine/nodes/Sprite.h"
// The sprite holds its texture by counted handle: subclasses destroy it, so they need it whole.
#include "engine/render/Texture2D.h"

/// 32 points on screen make one metre in the world.
inline constexpr float kPixelsPerMeter = 32.0f;
/// Engine degrees (clockwise) to Box2D radians (counter-clockwise) and back.
inline constexpr float kDegreesToBodyRadians = 0.017453292f;
inline constexpr float kBodyRadiansToDegrees = 57.29578f;

class SPPhysicsSprite : public engine::Sprite {
 public:
  /// An untextured marker (walls, owners that draw nothing themselves).
  static SPPhysicsSprite* create();
  /// A sprite showing the image at `path`.
  static SPPhysicsSprite* create(const std::string& path);
  ~SPPhysicsSprite() override;

  /// Also moves the body when `bodyMoveBySprite` is set and there is a body.
  void setPosition(const engine::Vec2& position) override;
  using engine::Sprite::setPosition;

  /// Moves the body to `p` / 32 metres, keeping its angle. Does nothing without a body.
  void setBodyPosition(const engine::Vec2& p);
  /// Destroy the body in the next layer update; the sprite stays where it is.
  void removeBody();
  /// Stops the sprite's actions and update now; the next layer update destroys the body
  /// and removes the sprite from its parent.
  void removeBodyAndSprite();

  virtual bool getIs_removed() const { return is_removed; }
  virtual void setIs_removed(bool value) { is_removed = value; }
  virtual bool getRemove_from_array() const { return remove_from_array; }
  virtual void setRemove_from_array(bool value) { remove_from_array = value; }
  virtual bool getBodyMoveBySprite() const { return bodyMoveBySprite; }
  virtual void setBodyMoveBySprite(bool value) { bodyMoveBySprite = value; }
  virtual engine::Vec2 getPreviousPosition() const { return previousPosition; }
  virtual void setPreviousPosition(const engine::Vec2& value) { previousPosition = value; }
  virtual int getUniqueId() const { return uniqueId; }
  virtual void setUniqueId(int value) { uniqueId = value; }

  /// The bound body, or null (none created yet, or destroyed). Owned by the world.
  b2Body* body = nullptr;
  /// Destroy the body in the next layer update.
  bool remove_body = false;
  /// Also remove the sprite from its parent when the body is destroyed.
  bool remove_sprite = false;
  /// True: the sprite's transform drives the body. False: the body drives the sprite.
  bool body_follows_sprite = false;

 protected:
  bool bodyMoveBySprite = false;
  engine::Vec2 previousPosition;
  bool is_removed = false;
  bool remove_from_array = false;
  int uniqueId = 0;
};
