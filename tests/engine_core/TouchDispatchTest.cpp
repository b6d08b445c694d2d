// Touches go to the top-most claiming listener first; swallowing, running state and the
// global switch decide who else hears them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"

namespace engine::testing {
namespace {

// Builds touchable pads that write to one shared log, so the order of the entries shows who heard
// a touch and when.
class TouchDispatchTest : public EngineTest {
 protected:
  // Neither pointer owns anything. The parent keeps the node alive, so a test that goes on using a
  // removed node has to hold it itself.
  struct Pad {
    Node* node;
    EventListenerTouchOneByOne* listener;
  };

  /// A square node that claims touches inside its box and writes what it hears into `log`.
  Pad addPad(Node* parent, const std::string& name, const Rect& box, int z, bool swallow) {
    Node* node = Node::create();
    node->setContentSize(box.size);
    node->setPosition(box.origin);
    parent->addChild(node, z);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    // The bounding box is in the parent's space, so the touch is converted into that space before
    // the check. The result is also the claim: only a listener that returns true hears the rest of
    // the touch. The name is captured by value because the callback outlives this call.
    listener->onTouchBegan = [this, node, name](Touch* t, void*) {
      const bool inside =
          node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(t->getLocation()));
      if (inside) log.push_back(name + ":began");
      return inside;
    };
    listener->onTouchMoved = [this, name](Touch*, void*) { log.push_back(name + ":moved"); };
    listener->onTouchEnded = [this, name](Touch*, void*) { log.push_back(name + ":ended"); };
    listener->onTouchCancelled = [this, name](Touch*, void*) { log.push_back(name + ":cancelled"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return {node, listener};
  }

  EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

  // Both events carry the same touch id, which is what ties the end to the listener that claimed
  // the beginning.
  void tap(const Vec2& p) {
    dispatcher()->dispatchTouchBegan(1, p);
    dispatcher()->dispatchTouchEnded(1, p);
  }

  std::vector<std::string> log;
};

TEST_F(TouchDispatchTest, TopMostOverlappingNodeSwallowsTheTouch) {
  addPad(scene, "low", Rect(0, 0, 100, 100), 1, true);
  addPad(scene, "high", Rect(50, 50, 100, 100), 2, true);
  // The boxes cover 0 to 100 and 50 to 150, so this point lies in both.
  tap(Vec2(75, 75));
  EXPECT_EQ(log, (std::vector<std::string>{"high:began", "high:ended"}));
  log.clear();
  tap(Vec2(25, 25));  // only the lower one is there
  EXPECT_EQ(log, (std::vector<std::string>{"low:began", "low:ended"}));
}

TEST_F(TouchDispatchTest, DrawingOrderDecidesEvenAcrossSubtrees) {
  Node* back = Node::create();
  Node* front = Node::create();
  scene->addChild(back, 5);
  scene->addChild(front, 10);
  addPad(front, "front-child", Rect(0, 0, 100, 100), -50, true);  // under front, above all of back
  addPad(back, "back-child", Rect(0, 0, 100, 100), 100, true);
  tap(Vec2(10, 10));
  // Z orders are compared between siblings only: front's 10 beats back's 5, and the children's -50
  // and 100 never meet.
  EXPECT_EQ(log.front(), "front-child:began");
}

TEST_F(TouchDispatchTest, WithoutSwallowingTheTouchGoesOnDown) {
  addPad(scene, "low", Rect(0, 0, 100, 100), 1, false);
  addPad(scene, "high", Rect(0, 0, 100, 100), 2, false);
  dispatcher()->dispatchTouchBegan(1, Vec2(10, 10));
  dispatcher()->dispatchTouchMoved(1, Vec2(12, 12));
  dispatcher()->dispatchTouchCancelled(1, Vec2(12, 12));
  // Both pads claimed the touch, so each later event goes to both, in the same top-down order.
  EXPECT_EQ(log, (std::vector<std::string>{"high:began", "low:began", "high:moved", "low:moved",
                                           "high:cancelled", "low:cancelled"}));
}

TEST_F(TouchDispatchTest, UnclaimedTouchesGetNoFollowUps) {
  addPad(scene, "pad", Rect(0, 0, 10, 10), 1, true);
  dispatcher()->dispatchTouchBegan(1, Vec2(50, 50));
  // This point is inside the pad, but claims are made only when a touch begins, and that was at
  // (50, 50), outside it.
  dispatcher()->dispatchTouchMoved(1, Vec2(5, 5));
  dispatcher()->dispatchTouchEnded(1, Vec2(5, 5));
  EXPECT_TRUE(log.empty());
}

TEST_F(TouchDispatchTest, TouchCarriesItsStartAndPreviousLocation) {
  Node* node = Node::create();
  scene->addChild(node);
  // Copies are stored, so each entry keeps the locations as they were at its own event.
  std::vector<Touch> seen;
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](Touch* t, void*) {
    seen.push_back(*t);
    return true;
  };
  listener->onTouchMoved = [&](Touch* t, void*) { seen.push_back(*t); };
  listener->onTouchEnded = [&](Touch* t, void*) { seen.push_back(*t); };
  dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
  dispatcher()->dispatchTouchBegan(3, Vec2(1, 1));
  dispatcher()->dispatchTouchMoved(3, Vec2(2, 2));
  dispatcher()->dispatchTouchEnded(3, Vec2(4, 4));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].getId(), 3);
  EXPECT_EQ(seen[2].getStartLocation(), Vec2(1, 1));
  EXPECT_EQ(seen[2].getPreviousLocation(), Vec2(2, 2));
  // The delta is measured from the previous event, (4, 4) - (2, 2), and not from the start at (1,
  // 1).
  EXPECT_EQ(seen[2].getDelta(), Vec2(2, 2));
}

TEST_F(TouchDispatchTest, OnlyRunningNodesHearTouches) {
  Pad pad = addPad(scene, "pad", Rect(0, 0, 100, 100), 1, true);
  // Removal gives up the parent's reference; this handle keeps the node alive until it is added
  // back.
  RefPtr<Node> keep = pad.node;
  pad.node->removeFromParentAndCleanup(false);  // off stage, listener kept
  tap(Vec2(10, 10));
  EXPECT_TRUE(log.empty());
  scene->addChild(pad.node);
  tap(Vec2(10, 10));
  // The began and ended entries show that the kept listener works again without being registered
  // anew.
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(TouchDispatchTest, CleanupRemovesTheNodesListeners) {
  Pad pad = addPad(scene, "pad", Rect(0, 0, 100, 100), 1, true);
  const std::size_t before = dispatcher()->listenerCount();
  pad.node->removeFromParent();
  // The listener is gone as soon as the node is removed; no frame has to pass.
  EXPECT_EQ(dispatcher()->listenerCount(), before - 1);
  tap(Vec2(10, 10));
  EXPECT_TRUE(log.empty());
}

TEST_F(TouchDispatchTest, VisibilityIsLeftToTheListener) {
  // The engine offers touches to hidden nodes; widgets check isVisibleInTree themselves.
  Node* hiddenParent = Node::create();
  hiddenParent->setVisible(false);
  scene->addChild(hiddenParent);
  Pad pad = addPad(hiddenParent, "pad", Rect(0, 0, 100, 100), 1, true);
  bool sawHidden = false;
  // Replaces the pad's own callback. It returns false because the test needs only the offer, not a
  // claim.
  pad.listener->onTouchBegan = [&](Touch*, void*) {
    sawHidden = !pad.node->isVisibleInTree();
    return false;
  };
  tap(Vec2(10, 10));
  EXPECT_TRUE(sawHidden);
}

TEST_F(TouchDispatchTest, HeldInputSilencesEveryListenerButFinishesClaimedTouches) {
  addPad(scene, "pad", Rect(0, 0, 100, 100), 1, true);
  // With input held, the touch is not even offered when it begins, so nothing claims it and its
  // end has no one to go to.
  dispatcher()->holdInput();
  tap(Vec2(10, 10));
  EXPECT_TRUE(log.empty());
  dispatcher()->releaseInput();
  dispatcher()->dispatchTouchBegan(1, Vec2(10, 10));
  // The hold now starts in the middle of a claimed touch. The move is dropped, but the end still
  // arrives, so a listener that took the press also learns that it is over.
  dispatcher()->holdInput();
  dispatcher()->dispatchTouchMoved(1, Vec2(11, 11));
  dispatcher()->dispatchTouchEnded(1, Vec2(11, 11));
  EXPECT_EQ(log, (std::vector<std::string>{"pad:began", "pad:ended"}));
}

TEST_F(TouchDispatchTest, DisabledListenerAndPausedNodeAreSkipped) {
  Pad a = addPad(scene, "a", Rect(0, 0, 100, 100), 2, true);
  addPad(scene, "b", Rect(0, 0, 100, 100), 1, true);
  // A skipped listener swallows nothing either, so the lower pad gets the touch.
  a.listener->setEnabled(false);
  tap(Vec2(10, 10));
  EXPECT_EQ(log.front(), "b:began");
  log.clear();
  a.listener->setEnabled(true);
  // Pausing the node is enough to silence its listener, which is enabled and still in the scene.
  a.node->pause();
  tap(Vec2(10, 10));
  EXPECT_EQ(log.front(), "b:began");
}

TEST_F(TouchDispatchTest, AListenerMayRemoveItsOwnNodeWhileHandlingATouch) {
  Pad pad = addPad(scene, "pad", Rect(0, 0, 100, 100), 1, true);
  pad.listener->onTouchBegan = [&](Touch*, void*) {
    // Clean-up removes the very listener whose callback is still running, and returning true then
    // claims the touch for it. Both the rest of this call and the end of the tap have to cope with
    // that.
    pad.node->removeFromParent();
    return true;
  };
  tap(Vec2(10, 10));
  frames(1);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(TouchDispatchTest, FixedPriorityListenersComeAfterNodes) {
  addPad(scene, "node", Rect(0, 0, 100, 100), 1, false);
  auto* fixed = EventListenerTouchOneByOne::create();
  fixed->onTouchBegan = [&](Touch*, void*) {
    log.push_back("fixed:began");
    return false;
  };
  // Even a negative priority does not put it ahead of scene nodes. The pad does not swallow, so
  // the touch goes on to this listener, which declines it and so hears no end.
  dispatcher()->addEventListenerWithFixedPriority(fixed, -10);
  tap(Vec2(10, 10));
  EXPECT_EQ(log, (std::vector<std::string>{"node:began", "fixed:began", "node:ended"}));
  // No node's clean-up would remove this listener, and its callback refers to the test's own log.
  dispatcher()->removeEventListener(fixed);
}

TEST_F(TouchDispatchTest, BackKeyReachesKeyboardListenersUnlessInputIsOff) {
  Node* node = Node::create();
  scene->addChild(node);
  int backs = 0;
  auto* keys = EventListenerKeyboard::create();
  // The comparison adds 1 for the back key and 0 for any other.
  keys->onKeyReleased = [&](KeyCode key, void*) { backs += key == KeyCode::Back; };
  dispatcher()->addEventListenerWithSceneGraphPriority(keys, node);
  dispatcher()->dispatchKeyReleased(KeyCode::Back);
  dispatcher()->holdInput();
  dispatcher()->dispatchKeyReleased(KeyCode::Back);
  // Only the first release counts; the second comes while input is held.
  EXPECT_EQ(backs, 1);
}

}  // namespace
}  // namespace engine::testing
