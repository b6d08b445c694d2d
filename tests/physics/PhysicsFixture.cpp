/*
 * Builds the scene, bodies and call log that the physics tests share. SetUp puts a self-updating
 * layer into a fresh scene, so stepping a frame drives the layer and its world. Both body helpers
 * go through makeBody and differ in whether the body names an owning sprite. The layer's collision
 * callbacks funnel into one log, which begins and ends filter in arrival order.
 */
#include "PhysicsFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/View.h"

// The tags are copied because a test may look at the call after both sprites are freed, when a and
// b can no longer be followed.
void RecordingLayer::record(bool begin, SPPhysicsSprite* a, SPPhysicsSprite* b,
                            engine::Vec2 point, const SPPhysicsContact& contact) {
  // Reading the owners here is what would trip the address sanitizer if a record outlived
  // its sprite.
  CollisionCall call{begin, a, b, a->getTag(), b->getTag(), point, contact,
                     getWorld()->IsLocked()};
  calls.push_back(call);
  // Runs after the push so the hook finds this call in the log, and gets the local copy, which
  // stays valid if the hook clears the log.
  if (onCall) onCall(call);
}

void RecordingLayer::collisionContactDidBegin(SPPhysicsSprite* a, SPPhysicsSprite* b,
                                              engine::Vec2 point, SPPhysicsContact contact) {
  record(true, a, b, point, contact);
}

void RecordingLayer::collisionContactDidEnd(SPPhysicsSprite* a, SPPhysicsSprite* b,
                                            engine::Vec2 point, SPPhysicsContact contact) {
  record(false, a, b, point, contact);
}

std::vector<CollisionCall> RecordingLayer::begins() const {
  std::vector<CollisionCall> out;
  for (const CollisionCall& call : calls)
    if (call.begin) out.push_back(call);
  return out;
}

std::vector<CollisionCall> RecordingLayer::ends() const {
  std::vector<CollisionCall> out;
  for (const CollisionCall& call : calls)
    if (!call.begin) out.push_back(call);
  return out;
}

void PhysicsTest::SetUp() {
  auto& director = engine::Director::getInstance();
  director->reset();
  director->setOpenGLView(engine::View::create("t", engine::Size(540, 960)));
  scene = engine::Scene::create();
  director->runWithScene(scene);
  layer = RecordingLayer::create();
  ASSERT_NE(layer, nullptr);
  scene->addChild(layer);
  layer->scheduleUpdate();
  frames(1);  // the scene enters; the empty world steps once
}

void PhysicsTest::TearDown() {
  engine::Director::getInstance()->reset();
  EXPECT_EQ(engine::AutoreleasePool::current().size(), 0u);
}

namespace {

b2Body* makeBody(b2World* world, const BodySpec& desc, engine::Vec2 layerPosition,
                 uintptr_t owner) {
  b2BodyDef def;
  def.type = desc.type;
  def.position.Set(layerPosition.x / kPixelsPerMeter, layerPosition.y / kPixelsPerMeter);
  def.bullet = desc.bullet;
  def.gravityScale = desc.gravityScale;
  // Keeps a resting body simulated for as long as a test steps the world.
  def.allowSleep = false;
  def.userData.pointer = owner;
  b2Body* body = world->CreateBody(&def);

  // Both shapes outlive the branch below because the fixture definition holds only a pointer until
  // CreateFixture clones the shape.
  b2CircleShape circle;
  b2PolygonShape box;
  b2FixtureDef fixture;
  if (desc.radius > 0) {
    circle.m_radius = desc.radius / kPixelsPerMeter;
    fixture.shape = &circle;
  } else {
    box.SetAsBox(desc.halfExtents.width / kPixelsPerMeter,
                 desc.halfExtents.height / kPixelsPerMeter);
    fixture.shape = &box;
  }
  fixture.density = 1;
  fixture.isSensor = desc.sensor;
  fixture.filter.categoryBits = desc.category;
  fixture.filter.maskBits = desc.mask;
  fixture.filter.groupIndex = desc.group;
  body->CreateFixture(&fixture);
  return body;
}

}  // namespace

SPPhysicsSprite* PhysicsTest::addBody(const BodySpec& desc, engine::Node* parent) {
  if (!parent) parent = layer;
  SPPhysicsSprite* sprite = SPPhysicsSprite::create();
  sprite->setTag(desc.tag);
  sprite->setPosition(desc.position);
  parent->addChild(sprite);
  // The world works in layer space, so a nested position is converted first, which needs the
  // parent already placed under the layer. With a parent at (100, 200) scaled by 2, (50, 60)
  // becomes (200, 320), or 6.25 m by 10 m.
  const engine::Vec2 inLayer = layer->convertToNodeSpace(parent->convertToWorldSpace(desc.position));
  sprite->body = makeBody(world(), desc, inLayer, reinterpret_cast<uintptr_t>(sprite));
  return sprite;
}

b2Body* PhysicsTest::addBareBody(const BodySpec& desc) {
  return makeBody(world(), desc, desc.position, 0);
}
