// The play area's 9:16 box and the layer's own walls.
#include "PhysicsFixture.h"

namespace {

using engine::Size;
using engine::Vec2;

// When the width limits the area, the expected height is 540 * 1.77 = 955.8, slightly under 540 *
// 16 / 9 = 960. When the height limits it, the width is nine sixteenths: 1024 * 9 / 16 = 576 and
// 540 * 9 / 16 = 303.75.
struct AreaCase {
  const char* name;
  Size layerSize;
  Size area;
};

class PhysicsAreaTest : public PhysicsTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(PhysicsAreaTest, IsTheLargestCentredNineBySixteenBox) {
  const AreaCase& c = GetParam();
  // Comes before getContainer because the box is measured against this size.
  layer->setContentSize(c.layerSize);
  engine::Sprite* area = layer->getContainer();
  ASSERT_NE(area, nullptr);
  EXPECT_NEAR(area->getContentSize().width, c.area.width, 0.01f);
  EXPECT_NEAR(area->getContentSize().height, c.area.height, 0.01f);
  EXPECT_EQ(area->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(area->getPosition(), Vec2(c.layerSize.width / 2, c.layerSize.height / 2));
  EXPECT_EQ(area->getLocalZOrder(), 1);
  EXPECT_EQ(area->getOpacity(), 0);
  EXPECT_EQ(area->getColor(), engine::Color3B::WHITE);
  EXPECT_EQ(area->getParent(), layer);
  EXPECT_EQ(layer->getContainer(), area);  // made once
  EXPECT_EQ(layer->getChildrenCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsAreaTest,
    ::testing::Values(AreaCase{"Phone", {540, 960}, {540, 955.8f}},
                      AreaCase{"TallPhone", {540, 1170}, {540, 955.8f}},
                      AreaCase{"Tablet", {768, 1024}, {576, 1024}},
                      AreaCase{"Landscape", {960, 540}, {303.75f, 540}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct WallCase {
  int tag;
  Vec2 centre;       // points
  Size halfExtents;  // points
};

// A wall's half extent along its side equals the layer's full side, so the wall overruns the layer
// at one end. Wall 1 spans x 0 to 20 and y -960 to 960, which covers the left side from 0 to 960;
// wall 2 mirrors it at x = 540 - 10 = 530.
TEST_F(PhysicsTest, WallsAreStaticBoxesAlongTheLayersSides) {
  layer->addWalls(10);
  const WallCase cases[] = {{1, {10, 0}, {10, 960}},
                            {2, {530, 0}, {10, 960}},
                            {3, {0, 950}, {540, 10}},
                            {4, {0, 10}, {540, 10}}};
  ASSERT_EQ(bodyCount(), 4);
  for (const WallCase& c : cases) {
    // The cast gives null both for a missing tag and for a child of another type, so the next
    // check covers both.
    auto* marker = dynamic_cast<SPPhysicsSprite*>(layer->getChildByTag(c.tag));
    ASSERT_NE(marker, nullptr) << c.tag;
    b2Body* body = marker->body;
    ASSERT_NE(body, nullptr) << c.tag;
    EXPECT_EQ(reinterpret_cast<SPPhysicsSprite*>(body->GetUserData().pointer), marker);
    EXPECT_EQ(body->GetType(), b2_staticBody);
    EXPECT_EQ(marker->getPosition(), c.centre);
    EXPECT_NEAR(body->GetPosition().x * 32, c.centre.x, 1e-3f);
    EXPECT_NEAR(body->GetPosition().y * 32, c.centre.y, 1e-3f);
    const b2Fixture* fixture = body->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    EXPECT_EQ(fixture->GetFilterData().categoryBits, 1);
    EXPECT_EQ(fixture->GetFilterData().maskBits, 0xFFFF);
    EXPECT_EQ(fixture->GetFriction(), 0);
    EXPECT_EQ(fixture->GetRestitution(), 0);
    b2AABB box;
    // With an identity transform the bounds are centred on the origin, so the upper corner is the
    // half extents plus the skin: 10 points reads as 10.32, inside the 0.33 tolerance.
    fixture->GetShape()->ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0)), 0);
    // The shape's extent includes Box2D's polygon skin (0.01 m).
    EXPECT_NEAR(box.upperBound.x * 32, c.halfExtents.width, 0.33f) << c.tag;
    EXPECT_NEAR(box.upperBound.y * 32, c.halfExtents.height, 0.33f) << c.tag;
  }
  frames(1);  // walls stay put
  EXPECT_EQ(layer->getChildByTag(3)->getPosition(), Vec2(0, 950));
}

}  // namespace
