#pragma once
// The timing and the path of the random unlock's cursor over the unowned knives of a page,
// without any drawing: the shop advances it frame by frame and highlights what it says.
//
// 24 steps. The first comes 0.25 s after the start, each later one after step x 0.015 s, and the
// last after a 0.5 s hold. The cursor starts at a random candidate and moves on one a step,
// wrapping at the end; on the last step it moves back one, so the spin ends on the candidate
// the step before showed. With one candidate the first step is the last. Because the path is
// fixed once the start is drawn, landing() tells at the start where the spin will end.
class ShopRandomSpin {
 public:
  static constexpr int kTotalSteps = 24;
  static constexpr float kFirstStepSeconds = 0.25f;
  static constexpr float kStepGrowthSeconds = 0.015f;  ///< times the step count
  static constexpr float kFinalHoldSeconds = 0.5f;
  /// A timer this close to 0 has run out: frame times that add up to a step's time in exact
  /// arithmetic must not wait a frame more for a rounding remainder.
  static constexpr float kTimerEpsilon = 1e-4f;

  /// A spin over `candidates` (at least 1) starting at `cursor` (0 .. candidates - 1).
  ShopRandomSpin(int candidates, int cursor);

  /// Lets `dt` seconds pass. Returns the candidate a step taken now shows, or -1 when no step
  /// is due (or the spin is over).
  int advance(float dt);
  bool isFinished() const { return _stepCount >= kTotalSteps; }
  /// The candidate the spin will end on.
  int landing() const;

  int getStepCount() const { return _stepCount; }
  float getTimer() const { return _timer; }
  int getCursor() const { return _cursor; }

 private:
  int _candidates;
  int _cursor;
  int _stepCount;
  float _timer = kFirstStepSeconds;
};
