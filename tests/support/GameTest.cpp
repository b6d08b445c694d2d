/*
 * Brings the engine's shared singletons to a known state around each test. SetUp settles files,
 * settings and audio first and then builds the view and scene through useScreen, which a test may
 * call again for another size. TearDown resets the director before it destroys the other
 * singletons and deletes the directory.
 */
#include "GameTest.h"

#include <cstdlib>
#include <filesystem>

#include "app/SoundDirector.h"
#include "app/SpaceDirector.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/View.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

void GameTest::SetUp() {
  char pattern[] = "/tmp/tarvix-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dataDir = std::string(pattern) + "/";
  const auto& files = engine::FileUtils::getInstance();
  files->setWritablePath(dataDir);
  engine::UserDefault::getInstance()->reopen();
  if (const char* root = std::getenv("TARVIX_RESOURCES")) files->setResourceRoot(root);
  files->setSearchPaths({"HD"});
  engine::AudioEngine::getInstance()->setDeviceAllowed(false);
  SpaceDirector::destroyInstance();
  useScreen(engine::Size(kWidth, kHeight));
}

void GameTest::useScreen(const engine::Size& size) {
  auto& director = engine::Director::getInstance();
  director->reset();
  director->setOpenGLView(engine::View::create("test", size));
  // The scale comes from kWidth and not from `size`: 768 / 432, about 1.78, whatever width is
  // passed.
  director->setContentScaleFactor(contentScale());
  scene = engine::Scene::create();
  director->runWithScene(scene);
  frames(1);  // the scene enters
}

void GameTest::TearDown() {
  engine::Director::getInstance()->reset();
  // Checked once the director is reset, so a test that leaves autoreleased objects behind fails
  // here and not in a later test.
  EXPECT_EQ(engine::AutoreleasePool::current().size(), 0u);
  engine::AudioEngine::getInstance()->setObserver(nullptr);
  SoundDirector::destroyInstance();
  SpaceDirector::destroyInstance();
  engine::UserDefault::destroyInstance();
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
}

void GameTest::requireResources() {
  // A failed ASSERT returns only from this function; the calling test runs on unless it checks for
  // the failure itself.
  ASSERT_TRUE(engine::FileUtils::getInstance()->isFileExist("ui/knife_icon.png"))
      << "generated resources missing: build the resources target and set TARVIX_RESOURCES";
}
