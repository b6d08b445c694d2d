#pragma once
// A fresh director with a 540 x 960 view at the content scale of that screen, the generated
// HD resources, the "power_ups" skeleton preloaded as start-up does, a private writable
// directory (fresh power-up progress, sound effects switched on) and a recorder of every
// effect played. Nothing is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {
class Node;
}
class SPButton;

/// Prepares the process as start-up does for these screens; shared with the render test.
void preparePopupResources(const std::string& dataDir);
/// Undoes preparePopupResources (singletons dropped, the directory removed).
void releasePopupResources(const std::string& dataDir);
/// A fresh private writable directory, ending with '/'.
std::string makePopupDataDir();

class PopupsTest : public ::testing::Test {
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
  /// The centre of a node's box in world points.
  static engine::Vec2 worldCentre(const engine::Node* node);
  /// How many effects whose path is `path` were played.
  int playCount(const std::string& path) const;

  /// A full-screen button lying under the popups, standing for the menu beneath them.
  SPButton* addMenuButtonBelow(int* taps);

  engine::Scene* scene = nullptr;
  std::string dataDir;
  std::vector<std::string> playedEffects;
};
