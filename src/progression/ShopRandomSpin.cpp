/*
 * Counts a timer down by frame time and turns each expiry into one step of a wrapping cursor;
 * landing replays the same steps on a copy.
 */
#include "progression/ShopRandomSpin.h"

#include <algorithm>

ShopRandomSpin::ShopRandomSpin(int candidates, int cursor)
    : _candidates(std::max(1, candidates)),
      _cursor(std::clamp(cursor, 0, std::max(1, candidates) - 1)),
      _stepCount(candidates == 1 ? kTotalSteps - 1 : 0) {}

int ShopRandomSpin::advance(float dt) {
  if (isFinished()) return -1;
  _timer -= dt;
  if (_timer > kTimerEpsilon) return -1;
  ++_stepCount;
  _timer =
      _stepCount + 1 == kTotalSteps ? kFinalHoldSeconds : static_cast<float>(_stepCount) * kStepGrowthSeconds;
  if (_cursor >= _candidates) _cursor = 0;
  if (isFinished()) {
    // The cursor already stands one past the candidate last shown. With 9 candidates, step 23
    // shows 8 and leaves 9, which wraps to 0 and steps back to 8.
    _cursor = _cursor == 0 ? _candidates - 1 : _cursor - 1;
    return _cursor;
  }
  return _cursor++;
}

int ShopRandomSpin::landing() const {
  ShopRandomSpin copy = *this;
  int shown = -1;
  while (!copy.isFinished()) {
    const int step = copy.advance(copy._timer > 0 ? copy._timer : 0);
    if (step >= 0) shown = step;
  }
  return shown;
}
