/*
 * Hooks the audio engine once the base set-up is done, keeping only played-effect paths.
 */
#include "ButtonFixture.h"

#include "engine/platform/AudioEngine.h"

void ButtonTest::SetUp() {
  GameTest::SetUp();
  engine::AudioEngine::getInstance()->setObserver([this](const engine::AudioEvent& event) {
    if (event.type == engine::AudioEventType::PlayEffect) playedEffects.push_back(event.path);
  });
}
