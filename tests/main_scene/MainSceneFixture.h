#pragma once
// The whole game on the shared game fixture: the services and preloads start-up makes, then a
// real main scene run by the director. Stages come from the test (a still log with a knife at
// the bottom of its rim loses on the first throw) so that a game is won or lost on purpose.
// Frames are the fixed 1/60 s; taps and the back key go through the dispatcher.
#include <functional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "app/SoundTypes.h"
#include "gameplay/level_struct.h"

class GameScene;

/// A still log of `knives` knives; `blocked` puts a knife at the bottom of its rim, where a
/// throw lands, so the first throw bounces.
level_struct stillLog(int knives, bool blocked);

class MainSceneTest : public GameTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Runs a new main scene the way start-up does and lets its first frame pass.
  GameScene* startMainScene();
  /// The main scene layer of the running scene (after a restart, the new one).
  GameScene* running() const;
  /// Stages for every game from now on (set on each new scene's controller).
  void useStages(std::function<level_struct(int stage, int score)> source);
  /// Taps play on the menu once it is built, and waits until the first knife is ready.
  void playFromMenu();
  /// Throws the waiting knife into a blocked log and waits for the loss report to be handled.
  void loseOnce();
  /// Runs frames until `done` holds, at most `maxFrames`; the frames run, or -1.
  int runUntil(const std::function<bool()>& done, int maxFrames);
  void backKey();
  /// Centre of a node's box in world points.
  static engine::Vec2 centreOf(const engine::Node* node);
  int playCount(gSound sound) const;

  std::vector<std::string> playedEffects;
  std::function<level_struct(int stage, int score)> stages;
};
