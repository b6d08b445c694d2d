#pragma once
// The menu and game over tests run on the shared game fixture, with a plain full-screen
// listener standing for the game beneath the screens (it counts the touches that reach it)
// and a recorder of every sound effect played.
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/math/Vec2.h"

namespace engine {
class Node;
}

class MenuScreensTest : public GameTest {
 protected:
  void SetUp() override;

  /// Centre of a node's bounding box in world points.
  static engine::Vec2 worldCentre(const engine::Node* node);
  /// How many times the effect whose path ends in `name` was played.
  int playCount(const std::string& name) const;

  int gameTouches = 0;  ///< touches that reached the stand-in game
  std::vector<std::string> playedEffects;
};
