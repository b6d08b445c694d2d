#include "gameplay/SPPhysicsSprite.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

SPPhysicsSprite* SPPhysicsSprite::create() { return engine::createAutoreleased<SPPhysicsSprite>(); }

SPPhysicsSprite* SPPhysicsSprite::create(const std::string& path) {
  auto* sprite = new SPPhysicsSprite();
  if (!sprite->initWithFile(path)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

SPPhysicsSprite::~SPPhysicsSprite() {
  // A sprite freed while its body lives (it was dropped without being flagged) must not
  // leave the world pointing at freed memory: the layer skips bodies without an owner.
  // The layer nulls `body` before it destroys the world, so this never touches a freed body.
  if (body) {
    ENGINE_LOG_WARN("PHYSICS", "sprite freed with its body still in the world; body orphaned");
    body->GetUserData().pointer = 0;
  }
}

void SPPhysicsSprite::setPosition(const engine::Vec2& position) {
  engine::Sprite::setPosition(position);
  if (bodyMoveBySprite && body) setBodyPosition(position);
}

void SPPhysicsSprite::setBodyPosition(const engine::Vec2& p) {
  if (!body) return;
  if (body->GetWorld()->IsLocked()) {
    // Box2D forbids moving bodies from inside its step; the next sync pass catches up.
    ENGINE_LOG_WARN("PHYSICS", "body moved during the world step; ignored");
    return;
  }
  body->SetTransform(b2Vec2(p.x / kPixelsPerMeter, p.y / kPixelsPerMeter), body->GetAngle());
}

void SPPhysicsSprite::removeBody() { remove_body = true; }

void SPPhysicsSprite::removeBodyAndSprite() {
  stopAllActions();
  unscheduleUpdate();
  remove_body = true;
  remove_sprite = true;
}
