// Which objects of the play field can touch: each fixture's category and mask as Box2D holds
// them, the pairs the world's filter lets through, and what a falling body really meets.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "PlayFieldFixture.h"
#include "gameplay/Apple.h"
#include "gameplay/BodyBuilder.h"
#include "gameplay/BodyCategory.h"
#include "gameplay/HitPart.h"
#include "gameplay/Knife.h"
#include "gameplay/Obstacle.h"

namespace {

class BodyFilterTest : public PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    const float w = playArea().width;
    Target* target = addTarget(2000);
    ASSERT_NE(target, nullptr);
    objects["target"] = target;

    Knife* knife = Knife::createWithSize(world(), engine::Size(0.1f * w, 0.1f * playArea().height));
    layer->addChild(knife);
    knife->prepare(SHOP_ITEM_DEFAULT_KNIFE);
    objects["knife"] = knife;

    Apple* apple = Apple::create(world(), engine::Size(0.1f * w, 0.1f * w));
    layer->addChild(apple);
    apple->prepare(false);
    objects["apple"] = apple;

    Obstacle* obstacle = Obstacle::create(world(), engine::Size(0.075f * w, 0.075f * w));
    layer->addChild(obstacle);
    obstacle->prepare();
    objects["obstacle"] = obstacle;

    HitPart* part = HitPart::create(world(), engine::Size(0.01f * w, 0.01f * w));
    layer->addChild(part);
    part->prepare();
    objects["debris"] = part;

    // The controller's side walls: a marker with a box of the wall category.
    SPPhysicsSprite* wall = SPPhysicsSprite::create();
    layer->addChild(wall);
    b2Body* body = BodyBuilder::createBody(wall, world(), b2_staticBody);
    BodyBuilder::addBox(wall, body, 1, 10, {.category = BODY_CATEGORY_WALL, .mask = BODY_MASK_WALL});
    objects["wall"] = wall;
  }

  b2Fixture* fixtureOf(const std::string& name) {
    SPPhysicsSprite* sprite = objects.at(name);
    EXPECT_NE(sprite->body, nullptr) << name;
    return sprite->body ? sprite->body->GetFixtureList() : nullptr;
  }

  std::map<std::string, SPPhysicsSprite*> objects;
};

TEST_F(BodyFilterTest, EveryFixtureCarriesItsCategoryAndMask) {
  struct Row {
    const char* object;
    uint16_t category;
    uint16_t mask;
    bool sensor;
  } rows[] = {
      {"knife", 1, 59, true},  // a waiting knife
      {"target", 2, 9, false},
      {"wall", 4, 0xFFFF, false},
      {"debris", 8, 27, false},
      {"apple", 16, 11, true},
      {"obstacle", 32, 11, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.object);
    b2Fixture* fixture = fixtureOf(row.object);
    ASSERT_NE(fixture, nullptr);
    EXPECT_EQ(fixture->GetNext(), nullptr) << "one fixture per body";
    EXPECT_EQ(fixture->GetFilterData().categoryBits, row.category);
    EXPECT_EQ(fixture->GetFilterData().maskBits, row.mask);
    EXPECT_EQ(fixture->GetFilterData().groupIndex, 0);
    EXPECT_EQ(fixture->IsSensor(), row.sensor);
  }
}

TEST_F(BodyFilterTest, PairsTheWorldsFilterLetsThrough) {
  struct Pair {
    const char* a;
    const char* b;
    bool touch;
  } pairs[] = {
      {"knife", "knife", true},       {"knife", "target", true},     {"knife", "apple", true},
      {"knife", "obstacle", true},    {"knife", "debris", true},     {"knife", "wall", false},
      {"target", "target", false},    {"target", "debris", true},    {"target", "apple", false},
      {"target", "obstacle", false},  {"target", "wall", false},     {"debris", "debris", true},
      {"debris", "apple", true},      {"debris", "obstacle", false}, {"debris", "wall", false},
      {"apple", "apple", false},      {"apple", "obstacle", false},  {"apple", "wall", false},
      {"obstacle", "obstacle", false}, {"obstacle", "wall", false},
      // Only a wall's own mask lists walls; two walls pass the filter, but both are static
      // and Box2D never pairs static bodies.
      {"wall", "wall", true},
  };
  b2ContactFilter boxDefault;  // Box2D's own rule, for comparison
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(std::string(pair.a) + " / " + pair.b);
    b2Fixture* a = fixtureOf(pair.a);
    b2Fixture* b = fixtureOf(pair.b);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(layer->ShouldCollide(a, b), pair.touch);
    EXPECT_EQ(layer->ShouldCollide(b, a), pair.touch);
    EXPECT_EQ(boxDefault.ShouldCollide(a, b), pair.touch);
  }
}

TEST_F(BodyFilterTest, AThrownKnifeMeetsTheAppleAndTheTargetThatNeverMeetEachOther) {
  Target* target = static_cast<Target*>(objects.at("target"));
  const float r = target->getContentSize().width / 2;
  target->add_apples(0);  // sensor on top of the rim, overlapping the target's circle edge
  Apple* apple = target->apples.front().get();
  Knife* knife = static_cast<Knife*>(objects.at("knife"));
  // Thrown as the controller throws: solid, dynamic, a bullet, driven by its body.
  knife->setPosition(target->getPosition() + engine::Vec2(0, r + 0.4f * r));
  knife->body->SetTransform(b2Vec2(knife->getPositionX() / 32, knife->getPositionY() / 32), 0);
  knife->body->SetType(b2_dynamicBody);
  knife->body->SetBullet(true);
  knife->body->GetFixtureList()->SetSensor(false);
  knife->body_follows_sprite = false;
  knife->body->SetLinearVelocity(b2Vec2(0, -20));
  frames(30);
  EXPECT_TRUE(layer->touched(knife, apple));
  EXPECT_TRUE(layer->touched(knife, target));
  EXPECT_FALSE(layer->touched(apple, target));
}

TEST_F(BodyFilterTest, DebrisFallsThroughAnObstacleOntoTheTarget) {
  Target* target = static_cast<Target*>(objects.at("target"));
  const float r = target->getContentSize().width / 2;
  target->add_obstacle(0);
  Obstacle* obstacle = target->obstacles.front().get();
  frames(1);  // the obstacle's body follows it onto the rim
  HitPart* part = HitPart::create(world(), engine::Size(8, 8));
  part->setPosition(target->getPosition() + engine::Vec2(0, r + 40));
  layer->addChild(part);
  part->prepare();
  part->body->SetLinearVelocity(b2Vec2(0, -10));
  frames(30);
  EXPECT_TRUE(layer->touched(part, target));
  EXPECT_FALSE(layer->touched(part, obstacle));
  EXPECT_FALSE(layer->touched(obstacle, target));
  // It came to rest on the target instead of falling through it.
  EXPECT_GT(part->getPositionY(), target->getPositionY());
}

}  // namespace
