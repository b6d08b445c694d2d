// The first start-up step, the splash and the application's lifecycle, driven by frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameApplication.h"
#include "app/PreloadScreen.h"
#include "app/SpaceDirector.h"
#include "app/SystemPauseHandler.h"
#include "engine/base/Director.h"
#include "engine/base/View.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "progression/SPWorldTime.h"
#include "progression/SPWorldTimeRequest.h"

namespace {

// Drives the application object through launch, splash, background and foreground by stepping
// frames by hand, with no real window or waiting. SetUp builds the surroundings first: a view, the
// resources, a private data directory and a clock server that cannot answer. Only then does it
// create the application. Launching shows the splash and schedules the second start-up step, which
// tests replace with a counter. Most state lives in singletons, so TearDown has to undo it before
// the next test.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& director = engine::Director::getInstance();
    director->reset();
    director->setOpenGLView(engine::View::create("t", engine::Size(540, 960)));
    SpaceDirector::destroyInstance();
    if (const char* resources = std::getenv("TARVIX_RESOURCES"))
      engine::FileUtils::getInstance()->setResourceRoot(resources);
    // Background and foreground reach the world clock: it stores its entries here, and its
    // sync goes to a loopback port where nobody listens.
    char pattern[] = "/tmp/tarvix-startup-XXXXXX";
    // The call replaces the X characters in place, so the pattern has to be a writable array and
    // holds the real path afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // The closing slash is needed because file names are simply appended to this path.
    dataDir = std::string(pattern) + "/";
    engine::FileUtils::getInstance()->setWritablePath(dataDir);
    // Has to follow the new writable path, or the store would stay attached to its earlier
    // location.
    engine::UserDefault::getInstance()->reopen();
    SPWorldTimeRequest::setServerUrls("http://127.0.0.1:9/", "http://127.0.0.1:9/");
    app = tarvix_app_init();
  }
  void TearDown() override {
    // The step is static and would outlive the test, while the lambda stored in it refers to a
    // local of the test body.
    GameApplication::setSecondStartupStep(nullptr);
    SPWorldTime::destroyInstance();
    SPWorldTimeRequest::setServerUrls("", "");
    engine::Director::getInstance()->reset();
    SpaceDirector::destroyInstance();
    // The store is closed before its directory is deleted below.
    engine::UserDefault::destroyInstance();
    // With an error code the removal reports a failure there instead of throwing out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
  }
  // Not owned here: the next tarvix_app_init deletes the application, and TearDown never touches
  // this pointer.
  GameApplication* app = nullptr;
  std::string dataDir;
};

struct PausableLayer : engine::Layer, SystemPauseHandler {
  int pauses = 0;
  void pause_game_on_system_requare() override { ++pauses; }
};

TEST_F(StartupTest, AsksForAFullSurface) {
  app->initGLContextAttrs();
  const auto& s = app->getSurfaceAttributes();
  // Checks only the sum of the colour bits, such as four channels of 8.
  EXPECT_EQ(s.red + s.green + s.blue + s.alpha, 32);
  EXPECT_EQ(s.depth, 24);
  EXPECT_EQ(s.stencil, 8);
}

TEST_F(StartupTest, FirstStepConfiguresTheEngineAndShowsTheSplash) {
  ASSERT_TRUE(app->applicationDidFinishLaunching());
  auto& director = engine::Director::getInstance();
  EXPECT_NEAR(director->getAnimationInterval(), 1.0 / 60, 1e-6);
  EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), std::vector<std::string>{"HD"});
  // The HD class on a 540 wide screen: 0.8 x 540 = 432, and 768 / 432 is about 1.78.
  EXPECT_NEAR(director->getContentScaleFactor(), 768.0f / 432.0f, 1e-4);
  // The new scene becomes the running one during a frame, so without this step there would be none
  // to inspect.
  director->stepFixedFrames(1);
  engine::Scene* scene = director->getRunningScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->getChildrenCount(), 1u);
  // The cast gives null for any other node type, so the next check proves that the child really is
  // the splash.
  auto* splash = dynamic_cast<PreloadScreen*>(scene->getChildren().front());
  ASSERT_NE(splash, nullptr);
  // The 9:16 box is centred and invisible; its titles stay visible.
  EXPECT_EQ(splash->getContainer()->getOpacity(), 0);
  ASSERT_EQ(splash->getContainer()->getChildrenCount(), 2u);
  for (engine::Node* title : splash->getContainer()->getChildren()) {
    // The displayed opacity includes whatever is inherited. It stays at 255 under a container of
    // opacity 0, so the container must not pass its own opacity down.
    EXPECT_EQ(title->getDisplayedOpacity(), 255);
    // 65 % of the screen width is 351 pixels, with one pixel allowed for rounding.
    EXPECT_NEAR(title->getBoundingBox().size.width, 0.65f * 540, 1.0f);
  }
}

TEST_F(StartupTest, SecondStepRunsHalfASecondLater) {
  int secondStep = 0;
  // Installed before the launch that schedules it. It captures a local by reference, which is why
  // TearDown clears it.
  GameApplication::setSecondStartupStep([&] { ++secondStep; });
  app->applicationDidFinishLaunching();
  auto& director = engine::Director::getInstance();
  // 29 frames are 0.483 s, one frame short of the half second.
  director->stepFixedFrames(29);
  EXPECT_EQ(secondStep, 0);
  director->stepFixedFrames(1);  // 30 frames of 1/60 s
  EXPECT_EQ(secondStep, 1);
  // Two more seconds of frames show that the step is not repeated.
  director->stepFixedFrames(120);
  EXPECT_EQ(secondStep, 1);
}

TEST_F(StartupTest, TheSplashSwallowsEveryTouch) {
  app->applicationDidFinishLaunching();
  auto& director = engine::Director::getInstance();
  director->stepFixedFrames(1);
  // A listener below the splash, as a later screen would have.
  engine::Node* below = engine::Node::create();
  // A negative order puts the node below the splash, so the splash is offered the touch first and
  // can swallow it.
  director->getRunningScene()->addChild(below, -1);
  int reached = 0;
  auto* listener = engine::EventListenerTouchOneByOne::create();
  // Would claim the touch if it were ever asked, so a count of zero means that the touch never got
  // this far.
  listener->onTouchBegan = [&](engine::Touch*, void*) { ++reached; return true; };
  director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
  director->getEventDispatcher()->dispatchTouchBegan(0, engine::Vec2(270, 480));
  // Ends the same touch, so the dispatcher is not left with one in progress.
  director->getEventDispatcher()->dispatchTouchEnded(0, engine::Vec2(270, 480));
  EXPECT_EQ(reached, 0);
}

TEST_F(StartupTest, BackgroundStopsFramesAndPausesOnlyTheMainSceneLayer) {
  app->applicationDidFinishLaunching();
  auto& director = engine::Director::getInstance();
  director->stepFixedFrames(1);
  // No layer carries the main scene tag yet, so the lookup finds nothing and must cope with that.
  app->applicationDidEnterBackground();  // during the splash: nothing to pause
  EXPECT_FALSE(director->isAnimating());
  app->applicationWillEnterForeground();
  EXPECT_TRUE(director->isAnimating());

  auto* main = new PausableLayer();
  main->init();
  // Hands over the initial reference, so the scene becomes the owner. The pointer stays valid
  // because the layer is not removed during the test.
  main->autorelease();
  // The tag is how the application finds the layer to pause, so any other value would leave the
  // count at 0.
  director->getRunningScene()->addChild(main, 0, GameApplication::kMainSceneLayerTag);
  app->applicationDidEnterBackground();
  EXPECT_EQ(main->pauses, 1);
  const unsigned long frames = director->getTotalFrames();
  // Steps requested while the animation is stopped must be ignored, not saved up. The total after
  // the return is exactly frames + 5.
  director->stepFixedFrames(5);
  EXPECT_EQ(director->getTotalFrames(), frames);  // no frames while in the background
  app->applicationWillEnterForeground();
  director->stepFixedFrames(5);
  EXPECT_EQ(director->getTotalFrames(), frames + 5);
}

// The stored state around the lifecycle: launching sweeps the temp files of saves a kill cut
// short; going to the background leaves the settings store with a good copy to come back to.
TEST_F(StartupTest, LaunchSweepsKilledSavesAndBackgroundKeepsTheStoresGoodCopy) {
  const auto& files = engine::FileUtils::getInstance();
  // Remembers the fixture's directory, because this test moves the writable path to one of its own
  // and must put it back.
  const std::string savedWritable = files->getWritablePath();
  char pattern[] = "/tmp/tarvix-startup-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string data = std::string(pattern) + "/";
  files->setWritablePath(data);
  // Moves the store into the new directory, so that launch, saving and recovery all work on the
  // same files.
  engine::UserDefault::getInstance()->reopen();
  // Two leftovers with different base names, one from a game save and one from the store's spare
  // copy. What they share is ".tmp-" and a six-character ending.
  for (const char* name : {"knifedsaljdnz1.tmp-a1B2c3", "UserDefault.sqlite.prev.tmp-ZZZZZZ"})
    std::ofstream(data + name) << "cut short";

  ASSERT_TRUE(app->applicationDidFinishLaunching());
  EXPECT_FALSE(std::filesystem::exists(data + "knifedsaljdnz1.tmp-a1B2c3"));
  EXPECT_FALSE(std::filesystem::exists(data + "UserDefault.sqlite.prev.tmp-ZZZZZZ"));

  // The value that has to survive. It is written before going to the background, since that is
  // when the good copy is made.
  engine::UserDefault::getInstance()->setIntegerForKey("apples", 42);
  app->applicationDidEnterBackground();
  app->applicationWillEnterForeground();
  // Overwrites the live store with 4096 bytes that are no database. The temporary stream closes at
  // the end of this statement, so the damage is on disk before the store is reopened.
  std::ofstream(data + engine::UserDefault::kFileName, std::ios::trunc) << std::string(4096, 'x');
  engine::UserDefault::getInstance()->reopen();
  // The fallback is 0 and the live file is ruined, so 42 can only have come from the good copy.
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("apples", 0), 42);

  // Close the store, restore the path and only then delete, so the store does not hold files in a
  // directory that is going away.
  engine::UserDefault::destroyInstance();
  files->setWritablePath(savedWritable);
  std::filesystem::remove_all(data);
}

TEST_F(StartupTest, AppInitReplacesThePreviousApplication) {
  GameApplication* first = app;
  GameApplication* second = tarvix_app_init();
  EXPECT_NE(second, nullptr);
  // The engine's global pointer must name the new object, since the old one no longer exists. The
  // fixture's own pointer is stale from here on.
  EXPECT_EQ(engine::Application::getInstance(), second);
  (void)first;  // deleted by the second call; only the current one may be used
}

}  // namespace
