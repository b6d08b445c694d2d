// Scene stack, transitions, the frame loop and the shared random engine.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/base/Random.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Transition.h"

namespace engine::testing {
namespace {

using DirectorTest = EngineTest;

TEST_F(DirectorTest, PushPopAndReplaceScenes) {
  auto& director = Director::getInstance();
  Scene* second = Scene::create();
  director->pushScene(second);
  EXPECT_EQ(director->getRunningScene(), scene);  // switches at the next frame
  frames(1);
  EXPECT_EQ(director->getRunningScene(), second);
  // Pushing stops the first scene without dropping it, which is why popping can bring the same
  // object back.
  EXPECT_FALSE(scene->isRunning());
  EXPECT_TRUE(second->isRunning());
  director->popScene();
  frames(1);
  EXPECT_EQ(director->getRunningScene(), scene);

  Scene* third = Scene::create();
  director->replaceScene(third);
  frames(1);
  EXPECT_EQ(director->getRunningScene(), third);
  EXPECT_EQ(director->getSceneCount(), 1u);
  director->popScene();
  // Popping the only scene leaves nothing to run, so the director asks to end, and does so at
  // once, without waiting for a frame.
  EXPECT_TRUE(director->isEndRequested());
}

TEST_F(DirectorTest, FadeTransitionSwapsScenesAfterItsDurationWithInputOff) {
  auto& director = Director::getInstance();
  RefPtr<Scene> old = scene;  // replacing releases it
  Scene* next = Scene::create();
  director->replaceScene(TransitionFade::create(0.4f, next, Color3B::BLACK));
  frames(1);
  EXPECT_FALSE(director->getEventDispatcher()->isEnabled());
  EXPECT_TRUE(old->isRunning());  // the old scene still draws during the fade
  // The fade of 0.4 s is 24 frames, and the frame already run started it, so 25 in all bring it to
  // its end.
  frames(24);
  EXPECT_EQ(director->getRunningScene(), next);
  EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
  EXPECT_FALSE(old->isRunning());
  EXPECT_TRUE(next->isVisible());
}

TEST_F(DirectorTest, SlideInMovesTheNewSceneIntoPlaceAndTheOldOneOut) {
  auto& director = Director::getInstance();
  RefPtr<Scene> old = scene;  // replacing releases it
  Scene* next = Scene::create();
  director->replaceScene(TransitionSlideIn::create(0.5f, next, SlideFrom::Right));
  frames(2);
  EXPECT_GT(next->getPositionX(), 0);
  EXPECT_LT(old->getPositionX(), 0);
  // Both scenes move in step, one view width of 540 apart, so no gap or overlap shows between
  // them.
  EXPECT_NEAR(next->getPositionX() - old->getPositionX(), 540, 0.5f) << "side by side";
  // With the two frames above this makes 33, a little over the 30 that 0.5 s needs.
  frames(31);
  EXPECT_EQ(director->getRunningScene(), next);
  EXPECT_EQ(next->getPosition(), Vec2::ZERO);
}

TEST_F(DirectorTest, SlideInWithNothingRunningStillEnds) {
  auto& director = Director::getInstance();
  // Drops the scene the fixture started, so the transition has no outgoing scene. The reset also
  // calls for a new view before anything runs.
  director->reset();
  director->setOpenGLView(View::create("test", Size(540, 960)));
  Scene* first = Scene::create();
  director->runWithScene(TransitionSlideIn::create(0.25f, first, SlideFrom::Bottom));
  frames(20);
  EXPECT_EQ(director->getRunningScene(), first);
  EXPECT_EQ(first->getPosition(), Vec2::ZERO);
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrames) {
  auto& director = Director::getInstance();
  int ticks = 0;
  scene->schedule([&](float) { ++ticks; }, "t");
  director->stopAnimation();
  frames(10);
  EXPECT_EQ(ticks, 0);
  director->startAnimation();
  frames(10);
  // The scheduled callback survives the stop, and the skipped frames are not made up: 10 ticks,
  // not 20.
  EXPECT_EQ(ticks, 10);
}

TEST_F(DirectorTest, VisibleSizeComesFromTheView) {
  EXPECT_EQ(Director::getInstance()->getVisibleSize(), Size(540, 960));
  EXPECT_EQ(scene->getContentSize(), Size(540, 960));
}

TEST(Random, SeededDrawsRepeatAndStayInRange) {
  seedRandom(1234);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(randomInt(1, 9));
  // The same seed has to restart the same series, so the 50 draws match one by one.
  seedRandom(1234);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(randomInt(1, 9), first[i]);
  bool sawLow = false, sawHigh = false;
  // With 9 equally likely values, the chance of missing one bound in 2000 draws is (8/9)^2000,
  // practically zero.
  for (int i = 0; i < 2000; ++i) {
    const int v = randomInt(1, 9);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 9);
    sawLow |= v == 1;
    sawHigh |= v == 9;
    const float r = randomReal(0.005f, 0.015f);
    ASSERT_GE(r, 0.005f);
    // Unlike the integer draw, the real draw excludes its upper bound.
    ASSERT_LT(r, 0.015f);
  }
  EXPECT_TRUE(sawLow && sawHigh);  // both bounds are inclusive
}

}  // namespace
}  // namespace engine::testing
