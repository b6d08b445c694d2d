/*
 * Builds a small but real play field for each test and takes it down again. Set-up points files
 * and saved data at a fresh temporary directory, drops the shared managers so none carries state
 * over, then opens a headless runner or a plain view and runs a scene with one contact layer.
 * Tests add objects to that layer, step frames and ask which pairs touched or which sounds played.
 * Tear-down undoes this in an order that matters, and checks that no autoreleased object is left.
 */
#include "PlayFieldFixture.h"

#include <cstdlib>
#include <filesystem>

#include "app/SoundDirector.h"
#include "app/SpaceDirector.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/base/View.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "gameplay/Knife.h"
#include "progression/PowerupsManager.h"
#include "progression/ShopManager.h"

bool ContactLayer::touched(const SPPhysicsSprite* a, const SPPhysicsSprite* b) const {
  // Both orders are tried because Box2D decides which fixture of a contact comes first. The list
  // is only read here, so a pair counts as touched even after it has parted.
  for (const auto& [x, y] : begins)
    if ((x == a && y == b) || (x == b && y == a)) return true;
  return false;
}

void PlayFieldTest::SetUp() {
  const char* resources = std::getenv("TARVIX_RESOURCES");
  // A failed assertion leaves set-up at once; GoogleTest then skips the test's body but still runs
  // TearDown.
  ASSERT_NE(resources, nullptr) << "run through ctest: TARVIX_RESOURCES names the generated resources";
  // mkdtemp writes the directory's name over the X letters, so this has to be a writable array,
  // not a pointer to a literal.
  char pattern[] = "/tmp/tarvix-playfield-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dataDir = std::string(pattern) + "/";

  const auto& files = engine::FileUtils::getInstance();
  files->setResourceRoot(resources);
  files->setSearchPaths({"HD"});
  files->setWritablePath(dataDir);
  ASSERT_TRUE(files->isFileExist("spine/target/trunk_brake.skel"))
      << "generated resources missing: build the resources target";
  // Reopened only after the writable path is set, so the store belongs to this test's directory.
  // The managers are destroyed next and start again from that empty store.
  engine::UserDefault::getInstance()->reopen();
  ShopManager::destroyInstance();
  PowerupsManager::destroyInstance();
  SoundDirector::destroyInstance();
  Knife::setOwnedKnivesProvider(nullptr);
  // A fixed seed makes the random choices repeat from run to run.
  engine::seedRandom(20240607);

  const auto& audioEngine = engine::AudioEngine::getInstance();
  audioEngine->setDeviceAllowed(false);
  // The observer holds this fixture's address, so TearDown has to remove it before the fixture
  // goes.
  audioEngine->setObserver([this](const engine::AudioEvent& event) { audio.push_back(event); });

  auto& director = engine::Director::getInstance();
  director->reset();
  if (headless()) {
    runner = std::make_unique<engine::AppRunner>(
        engine::AppRunnerOptions{.frameSize = {kWidth, kHeight}, .headless = true});
    ASSERT_TRUE(runner->open());
  } else {
    director->setOpenGLView(engine::View::create("test", engine::Size(kWidth, kHeight)));
  }
  director->setContentScaleFactor(contentScale());
  // Start-up preloads the target skeleton once for the whole process; so do the tests.
  SpaceDirector::getInstance()->preload_spine_json_data("spine/target/", "trunk_brake", true, true);
  ASSERT_NE(SpaceDirector::getInstance()->get_spine_data_from_cache("trunk_brake"), nullptr);

  scene = engine::Scene::create();
  director->runWithScene(scene);
  layer = ContactLayer::create();
  ASSERT_NE(layer, nullptr);
  layer->setContentSize(engine::Size(kWidth, kHeight));
  scene->addChild(layer);
  layer->scheduleUpdate();
  frames(1);  // the scene enters
}

void PlayFieldTest::TearDown() {
  engine::AudioEngine::getInstance()->setObserver(nullptr);
  Knife::setOwnedKnivesProvider(nullptr);
  // The director lets go of the scene while the runner still exists; only then is the runner
  // closed, and the pool is checked once both are gone.
  engine::Director::getInstance()->reset();
  runner.reset();
  EXPECT_EQ(engine::AutoreleasePool::current().size(), 0u);
  ShopManager::destroyInstance();
  PowerupsManager::destroyInstance();
  SoundDirector::destroyInstance();
  engine::UserDefault::getInstance()->close();
  std::error_code ignored;
  // The overload with an error code does not throw, so a failed clean-up of the directory cannot
  // fail the test.
  std::filesystem::remove_all(dataDir, ignored);
}

Target* PlayFieldTest::addTarget(SHOP_ITEM item, int knifes, float scale) {
  const engine::Size area = playArea();
  Target* target = Target::createWithSize(world(), engine::Size(0.5f * area.width, 0.5f * area.width), scale, item);
  if (!target) return nullptr;
  target->setPosition(kWidth / 2, kHeight / 2 + 0.15f * area.height);
  // Set before prepare, which may need the size for the knives it is asked to stick in. The area
  // is captured by value because the function outlives this call.
  target->knife_size = [area](SHOP_ITEM) { return engine::Size(0.1f * area.width, 0.1f * area.height); };
  layer->addChild(target, 10);
  target->prepare(knifes);
  return target;
}

// Keeps only effects that were started, in the order played and with repeats, so a test can count
// them as well as look for one.
std::vector<std::string> PlayFieldTest::playedSounds() const {
  std::vector<std::string> paths;
  for (const engine::AudioEvent& event : audio)
    if (event.type == engine::AudioEventType::PlayEffect) paths.push_back(event.path);
  return paths;
}
