/*
 * Records what the game asks of its host, device and audio, and keeps global state from leaking
 * between tests. RecordingHost plugs its recorders into process-wide hooks when built and unplugs
 * them when destroyed; as a member of a test class it is in place before SetUp() runs and still
 * there during TearDown(). SetUp() feeds played effects into the list that clicks() counts.
 */
#include "SideScreensFixture.h"

#include <algorithm>

#include "app/SoundDirector.h"
#include "engine/nodes/Label.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Device.h"
#include "platform/NativeHelper.h"
#include "platform/PlatformManager.h"
#include "progression/PowerupsManager.h"

bool RecordingBridge::callVoid(const char* name, const char*, const std::vector<std::string>&) {
  calls.emplace_back(name);
  return true;
}

bool RecordingBridge::callBoolean(const char* name, const char*) {
  calls.emplace_back(name);
  // The call is recorded first, then each yes-or-no question gets the answer no.
  return false;
}

int RecordingBridge::count(const std::string& name) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

RecordingHost::RecordingHost() {
  NativeHelper::setBridge(bridge);
  engine::Device::setDelegate(device);
  PlatformManager::setIpad(false);
}

RecordingHost::~RecordingHost() {
  NativeHelper::setBridge(nullptr);
  engine::Device::setDelegate(nullptr);
  PlatformManager::setIpad(false);
}

engine::Vec2 worldCentre(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

std::vector<std::string> textsUnder(const engine::Node* node) {
  std::vector<std::string> texts;
  // The node's own text goes in before its children's: a label "A" with a child label "B" gives A,
  // B.
  if (const auto* label = dynamic_cast<const engine::Label*>(node)) texts.push_back(label->getString());
  for (const engine::Node* child : node->getChildren()) {
    const std::vector<std::string> below = textsUnder(child);
    texts.insert(texts.end(), below.begin(), below.end());
  }
  return texts;
}

void SideScreenTest::SetUp() {
  GameTest::SetUp();
  requireResources();
  PowerupsManager::destroyInstance();
  SoundDirector::setSoundEffectsOn(true);
  engine::AudioEngine::getInstance()->setObserver([this](const engine::AudioEvent& event) {
    if (event.type == engine::AudioEventType::PlayEffect) playedEffects.push_back(event.path);
  });
}

void SideScreenTest::TearDown() {
  engine::Director::getInstance()->reset();
  PowerupsManager::destroyInstance();
  GameTest::TearDown();
}

int SideScreenTest::clicks() const {
  const std::string click = "MP3/ev_button_click.mp3";
  return static_cast<int>(std::count(playedEffects.begin(), playedEffects.end(), click));
}

void SideScreenTest::drag(const engine::Vec2& from, const engine::Vec2& to, int steps) {
  input()->dispatchTouchBegan(1, from);
  for (int i = 1; i <= steps; ++i) {
    frames(1);
    // With 4 steps the moves land at a quarter, half, three quarters and the end. With 0 steps the
    // loop is skipped, so nothing is divided by zero and the touch is simply lifted at `to`.
    input()->dispatchTouchMoved(1, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
  }
  frames(1);
  input()->dispatchTouchEnded(1, to);
}
