// Actions counted in frames of 1/60 s: end states, timing, composition, tags and lifetimes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "EngineFixture.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/ActionsColor.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/actions/ActionsMotion.h"
#include "engine/scene/Node.h"

namespace engine::testing {
namespace {

// Actions step only on nodes inside the running scene, so the helpers build on the scene that
// EngineTest starts, and time is counted in whole frames rather than seconds.
class ActionsTest : public EngineTest {
 protected:
  // The scene holds the node, so the raw pointer stays good until the node is taken out of the
  // scene.
  Node* addNode() {
    Node* node = Node::create();
    scene->addChild(node);
    return node;
  }
  /// Frames until `done` becomes true, at most `limit`.
  int framesUntil(const std::function<bool()>& done, int limit = 1000) {
    // Steps before it checks, so the smallest result is 1 even if the condition already held at
    // the call.
    for (int i = 1; i <= limit; ++i) {
      frames(1);
      if (done()) return i;
    }
    // Counts start at 1, so -1 cannot be mistaken for a frame number.
    return -1;
  }
};

TEST_F(ActionsTest, IntervalActionsReachTheirEndStateInExactlyTheirFrames) {
  struct Case {
    const char* name;
    // A factory, so each action is created only when its row runs and a node is ready to take it.
    std::function<FiniteTimeAction*()> make;
    std::function<bool(Node*)> atEnd;
  };
  // Each row gets a new node, so relative actions have fixed ends too: scale by 0.5 from 1 gives
  // 0.5, and rotate by 420 from 0 stays 420 instead of wrapping to 60. Rotate to 270 ends at 270 -
  // 360 = -90.
  const std::vector<Case> cases = {
      {"move to", [] { return MoveTo::create(0.5f, Vec2(100, 50)); },
       [](Node* n) { return n->getPosition() == Vec2(100, 50); }},
      {"move by", [] { return MoveBy::create(0.5f, Vec2(-10, 20)); },
       [](Node* n) { return n->getPosition() == Vec2(-10, 20); }},
      {"jump to", [] { return JumpTo::create(0.5f, Vec2(30, 0), 40, 2); },
       [](Node* n) { return n->getPosition() == Vec2(30, 0); }},
      {"jump by", [] { return JumpBy::create(0.5f, Vec2(0, 12), 40, 3); },
       [](Node* n) { return n->getPosition() == Vec2(0, 12); }},
      {"scale to", [] { return ScaleTo::create(0.5f, 2, 3); },
       [](Node* n) { return n->getScaleX() == 2 && n->getScaleY() == 3; }},
      {"scale by", [] { return ScaleBy::create(0.5f, 0.5f); },
       [](Node* n) { return n->getScaleX() == 0.5f && n->getScaleY() == 0.5f; }},
      {"rotate by", [] { return RotateBy::create(0.5f, 420); },
       [](Node* n) { return n->getRotation() == 420; }},
      {"rotate to", [] { return RotateTo::create(0.5f, 270); },
       [](Node* n) { return n->getRotation() == -90; }},  // the short way
      {"fade to", [] { return FadeTo::create(0.5f, 100); },
       [](Node* n) { return n->getOpacity() == 100; }},
      {"fade out", [] { return FadeOut::create(0.5f); },
       [](Node* n) { return n->getOpacity() == 0; }},
      {"tint to", [] { return TintTo::create(0.5f, 10, 20, 30); },
       [](Node* n) { return n->getColor() == Color3B(10, 20, 30); }},
  };
  for (const Case& c : cases) {
    Node* node = addNode();
    node->runAction(c.make());
    // 0.5 s is 30 frames. After 29 the action must still be running, which catches one that ends a
    // frame early; the single frame below catches one that ends late.
    frames(29);
    EXPECT_FALSE(c.atEnd(node)) << c.name << " ended early";
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << c.name;
    frames(1);
    EXPECT_TRUE(c.atEnd(node)) << c.name << " did not end after 30 frames";
    // A finished action leaves the node in the same frame in which it reaches its end.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
  }
}

TEST_F(ActionsTest, FadeInFromTransparentAndMidwayValues) {
  Node* node = addNode();
  node->setOpacity(0);
  node->runAction(FadeIn::create(1));
  frames(30);
  // Half of 255 is 127.5, so the tolerance of 1 accepts rounding either way.
  EXPECT_NEAR(node->getOpacity(), 128, 1);
  frames(30);
  EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionsTest, JumpRisesBetweenLandings) {
  Node* node = addNode();
  // Two hops in 1 s take 30 frames each, so a hop peaks at its 15th frame and lands at its 30th.
  // With no net movement, y shows the hop height alone.
  node->runAction(JumpBy::create(1, Vec2(0, 0), 40, 2));
  frames(15);  // the top of the first hop
  EXPECT_NEAR(node->getPositionY(), 40, 0.5);
  frames(15);  // first landing
  EXPECT_NEAR(node->getPositionY(), 0, 0.5);
}

TEST_F(ActionsTest, SequenceRunsPartsInOrderAndLosesNoTime) {
  Node* node = addNode();
  std::vector<int> calls;
  node->runAction(Sequence::create({
      MoveBy::create(0.1f, Vec2(10, 0)),
      CallFunc::create([&] { calls.push_back(1); }),
      DelayTime::create(0.05f),
      CallFunc::create([&] { calls.push_back(2); }),
      MoveBy::create(0.1f, Vec2(0, 10)),
  }));
  // 0.1 s is 6 frames. The callback takes no time, so it runs in the very frame that ends the
  // move; 3 frames of delay and 6 of the second move then make 15 in all.
  frames(6);
  EXPECT_EQ(node->getPosition(), Vec2(10, 0));
  EXPECT_EQ(calls, std::vector<int>{1});
  frames(3);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  frames(6);
  EXPECT_EQ(node->getPosition(), Vec2(10, 10));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, OneLongFrameFinishesEveryPartOfASequence) {
  Node* node = addNode();
  int called = 0;
  node->runAction(Sequence::create({MoveTo::create(0.2f, Vec2(5, 5)), CallFunc::create([&] { ++called; }),
                                    ScaleTo::create(0.2f, 3)}));
  // One step of 1 s covers the whole 0.4 s, so the sequence has to bring each part to its end
  // within a single update and must not skip the callback in the middle.
  Director::getInstance()->mainLoop(1.0f);
  EXPECT_EQ(node->getPosition(), Vec2(5, 5));
  EXPECT_EQ(called, 1);
  EXPECT_EQ(node->getScale(), 3);
}

TEST_F(ActionsTest, SpawnRunsTogetherAndLastsAsLongAsItsLongestPart) {
  Node* node = addNode();
  node->runAction(Spawn::create({MoveTo::create(0.25f, Vec2(50, 0)), FadeTo::create(0.5f, 0)}));
  // At 0.25 s the shorter move is done while the fade is only halfway, so the spawn has to stay
  // alive for another 15 frames.
  frames(15);
  EXPECT_EQ(node->getPosition(), Vec2(50, 0));
  EXPECT_GT(node->getOpacity(), 0);
  frames(15);
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
  Node* node = addNode();
  int calls = 0;
  node->runAction(Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}), 3));
  // Three rounds of 0.1 s are 3 x 6 = 18 frames; a frame lost between rounds would show up here as
  // a larger count.
  EXPECT_EQ(framesUntil([&] { return node->getNumberOfRunningActions() == 0; }), 18);
  EXPECT_EQ(calls, 3);
}

TEST_F(ActionsTest, RepeatedRelativeActionsAccumulate) {
  Node* node = addNode();
  node->runAction(Repeat::create(RotateBy::create(0.1f, 90), 4));
  frames(24);
  // Each round starts from the angle the last one left, so 4 x 90 gives 360. Starting again from
  // the first angle would end at 90.
  EXPECT_FLOAT_EQ(node->getRotation(), 360);
}

TEST_F(ActionsTest, RepeatForeverCarriesSpareTimeIntoTheNextRound) {
  Node* node = addNode();
  int rounds = 0;
  // Rounds of 0.05 s: after 600 frames (10 s) exactly 200 rounds have passed, none lost.
  node->runAction(RepeatForever::create(
      Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] { ++rounds; })})));
  frames(600);
  // Summing frame times in floating point may push the last round just past the final frame, hence
  // the tolerance of one.
  EXPECT_NEAR(rounds, 200, 1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, EasedActionsFollowTheirCurveAndLandExactly) {
  Node* node = addNode();
  node->runAction(EaseIn::create(MoveTo::create(1, Vec2(100, 0)), 2));
  frames(30);
  EXPECT_NEAR(node->getPositionX(), 25, 0.5);  // 0.5^2
  frames(30);
  EXPECT_EQ(node->getPositionX(), 100);

  Node* bouncy = addNode();
  bouncy->runAction(EaseBackIn::create(MoveTo::create(1, Vec2(100, 0))));
  // 12 of 60 frames is a progress of 0.2, where the curve is about -0.046, so x is near -4.6.
  frames(12);
  EXPECT_LT(bouncy->getPositionX(), 0);  // pulls back first
  frames(48);
  EXPECT_EQ(bouncy->getPositionX(), 100);

  Node* elastic = addNode();
  elastic->runAction(EaseElasticOut::create(RotateBy::create(1, 90), 0.45f));
  frames(60);
  // The elastic curve swings past its target on the way, but its last value is 1, so the turn
  // still ends at 90.
  EXPECT_FLOAT_EQ(elastic->getRotation(), 90);
}

TEST_F(ActionsTest, StopByTagStopsOnlyTheTaggedAction) {
  Node* node = addNode();
  Action* move = node->runAction(MoveBy::create(1, Vec2(60, 0)));
  Action* turn = node->runAction(RotateBy::create(1, 60));
  // Tags can be set after the start because runAction returns the running action itself.
  move->setTag(7);
  turn->setTag(8);
  EXPECT_EQ(node->getActionByTag(7), move);
  frames(30);
  // Stopping leaves the node where it is: half of the 60 units are done, so x stays at 30 while
  // the turn runs on to 60 degrees.
  node->stopActionByTag(7);
  frames(30);
  EXPECT_NEAR(node->getPositionX(), 30, 0.01);
  EXPECT_FLOAT_EQ(node->getRotation(), 60);
  EXPECT_EQ(node->getActionByTag(7), nullptr);
}

TEST_F(ActionsTest, StopAllByTagAndCountByTag) {
  Node* node = addNode();
  for (int i = 0; i < 3; ++i) node->runAction(DelayTime::create(1))->setTag(5);
  node->runAction(DelayTime::create(1))->setTag(6);
  EXPECT_EQ(node->getNumberOfRunningActionsByTag(5), 3u);
  // The action with tag 6 must survive, which the total count of 1 below confirms.
  node->stopAllActionsByTag(5);
  EXPECT_EQ(node->getNumberOfRunningActionsByTag(5), 0u);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, CloneRunsOneDefinitionOnManyNodes) {
  // The definition itself is never run. Each node gets its own clone, because a running action
  // keeps its own target and progress.
  auto* definition = Sequence::create({MoveBy::create(0.2f, Vec2(0, 10)), FadeOut::create(0.2f)});
  std::vector<Node*> nodes;
  for (int i = 0; i < 3; ++i) {
    nodes.push_back(addNode());
    // Different starting points show that each clone moves relative to its own node: x stays at 0,
    // 10 and 20 while y rises by 10.
    nodes.back()->setPosition(Vec2(i * 10.0f, 0));
    nodes.back()->runAction(definition->clone());
  }
  frames(24);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(nodes[i]->getPosition(), Vec2(i * 10.0f, 10));
    EXPECT_EQ(nodes[i]->getOpacity(), 0);
  }
}

TEST_F(ActionsTest, InstantActionsApplyOnTheirFrame) {
  Node* node = addNode();
  node->runAction(Sequence::create({Hide::create(), DelayTime::create(0.1f), Show::create(),
                                    Place::create(Vec2(3, 4))}));
  frames(1);
  EXPECT_FALSE(node->isVisible());
  // Seven frames in all go just past the 0.1 s delay, and Show and Place both apply in the frame
  // that ends it.
  frames(6);
  EXPECT_TRUE(node->isVisible());
  EXPECT_EQ(node->getPosition(), Vec2(3, 4));
}

TEST_F(ActionsTest, ActionsOfANodeOutsideTheRunningSceneWaitUntilItEnters) {
  // The node has no parent yet, so this reference is what keeps it alive through the ten frames.
  RefPtr<Node> node = Node::create();
  node->runAction(MoveTo::create(0.1f, Vec2(9, 9)));
  // Ten frames are longer than the 6 the move needs, so a node still at zero proves that waiting
  // time is not counted.
  frames(10);
  EXPECT_EQ(node->getPosition(), Vec2::ZERO);
  scene->addChild(node.get());
  frames(6);
  EXPECT_EQ(node->getPosition(), Vec2(9, 9));
}

TEST_F(ActionsTest, RemoveSelfFreesTheNodeOnceTheFrameEnds) {
  struct Counted : Node {
    // Points to a flag outside the node, so the test can still read it after the node is gone.
    bool* freed;
    explicit Counted(bool* f) : freed(f) {}
    ~Counted() override { *freed = true; }
  };
  bool freed = false;
  auto* node = new Counted(&freed);
  node->autorelease();
  scene->addChild(node);
  node->runAction(Sequence::create({DelayTime::create(0.05f), RemoveSelf::create(),
                                    MoveBy::create(1, Vec2(1, 1))}));
  // The delay of 0.05 s ends on the third frame, so the node must still exist after two. The move
  // behind RemoveSelf leaves the sequence with unfinished work when its node goes.
  frames(2);
  EXPECT_FALSE(freed);
  frames(1);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_TRUE(freed);
}

TEST_F(ActionsTest, NodeRemovedWhileItsActionRunsIsFreedAndTheActionNeverFinishes) {
  struct Counted : Node {
    bool* freed;
    explicit Counted(bool* f) : freed(f) {}
    ~Counted() override { *freed = true; }
  };
  bool freed = false;
  auto* node = new Counted(&freed);
  node->autorelease();
  scene->addChild(node);
  bool called = false;
  node->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { called = true; })}));
  // These frames let the autorelease pool drop its reference, leaving the scene as the holder.
  frames(5);
  node->removeFromParent();  // outside the frame, as a touch handler would
  EXPECT_TRUE(freed);        // nothing else held it
  // Runs well past the 0.5 s at which the callback would have fired.
  frames(60);
  EXPECT_FALSE(called);
}

TEST_F(ActionsTest, CallbackThatRemovesItsNodeMidSequenceStopsTheRest) {
  Node* node = addNode();
  node->setPosition(Vec2(1, 1));
  bool after = false;
  // Both callbacks are instant and would run in the same update, so the sequence has to notice
  // between them that its node has left.
  node->runAction(Sequence::create({CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                    CallFunc::create([&] { after = true; })}));
  frames(3);
  EXPECT_FALSE(after);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionsTest, TargetsStepInTheOrderTheyGotTheirActionsWhereverTheyLieInMemory) {
  // Twenty nodes; their actions are started from the highest address down, so that an order
  // by address would run the callbacks backwards.
  std::vector<Node*> nodes;
  for (int i = 0; i < 20; ++i) nodes.push_back(addNode());
  std::vector<Node*> byAddressDown = nodes;
  // std::greater gives a consistent order for pointers into separate allocations, which the plain
  // > operator does not promise.
  std::sort(byAddressDown.begin(), byAddressDown.end(), std::greater<Node*>());
  std::vector<Node*> called;
  for (Node* node : byAddressDown) {
    node->runAction(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&called, node] { called.push_back(node); })}));
  }
  // The delay takes 6 frames; the seventh is a margin for rounding.
  frames(7);
  EXPECT_EQ(called, byAddressDown) << "callbacks of one frame come in the order the actions were run";
}

}  // namespace
}  // namespace engine::testing
