/*
 * Configures the engine, puts the splash on screen and, half a second later, hands over to the
 * second start-up step, which is the game's own or a replacement set beforehand. A function-local
 * owner keeps the application object, and the host gets a bare pointer to it. Going to the
 * background stops the frames, flushes the store, tells the world clock and asks the main layer to
 * pause; coming back restarts the frames and the clock but asks for no resume of the game.
 */
#include "app/GameApplication.h"

#include <memory>

#include "app/PreloadScreen.h"
#include "app/SpaceDirector.h"
#include "app/SystemPauseHandler.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/View.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "progression/SPWorldTime.h"

namespace {
constexpr double kFrameInterval = 0.016666668;
constexpr float kSplashSeconds = 0.5f;
constexpr float kFallbackViewWidth = 540;
constexpr float kFallbackViewHeight = 960;

// An empty function stands for the game's own step, so passing null to the setter is enough to
// restore it.
std::function<void()>& secondStartupStep() {
  static std::function<void()> step;
  return step;
}

std::unique_ptr<GameApplication>& applicationOwner() {
  static std::unique_ptr<GameApplication> owner;
  return owner;
}
}  // namespace

GameApplication* tarvix_app_init() {
  ENGINE_LOG_DEBUG("APP", "tarvix_app_init: creating the game application");
  auto& owner = applicationOwner();
  owner.reset();  // the previous instance goes first: only one is current at a time
  owner = std::make_unique<GameApplication>();
  return owner.get();
}

void GameApplication::setSecondStartupStep(std::function<void()> step) { secondStartupStep() = std::move(step); }

void GameApplication::initGLContextAttrs() { _surface = SurfaceAttributes{8, 8, 8, 8, 24, 8}; }

bool GameApplication::applicationDidFinishLaunching() {
  // A save cut short by a kill leaves its temp file behind, and nothing else removes it.
  engine::FileUtils::getInstance()->removeStaleTemporaries();
  const auto& director = engine::Director::getInstance();
  if (!director->getOpenGLView()) {
    // Hosts make the view before launching finishes; this only serves a bare test harness.
    director->setOpenGLView(engine::View::create("tarvix", engine::Size(kFallbackViewWidth, kFallbackViewHeight)));
  }
  director->setAnimationInterval(kFrameInterval);
  const auto metrics = SpaceDirector::getInstance();
  // Paths and scale are set before the splash is built, because its title pictures are looked up
  // by relative path.
  engine::FileUtils::getInstance()->setSearchPaths(metrics->getResourceSearchPaths());
  director->setContentScaleFactor(metrics->getContentScaleFactor());

  auto* scene = engine::Scene::create();
  if (auto* splash = PreloadScreen::create()) scene->addChild(splash);
  if (director->getRunningScene()) {
    director->replaceScene(scene);
  } else {
    director->runWithScene(scene);
  }
  // The delay runs on the scene, so it counts down even if the splash layer could not be made. The
  // callback holds a bare this: the application must still exist when it fires.
  scene->runAction(engine::Sequence::create({
      engine::DelayTime::create(kSplashSeconds),
      engine::CallFunc::create([this] { didFinishLaunchingSplashScreen(); }),
  }));
  return true;
}

void GameApplication::applicationDidEnterBackground() {
  engine::Director::getInstance()->stopAnimation();
  // A phone may end the process in the background without warning: the store keeps its good
  // copy now.
  engine::UserDefault::getInstance()->flush();
  SPWorldTime::getInstance()->application_become_not_active();
  pause_game();
}

void GameApplication::applicationWillEnterForeground() {
  engine::Director::getInstance()->startAnimation();
  SPWorldTime::getInstance()->application_become_active();
}

void GameApplication::pause_game() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return;
  // A missing child, or one of another type, casts to null, so a call during the splash does
  // nothing.
  if (auto* mainLayer = dynamic_cast<SystemPauseHandler*>(scene->getChildByTag(kMainSceneLayerTag)))
    mainLayer->pause_game_on_system_requare();
}

void GameApplication::didFinishLaunchingSplashScreen() {
  if (secondStartupStep()) {
    secondStartupStep()();
    return;
  }
  preloadAndShowMainScene();
}
