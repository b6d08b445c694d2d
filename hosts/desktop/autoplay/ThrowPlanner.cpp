#include "ThrowPlanner.h"

#include <algorithm>
#include <cmath>

namespace tarvix::autoplay {

float angleGap(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

ThrowPlan planThrow(const RimView& view, int flightFrames, const ThrowTuning& tuning) {
  const float t = static_cast<float>(std::max(0, flightFrames));
  const float foreseen = view.rotation + view.spinPerFrame * t + 0.5f * view.spinChange * t * t;
  ThrowPlan plan;
  plan.landing = std::fmod(180.0f - foreseen, 360.0f);
  if (plan.landing < 0) plan.landing += 360.0f;
  // How far off the foreseen rotation may be: what the change of the turn alone would move it.
  const float doubt = 0.5f * std::fabs(view.spinChange) * t * t + 0.1f * std::fabs(view.spinPerFrame) * t;
  plan.needed = tuning.margin + tuning.uncertaintyWeight * doubt;
  for (const float angle : view.blocked) plan.gap = std::min(plan.gap, angleGap(plan.landing, angle));
  plan.clear = plan.gap > plan.needed;
  return plan;
}

}  // namespace tarvix::autoplay
