#include "ThrowPlanner.h"

#include <algorithm>
#include <cmath>

namespace tarvix::autoplay {

float angleGap(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

float widestHalfGap(std::vector<float> blocked) {
  if (blocked.size() < 2) return 180.0f;
  for (float& angle : blocked) {
    angle = std::fmod(angle, 360.0f);
    if (angle < 0) angle += 360.0f;
  }
  std::sort(blocked.begin(), blocked.end());
  float widest = blocked.front() + 360.0f - blocked.back();
  for (std::size_t i = 1; i < blocked.size(); ++i) widest = std::max(widest, blocked[i] - blocked[i - 1]);
  return widest / 2;
}

namespace {

/// The landing point for a knife that arrives `t` frames from now.
float landingAt(const RimView& view, float t) {
  const float foreseen = view.rotation + view.spinPerFrame * t + 0.5f * view.spinChange * t * t;
  float landing = std::fmod(180.0f - foreseen, 360.0f);
  return landing < 0 ? landing + 360.0f : landing;
}

}  // namespace

ThrowPlan planThrow(const RimView& view, int flightFrames, const ThrowTuning& tuning) {
  const float t = static_cast<float>(std::max(0, flightFrames));
  ThrowPlan plan;
  plan.landing = landingAt(view, t);
  // How far off the foreseen rotation may be: what the change of the turn alone would move it.
  const float doubt = 0.5f * std::fabs(view.spinChange) * t * t + 0.1f * std::fabs(view.spinPerFrame) * t;
  plan.needed = tuning.margin + tuning.uncertaintyWeight * doubt;
  // The arc swept among the handles, a quarter frame at a time (a turn of a few degrees a
  // quarter frame stays well inside the margin).
  const float start = t * (1.0f - std::clamp(tuning.approachShare, 0.0f, 1.0f));
  for (float at = start; at <= t + 0.001f; at += 0.25f) {
    const float landing = landingAt(view, at);
    for (const float angle : view.blocked) plan.gap = std::min(plan.gap, angleGap(landing, angle));
  }
  plan.clear = plan.gap > plan.needed;
  return plan;
}

}  // namespace tarvix::autoplay
