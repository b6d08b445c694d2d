/*
 * Provides the building calls that fill a skeleton, the easing maths, and the step that gathers
 * all skeletons. Builders add bones, slots and regions, then attach regions to skins and append
 * keys to named animations through chained calls. Keys may be appended in any order, because
 * buildSkeletons() sorts every track once all builders have run. Regions are the exception: they
 * must exist before attach() is called, which copies their size. The easing functions give one set
 * of curves both as control points and as computed values.
 */
#include "Skeleton.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {

Animation& Animation::rotate(const std::string& b, double t, double deg, Ease e) {
  // Indexing the map creates the bone's timelines on first use. The name isn't checked against the
  // skeleton's bones.
  bones[b].rotate.push_back({t, deg, 0, e});
  return *this;
}
Animation& Animation::move(const std::string& b, double t, double x, double y, Ease e) {
  // x and y are offsets from the bone's setup position, so 0, 0 means at rest.
  bones[b].translate.push_back({t, x, y, e});
  return *this;
}
Animation& Animation::scale(const std::string& b, double t, double x, double y, Ease e) {
  bones[b].scale.push_back({t, x, y, e});
  return *this;
}
Animation& Animation::color(const std::string& s, double t, uint32_t rgba, Ease e) {
  slots[s].rgba.push_back({t, rgba, e});
  return *this;
}
Animation& Animation::alpha(const std::string& s, double t, double a, Ease e) {
  // Clamps, then rounds to a byte: 0.5 gives 127.5, which becomes 128 and the colour 0xffffff80.
  // The key goes into the same track as color() and sets the tint to white.
  const uint32_t v = static_cast<uint32_t>(std::lround(std::clamp(a, 0.0, 1.0) * 255));
  return color(s, t, 0xffffff00u | v, e);
}
Animation& Animation::attach(const std::string& s, double t, std::optional<std::string> att) {
  // An empty optional is kept as a key of its own and means that the slot shows nothing from that
  // time.
  slots[s].attachment.push_back({t, std::move(att)});
  return *this;
}
Animation& Animation::event(double t, const std::string& ev) {
  events.push_back({t, ev});
  return *this;
}

// Takes the latest key time over all tracks and events, so it works before sorting too. An
// animation without keys lasts 0.
double Animation::duration() const {
  double d = 0;
  for (const auto& [n, b] : bones) {
    for (const auto& k : b.rotate) d = std::max(d, k.time);
    for (const auto& k : b.translate) d = std::max(d, k.time);
    for (const auto& k : b.scale) d = std::max(d, k.time);
  }
  for (const auto& [n, s] : slots) {
    for (const auto& k : s.rgba) d = std::max(d, k.time);
    for (const auto& k : s.attachment) d = std::max(d, k.time);
  }
  for (const auto& e : events) d = std::max(d, e.time);
  return d;
}

// The sort is stable, so keys at the same time keep the order they were added in and an instant
// jump written as two keys keeps its direction.
void Animation::sortKeys() {
  auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
  for (auto& [n, b] : bones) {
    std::stable_sort(b.rotate.begin(), b.rotate.end(), byTime);
    std::stable_sort(b.translate.begin(), b.translate.end(), byTime);
    std::stable_sort(b.scale.begin(), b.scale.end(), byTime);
  }
  for (auto& [n, s] : slots) {
    std::stable_sort(s.rgba.begin(), s.rgba.end(), byTime);
    std::stable_sort(s.attachment.begin(), s.attachment.end(), byTime);
  }
  std::stable_sort(events.begin(), events.end(), byTime);
}

Bone& SkeletonData::bone(const std::string& n, const std::string& parent, double x, double y) {
  Bone b;
  b.name = n;
  // The root must have no parent, yet the parameter defaults to "root", so it is cleared here.
  b.parent = (n == "root") ? "" : parent;
  b.x = x;
  b.y = y;
  bones.push_back(b);
  // The reference holds only until the next bone is added, as the vector may then move its
  // elements.
  return bones.back();
}

Slot& SkeletonData::slot(const std::string& n, const std::string& b, const std::string& a,
                         uint32_t c) {
  // Slot stores its colour before its attachment, the reverse of this parameter order.
  slots.push_back({n, b, c, a});
  return slots.back();
}

void SkeletonData::region(const std::string& n, double w, double h, DrawFn draw) {
  regions.push_back({n, w, h, std::move(draw)});
}

// Returns the existing skin of that name or adds an empty one, so repeated calls build up one
// skin.
Skin& SkeletonData::skin(const std::string& n) {
  for (auto& s : skins)
    if (s.name == n) return s;
  skins.push_back({n, {}});
  return skins.back();
}

void SkeletonData::attach(const std::string& skinName, const std::string& slotName,
                          const std::string& attachment, const std::string& regionName, double x,
                          double y, double s, double rotation) {
  // An unknown region isn't an error: the attachment is still added, with width and height 0.
  const Region* r = findRegion(regionName);
  Attachment a;
  a.name = attachment;
  a.path = regionName;
  a.x = x;
  a.y = y;
  a.scaleX = a.scaleY = s;
  a.rotation = rotation;
  a.width = r ? r->width : 0;
  a.height = r ? r->height : 0;
  skin(skinName).attachments.push_back({slotName, a});
}

// Finds or adds by name. Adding a new animation can invalidate references returned earlier.
Animation& SkeletonData::animation(const std::string& n) {
  for (auto& a : animations)
    if (a.name == n) return a;
  animations.push_back({});
  animations.back().name = n;
  return animations.back();
}

const Region* SkeletonData::findRegion(const std::string& n) const {
  for (const auto& r : regions)
    if (r.name == n) return &r;
  return nullptr;
}

// Fills c with x1, y1, x2, y2 in the unit square. Back puts y1 above 1, which makes the value pass
// its target before settling. The default points lie on the diagonal and give a straight line.
void easeControls(Ease e, double c[4]) {
  switch (e) {
    case Ease::Out: c[0] = 0.2; c[1] = 0.8; c[2] = 0.45; c[3] = 1.0; break;
    case Ease::In: c[0] = 0.55; c[1] = 0.0; c[2] = 0.8; c[3] = 0.2; break;
    case Ease::InOut: c[0] = 0.42; c[1] = 0.0; c[2] = 0.58; c[3] = 1.0; break;
    case Ease::Back: c[0] = 0.3; c[1] = 1.45; c[2] = 0.55; c[3] = 1.0; break;
    default: c[0] = 1.0 / 3; c[1] = 1.0 / 3; c[2] = 2.0 / 3; c[3] = 2.0 / 3; break;
  }
}

double easeValue(Ease e, double t) {
  // A stepped key holds its own value until the next key, so progress stays at 0.
  if (e == Ease::Stepped) return 0;
  if (e == Ease::Linear) return t;
  double c[4];
  easeControls(e, c);
  // Solve x(s) = t on the cubic from (0,0) to (1,1), then return y(s).
  auto bez = [](double p1, double p2, double s) {
    const double u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
  };
  double lo = 0, hi = 1;
  // Bisection works because x(s) only rises when both x controls lie within 0 to 1. Forty halvings
  // narrow s to about 1e-12.
  for (int i = 0; i < 40; ++i) {
    const double mid = (lo + hi) / 2;
    (bez(c[0], c[2], mid) < t ? lo : hi) = mid;
  }
  return bez(c[1], c[3], (lo + hi) / 2);
}

std::vector<SkeletonData> buildSkeletons() {
  std::vector<SkeletonData> all;
  all.push_back(buildTrunkBrake());
  all.push_back(buildBossFight());
  all.push_back(buildPowerUps());
  for (auto& s : buildEffects()) all.push_back(std::move(s));
  for (auto& s : buildUiSkeletons()) all.push_back(std::move(s));
  // Must come after all builders have run: the JSON writer pairs each key with the one after it
  // and doesn't sort.
  for (auto& s : all)
    for (auto& a : s.animations) a.sortKeys();
  return all;
}

}  // namespace assetgen
