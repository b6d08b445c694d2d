/*
 * Gives the popup tests a repeatable setting: a temporary data directory, no audio device, a fixed
 * random seed and newly built singletons, then a 540 by 960 view with a running scene.
 * preparePopupResources() and releasePopupResources() form a pair around each test and take the
 * directory as an argument, so they do not depend on the fixture. An audio observer notes the
 * effects played, and small helpers find tap points and count sounds.
 */
#include "PopupsFixture.h"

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
#include "progression/PowerupsManager.h"
#include "toolkit/SPButton.h"

// Returns an empty string on failure, which SetUp() turns into a failed test and
// releasePopupResources() takes as nothing to delete.
std::string makePopupDataDir() {
  char pattern[] = "/tmp/tarvix-popups-XXXXXX";
  if (!mkdtemp(pattern)) return {};
  return std::string(pattern) + "/";
}

void preparePopupResources(const std::string& dataDir) {
  engine::FileUtils::getInstance()->setWritablePath(dataDir);
  // Reopened after the path change, so stored values come from the new directory and not from the
  // previous test's.
  engine::UserDefault::getInstance()->reopen();
  // Without the variable the current resource root stays in force.
  if (const char* root = std::getenv("TARVIX_RESOURCES")) engine::FileUtils::getInstance()->setResourceRoot(root);
  engine::FileUtils::getInstance()->setSearchPaths({"HD"});
  engine::AudioEngine::getInstance()->setDeviceAllowed(false);
  engine::seedRandom(97);
  PowerupsManager::destroyInstance();
  SoundDirector::destroyInstance();
  SoundDirector::setSoundEffectsOn(true);
  SpaceDirector::destroyInstance();
}

void releasePopupResources(const std::string& dataDir) {
  // The observer captures the fixture, so it is removed before the fixture goes away.
  engine::AudioEngine::getInstance()->setObserver(nullptr);
  PowerupsManager::destroyInstance();
  SoundDirector::destroyInstance();
  SpaceDirector::destroyInstance();
  engine::UserDefault::destroyInstance();
  std::error_code ignored;
  if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ignored);
}

void PopupsTest::SetUp() {
  dataDir = makePopupDataDir();
  ASSERT_FALSE(dataDir.empty());
  preparePopupResources(dataDir);
  engine::AudioEngine::getInstance()->setObserver([this](const engine::AudioEvent& event) {
    if (event.type == engine::AudioEventType::PlayEffect) playedEffects.push_back(event.path);
  });

  auto& director = engine::Director::getInstance();
  director->reset();
  director->setOpenGLView(engine::View::create("test", engine::Size(540, 960)));
  // 768 / (0.8 * 540) = 768 / 432, about 1.78 image pixels per point.
  director->setContentScaleFactor(768.0f / (0.8f * 540.0f));
  SpaceDirector::getInstance()->preload_spine_json_data("spine/powerups/", "power_ups", true, true);
  ASSERT_NE(SpaceDirector::getInstance()->get_spine_data_from_cache("power_ups"), nullptr)
      << "the generated resources are missing: is TARVIX_RESOURCES set?";
  scene = engine::Scene::create();
  director->runWithScene(scene);
  frames(1);  // the scene enters
}

void PopupsTest::TearDown() {
  engine::Director::getInstance()->reset();
  // Checked after the reset has let go of the scene: an object still waiting in the pool would
  // mean a test left something behind.
  EXPECT_EQ(engine::AutoreleasePool::current().size(), 0u);
  releasePopupResources(dataDir);
}

// Takes half of the unscaled content size in the node's own space and lets the conversion apply
// its scale and its parents' positions.
engine::Vec2 PopupsTest::worldCentre(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

int PopupsTest::playCount(const std::string& path) const {
  int count = 0;
  for (const std::string& played : playedEffects) count += played == path ? 1 : 0;
  return count;
}

// Covers the whole view, so any tap that no layer above blocks is counted. The button keeps the
// taps pointer, so the counter must outlive it.
SPButton* PopupsTest::addMenuButtonBelow(int* taps) {
  auto* button = SPButton::createWithSize(engine::Size(540, 960));
  button->setPosition(270, 480);
  button->setVoidTouchDownCallback([taps] { ++*taps; });
  scene->addChild(button, 51);
  return button;
}
