// The process may end without Director::reset(): the host returns from main while the game
// still has actions running, schedules waiting, touch listeners installed and objects in the
// autorelease pool. Whatever is left, tearing the engine down must free it without touching
// a part that is already gone. Each case runs in a child process that sets the engine up and
// then exits; the child must exit cleanly (the sanitizer builds abort it on a bad access).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsMotion.h"
#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/base/View.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine::testing {
namespace {

/// A running scene after one frame, as a host has it once the game is up.
Scene* runScene() {
  auto& director = Director::getInstance();
  director->setOpenGLView(View::create("shutdown", Size(540, 960)));
  Scene* scene = Scene::create();
  director->runWithScene(scene);
  director->stepFixedFrames(1);
  return scene;
}

/// A node that turns for ever and listens for touches.
Node* busyNode() {
  Node* node = Node::create();
  node->runAction(RepeatForever::create(RotateBy::create(1, 90)));
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [](Touch*, void*) { return true; };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
  return node;
}

/// Runs `setUp` in a child process that then exits without resetting the director.
template <class F>
void expectCleanExit(F setUp) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setUp();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ShutdownTest, ActionsStillRunningOnNodesInTheScene) {
  expectCleanExit([] {
    Scene* scene = runScene();
    for (int i = 0; i < 3; ++i) scene->addChild(busyNode());
    Director::getInstance()->stepFixedFrames(2);
  });
}

TEST(ShutdownTest, ANodeHeldOnlyByItsRunningActions) {
  expectCleanExit([] {
    Scene* scene = runScene();
    Node* node = busyNode();
    scene->addChild(node);
    Director::getInstance()->stepFixedFrames(1);
    // Removed without clean-up: its actions keep it alive, and they are the last to let go.
    node->removeFromParentAndCleanup(false);
    Director::getInstance()->stepFixedFrames(1);
  });
}

TEST(ShutdownTest, AScheduleOfNoNodeHoldingTheLastHandleToABusyNode) {
  expectCleanExit([] {
    runScene();
    RefPtr<Node> held(busyNode());
    held->scheduleUpdate();  // freeing it reaches back into the scheduler being cleared
    // A schedule no node owns, so no node's clean-up drops it; the callback carries more
    // than a handle, as the game's do.
    static int owner = 0;
    const std::string label(64, 'x');
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    scheduler->scheduleUpdate(&owner, 0, false, [held, label](float) {});
    Director::getInstance()->stepFixedFrames(1);
  });
}

TEST(ShutdownTest, AFixedPriorityListenerHoldingTheLastHandleToABusyNode) {
  expectCleanExit([] {
    runScene();
    RefPtr<Node> held(busyNode());
    // A listener of no node (as the back key has), so no node's clean-up removes it.
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [held](KeyCode, void*) {};
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    Director::getInstance()->stepFixedFrames(1);
  });
}

TEST(ShutdownTest, ObjectsStillInTheAutoreleasePool) {
  expectCleanExit([] {
    Scene* scene = runScene();
    scene->addChild(busyNode());
    busyNode();  // made during the last frame, never added, never drained
  });
}

}  // namespace
}  // namespace engine::testing
