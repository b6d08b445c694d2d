/*
 * Drives a real main scene frame by frame for the tests that derive from this fixture. SetUp
 * renews the managers, preloads skeletons and sounds and picks a default stage that is lost on the
 * first throw. startMainScene then installs a scene and hands it the stage source, after which
 * playFromMenu and loseOnce move the game on by taps and fixed waits. They have to be called in
 * that order, as each one asserts or relies on the state the one before leaves.
 */
#include "MainSceneFixture.h"

#include "app/Game.h"
#include "app/SoundDirector.h"
#include "app/SpaceDirector.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/platform/AudioEngine.h"
#include "gameplay/Gameplayb2d.h"
#include "progression/PowerupsManager.h"
#include "progression/ShopManager.h"
#include "progression/StatisticManager.h"
#include "screens/GameScene.h"
#include "screens/MenuLayer.h"
#include "toolkit/SPButton.h"

level_struct stillLog(int knives, bool blocked) {
  level_struct level;
  level.knifes_count = knives;
  level.target = 2000;
  if (blocked) level.add_knife(180);
  return level;
}

void MainSceneTest::SetUp() {
  GameTest::SetUp();
  requireResources();
  engine::seedRandom(515);
  // Effects are kept in play order with repeats, and playCount later searches this list. Other
  // audio events are left out.
  engine::AudioEngine::getInstance()->setObserver([this](const engine::AudioEvent& event) {
    if (event.type == engine::AudioEventType::PlayEffect) playedEffects.push_back(event.path);
  });
  PowerupsManager::destroyInstance();
  ShopManager::destroyInstance();
  StatisticManager::getInstance()->preload();
  SpaceDirector::getInstance()->preload_launch_skeletons();
  SoundDirector::preload_sounds();
  SoundDirector::setSoundEffectsOn(true);
  Game::getInstance()->setDidSeeMainMenu(false);
  Game::getInstance()->setLogo_animate_from_start(true);
  // Three knives on a blocked log, unless a test calls useStages.
  stages = [](int, int) { return stillLog(3, true); };
}

void MainSceneTest::TearDown() {
  // The director goes first: a scene gives up its place as delegate of the shop manager when it is
  // torn down, so that manager has to be there still.
  engine::Director::getInstance()->reset();
  PowerupsManager::destroyInstance();
  ShopManager::destroyInstance();
  GameTest::TearDown();
}

GameScene* MainSceneTest::startMainScene() {
  engine::Scene* main = GameScene::createScene();
  EXPECT_NE(main, nullptr);
  // EXPECT_NE only records the failure, so the null case has to return by itself.
  if (!main) return nullptr;
  engine::Director::getInstance()->replaceScene(main);
  frames(1);
  GameScene* layer = running();
  if (layer && layer->getGameplay()) layer->getGameplay()->level_source = stages;
  return layer;
}

GameScene* MainSceneTest::running() const { return GameScene::getRunning(); }

void MainSceneTest::useStages(std::function<level_struct(int stage, int score)> source) {
  // The source is kept for scenes started later and also given to one already running, so a test
  // may call this before or after startMainScene.
  stages = std::move(source);
  if (GameScene* layer = running())
    if (layer->getGameplay()) layer->getGameplay()->level_source = stages;
}

void MainSceneTest::playFromMenu() {
  GameScene* layer = running();
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(layer->getMenu(), nullptr);
  frames(60);  // built 0.5 s after the scene, its entrance under way
  ASSERT_NE(layer->getMenu()->getPlayButton(), nullptr);
  tap(centreOf(layer->getMenu()->getPlayButton()));
  ASSERT_EQ(layer->getMenu(), nullptr) << "play forgets the menu at once";
  frames(60);  // the first target grows in, the knife slides to its place
}

void MainSceneTest::loseOnce() {
  GameScene* layer = running();
  ASSERT_NE(layer, nullptr);
  Gameplayb2d* gameplay = layer->getGameplay();
  tap(engine::Vec2(kWidth / 2, kHeight / 2));
  // runUntil gives at least 1 on success and -1 on a time-out, so a result above 0 means the knife
  // bounced.
  ASSERT_GT(runUntil([gameplay] { return gameplay->is_game_over; }, 60), 0) << "the throw did not bounce";
  frames(30);  // the loss is reported 0.3 s after the bounce
}

int MainSceneTest::runUntil(const std::function<bool()>& done, int maxFrames) {
  // The condition is tested after each frame, so one that already holds still costs a frame and
  // returns 1.
  for (int frame = 1; frame <= maxFrames; ++frame) {
    frames(1);
    if (done()) return frame;
  }
  return -1;
}

void MainSceneTest::backKey() { input()->dispatchKeyReleased(engine::KeyCode::Back); }

engine::Vec2 MainSceneTest::centreOf(const engine::Node* node) {
  // The middle is taken in the node's own coordinates, (50, 20) for a box of 100 by 40, and then
  // converted to world points, which taps use.
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

int MainSceneTest::playCount(gSound sound) const {
  const std::string stem = "MP3/" + SoundDirector::getInstance()->gSoundName(sound, SOUND_PLAY_NO_VARIANT);
  int count = 0;
  // rfind from position 0 matches only at the start of the path, so whatever follows the stem,
  // such as a file extension, does not matter.
  for (const std::string& path : playedEffects) count += path.rfind(stem, 0) == 0 ? 1 : 0;
  return count;
}
