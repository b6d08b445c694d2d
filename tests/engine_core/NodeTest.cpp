// The node tree: order, geometry, colour, lifecycle and lifetimes.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

namespace engine::testing {
namespace {

// Reports its lifecycle into a probe owned by the test. The probe must outlive the node, since the
// destructor writes to it, and that is also why a test can still read it once the node is gone.
struct Tracked : Node {
  Probe* probe;
  explicit Tracked(Probe* p) : probe(p) {}
  ~Tracked() override { probe->destroyed = true; }
  // The new node belongs to the autorelease pool. The returned pointer is good only until the pool
  // drains, unless a parent or a RefPtr takes a reference first.
  static Tracked* make(Probe* p) {
    auto* node = new Tracked(p);
    node->init();
    node->autorelease();
    return node;
  }
  void onEnter() override {
    Node::onEnter();
    ++probe->enters;
  }
  void onExit() override {
    Node::onExit();
    ++probe->exits;
  }
  void cleanup() override {
    Node::cleanup();
    ++probe->cleanups;
  }
};

using NodeTest = EngineTest;

TEST_F(NodeTest, ChildrenSortByZThenArrival) {
  Node* parent = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  Node* d = Node::create();
  parent->addChild(a, 2);
  parent->addChild(b, -1);
  parent->addChild(c, 2);
  parent->addChild(d, 0);
  EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, a, c}));
  // The value is the one `a` already has, yet setting it still moves `a` behind its equal `c`.
  a->setLocalZOrder(2);  // a reorder counts as a new arrival
  EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, c, a}));
}

TEST_F(NodeTest, FindsChildrenByTagAndName) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child, 0, 42);
  Node* named = Node::create();
  parent->addChild(named, 0, "knife");
  EXPECT_EQ(parent->getChildByTag(42), child);
  EXPECT_EQ(parent->getChildByName("knife"), named);
  EXPECT_EQ(parent->getChildByTag(7), nullptr);
  parent->removeChildByTag(42);
  EXPECT_EQ(parent->getChildByTag(42), nullptr);
  EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(NodeTest, AnchorPositionScaleAndRotationMakeTheTransform) {
  Node* node = Node::create();
  node->setContentSize(Size(100, 50));
  node->setAnchorPoint(Vec2(0.5f, 0.5f));
  node->setPosition(Vec2(200, 300));
  EXPECT_EQ(node->getBoundingBox(), Rect(150, 275, 100, 50));
  node->setScale(2);
  // Scaling pivots on the anchor, so (200, 300) stays put and the box of 200 by 100 starts at 200
  // - 100 and 300 - 50.
  EXPECT_EQ(node->getBoundingBox(), Rect(100, 250, 200, 100));
  node->setScale(1);
  node->setRotation(90);  // clockwise: the wide box stands up
  const Rect box = node->getBoundingBox();
  EXPECT_NEAR(box.size.width, 50, 1e-3);
  EXPECT_NEAR(box.size.height, 100, 1e-3);
  EXPECT_NEAR(box.getMidX(), 200, 1e-3);
  // The content's right edge centre turns to the bottom.
  EXPECT_TRUE(node->convertToWorldSpace(Vec2(100, 25)).equalsWithin(Vec2(200, 250), 1e-3f));
}

TEST_F(NodeTest, WorldConversionsThroughNestedParents) {
  Node* outer = Node::create();
  outer->setPosition(Vec2(100, 100));
  outer->setScale(2);
  Node* inner = Node::create();
  inner->setPosition(Vec2(10, 0));
  inner->setRotation(180);
  outer->addChild(inner);
  scene->addChild(outer);
  // The half turn makes this (-5, 0), inner's position makes it (5, 0), and outer doubles it to
  // (10, 0) before adding (100, 100).
  const Vec2 world = inner->convertToWorldSpace(Vec2(5, 0));
  EXPECT_TRUE(world.equalsWithin(Vec2(110, 100), 1e-3f));
  EXPECT_TRUE(inner->convertToNodeSpace(world).equalsWithin(Vec2(5, 0), 1e-3f));
}

TEST_F(NodeTest, ConversionsRelativeToTheAnchor) {
  Node* node = Node::create();
  node->setContentSize(Size(40, 40));
  node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  node->setPosition(Vec2(100, 100));
  scene->addChild(node);
  // The AR conversions measure from the anchor, which sits at (100, 100) in the world, and not
  // from the box's corner at (80, 80).
  EXPECT_TRUE(node->convertToNodeSpaceAR(Vec2(110, 100)).equalsWithin(Vec2(10, 0), 1e-4f));
  EXPECT_TRUE(node->convertToWorldSpaceAR(Vec2(0, 0)).equalsWithin(Vec2(100, 100), 1e-4f));
}

TEST_F(NodeTest, LayersPlaceTheirCornerButScaleAboutTheirCentre) {
  Layer* layer = Layer::create();
  EXPECT_EQ(layer->getContentSize(), Size(540, 960));
  EXPECT_EQ(layer->getBoundingBox(), Rect(0, 0, 540, 960));
  layer->setScale(0.5f);
  // The pivot is (270, 480), so at half size the corner moves in to (135, 240) although the
  // position is unchanged.
  EXPECT_EQ(layer->getBoundingBox(), Rect(135, 240, 270, 480));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  child->setColor(Color3B(200, 100, 50));
  parent->setOpacity(0);
  parent->setColor(Color3B(128, 128, 128));
  EXPECT_EQ(child->getDisplayedOpacity(), 255);
  EXPECT_EQ(child->getDisplayedColor(), Color3B(200, 100, 50));
  // Switching the cascade on applies the parent's present opacity to the child at once, with no
  // new setOpacity call.
  parent->setCascadeOpacityEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 0);
  parent->setOpacity(102);
  child->setOpacity(128);
  // 102 * 128 / 255 is 51.2, kept as 51.
  EXPECT_EQ(child->getDisplayedOpacity(), 51);
  parent->setCascadeColorEnabled(true);
  // Each channel is multiplied the same way: 200 * 128 / 255 is about 100.4, kept as 100.
  EXPECT_EQ(child->getDisplayedColor(), Color3B(100, 50, 25));
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
  Probe parentProbe, childProbe;
  Tracked* parent = Tracked::make(&parentProbe);
  Tracked* child = Tracked::make(&childProbe);
  parent->addChild(child);
  EXPECT_FALSE(child->isRunning());
  scene->addChild(parent);
  EXPECT_TRUE(child->isRunning());
  EXPECT_EQ(childProbe.enters, 1);
  // Passing false takes the subtree off stage without clean-up, so exits are counted and cleanups
  // are not.
  parent->removeFromParentAndCleanup(false);
  EXPECT_EQ(childProbe.exits, 1);
  EXPECT_EQ(childProbe.cleanups, 0);
  EXPECT_FALSE(parentProbe.destroyed);  // the frame's pool still holds it
  // Ending the frame drains the pool. That drops the parent's last reference, and the child, held
  // by nothing but the parent, goes with it.
  frames(1);
  EXPECT_TRUE(parentProbe.destroyed);
  EXPECT_TRUE(childProbe.destroyed);
}

TEST_F(NodeTest, AnUnaddedNodeIsFreedWhenTheFrameEnds) {
  Probe probe;
  Tracked::make(&probe);
  EXPECT_FALSE(probe.destroyed);
  frames(1);
  EXPECT_TRUE(probe.destroyed);
}

TEST_F(NodeTest, ACountedHandleKeepsARemovedNodeAlive) {
  Probe probe;
  RefPtr<Node> keep = Tracked::make(&probe);
  scene->addChild(keep.get());
  // This drains the pool's reference, which leaves the scene and `keep` as the owners.
  frames(1);
  keep->removeFromParent();
  frames(1);
  EXPECT_FALSE(probe.destroyed);
  EXPECT_EQ(probe.cleanups, 1);
  // The last reference goes here, so the node is destroyed at once and no frame is needed.
  keep.reset();
  EXPECT_TRUE(probe.destroyed);
}

TEST_F(NodeTest, NodesScheduleWhileRunningAndStopWhenCleanedUp) {
  // The handle is needed because the node spends 60 frames outside any parent, and the pool would
  // free it after the first.
  RefPtr<Node> node = Node::create();
  int ticks = 0;
  node->schedule([&](float) { ++ticks; }, 0.5f, "tick");
  frames(60);
  EXPECT_EQ(ticks, 0);  // not in the scene yet: paused
  scene->addChild(node.get());
  frames(60);
  // Two intervals of 0.5 s fit in these 60 frames; the paused frames before them add nothing.
  EXPECT_EQ(ticks, 2);
  node->removeFromParent();
  frames(60);
  // The node is still alive through the handle, so it is the clean-up that stopped the ticks, not
  // destruction.
  EXPECT_EQ(ticks, 2);
}

TEST_F(NodeTest, VisibleInTreeLooksAtEveryAncestor) {
  Node* grand = Node::create();
  Node* parent = Node::create();
  Node* child = Node::create();
  grand->addChild(parent);
  parent->addChild(child);
  EXPECT_TRUE(child->isVisibleInTree());
  grand->setVisible(false);
  EXPECT_FALSE(child->isVisibleInTree());
  // isVisible reports the node's own flag, which hiding an ancestor leaves alone.
  EXPECT_TRUE(child->isVisible());
}

TEST_F(NodeTest, GetSceneFindsTheRoot) {
  Node* node = Node::create();
  Node* child = Node::create();
  node->addChild(child);
  EXPECT_EQ(child->getScene(), nullptr);
  scene->addChild(node);
  // The scene is found through the chain of parents, so the child finds it although only its
  // parent was added.
  EXPECT_EQ(child->getScene(), scene);
}

}  // namespace
}  // namespace engine::testing
