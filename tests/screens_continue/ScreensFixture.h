#pragma once
// A fresh director with a 540 x 960 view at the content scale of that screen, the generated
// HD resources, the two skeletons of these screens ("beams", "random_button") preloaded as
// start-up does, a private writable directory (sound effects switched on), the audio device
// open on the dummy driver (so the countdown sound has an id to be stopped by) and a recorder
// of every effect played and stopped. Nothing is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/AudioEvent.h"
#include "engine/scene/Scene.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class SPButton;

/// The resource a sprite shows ("continue/ring.png"); empty for none.
std::string texturePath(const engine::Sprite* sprite);
/// A found file's name within the resource set: what the code asked for.
std::string resourceName(const std::string& fullPath);

/// Prepares the process as start-up does for these screens; shared with the render test.
void prepareScreenResources(const std::string& dataDir);
/// Preloads the two skeletons; false when they cannot be read.
bool preloadScreenSkeletons();
/// Undoes prepareScreenResources (singletons dropped, the directory removed).
void releaseScreenResources(const std::string& dataDir);
/// A fresh private writable directory, ending with '/'.
std::string makeScreenDataDir();

class ScreensTest : public ::testing::Test {
 public:
  static constexpr float kWidth = 540;
  static constexpr float kHeight = 960;
  /// 1.77 x 540 fits into 960: the container is the full width, 955.8 high.
  static constexpr float kContainerWidth = 540;
  static constexpr float kContainerHeight = 1.77f * 540;

 protected:
  void SetUp() override;
  void TearDown() override;

  void frames(int count) { engine::Director::getInstance()->stepFixedFrames(count); }
  engine::EventDispatcher* input() { return engine::Director::getInstance()->getEventDispatcher(); }
  /// A whole tap: began and ended at `point` (world points).
  void tap(const engine::Vec2& point, int id = 1) {
    input()->dispatchTouchBegan(id, point);
    input()->dispatchTouchEnded(id, point);
  }
  /// The centre of a node's content box in world points.
  static engine::Vec2 worldCentre(const engine::Node* node);
  /// The node's width and height on screen (its scale times every ancestor's).
  static engine::Size worldSize(const engine::Node* node);
  /// Effects played, with `path`.
  std::vector<engine::AudioEvent> plays(const std::string& path) const;
  /// Effects stopped (by id).
  std::vector<engine::AudioEvent> stops() const;

  /// A full-screen button lying under the screens, standing for the game beneath them.
  SPButton* addGameButtonBelow(int* taps);

  engine::Scene* scene = nullptr;
  std::string dataDir;
  std::vector<engine::AudioEvent> audioEvents;
};
