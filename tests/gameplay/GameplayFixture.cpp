/*
 * Builds a complete running game around each test and drives it as a player would, with touches
 * sent to the dispatcher and time passing only when frames are stepped. SetUp puts the
 * process-wide singletons into a known state, and TearDown takes the test's callbacks and files
 * away again. startGame builds on makeController, and throwKnife on tap and runUntil, so a test
 * waits for a condition under a frame limit. Sounds are gathered by an observer and matched later
 * by file name.
 */
#include "GameplayFixture.h"

#include <cstdlib>
#include <filesystem>

#include "app/SoundDirector.h"
#include "app/SpaceDirector.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/base/View.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "PlayHarnessScene.h"
#include "progression/PowerupsManager.h"
#include "progression/ShopManager.h"
#include "progression/StatisticManager.h"

level_struct makeLevel(int knives, SHOP_ITEM target, bool spin, std::vector<float> apples,
                       std::vector<float> obstacles, std::vector<float> stuck) {
  level_struct level;
  level.knifes_count = knives;
  level.target = target;
  // Without this segment the stage is given no turn, so the target stands still and a test knows
  // which rim angle a throw meets.
  if (spin) level.add_segment(360, 2, LEVEL_EASE_IN_OUT, 1);
  level.apples = std::move(apples);
  level.obstacles = std::move(obstacles);
  for (float angle : stuck) level.add_knife(angle);
  return level;
}

void GameplayTest::SetUp() {
  // mkdtemp writes the final name over the six X characters, so this has to be a writable array
  // and not a pointer to a literal.
  char pattern[] = "/tmp/tarvix-gameplay-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dataDir = std::string(pattern) + "/";
  const auto& files = engine::FileUtils::getInstance();
  files->setWritablePath(dataDir);
  // Reopened after the writable path has changed, so that the settings are kept in this test's own
  // directory.
  engine::UserDefault::getInstance()->reopen();
  if (const char* root = std::getenv("TARVIX_RESOURCES")) files->setResourceRoot(root);
  files->setSearchPaths({"HD"});
  ASSERT_TRUE(files->isFileExist("spine/boss_prepare/bos_fight.skel"))
      << "generated resources missing: build the resources target and set TARVIX_RESOURCES";

  const auto& sound = engine::AudioEngine::getInstance();
  sound->setDeviceAllowed(false);
  // Events of other types are left out of the record. The callback holds `this`, which is why
  // TearDown has to take it off before the fixture goes.
  sound->setObserver([this](const engine::AudioEvent& event) {
    if (event.type == engine::AudioEventType::PlayEffect) audio.push_back(event);
  });
  device = std::make_shared<engine::DeviceRecorder>();
  engine::Device::setDelegate(device);
  engine::seedRandom(20240611);

  auto& director = engine::Director::getInstance();
  director->reset();
  director->setOpenGLView(engine::View::create("test", engine::Size(kWidth, kHeight)));
  // For the 540 wide view this is 768 / (0.8 * 540) = 768 / 432, about 1.78.
  director->setContentScaleFactor(contentScale());

  PowerupsManager::destroyInstance();
  ShopManager::destroyInstance();
  StatisticManager::getInstance()->preload();
  PlayHarnessScene::preload();

  scene = engine::Scene::create();
  director->runWithScene(scene);
  frames(1);
}

void GameplayTest::TearDown() {
  engine::Director::getInstance()->reset();
  // An EXPECT, not an ASSERT: an object left in the pool fails the test, but the cleanup below
  // still runs.
  EXPECT_EQ(engine::AutoreleasePool::current().size(), 0u);
  engine::AudioEngine::getInstance()->setObserver(nullptr);
  engine::Device::setDelegate(nullptr);
  SoundDirector::destroyInstance();
  PowerupsManager::destroyInstance();
  ShopManager::destroyInstance();
  engine::UserDefault::destroyInstance();
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
}

void GameplayTest::makeController() {
  gameplay = Gameplayb2d::create();
  ASSERT_NE(gameplay, nullptr);
  gameplay->delegate = &recorder;
  scene->addChild(gameplay, 50);
  gameplay->game_prepare();

  // As the main scene: claim the tap, start the game on the first one, hand it on.
  auto* listener = engine::EventListenerTouchOneByOne::create();
  // A test may start a second game in the same scene, which adds a second listener. Both read the
  // current `gameplay`, and swallowing keeps a tap claimed by one from reaching the controller
  // again through the other.
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](engine::Touch* touch, void* event) {
    if (!gameplay->is_started) gameplay->game_start();
    return gameplay->onTouchBegan(touch, event);
  };
  listener->onTouchEnded = [this](engine::Touch* touch, void* event) { gameplay->onTouchEnded(touch, event); };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
}

void GameplayTest::startGame(std::function<level_struct(int stage, int score)> source) {
  makeController();
  gameplay->level_source = std::move(source);
  gameplay->game_prepare_without_main_menu();
  gameplay->game_start();
  frames(20);  // the knife slides into its place
}

void GameplayTest::tap() { tapAt(engine::Vec2(kWidth / 2, kHeight / 2)); }

void GameplayTest::tapAt(engine::Vec2 point) {
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  dispatcher->dispatchTouchBegan(0, point);
  dispatcher->dispatchTouchEnded(0, point);
}

int GameplayTest::throwKnife(int maxFrames) {
  const int before = gameplay->knifes_remaining;
  tap();
  // The tap takes its knife at once, before any frame runs. A tap that was refused therefore ends
  // here with -1, the same answer as a throw not resolved in time.
  if (gameplay->knifes_remaining != before - 1) return -1;
  return runUntil([this] { return gameplay->knifes_in_flight == 0; }, maxFrames);
}

int GameplayTest::runUntil(const std::function<bool()>& done, int maxFrames) {
  // The condition is first tried after one frame, never on the starting state, so success is at
  // least 1 and callers can test for > 0.
  for (int frame = 1; frame <= maxFrames; ++frame) {
    frames(1);
    if (done()) return frame;
  }
  return -1;
}

int GameplayTest::playCount(gSound sound) const {
  const std::string stem = "MP3/" + SoundDirector::getInstance()->gSoundName(sound, SOUND_PLAY_NO_VARIANT);
  int count = 0;
  for (const auto& event : audio) {
    const std::string& path = event.path;
    // Either the plain name or one variant digit counts. For a stem "MP3/x", "MP3/x.mp3" and
    // "MP3/x2.mp3" match, while "MP3/x12.mp3" is one character too long and "MP3/x7.mp3" has a
    // digit outside 1 to 3.
    if (path == stem + ".mp3") {
      ++count;
    } else if (path.size() == stem.size() + 5 && path.compare(0, stem.size(), stem) == 0 &&
               path[stem.size()] >= '1' && path[stem.size()] <= '3' && path.compare(stem.size() + 1, 4, ".mp3") == 0) {
      ++count;
    }
  }
  return count;
}

bool GameplayTest::played(gSound sound) const { return playCount(sound) > 0; }

engine::skeleton::SkeletonAnimation* GameplayTest::skeletonPlaying(const std::string& animation) const {
  for (engine::Node* child : gameplay->getChildren()) {
    auto* skeleton = dynamic_cast<engine::skeleton::SkeletonAnimation*>(child);
    if (!skeleton || !skeleton->isVisible()) continue;
    const engine::skeleton::TrackEntry* entry = skeleton->getCurrent(0);
    if (entry && entry->getAnimationName() == animation) return skeleton;
  }
  return nullptr;
}

engine::Size GameplayTest::area() const { return gameplay->getContainer()->getContentSize(); }
