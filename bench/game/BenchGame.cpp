/*
 * Brings the real game up without a window or sound device and steps it by fixed frames, so that a
 * benchmark can time single frames of play. open() has to succeed before play(), which builds a
 * main scene, goes through its menu and hands over the stages. Nearly all state lives in
 * process-wide singletons, not in this object, so two of these alive at once would disturb each
 * other. The destructor takes the singletons down and then deletes the private directory.
 */
#include "BenchGame.h"

#include <cstdlib>
#include <filesystem>

#include "app/Game.h"
#include "app/SoundDirector.h"
#include "app/SpaceDirector.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/View.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "gameplay/Gameplayb2d.h"
#include "progression/PowerupsManager.h"
#include "progression/ShopManager.h"
#include "progression/StatisticManager.h"
#include "screens/GameScene.h"

bool BenchGame::open(engine::Size screen) {
  _screen = screen;
  engine::setLogLevel(engine::LogLevel::Warning);
  // mkdtemp writes the final name over the X's, so this has to be a modifiable array; afterwards
  // it holds the path.
  char pattern[] = "/tmp/tarvix-bench-XXXXXX";
  if (!mkdtemp(pattern)) {
    _error = "no temporary directory";
    return false;
  }
  _dataDir = std::string(pattern) + "/";
  const auto& files = engine::FileUtils::getInstance();
  // Set before the user defaults are reopened, so that they don't go on using the earlier
  // directory.
  files->setWritablePath(_dataDir);
  engine::UserDefault::getInstance()->reopen();
  const char* root = std::getenv("TARVIX_RESOURCES");
  files->setResourceRoot(root ? root : TARVIX_BENCH_RESOURCES);
  engine::AudioEngine::getInstance()->setDeviceAllowed(false);
  engine::seedRandom(20240611);

  auto& director = engine::Director::getInstance();
  director->reset();
  director->setOpenGLView(engine::View::create("bench", screen));
  // Dropped only once the view is in place: the instance made next supplies the search paths and
  // content scale for this screen.
  SpaceDirector::destroyInstance();
  const auto metrics = SpaceDirector::getInstance();
  files->setSearchPaths(metrics->getResourceSearchPaths());
  director->setContentScaleFactor(metrics->getContentScaleFactor());
  // One file stands for the whole generated set. The check works only after the root and search
  // paths are set.
  if (!files->isFileExist("spine/target/trunk_brake.skel")) {
    _error = "generated resources missing: build the resources target or set TARVIX_RESOURCES";
    return false;
  }
  PowerupsManager::destroyInstance();
  ShopManager::destroyInstance();
  StatisticManager::getInstance()->preload();
  metrics->preload_launch_skeletons();
  SoundDirector::preload_sounds();
  // The game preloads effects one a frame while its menu shows; here the frames measured come
  // sooner, so they are all loaded now.
  while (engine::AudioEngine::getInstance()->preloadQueuedEffect()) {
  }
  return true;
}

BenchGame::~BenchGame() {
  engine::Director::getInstance()->reset();
  SoundDirector::destroyInstance();
  SpaceDirector::destroyInstance();
  PowerupsManager::destroyInstance();
  ShopManager::destroyInstance();
  engine::UserDefault::destroyInstance();
  if (!_dataDir.empty()) {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_dataDir, ignored);
  }
}

GameScene* BenchGame::play(StageSource stages, int settleFrames) {
  Game::getInstance()->setDidSeeMainMenu(false);
  engine::Scene* main = GameScene::createScene();
  if (!main) return nullptr;
  auto& director = engine::Director::getInstance();
  if (director->getRunningScene())
    director->replaceScene(main);
  else
    director->runWithScene(main);
  // Lets the director make the new scene the running one before it's looked up.
  frames(1);
  GameScene* layer = GameScene::getRunning();
  if (!layer || !layer->getGameplay()) return nullptr;
  // Has to precede the play tap, so that the first stage already comes from the benchmark.
  layer->getGameplay()->level_source = std::move(stages);
  // 60 frames are 1 s, twice the menu's delay.
  frames(60);  // the menu is built 0.5 s after the scene
  layer->didSelect_menu_play();
  frames(settleFrames);
  // What start-up decodes in the background is done: on one pinned processor it would take
  // its turns inside the frames measured.
  engine::TextureCache::getInstance()->waitForDecodes();
  frames(1);
  return layer;
}

// Looked up on every call, since play() replaces the scene and a kept pointer would go stale.
Gameplayb2d* BenchGame::gameplay() const {
  GameScene* layer = GameScene::getRunning();
  return layer ? layer->getGameplay() : nullptr;
}

void BenchGame::frames(int count) { engine::Director::getInstance()->stepFixedFrames(count); }

// Passes the fixed step instead of elapsed time, so a slow frame doesn't change how far the game
// advances.
void BenchGame::frame() { engine::Director::getInstance()->mainLoop(engine::Director::kFixedFrameSeconds); }

// Both touches share id 0 and one point, (270, 480) on the default screen, with no frame between
// them.
void BenchGame::tapMiddle() {
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  const engine::Vec2 point(_screen.width / 2, _screen.height / 2);
  dispatcher->dispatchTouchBegan(0, point);
  dispatcher->dispatchTouchEnded(0, point);
}
