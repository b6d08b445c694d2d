// The second start-up step: the skeleton cache, the services, world time and sounds, the
// vibration default, the main scene pushed over the splash, and the launch counted last.
#include <gtest/gtest.h>

#include "GameTest.h"
#include "app/Game.h"
#include "app/GameApplication.h"
#include "app/SpaceDirector.h"
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "progression/Gift.h"
#include "progression/SPTimers.h"
#include "progression/SPUserDefault.h"
#include "progression/SPWorldTime.h"
#include "progression/SPWorldTimeRequest.h"
#include "progression/Settings.h"
#include "screens/GameScene.h"
#include "screens/MenuLayer.h"

namespace {

class LaunchPreloadingTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    requireResources();
    // The world clock's first sync goes to a loopback port where nobody listens.
    SPWorldTimeRequest::setServerUrls("http://127.0.0.1:9/", "http://127.0.0.1:9/");
    Game::getInstance()->setDidSeeMainMenu(false);
  }
  void TearDown() override {
    engine::Director::getInstance()->reset();
    SPWorldTime::destroyInstance();
    SPWorldTimeRequest::setServerUrls("", "");
    GameTest::TearDown();
  }
  /// The splash scene is running, as when the first step's 0.5 s are over.
  void launch() {
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    frames(1);
    GameApplication::preloadAndShowMainScene();
    frames(1);
  }
};

TEST_F(LaunchPreloadingTest, FirstLaunchPreparesEverythingAndCountsTheLaunchLast) {
  ASSERT_EQ(Game::getSession(), 0);
  launch();
  const auto& director = engine::Director::getInstance();
  EXPECT_EQ(director->getSceneCount(), 2u) << "the main scene is pushed over the splash";
  GameScene* main = GameScene::getRunning();
  ASSERT_NE(main, nullptr);
  EXPECT_NE(main->getMenu(), nullptr) << "the first game of the process starts with the menu";

  const auto& space = SpaceDirector::getInstance();
  for (const char* name : {"apple_squash", "trunk_brake", "explosion", "beams", "random_button", "knife_logo",
                           "apple_coin", "bos_fight", "toggle", "shop_particles_red", "shop_particles_blue",
                           "shop_particles_purple", "shop_particles_big", "power_ups"})
    EXPECT_NE(space->get_spine_data_from_cache(name), nullptr) << name;
  EXPECT_TRUE(SPTimers::is_timer_world(Gift::kTimerKey));

  // The step read a session counter of 0: a desktop without haptics starts with vibration
  // off. Only afterwards is the launch counted.
  EXPECT_FALSE(Settings::getStateOn(SETTINGS_TYPE_VIBRATION));
  EXPECT_TRUE(SPUserDefault::getInstance()->getBoolForKey("vibration_disabled", false));
  EXPECT_EQ(Game::getSession(), 1);
}

TEST_F(LaunchPreloadingTest, ALaterLaunchKeepsThePlayersVibrationAndCountsOnce) {
  launch();
  Settings::setStateOn(SETTINGS_TYPE_VIBRATION, true);
  engine::Director::getInstance()->reset();
  useScreen(engine::Size(kWidth, kHeight));
  launch();
  EXPECT_TRUE(Settings::getStateOn(SETTINGS_TYPE_VIBRATION));
  EXPECT_EQ(Game::getSession(), 2);
}

}  // namespace
