/*
 * Turns a play-field sprite into a physics object in two steps: createBody places a body where the
 * sprite stands and stores it in the owner, then addCircle or addBox hangs a fixture on it through
 * addFixture. Position and rotation must be set before createBody, which reads them once. The
 * picture should be shown before a fixture is sized from the sprite's bounds, because
 * showImageAtWidth changes the scale.
 */
#include "gameplay/BodyBuilder.h"

#include "engine/base/Log.h"
#include "gameplay/SPPhysicsSprite.h"

namespace {
constexpr const char* kTag = "BODIES";
}  // namespace

b2Body* BodyBuilder::createBody(SPPhysicsSprite* owner, b2World* world, b2BodyType type) {
  if (!owner || !world) {
    ENGINE_LOG_WARN(kTag, "no world to create a body in; the object has no body");
    return nullptr;
  }
  if (world->IsLocked()) {
    ENGINE_LOG_WARN(kTag, "body requested during the world step; the object has no body");
    return nullptr;
  }
  b2BodyDef def;
  def.type = type;
  const engine::Vec2& p = owner->getPosition();
  def.position.Set(p.x / kPixelsPerMeter, p.y / kPixelsPerMeter);
  // Negated because the sprite's rotation and the body's angle turn in opposite directions.
  def.angle = -(owner->getRotation() * kDegreesToBodyRadians);
  def.allowSleep = false;
  def.userData.pointer = reinterpret_cast<uintptr_t>(owner);
  b2Body* body = world->CreateBody(&def);
  owner->body = body;
  return body;
}

namespace {

b2Fixture* addFixture(SPPhysicsSprite* owner, b2Body* body, const b2Shape& shape,
                      const BodyFixtureSpec& fixture) {
  // A failed createBody gives null, so callers can pass its result straight on without a check.
  if (!body) return nullptr;
  b2FixtureDef def;
  def.shape = &shape;
  def.friction = fixture.friction;
  def.restitution = fixture.restitution;
  def.density = fixture.density;
  def.isSensor = fixture.sensor;
  def.filter.categoryBits = fixture.category;
  def.filter.maskBits = fixture.mask;
  def.filter.groupIndex = 0;
  def.userData.pointer = reinterpret_cast<uintptr_t>(owner);
  // Box2D copies the shape here, so the callers' shapes may live on the stack.
  return body->CreateFixture(&def);
}

}  // namespace

b2Fixture* BodyBuilder::addCircle(SPPhysicsSprite* owner, b2Body* body, float radius,
                                  const BodyFixtureSpec& fixture) {
  b2CircleShape circle;
  // Box2D cannot use a circle of no size; a speck stands in for a picture that failed.
  circle.m_radius = radius > b2_linearSlop ? radius : b2_linearSlop;
  return addFixture(owner, body, circle, fixture);
}

b2Fixture* BodyBuilder::addBox(SPPhysicsSprite* owner, b2Body* body, float halfWidth, float halfHeight,
                               const BodyFixtureSpec& fixture) {
  b2PolygonShape box;
  box.SetAsBox(halfWidth > b2_linearSlop ? halfWidth : b2_linearSlop,
               halfHeight > b2_linearSlop ? halfHeight : b2_linearSlop);
  return addFixture(owner, body, box, fixture);
}

void BodyBuilder::makeSolid(SPPhysicsSprite* sprite) {
  if (!sprite || !sprite->body) return;
  for (b2Fixture* f = sprite->body->GetFixtureList(); f; f = f->GetNext()) f->SetSensor(false);
}

void BodyBuilder::disableBody(SPPhysicsSprite* sprite) {
  if (!sprite || !sprite->body || sprite->body->GetWorld()->IsLocked()) return;
  sprite->body->SetEnabled(false);
}

void BodyBuilder::showImageAtWidth(SPPhysicsSprite* sprite, const std::string& path, float width,
                                   const engine::Size& fallback) {
  sprite->setTexture(path);
  const float imageWidth = sprite->getContentSize().width;
  if (!sprite->hasContent() || imageWidth <= 0) {
    ENGINE_LOG_WARN(kTag, "image '%s' not available; the object draws nothing", path.c_str());
    sprite->setTextureRect(engine::Rect(engine::Vec2::ZERO, fallback));
    sprite->setScale(1);
    return;
  }
  // The content size is unscaled, so repeated calls do not compound: a 200-point image asked for
  // at 50 gets scale 0.25 each time.
  sprite->setScale(width / imageWidth);
}
