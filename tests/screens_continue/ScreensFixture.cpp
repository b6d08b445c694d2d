/*
 * Builds the surroundings each screen test runs in and takes them down again. SetUp makes a
 * temporary directory, points the engine's singletons at it, starts recording audio events, and
 * only then gives the director a view and a running scene, since the skeletons must be cached
 * before a screen asks for them. TearDown resets the director first, so that the nodes are gone
 * before the singletons they use. The free functions hold the part that needs no fixture, and the
 * remaining methods measure nodes and filter the recorded events.
 */
#include "ScreensFixture.h"

#include <cstdlib>
#include <filesystem>

#include "app/SoundDirector.h"
#include "app/SpaceDirector.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/base/View.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Texture2D.h"
#include "toolkit/SPButton.h"

std::string texturePath(const engine::Sprite* sprite) {
  return sprite && sprite->getTexture() ? resourceName(sprite->getTexture()->getPath()) : std::string();
}

std::string resourceName(const std::string& fullPath) {
  // Cuts after the last "/HD/", so "/res/HD/fonts/a.ttf" gives "fonts/a.ttf". A path without it
  // comes back whole.
  const std::string set = "/HD/";
  const std::size_t at = fullPath.rfind(set);
  return at == std::string::npos ? fullPath : fullPath.substr(at + set.size());
}

std::string makeScreenDataDir() {
  // mkdtemp writes the unique name over the X's, so this has to be a writable array.
  char pattern[] = "/tmp/tarvix-screens-XXXXXX";
  if (!mkdtemp(pattern)) return {};
  return std::string(pattern) + "/";
}

void prepareScreenResources(const std::string& dataDir) {
  engine::FileUtils::getInstance()->setWritablePath(dataDir);
  // Reopened after the writable path is set, so that stored settings come from this test's
  // directory.
  engine::UserDefault::getInstance()->reopen();
  if (const char* root = std::getenv("TARVIX_RESOURCES"))
    engine::FileUtils::getInstance()->setResourceRoot(root);
  engine::FileUtils::getInstance()->setSearchPaths({"HD"});
  engine::AudioEngine::getInstance()->setDeviceAllowed(true);
  engine::seedRandom(97);
  SoundDirector::destroyInstance();
  SoundDirector::setSoundEffectsOn(true);
  SpaceDirector::destroyInstance();
}

bool preloadScreenSkeletons() {
  const auto& metrics = SpaceDirector::getInstance();
  metrics->preload_spine_json_data("spine/beams/", "beams", true, true);
  metrics->preload_spine_json_data("spine/sparks/", "random_button", true, true);
  // Success is judged by what is in the cache afterwards, and both skeletons must be there.
  return metrics->get_spine_data_from_cache("beams") && metrics->get_spine_data_from_cache("random_button");
}

void releaseScreenResources(const std::string& dataDir) {
  const auto& audio = engine::AudioEngine::getInstance();
  // The observer set in SetUp captures the fixture, so it goes first; the stops caused by the next
  // line are then not recorded.
  audio->setObserver(nullptr);
  audio->stopAllEffects();
  audio->setDeviceAllowed(false);
  SoundDirector::destroyInstance();
  SpaceDirector::destroyInstance();
  engine::UserDefault::destroyInstance();
  std::error_code ignored;
  // The directory name is empty when SetUp could not create one, as TearDown runs even then. The
  // error code keeps a failed removal from throwing.
  if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ignored);
}

void ScreensTest::SetUp() {
  dataDir = makeScreenDataDir();
  ASSERT_FALSE(dataDir.empty());
  prepareScreenResources(dataDir);
  engine::AudioEngine::getInstance()->setObserver(
      [this](const engine::AudioEvent& event) { audioEvents.push_back(event); });

  auto& director = engine::Director::getInstance();
  director->reset();
  director->setOpenGLView(engine::View::create("test", engine::Size(kWidth, kHeight)));
  director->setContentScaleFactor(768.0f / (0.8f * kWidth));
  ASSERT_TRUE(preloadScreenSkeletons()) << "the generated resources are missing: is TARVIX_RESOURCES set?";
  scene = engine::Scene::create();
  director->runWithScene(scene);
  frames(1);  // the scene enters
}

void ScreensTest::TearDown() {
  engine::Director::getInstance()->reset();
  // Objects still waiting in the pool after the reset would carry over into the next test.
  EXPECT_EQ(engine::AutoreleasePool::current().size(), 0u);
  releaseScreenResources(dataDir);
}

engine::Vec2 ScreensTest::worldCentre(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

engine::Size ScreensTest::worldSize(const engine::Node* node) {
  // Multiplies the scales up to the root and ignores rotation, so a turned node gives its unturned
  // size.
  float sx = 1, sy = 1;
  for (const engine::Node* n = node; n; n = n->getParent()) {
    sx *= n->getScaleX();
    sy *= n->getScaleY();
  }
  return engine::Size(node->getContentSize().width * sx, node->getContentSize().height * sy);
}

std::vector<engine::AudioEvent> ScreensTest::plays(const std::string& path) const {
  std::vector<engine::AudioEvent> found;
  for (const engine::AudioEvent& event : audioEvents)
    if (event.type == engine::AudioEventType::PlayEffect && event.path == path) found.push_back(event);
  return found;
}

std::vector<engine::AudioEvent> ScreensTest::stops() const {
  std::vector<engine::AudioEvent> found;
  for (const engine::AudioEvent& event : audioEvents)
    if (event.type == engine::AudioEventType::StopEffect) found.push_back(event);
  return found;
}

SPButton* ScreensTest::addGameButtonBelow(int* taps) {
  auto* button = SPButton::createWithSize(engine::Size(kWidth, kHeight));
  button->setPosition(kWidth / 2, kHeight / 2);
  // The callback keeps the pointer, so the counter must live as long as the button can be tapped.
  button->setVoidTouchDownCallback([taps] { ++*taps; });
  scene->addChild(button, 50);
  return button;
}
