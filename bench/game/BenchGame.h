#pragma once
// The game as the benchmarks run it: the generated resources of one set, a private writable
// directory, no sound device, a fresh director with a view of the screen size at the content
// scale the screen metrics give, what start-up preloads, and the real main scene played from
// its menu with stages given by the benchmark. Frames are the fixed 1/60 s.
#include <functional>
#include <string>

#include "engine/math/Vec2.h"
#include "gameplay/level_struct.h"

class GameScene;
class Gameplayb2d;

class BenchGame {
 public:
  using StageSource = std::function<level_struct(int stage, int score)>;

  /// Sets everything up for a screen of `screen` points; false (and a message for the
  /// benchmark to skip with) when the resources are missing.
  bool open(engine::Size screen = engine::Size(540, 960));
  /// Everything the game made goes; the writable directory too.
  ~BenchGame();

  /// A new main scene, its menu, play tapped, and `settleFrames` frames: the first target of
  /// `stages` has grown in and a knife waits.
  GameScene* play(StageSource stages, int settleFrames = 90);
  /// The controller of the running main scene, or null.
  Gameplayb2d* gameplay() const;

  void frames(int count);
  /// One whole frame, as the host runs it.
  void frame();
  /// A tap in the middle of the screen (a throw during play).
  void tapMiddle();

  const std::string& error() const { return _error; }
  engine::Size screen() const { return _screen; }

 private:
  std::string _dataDir;
  std::string _error;
  engine::Size _screen;
};
