#pragma once
// Whether a throw now would reach the target where nothing is in the way: the decision of the
// bot's thumb, apart from the game so that it can be tested with plain numbers.
//
// A thrown knife flies straight up and meets the target at the bottom of its rim (compass
// angle 180 on the screen). A rim object at compass angle a of the target (0 at the top,
// clockwise) shows at a + rotation, so the knife lands at 180 - rotation in the target's own
// angles, with the rotation it will have when the knife arrives. That rotation is foreseen
// from how the target turned in the last frames; the margin grows with how much the turn is
// changing, since an eased turn may speed up, slow down or reverse while the knife flies.
//
// The knives stuck in the rim stand out of it: the last part of the flight passes among
// their handles, and a fast turn sweeps them across the knife's path then. So the whole arc
// the landing point sweeps in that last part must keep clear, not just where it ends.
#include <vector>

namespace tarvix::autoplay {

struct ThrowTuning {
  /// Smallest gap, in degrees, between the landing point and a knife or obstacle on the rim.
  float margin = 12.0f;
  /// Extra margin per degree the foreseen rotation may be off by.
  float uncertaintyWeight = 1.5f;
  /// Share of the flight spent among the stuck knives' handles, before the rim.
  float approachShare = 0.5f;
};

/// What the bot sees of the target in one frame.
struct RimView {
  float rotation = 0;      ///< degrees, clockwise
  float spinPerFrame = 0;  ///< rotation change during the last frame
  float spinChange = 0;    ///< change of spinPerFrame during the last frame
  /// Compass angles, in the target's own degrees, of what a knife must not touch: knives
  /// stuck in it (the player's and the stage's) and knife obstacles.
  std::vector<float> blocked;
};

struct ThrowPlan {
  bool clear = false;
  /// Where the knife is foreseen to land, in the target's own degrees [0, 360).
  float landing = 0;
  /// Gap between the nearest blocked angle and the arc swept on the way in, degrees (180
  /// when nothing is blocked).
  float gap = 180;
  /// The gap this throw needed.
  float needed = 0;
};

/// The plan for a throw now that lands `flightFrames` frames later.
ThrowPlan planThrow(const RimView& view, int flightFrames, const ThrowTuning& tuning = {});

/// Half the widest opening between neighbouring blocked angles: the largest gap any throw can
/// have on this rim (180 with fewer than two).
float widestHalfGap(std::vector<float> blocked);

/// The shortest way from angle `a` to angle `b`, degrees in [0, 180].
float angleGap(float a, float b);

}  // namespace tarvix::autoplay
