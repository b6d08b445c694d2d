#pragma once
// The bot's throwing hand: it follows the target's turn frame by frame, learns how long a
// knife flies from its own throws, and taps when ThrowPlanner says the landing point fits
// the aim. Used by the bot (always careful) and by tours (careful, or aiming at a knife to
// lose on purpose).
#include <cstddef>
#include <vector>

#include "ThrowPlanner.h"
#include "engine/app/AppRunner.h"

class Gameplayb2d;
class Target;

namespace tarvix::autoplay {

enum class Aim {
  Clear,    ///< land where nothing is stuck
  AtKnife,  ///< land on a stuck knife (a loss on purpose); clear throws until one is stuck
};

struct ThrowerSettings {
  ThrowTuning tuning;
  /// On a rim too crowded for the margin, the share of its widest half gap asked for instead.
  float crowdedShare = 0.8f;
  /// Frames without a clear throw before the doubt counts half, and twice that before a gap
  /// as wide as the best one seen while waiting will do.
  int patienceFrames = 300;
  /// Frames a knife is expected to fly before the first one was measured.
  int flightFrames = 8;
};

class Thrower {
 public:
  explicit Thrower(ThrowerSettings settings = {});

  /// Called once a frame while the game is played. Appends a tap to `out` and returns true
  /// when it throws now.
  bool step(long frame, Gameplayb2d* gameplay, const engine::Vec2& tapPoint, Aim aim,
            std::vector<engine::RunnerInput>& out);
  int flightFrames() const { return _flightFrames; }

 private:
  void watch(const Target* target);

  ThrowerSettings _settings;
  const Target* _watched = nullptr;
  float _lastRotation = 0;
  float _spin = 0;
  float _spinChange = 0;
  long _readySince = -1;
  float _bestGap = 0;  // the widest gap seen while this knife waits

  const Target* _throwTarget = nullptr;  // the knife in the air, to measure its flight
  std::size_t _stuckBefore = 0;
  long _throwFrame = 0;
  int _flightFrames = 8;
};

}  // namespace tarvix::autoplay
