// The pictures and bodies the four small objects build in prepare: image width, proportions,
// body type, shape size and material, and the owner links Box2D hands back in contacts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PlayFieldFixture.h"
#include "engine/render/TextureCache.h"
#include "gameplay/Apple.h"
#include "gameplay/HitPart.h"
#include "gameplay/Knife.h"
#include "gameplay/Obstacle.h"

namespace {

using BodyShapeTest = PlayFieldTest;

// One row of the table: how to build an object, and what its picture, body and fixture must look
// like afterwards. The maker is a function because each object needs the world and the layer,
// which exist only once the test has been set up.
struct Expected {
  const char* name;
  std::function<SPPhysicsSprite*(b2World*, engine::Node*)> make;
  const char* image;
  float requestedWidth;
  b2BodyType type;
  b2Shape::Type shape;
  float size;  // circle: radius in points over the sprite's width; box: unused
  float friction, restitution, density;
  bool followsSprite;
};

// Creates nothing itself: it adds the object to its parent, runs prepare with whatever arguments
// that type takes, and returns the common base type so that one loop can check all the rows.
template <class T, class... Prepare>
SPPhysicsSprite* made(T* object, engine::Node* parent, Prepare... args) {
  parent->addChild(object);
  object->prepare(args...);
  return object;
}

TEST_F(BodyShapeTest, EachObjectsPictureAndBody) {
  const Expected rows[] = {
      {"apple", [](b2World* w, engine::Node* p) { return made(Apple::create(w, {40, 40}), p, false); },
       "ui/apple.png", 40, b2_staticBody, b2Shape::e_circle, 0.75f, 0, 0, 0, true},
      {"golden apple", [](b2World* w, engine::Node* p) { return made(Apple::create(w, {40, 40}), p, true); },
       "ui/golden_apple.png", 40, b2_staticBody, b2Shape::e_circle, 0.75f, 0, 0, 0, true},
      {"obstacle", [](b2World* w, engine::Node* p) { return made(Obstacle::create(w, {30, 30}), p); },
       "ui/knife_obstacle.png", 30, b2_staticBody, b2Shape::e_circle, 0.6f, 0, 0, 0, true},
      {"debris", [](b2World* w, engine::Node* p) { return made(HitPart::create(w, {6, 6}), p); },
       "circle_0_small.png", 6, b2_dynamicBody, b2Shape::e_circle, 0.5f, 1.6f, 0.2f, 0.02f, false},
      {"knife", [](b2World* w, engine::Node* p) { return made(Knife::createWithSize(w, {54, 96}), p, 1032); },
       "knifes/knife_32.png", 54, b2_staticBody, b2Shape::e_polygon, 0, 0.5f, 0.2f, 0.5f, true},
  };
  for (const Expected& row : rows) {
    SCOPED_TRACE(row.name);
    SPPhysicsSprite* sprite = row.make(world(), layer);
    ASSERT_NE(sprite, nullptr);
    // The texture cache hands out one texture per path, so comparing pointers is enough to tell
    // which image the sprite shows.
    engine::Texture2D* image = engine::TextureCache::getInstance()->addImage(row.image);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(sprite->getTexture(), image);
    // As wide as asked, as tall as the image's proportions make it.
    EXPECT_NEAR(sprite->getBoundingBox().size.width, row.requestedWidth, 1e-3);
    // Equal scales mean the requested height does not stretch the picture. The knife asks for 54 x
    // 96, but its shown height comes from 54 and the image's proportions.
    EXPECT_FLOAT_EQ(sprite->getScaleX(), sprite->getScaleY());
    EXPECT_NEAR(sprite->getBoundingBox().size.height,
                row.requestedWidth * image->getContentSize().height / image->getContentSize().width, 1e-3);

    b2Body* body = sprite->body;
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), row.type);
    // Box2D stops simulating a body that has fallen asleep. These bodies may not sleep, so they go
    // on being stepped even at rest.
    EXPECT_FALSE(body->IsSleepingAllowed());
    EXPECT_EQ(sprite->body_follows_sprite, row.followsSprite);
    // The body and its fixture both carry the sprite's address. A contact reports fixtures, and
    // this link is how a listener gets from a fixture back to the object that was touched.
    EXPECT_EQ(body->GetUserData().pointer, reinterpret_cast<uintptr_t>(sprite));
    b2Fixture* fixture = body->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    EXPECT_EQ(fixture->GetUserData().pointer, reinterpret_cast<uintptr_t>(sprite));
    EXPECT_EQ(fixture->GetType(), row.shape);
    EXPECT_FLOAT_EQ(fixture->GetFriction(), row.friction);
    EXPECT_FLOAT_EQ(fixture->GetRestitution(), row.restitution);
    EXPECT_FLOAT_EQ(fixture->GetDensity(), row.density);
    if (row.shape == b2Shape::e_circle) {
      // Box2D works in its own units, 32 points to each. The apple's radius is 0.75 x 40 = 30
      // points, wider than its picture's half width of 20, while the debris gets 0.5 x 6 = 3,
      // exactly its half width.
      EXPECT_NEAR(fixture->GetShape()->m_radius * 32, row.size * row.requestedWidth, 1e-3);
    }
  }
}

TEST_F(BodyShapeTest, AKnifesBoxComesFromItsRequestedSize) {
  Knife* knife = Knife::createWithSize(world(), {54, 96});
  layer->addChild(knife);
  knife->prepare(1032);
  auto* box = static_cast<const b2PolygonShape*>(knife->body->GetFixtureList()->GetShape());
  ASSERT_EQ(box->m_count, 4);
  float maxX = 0, maxY = 0;
  for (int i = 0; i < box->m_count; ++i) {
    maxX = std::max(maxX, box->m_vertices[i].x);
    maxY = std::max(maxY, box->m_vertices[i].y);
    // Corners i and i + 2 lie opposite each other, so their x values cancel out when the box is
    // centred on the body. The remainder wraps the index round the four corners.
    EXPECT_NEAR(box->m_vertices[i].x + box->m_vertices[(i + 2) % 4].x, 0, 1e-5) << "centred";
  }
  EXPECT_NEAR(maxX * 32, 0.2f * 54, 1e-3);
  EXPECT_NEAR(maxY * 32, 0.65f * 96, 1e-3);
  // A newly prepared knife starts with every one of these states cleared; game code that reads
  // them can rely on that.
  EXPECT_FALSE(knife->getIs_in_target());
  EXPECT_FALSE(knife->getIs_shooted());
  EXPECT_FALSE(knife->getColide_enemy());
  EXPECT_FALSE(knife->getMust_be_deleted());
}

TEST_F(BodyShapeTest, DebrisFallsFasterThanTheWorldsGravity) {
  HitPart* part = HitPart::create(world(), {6, 6});
  // The position is set before prepare, which places the new body where the sprite stands. The
  // check on the body's height below depends on this order.
  part->setPosition(270, 800);
  layer->addChild(part);
  part->prepare();
  EXPECT_FLOAT_EQ(part->body->GetGravityScale(), 1.5f);
  EXPECT_FLOAT_EQ(part->body->GetLinearDamping(), 0.5f);
  EXPECT_FLOAT_EQ(part->body->GetAngularDamping(), 0.5f);
  EXPECT_NEAR(part->body->GetPosition().y * 32, 800, 1e-3);
  frames(10);
  // The body drives the sprite: it has fallen on screen too.
  EXPECT_LT(part->getPositionY(), 790);
  // For debris body_follows_sprite is false, so each frame copies the body's place to the sprite.
  // If the link ran the other way, the sprite would hold the body at 800.
  EXPECT_NEAR(part->getPositionY(), part->body->GetPosition().y * 32, 1e-2);
}

// Both kinds must accept a null world: prepare still sets and scales the picture but leaves body
// null, so code that handles such objects has to check body before using it.
TEST_F(BodyShapeTest, WithoutAWorldAnObjectHasAPictureButNoBody) {
  Apple* apple = Apple::create(nullptr, {40, 40});
  ASSERT_NE(apple, nullptr);
  layer->addChild(apple);
  apple->prepare(false);
  EXPECT_EQ(apple->body, nullptr);
  EXPECT_NEAR(apple->getBoundingBox().size.width, 40, 1e-3);
  Knife* knife = Knife::createWithSize(nullptr, {54, 96});
  layer->addChild(knife);
  knife->prepare(1032);
  EXPECT_EQ(knife->body, nullptr);
}

}  // namespace
