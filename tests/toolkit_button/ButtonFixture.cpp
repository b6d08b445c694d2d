#include "ButtonFixture.h"

#include <cstdlib>
#include <filesystem>

#include "app/SoundDirector.h"
#include "app/SpaceDirector.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/View.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

void ButtonTest::SetUp() {
  char pattern[] = "/tmp/tarvix-button-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dataDir = std::string(pattern) + "/";
  engine::FileUtils::getInstance()->setWritablePath(dataDir);
  engine::UserDefault::getInstance()->reopen();
  if (const char* root = std::getenv("TARVIX_RESOURCES"))
    engine::FileUtils::getInstance()->setResourceRoot(root);
  engine::FileUtils::getInstance()->setSearchPaths({"HD"});

  auto& audio = engine::AudioEngine::getInstance();
  audio->setDeviceAllowed(false);
  audio->setObserver([this](const engine::AudioEvent& event) {
    if (event.type == engine::AudioEventType::PlayEffect) playedEffects.push_back(event.path);
  });

  auto& director = engine::Director::getInstance();
  director->reset();
  director->setOpenGLView(engine::View::create("test", engine::Size(540, 960)));
  director->setContentScaleFactor(768.0f / (0.8f * 540.0f));
  SpaceDirector::destroyInstance();
  scene = engine::Scene::create();
  director->runWithScene(scene);
  frames(1);  // the scene enters
}

void ButtonTest::TearDown() {
  engine::Director::getInstance()->reset();
  EXPECT_EQ(engine::AutoreleasePool::current().size(), 0u);
  engine::AudioEngine::getInstance()->setObserver(nullptr);
  SoundDirector::destroyInstance();
  SpaceDirector::destroyInstance();
  engine::UserDefault::destroyInstance();
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
}
