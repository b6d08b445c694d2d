/*
 * Gives each test its own temporary data directory and a fresh director with a running scene, then
 * tears both down so that no saved value or node reaches the next test.
 */
#include "HudFixture.h"

#include <cstdlib>
#include <filesystem>

#include "app/SoundDirector.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/View.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

void HudTest::SetUp() {
  // mkdtemp writes the final name into this buffer, so it has to be a writable array.
  char pattern[] = "/tmp/tarvix-hud-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dataDir = std::string(pattern) + "/";
  engine::FileUtils::getInstance()->setWritablePath(dataDir);
  // Reopened after the path change so that stored values come from the new directory.
  engine::UserDefault::getInstance()->reopen();
  if (const char* root = std::getenv("TARVIX_RESOURCES"))
    engine::FileUtils::getInstance()->setResourceRoot(root);
  engine::FileUtils::getInstance()->setSearchPaths({"HD"});
  engine::AudioEngine::getInstance()->setDeviceAllowed(false);

  auto& director = engine::Director::getInstance();
  director->reset();
  director->setOpenGLView(engine::View::create("test", engine::Size(kWidth, kHeight)));
  director->setContentScaleFactor(contentScale());
  scene = engine::Scene::create();
  director->runWithScene(scene);
  frames(1);  // the scene enters
}

void HudTest::TearDown() {
  engine::Director::getInstance()->reset();
  // Checked after the reset, which lets go of the scene; an object still pooled here fails the
  // test.
  EXPECT_EQ(engine::AutoreleasePool::current().size(), 0u);
  SoundDirector::destroyInstance();
  engine::UserDefault::destroyInstance();
  std::error_code ignored;
  // The error_code overload does not throw if the removal fails.
  std::filesystem::remove_all(dataDir, ignored);
}

void HudTest::requireResources() {
  ASSERT_TRUE(engine::FileUtils::getInstance()->isFileExist("ui/knife_icon.png"))
      << "generated resources missing: build the resources target and set TARVIX_RESOURCES";
}
