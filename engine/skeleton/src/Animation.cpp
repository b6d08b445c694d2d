/*
 * Samples keyed timelines at a given time and works out how long an animation lasts. A timeline
 * keeps its values flat, valueCountOf(kind) floats per key, and curves[i] shapes the way from key
 * i to key i + 1. CurveTimeline::evaluate finds the segment, then holds, interpolates or hands
 * each value to evaluateBezier. Array sizes and key order are relied on, not checked.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

namespace engine::skeleton {

int valueCountOf(TimelineKind kind) {
  switch (kind) {
    case TimelineKind::Rotate: return 1;
    case TimelineKind::Translate: return 2;
    case TimelineKind::Scale: return 2;
    case TimelineKind::Rgba: return 4;
    case TimelineKind::Alpha: return 1;
  }
  return 1;
}

bool isBoneTimeline(TimelineKind kind) {
  return kind == TimelineKind::Rotate || kind == TimelineKind::Translate ||
         kind == TimelineKind::Scale;
}

float evaluateBezier(float time, float t0, float v0, float cx1, float cy1, float cx2, float cy2,
                     float t1, float v1) {
  if (t1 <= t0) return v1;
  // Control times outside the segment would make time run backwards along the curve.
  cx1 = std::clamp(cx1, t0, t1);
  cx2 = std::clamp(cx2, t0, t1);
  auto component = [](double s, double p0, double p1, double p2, double p3) {
    const double r = 1 - s;
    return r * r * r * p0 + 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s * p3;
  };
  // Time along the curve grows with s, so bisection finds the parameter of `time`.
  double lo = 0, hi = 1;
  for (int i = 0; i < 30; ++i) {
    const double mid = (lo + hi) * 0.5;
    if (component(mid, t0, cx1, cx2, t1) < time)
      lo = mid;
    else
      hi = mid;
  }
  return static_cast<float>(component((lo + hi) * 0.5, v0, cy1, cy2, v1));
}

bool CurveTimeline::evaluate(float time, float* out) const {
  const int n = valueCountOf(kind);
  if (times.empty() || time < times.front()) return false;
  // The last key at or before `time`.
  const auto after = std::upper_bound(times.begin(), times.end(), time);
  // Of keys sharing a time the last wins: times 0, 1, 1, 2 at time 1 give i = 2.
  const std::size_t i = static_cast<std::size_t>(after - times.begin()) - 1;
  const float* v = &values[i * n];
  // The last key holds its value, and its curve is not read.
  if (i + 1 >= times.size() || curves[i].type == CurveType::Stepped) {
    std::copy(v, v + n, out);
    return true;
  }
  const float t0 = times[i], t1 = times[i + 1];
  const float* w = &values[(i + 1) * n];
  if (curves[i].type == CurveType::Linear || t1 <= t0) {
    const float p = t1 > t0 ? (time - t0) / (t1 - t0) : 1.0f;
    for (int k = 0; k < n; ++k) out[k] = v[k] + (w[k] - v[k]) * p;
    return true;
  }
  const float* c = curves[i].points.data();
  for (int k = 0; k < n; ++k)
    out[k] = evaluateBezier(time, t0, v[k], c[4 * k], c[4 * k + 1], c[4 * k + 2], c[4 * k + 3], t1,
                            w[k]);
  return true;
}

void Animation::computeDuration() {
  float last = 0;
  for (const CurveTimeline& t : curves)
    if (!t.times.empty()) last = std::max(last, t.times.back());
  for (const AttachmentTimeline& t : attachments)
    if (!t.times.empty()) last = std::max(last, t.times.back());
  if (!drawOrder.times.empty()) last = std::max(last, drawOrder.times.back());
  // Looks at the last key only, so events must be in time order.
  if (!events.empty()) last = std::max(last, events.back().time);
  duration = last;
}

}  // namespace engine::skeleton
