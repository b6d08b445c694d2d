/*
 * Gives each test a throwaway data folder and a director running an empty scene, and clears both
 * away afterwards. SetUp points the file and preference singletons at the folder before it calls
 * useScreen, which replaces the whole scene. TearDown resets the director before it checks that
 * the autorelease pool is empty.
 */
#include "ScreenFixture.h"

#include <cstdlib>
#include <filesystem>

#include "app/SoundDirector.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/View.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

void ScreenTest::SetUp() {
  // mkdtemp writes the chosen name over the X characters, so this must be a writable array.
  char pattern[] = "/tmp/tarvix-screen-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dataDir = std::string(pattern) + "/";
  engine::FileUtils::getInstance()->setWritablePath(dataDir);
  engine::UserDefault::getInstance()->reopen();
  if (const char* root = std::getenv("TARVIX_RESOURCES"))
    engine::FileUtils::getInstance()->setResourceRoot(root);
  engine::FileUtils::getInstance()->setSearchPaths({"HD"});
  engine::AudioEngine::getInstance()->setDeviceAllowed(false);
  useScreen(engine::Size(540, 960));
}

void ScreenTest::useScreen(const engine::Size& size) {
  auto& director = engine::Director::getInstance();
  director->reset();
  director->setOpenGLView(engine::View::create("test", size));
  // Texture pixels per point: 768 / 432, about 1.78, whatever screen size is passed in.
  director->setContentScaleFactor(768.0f / (0.8f * 540.0f));
  scene = engine::Scene::create();
  director->runWithScene(scene);
  frames(1);  // the scene enters
}

void ScreenTest::TearDown() {
  engine::Director::getInstance()->reset();
  EXPECT_EQ(engine::AutoreleasePool::current().size(), 0u);
  SoundDirector::destroyInstance();
  engine::UserDefault::destroyInstance();
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
}
