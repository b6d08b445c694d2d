/*
 * Holds the behaviour of the loaded skeleton data: geometry of region attachments, lookups by
 * name, the tie to an atlas, and the check of a whole data set. Elements refer to one another by
 * index into the vectors of SkeletonData, so validate has to pass before those indexes are
 * followed. resolveRegions then gives the attachments their atlas regions, from which
 * computeCorners and computeUVs derive four matching corners and texture coordinates. The
 * comparison operators look at the content and leave the atlas out.
 */
#include "engine/skeleton/SkeletonData.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "engine/base/Log.h"
#include "engine/skeleton/Atlas.h"

namespace engine::skeleton {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// Linear scan: with duplicate names the first one wins, and -1 means not found.
template <class T>
int indexByName(const std::vector<T>& items, const std::string& name) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return static_cast<int>(i);
  return -1;
}

// Equal neighbours pass, so two keys may share a time: 0, 0.5, 0.5 is accepted and 0.5, 0.2 is
// not. An empty list passes too, so callers that need at least one key test for that themselves.
bool sortedFinite(const std::vector<float>& times) {
  for (std::size_t i = 0; i < times.size(); ++i) {
    if (!std::isfinite(times[i]) || times[i] < 0) return false;
    if (i > 0 && times[i] < times[i - 1]) return false;
  }
  return true;
}

bool allFinite(std::initializer_list<float> values) {
  for (const float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

bool allFinite(const std::vector<float>& values) {
  for (const float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

// --- attachments ------------------------------------------------------------------------

void RegionAttachment::computeCorners(float out[8]) const {
  // The box is centred on the attachment's own origin, and scale goes in before rotation.
  float x0 = -width * 0.5f * scaleX, y0 = -height * 0.5f * scaleY;
  float x1 = -x0, y1 = -y0;
  if (region && region->originalWidth > 0 && region->originalHeight > 0) {
    // The packed pixels cover only part of the original image: place them where they were.
    const float sx = width / float(region->originalWidth) * scaleX;
    const float sy = height / float(region->originalHeight) * scaleY;
    // sx and sy are units per pixel of the original image. With width 100, an original width of 50
    // and scaleX 1, sx is 2: offsetX 5 and a packed width of 20 move x0 from -50 to -40 and x1 to
    // 0.
    x0 += float(region->offsetX) * sx;
    y0 += float(region->offsetY) * sy;
    x1 = x0 + float(region->width) * sx;
    y1 = y0 + float(region->height) * sy;
  }
  const float cosR = std::cos(rotation * kDegreesToRadians);
  const float sinR = std::sin(rotation * kDegreesToRadians);
  // Bottom-left, bottom-right, top-right, top-left with y up. computeUVs lists its pairs in the
  // same order, so the two must change together.
  const float corners[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
  for (int i = 0; i < 4; ++i) {
    const float px = corners[2 * i], py = corners[2 * i + 1];
    // Rotates about the attachment's origin, then moves by x and y; the other way round would
    // swing the offset too.
    out[2 * i] = px * cosR - py * sinR + x;
    out[2 * i + 1] = px * sinR + py * cosR + y;
  }
}

void RegionAttachment::computeUVs(float out[8]) const {
  if (!region) {
    for (int i = 0; i < 8; ++i) out[i] = 0;
    return;
  }
  const float u = region->u, v = region->v, u2 = region->u2, v2 = region->v2;
  if (region->rotated) {
    // Stored turned a quarter counter-clockwise: the image's top-left lies at the page's
    // bottom-left, and so on round.
    const float uv[8] = {u2, v2, u2, v, u, v, u, v2};
    for (int i = 0; i < 8; ++i) out[i] = uv[i];
  } else {
    // v2 is the lower edge on the page, so it goes with the two bottom corners.
    const float uv[8] = {u, v2, u2, v2, u2, v, u, v};
    for (int i = 0; i < 8; ++i) out[i] = uv[i];
  }
}

// The region pointer is left out, so an attachment compares equal with and without an atlas.
// Floats are compared exactly.
bool RegionAttachment::operator==(const RegionAttachment& o) const {
  return name == o.name && path == o.path && x == o.x && y == o.y && rotation == o.rotation &&
         scaleX == o.scaleX && scaleY == o.scaleY && width == o.width && height == o.height &&
         color == o.color;
}

// Looks up the key the skin files the attachment under, which can differ from the attachment's own
// name. The result points into the skin and is gone once resolveRegions erases the entry.
const RegionAttachment* Skin::find(int slot, const std::string& attachmentName) const {
  const auto it = attachments.find({slot, attachmentName});
  return it == attachments.end() ? nullptr : &it->second;
}

// --- lookups ----------------------------------------------------------------------------

int SkeletonData::findBone(const std::string& name) const { return indexByName(bones, name); }
int SkeletonData::findSlot(const std::string& name) const { return indexByName(slots, name); }
int SkeletonData::findEvent(const std::string& name) const { return indexByName(events, name); }

// The result points into the skins vector, so changing that vector can invalidate it.
const Skin* SkeletonData::findSkin(const std::string& name) const {
  const int i = indexByName(skins, name);
  return i < 0 ? nullptr : &skins[static_cast<std::size_t>(i)];
}

const Animation* SkeletonData::findAnimation(const std::string& name) const {
  const int i = indexByName(animations, name);
  return i < 0 ? nullptr : &animations[static_cast<std::size_t>(i)];
}

// Keeps a share of the atlas beside the region pointers obtained from it. With a null atlas the
// attachments stay in place. Otherwise those without a region are erased for good: a later call
// with another atlas cannot bring them back.
void SkeletonData::resolveRegions(std::shared_ptr<Atlas> atlas) {
  _atlas = std::move(atlas);
  if (!_atlas) return;
  for (Skin& skin : skins) {
    for (auto it = skin.attachments.begin(); it != skin.attachments.end();) {
      it->second.region = _atlas->findRegion(it->second.path);
      if (it->second.region) {
        ++it;
        continue;
      }
      ENGINE_LOG_WARN("SKELETON", "skin '%s': no atlas region '%s' for attachment '%s'; skipped",
                      skin.name.c_str(), it->second.path.c_str(), it->first.second.c_str());
      // Erasing yields the next entry, which is why the loop header does not advance. The warning
      // comes first because it reads the entry.
      it = skin.attachments.erase(it);
    }
  }
}

// --- checks -----------------------------------------------------------------------------

bool SkeletonData::validate(std::string* why) const {
  // Lets each check report and return in one statement. The caller may pass null, and on success
  // the string is left untouched.
  auto fail = [&](const std::string& message) {
    if (why) *why = message;
    return false;
  };
  const int boneCount = static_cast<int>(bones.size());
  const int slotCount = static_cast<int>(slots.size());
  // Both readers scale what they read; a number that scaling (or the file) made infinite
  // would poison every pose computed from it.
  if (!allFinite({x, y, width, height})) return fail("the skeleton's box is not finite");
  for (int i = 0; i < boneCount; ++i) {
    const BoneData& b = bones[i];
    // Parents come first, so one forward pass can compute every bone from a finished parent. Bone
    // 3 may have parent -1 (none) to 2, which also rules out cycles and a bone that is its own
    // parent.
    if (b.parent < -1 || b.parent >= i)
      return fail("bone '" + b.name + "' has a parent that does not come before it");
    if (!allFinite({b.length, b.x, b.y, b.rotation, b.scaleX, b.scaleY, b.shearX, b.shearY}))
      return fail("bone '" + b.name + "' has a number that is not finite");
  }
  for (const EventData& e : events)
    if (!std::isfinite(e.floatValue)) return fail("event '" + e.name + "' has a number that is not finite");
  for (const SlotData& s : slots)
    if (s.bone < 0 || s.bone >= boneCount) return fail("slot '" + s.name + "' has no bone");
  for (const Skin& skin : skins)
    for (const auto& [key, attachment] : skin.attachments) {
      if (key.first < 0 || key.first >= slotCount)
        return fail("skin '" + skin.name + "' names a slot that does not exist");
      const RegionAttachment& r = attachment;
      if (!allFinite({r.x, r.y, r.rotation, r.scaleX, r.scaleY, r.width, r.height}))
        return fail("attachment '" + key.second + "' has a number that is not finite");
    }
  for (const Animation& a : animations) {
    const std::string where = "animation '" + a.name + "': ";
    for (const CurveTimeline& t : a.curves) {
      // The kind decides whether the target indexes the bones or the slots.
      const int limit = isBoneTimeline(t.kind) ? boneCount : slotCount;
      const std::size_t n = static_cast<std::size_t>(valueCountOf(t.kind));
      if (t.target < 0 || t.target >= limit) return fail(where + "timeline target out of range");
      // One curve per key and n values per key: three translate keys need six values and three
      // curves.
      if (t.times.empty() || t.values.size() != t.times.size() * n ||
          t.curves.size() != t.times.size())
        return fail(where + "timeline sizes disagree");
      if (!sortedFinite(t.times)) return fail(where + "key times out of order");
      if (!allFinite(t.values)) return fail(where + "a key value is not finite");
      for (const Curve& c : t.curves) {
        // A bezier has two control points of (time, value) for each value, so 4 numbers for a
        // rotation and 8 for a translation. Other types must carry no points.
        if (c.type == CurveType::Bezier ? c.points.size() != 4 * n : !c.points.empty())
          return fail(where + "bad curve");
        if (!allFinite(c.points)) return fail(where + "a curve point is not finite");
      }
    }
    for (const AttachmentTimeline& t : a.attachments) {
      if (t.slot < 0 || t.slot >= slotCount) return fail(where + "attachment slot out of range");
      if (t.times.empty() || t.names.size() != t.times.size() || !sortedFinite(t.times))
        return fail(where + "bad attachment keys");
    }
    // Unlike the timelines above, a draw order without keys is fine: it means the animation does
    // not touch the order.
    if (a.drawOrder.orders.size() != a.drawOrder.times.size() || !sortedFinite(a.drawOrder.times))
      return fail(where + "bad draw order keys");
    for (const std::vector<int>& order : a.drawOrder.orders) {
      // An empty order is a legal key that lists no slots, so there is nothing to check.
      if (order.empty()) continue;
      if (order.size() != slots.size()) return fail(where + "draw order of the wrong size");
      // The right size, the range test and no repeats together prove a permutation: with three
      // slots 2, 0, 1 passes and 0, 0, 1 fails.
      std::vector<bool> seen(slots.size(), false);
      for (int s : order) {
        if (s < 0 || s >= slotCount || seen[static_cast<std::size_t>(s)])
          return fail(where + "draw order is not a permutation of the slots");
        seen[static_cast<std::size_t>(s)] = true;
      }
    }
    for (std::size_t i = 0; i < a.events.size(); ++i) {
      const EventKey& e = a.events[i];
      if (e.event < 0 || e.event >= static_cast<int>(events.size()))
        return fail(where + "unknown event");
      // Keys at the same time are allowed; only a step back in time is refused.
      if (!std::isfinite(e.time) || e.time < 0 || (i > 0 && e.time < a.events[i - 1].time))
        return fail(where + "event keys out of order");
      if (!std::isfinite(e.floatValue)) return fail(where + "an event key's number is not finite");
    }
  }
  return true;
}

std::string SkeletonData::describe() const {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line, "skeleton %s: box (%g, %g, %g x %g)\n", version.c_str(), x, y,
                width, height);
  out += line;
  std::snprintf(line, sizeof line, "bones: %zu, slots: %zu\n", bones.size(), slots.size());
  out += line;
  out += "skins:";
  // The number counts attachments still present, so those dropped by resolveRegions are missing
  // from it.
  for (const Skin& s : skins) out += " " + s.name + " (" + std::to_string(s.attachments.size()) + ")";
  out += "\nanimations:\n";
  for (const Animation& a : animations) {
    std::snprintf(line, sizeof line, "  %s %.4g s\n", a.name.c_str(), a.duration);
    out += line;
  }
  out += "events:";
  for (const EventData& e : events) out += " " + e.name;
  out += "\n";
  return out;
}

// Order counts: the same bones or skins listed differently are not equal.
bool SkeletonData::operator==(const SkeletonData& o) const {
  return version == o.version && x == o.x && y == o.y && width == o.width && height == o.height &&
         bones == o.bones && slots == o.slots && skins == o.skins && events == o.events &&
         animations == o.animations;
}

}  // namespace engine::skeleton
