#pragma once
// The play field of the body tests, plus what a target test looks at: the skeleton's track 0
// and the names of the animations that started on it, in order.
#include <string>
#include <vector>

#include "PlayFieldFixture.h"
#include "engine/skeleton/SkeletonAnimation.h"

class TargetTest : public PlayFieldTest {
 protected:
  /// A prepared target whose skeleton reports every start into `started`.
  Target* watchedTarget(SHOP_ITEM item, int knifes = 7);

  static std::string currentName(const Target* target);
  static bool currentLoops(const Target* target);
  /// Frames that cover the animation `name` of the target once, at its time scale.
  int framesFor(const Target* target, const std::string& name) const;
  /// The rim objects' world position.
  static engine::Vec2 worldOf(const engine::Node* node);

  std::vector<std::string> started;
};
