#pragma once
// Keyed timelines and the animations made of them.
//
// Every curve timeline keys one to four floats per frame (rotate: angle; translate, scale: x, y;
// rgba: r, g, b, a in 0..1; alpha: a). Each frame but the last says how to reach the next one:
// straight, holding the value until the next key (stepped), or along a cubic bezier per value
// whose control points are absolute (time, value) pairs, as the skeleton JSON layout keys them.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::skeleton {

enum class CurveType : uint8_t { Linear = 0, Stepped = 1, Bezier = 2 };

enum class TimelineKind : uint8_t { Rotate = 0, Translate = 1, Scale = 2, Rgba = 3, Alpha = 4 };

/// How many floats a frame of `kind` keys.
int valueCountOf(TimelineKind kind);
/// Bone timelines target a bone, the others a slot.
bool isBoneTimeline(TimelineKind kind);

struct Curve {
  CurveType type = CurveType::Linear;
  /// Bezier only: cx1, cy1, cx2, cy2 for each value in turn (4 x value count floats).
  std::vector<float> points;
  bool operator==(const Curve&) const = default;
};

struct CurveTimeline {
  TimelineKind kind = TimelineKind::Rotate;
  int target = 0;             // bone index or slot index, by kind
  std::vector<float> times;   // non-decreasing
  std::vector<float> values;  // valueCountOf(kind) per frame
  std::vector<Curve> curves;  // one per frame (the last one is never used)

  std::size_t frameCount() const { return times.size(); }
  /// The timeline's values at `time` into `out` (valueCountOf(kind) floats). False before the
  /// first key: the property then keeps its setup value.
  bool evaluate(float time, float* out) const;
  bool operator==(const CurveTimeline&) const = default;
};

/// Shows a named attachment of the slot from each key on; an empty name hides the slot.
struct AttachmentTimeline {
  int slot = 0;
  std::vector<float> times;
  std::vector<std::string> names;
  bool operator==(const AttachmentTimeline&) const = default;
};

/// Reorders the slots from each key on. Each order lists every slot index once, in drawing
/// order; an empty order means the setup order.
struct DrawOrderTimeline {
  std::vector<float> times;
  std::vector<std::vector<int>> orders;
  bool empty() const { return times.empty(); }
  bool operator==(const DrawOrderTimeline&) const = default;
};

/// One keyed event: which event definition, when, and its values for this key.
struct EventKey {
  float time = 0;
  int event = 0;  // index into SkeletonData::events
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  bool operator==(const EventKey&) const = default;
};

struct Animation {
  std::string name;
  /// The last key time over all timelines.
  float duration = 0;
  std::vector<CurveTimeline> curves;
  std::vector<AttachmentTimeline> attachments;
  DrawOrderTimeline drawOrder;
  std::vector<EventKey> events;  // sorted by time

  /// Sets `duration` from the keys.
  void computeDuration();
  bool operator==(const Animation&) const = default;
};

/// Evaluates a cubic bezier segment from (t0, v0) to (t1, v1) with control points (cx1, cy1)
/// and (cx2, cy2) at `time`.
float evaluateBezier(float time, float t0, float v0, float cx1, float cy1, float cx2, float cy2,
                     float t1, float v1);

}  // namespace engine::skeleton
