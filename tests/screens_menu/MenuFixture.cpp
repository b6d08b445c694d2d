#include "MenuFixture.h"

#include "app/Game.h"
#include "app/SoundDirector.h"
#include "engine/base/Random.h"
#include "engine/input/EventListener.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Layer.h"
#include "progression/PowerupsManager.h"

void MenuScreensTest::SetUp() {
  GameTest::SetUp();
  requireResources();
  engine::seedRandom(7);
  PowerupsManager::destroyInstance();
  SoundDirector::setSoundEffectsOn(true);
  Game::getInstance()->setLogo_animate_from_start(true);
  engine::AudioEngine::getInstance()->setObserver([this](const engine::AudioEvent& event) {
    if (event.type == engine::AudioEventType::PlayEffect) playedEffects.push_back(event.path);
  });

  auto* game = engine::Layer::create();
  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](engine::Touch*, void*) {
    ++gameTouches;
    return true;
  };
  input()->addEventListenerWithSceneGraphPriority(listener, game);
  scene->addChild(game, 50);
}

engine::Vec2 MenuScreensTest::worldCentre(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

int MenuScreensTest::playCount(const std::string& name) const {
  int count = 0;
  for (const std::string& path : playedEffects)
    if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0) ++count;
  return count;
}
