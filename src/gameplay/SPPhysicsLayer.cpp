// The physics layer's frame.
//
// Stepping: every layer of the process adds its (clamped) frame time to one shared
// accumulator and steps its world by that frame time for each 1/120 s the accumulator
// holds. A 1/60 s frame therefore makes exactly two steps of 1/60 s: the world advances
// 1/30 s per frame, and every speed and gravity of the game is tuned to that.
//
// Removal: bodies are destroyed only after the step and the sync pass. Destroying a body
// makes Box2D end its contacts on the spot; those records, and any queued earlier that
// name the body, keep their owners alive (counted handles) and lose their fixture pointers
// (destruction listener), so dispatch never follows a freed fixture or body.
#include "gameplay/SPPhysicsLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "PHYSICS";

// Shared by every physics layer, as the game's timing expects.
double gStepAccumulator = 0.0;

// A guard against handlers that keep queueing records while the queue is drained.
constexpr int kMaxDrainRounds = 16;

SPPhysicsSprite* ownerOf(b2Body* body) {
  return reinterpret_cast<SPPhysicsSprite*>(body->GetUserData().pointer);
}

// The node's rotation on screen in engine degrees (clockwise): the direction its local x
// axis points to in world space.
float rotationOnScreen(const engine::Node* node) {
  const engine::Vec2 origin = node->convertToWorldSpace(engine::Vec2(0, 0));
  const engine::Vec2 xAxis = node->convertToWorldSpace(engine::Vec2(1, 0));
  return -std::atan2(xAxis.y - origin.y, xAxis.x - origin.x) * kBodyRadiansToDegrees;
}

}  // namespace

SPPhysicsLayer* SPPhysicsLayer::create() { return engine::createAutoreleased<SPPhysicsLayer>(); }

bool SPPhysicsLayer::init() {
  if (!engine::Layer::init()) return false;
  _world = std::make_unique<b2World>(b2Vec2(0.0f, -10.0f));
  _world->SetContactListener(this);
  _world->SetContactFilter(this);
  _world->SetDestructionListener(this);
  return true;
}

SPPhysicsLayer::~SPPhysicsLayer() {
  if (_world) {
    // Sprites may outlive the layer (or be freed after it, with the children): none of them
    // may keep a pointer into the world that is about to go.
    for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext())
      if (SPPhysicsSprite* sprite = ownerOf(body)) sprite->body = nullptr;
    _world.reset();
  }
  _beginContacts.clear();
  _endContacts.clear();
}

void SPPhysicsLayer::update(float dt) {
  engine::Layer::update(dt);
  if (!_world) return;

  const float frame = std::clamp(dt, 0.0f, kMaxFrameSeconds);
  gStepAccumulator += frame;
  while (gStepAccumulator >= kStepSeconds) {
    _world->Step(frame, kVelocityIterations, kPositionIterations);
    gStepAccumulator -= kStepSeconds;
  }

  // Held until the end of the update: a removed sprite may be named by records below.
  const std::vector<engine::RefPtr<SPPhysicsSprite>> removed = syncAndRemoveBodies();

  drain(_beginContacts, true);
  drain(_endContacts, false);

  _world->ClearForces();
}

std::vector<engine::RefPtr<SPPhysicsSprite>> SPPhysicsLayer::syncAndRemoveBodies() {
  std::vector<b2Body*> removal;
  for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext()) {
    SPPhysicsSprite* sprite = ownerOf(body);
    if (!sprite) continue;
    if (sprite->remove_body) {
      removal.push_back(body);
      continue;
    }
    if (sprite->body_follows_sprite)
      syncBodyToSprite(body, sprite);
    else
      syncSpriteToBody(body, sprite);
    sprite->setPreviousPosition(sprite->getPosition());
  }

  std::vector<engine::RefPtr<SPPhysicsSprite>> removed;
  for (b2Body* body : removal) {
    SPPhysicsSprite* sprite = ownerOf(body);
    removed.emplace_back(sprite);
    sprite->body = nullptr;
    if (sprite->remove_sprite) sprite->removeFromParentAndCleanup(true);
    _world->DestroyBody(body);
  }
  return removed;
}

void SPPhysicsLayer::syncBodyToSprite(b2Body* body, SPPhysicsSprite* sprite) {
  const engine::Vec2 local = convertToNodeSpace(sprite->getWorldPosition()) / kPixelsPerMeter;
  const float angle = -(rotationOnScreen(sprite) * kDegreesToBodyRadians);
  body->SetTransform(b2Vec2(local.x, local.y), angle);
}

void SPPhysicsLayer::syncSpriteToBody(b2Body* body, SPPhysicsSprite* sprite) {
  const b2Vec2& position = body->GetPosition();
  const engine::Vec2 world =
      convertToWorldSpace(engine::Vec2(position.x, position.y) * kPixelsPerMeter);
  const engine::Node* parent = sprite->getParent();
  sprite->setPosition(parent ? parent->convertToNodeSpace(world) : world);
  sprite->setRotation(-(body->GetAngle() * kBodyRadiansToDegrees));
}

void SPPhysicsLayer::drain(std::vector<SPPhysicsContact>& queue, bool begin) {
  for (int round = 0; !queue.empty(); ++round) {
    if (round == kMaxDrainRounds) {
      ENGINE_LOG_WARN(kTag, "contact handlers keep queueing; %zu records dropped", queue.size());
      queue.clear();
      return;
    }
    // Handlers may queue more records (by destroying a body), so the walk goes over a batch
    // of its own; the queue takes new records meanwhile and is drained in the next round.
    _dispatching.clear();
    _dispatching.swap(queue);
    for (std::size_t i = 0; i < _dispatching.size(); ++i) {
      const SPPhysicsContact record = _dispatching[i];
      if (!record.ownerA || !record.ownerB) continue;
      const engine::Vec2 point(record.point.x, record.point.y);
      if (begin)
        collisionContactDidBegin(record.ownerA.get(), record.ownerB.get(), point, record);
      else
        collisionContactDidEnd(record.ownerA.get(), record.ownerB.get(), point, record);
    }
    _dispatching.clear();
  }
}

engine::Sprite* SPPhysicsLayer::getContainer() {
  if (_container) return _container.get();
  engine::Sprite* container = engine::Sprite::create();
  if (!container) return nullptr;
  const engine::Size& size = getContentSize();
  engine::Size box(size.width, size.width * 1.77f);
  if (box.height > size.height) box = engine::Size(size.height * 0.5625f, size.height);
  container->setColor(engine::Color3B::WHITE);
  container->setOpacity(0);
  container->setTextureRect(engine::Rect(engine::Vec2::ZERO, box));
  container->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  container->setPosition(engine::Vec2(size.width / 2, size.height / 2));
  addChild(container, 1);
  _container = container;
  return container;
}

void SPPhysicsLayer::addWall(float halfWidth, float halfHeight, float x, float y, int tag) {
  SPPhysicsSprite* marker = SPPhysicsSprite::create();
  if (!marker || !_world) return;
  marker->setTag(tag);
  marker->setPosition(engine::Vec2(x, y));
  addChild(marker);

  b2BodyDef bodyDef;
  bodyDef.type = b2_staticBody;
  bodyDef.position.Set(x / kPixelsPerMeter, y / kPixelsPerMeter);
  bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(marker);
  b2Body* body = _world->CreateBody(&bodyDef);

  b2PolygonShape box;
  box.SetAsBox(halfWidth / kPixelsPerMeter, halfHeight / kPixelsPerMeter);
  b2FixtureDef fixture;
  fixture.shape = &box;
  fixture.friction = 0;
  fixture.restitution = 0;
  fixture.density = 0;
  fixture.filter.categoryBits = 1;
  fixture.filter.maskBits = 0xFFFF;
  fixture.filter.groupIndex = 0;
  body->CreateFixture(&fixture);
  marker->body = body;
}

void SPPhysicsLayer::addWall(SPPHYSICS_WALLS side, float thickness) {
  const engine::Rect bounds = getBoundingBox();
  const float w = bounds.size.width;
  const float h = bounds.size.height;
  const float t = thickness;
  switch (side) {
    case SPPHYSICS_WALL_LEFT: addWall(t, h, t, 0, SPPHYSICS_WALL_LEFT); return;
    case SPPHYSICS_WALL_RIGHT: addWall(t, h, w - t, 0, SPPHYSICS_WALL_RIGHT); return;
    case SPPHYSICS_WALL_TOP: addWall(w, t, 0, h - t, SPPHYSICS_WALL_TOP); return;
    case SPPHYSICS_WALL_BOTTOM: addWall(w, t, 0, t, SPPHYSICS_WALL_BOTTOM); return;
  }
  ENGINE_LOG_WARN(kTag, "no wall side %d", static_cast<int>(side));
}

void SPPhysicsLayer::addWalls(float thickness) {
  addWall(SPPHYSICS_WALL_LEFT, thickness);
  addWall(SPPHYSICS_WALL_RIGHT, thickness);
  addWall(SPPHYSICS_WALL_TOP, thickness);
  addWall(SPPHYSICS_WALL_BOTTOM, thickness);
}

void SPPhysicsLayer::collisionDidBegin(SPPhysicsSprite*, SPPhysicsSprite*, SPPhysicsContact) {}

void SPPhysicsLayer::collisionContactDidBegin(SPPhysicsSprite*, SPPhysicsSprite*, engine::Vec2,
                                              SPPhysicsContact) {}

void SPPhysicsLayer::collisionContactDidEnd(SPPhysicsSprite*, SPPhysicsSprite*, engine::Vec2,
                                            SPPhysicsContact) {}

bool SPPhysicsLayer::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  return SpContactListener::ShouldCollide(fixtureA, fixtureB);
}
