/*
 * Turns skeleton JSON into checked SkeletonData. The text is tested for nesting depth and parsed,
 * then a Reader walks the document in dependency order: bones, slots, skins, events and
 * animations, each resolving names to indexes in what was read before. Faults in the data throw
 * and end the load, while unsupported features are dropped with a warning. The result must pass
 * validate before it is tied to the atlas and handed out; on failure the caller gets null and the
 * reason is kept in _error.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

#include "engine/base/JsonNesting.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine::skeleton {
namespace {

using Value = rapidjson::Value;
constexpr const char* kTag = "SKELETON";

// A fault that ends the whole load; readSkeletonData catches it and keeps its text as the error.
struct ReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A timeline written in a form this reader does not know: the timeline is skipped.
struct UnknownForm : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A number as the float the data keeps. One that no finite float holds (1e39, a 91-digit
/// number) is a fault in the file: converting it would be undefined, and the binary form
/// refuses the same data.
float toFloat(double value, const char* what) {
  if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
    throw ReadError(std::string("'") + what + "' is " + std::to_string(value) +
                    ", beyond the range of a float");
  return static_cast<float>(value);
}

/// Editors of the 3.x line (and older) key curves relative to the segment, and turn the
/// shorter way between two rotation keys; from 4.0 on curves are absolute and rotations exact.
bool isBeforeVersion4(const std::string& version) {
  // "3.8.99" and "3" count as older; "4.1", "38" and "10.2" do not, since a second character has
  // to be the dot. An empty version counts as new, so curves are then taken as absolute.
  return !version.empty() && version[0] >= '0' && version[0] <= '3' &&
         (version.size() == 1 || version[1] == '.');
}

// Serves one document: the curve form and the set of reported features belong to the file being
// read, so a new file needs a new Reader.
class Reader {
 public:
  // The scale applies to lengths and positions; angles, scale factors, colours and times are kept
  // as written.
  explicit Reader(float scale) : _scale(scale) {}

  std::unique_ptr<SkeletonData> read(const Value& root) {
    if (!root.IsObject()) throw ReadError("the document is not an object");
    auto data = std::make_unique<SkeletonData>();
    if (const Value* header = member(root, "skeleton", "the skeleton header")) {
      object(*header, "the skeleton header");
      data->version = string(*header, "spine", "");
      // Set before any animation is read, because both rotation keys and curves depend on it.
      // Without a header it stays false.
      _relativeCurves = isBeforeVersion4(data->version);
      data->x = number(*header, "x", 0) * _scale;
      data->y = number(*header, "y", 0) * _scale;
      data->width = number(*header, "width", 0) * _scale;
      data->height = number(*header, "height", 0) * _scale;
    }
    const Value* bones = member(root, "bones", "bones");
    // Bones are the one section that must be present and filled; the others may be missing.
    if (!bones || !bones->IsArray() || bones->Empty()) throw ReadError("no bones array");
    for (const Value& b : bones->GetArray()) readBone(*data, b);
    if (const Value* slots = member(root, "slots", "slots")) {
      array(*slots, "slots");
      for (const Value& s : slots->GetArray()) readSlot(*data, s);
    }
    // These sections are dropped, and the rest of the skeleton still loads.
    for (const char* kind : {"ik", "transform", "path", "physics"})
      if (root.HasMember(kind)) skip(std::string(kind) + " constraints");
    if (const Value* skins = member(root, "skins", "skins")) readSkins(*data, *skins);
    if (const Value* events = member(root, "events", "events")) {
      object(*events, "events");
      for (auto& def : events->GetObject()) {
        object(def.value, "an event");
        EventData ev;
        ev.name = nameOf(def.name);
        ev.intValue = integer(def.value, "int", 0);
        ev.floatValue = number(def.value, "float", 0);
        ev.stringValue = string(def.value, "string", "");
        if (def.value.HasMember("audio")) skip("event audio");
        // The position in this vector is the index that event keys store, so the definitions have
        // to be in before the animations.
        data->events.push_back(std::move(ev));
      }
    }
    if (const Value* animations = member(root, "animations", "animations")) {
      object(*animations, "animations");
      // Read last, as timelines name bones, slots and events that must already have their indexes.
      for (auto& a : animations->GetObject())
        data->animations.push_back(readAnimation(*data, nameOf(a.name), a.value));
    }
    return data;
  }

 private:
  static std::string nameOf(const Value& name) { return name.GetString(); }

  void skip(const std::string& kind) {
    // insert reports true only for a text not seen before, so a feature used a thousand times
    // gives one warning.
    if (_skipped.insert(kind).second)
      ENGINE_LOG_WARN(kTag, "skipping %s (not supported)", kind.c_str());
  }

  // Null means the key is absent. The object must really be one, which callers check first,
  // because FindMember requires it.
  static const Value* member(const Value& obj, const char* key, const char*) {
    const auto it = obj.FindMember(key);
    return it == obj.MemberEnd() ? nullptr : &it->value;
  }
  static void object(const Value& v, const std::string& what) {
    if (!v.IsObject()) throw ReadError(what + " is not an object");
  }
  static void array(const Value& v, const std::string& what) {
    if (!v.IsArray()) throw ReadError(what + " is not an array");
  }
  // The fallback stands in for a missing key only; a present value of another type, null included,
  // is an error.
  static float number(const Value& obj, const char* key, float fallback) {
    const auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return fallback;
    if (!it->value.IsNumber()) throw ReadError(std::string("'") + key + "' is not a number");
    return toFloat(it->value.GetDouble(), key);
  }
  static int integer(const Value& obj, const char* key, int fallback) {
    const auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return fallback;
    // IsInt refuses 3.0, which is parsed as a double, as well as whole numbers too large for an
    // int.
    if (!it->value.IsInt()) throw ReadError(std::string("'") + key + "' is not an integer");
    return it->value.GetInt();
  }
  static std::string string(const Value& obj, const char* key, const std::string& fallback) {
    const auto it = obj.FindMember(key);
    // Unlike in the number readers, null counts as missing here, so an attachment key with a null
    // name reads as an empty name.
    if (it == obj.MemberEnd() || it->value.IsNull()) return fallback;
    if (!it->value.IsString()) throw ReadError(std::string("'") + key + "' is not a string");
    return std::string(it->value.GetString(), it->value.GetStringLength());
  }
  // Missing, null and non-string values all fail; an empty string is let through.
  static std::string requiredString(const Value& obj, const char* key, const std::string& what) {
    const auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || !it->value.IsString())
      throw ReadError(what + " has no '" + key + "'");
    return std::string(it->value.GetString(), it->value.GetStringLength());
  }
  // Takes rrggbbaa or rrggbb, in either case of letter. Six digits leave alpha at 255: "ff8000"
  // gives 255, 128, 0, 255.
  static Color4B color(const Value& obj, const char* key) {
    const std::string hex = string(obj, key, "ffffffff");
    if (hex.size() != 8 && hex.size() != 6) throw ReadError("bad colour '" + hex + "'");
    uint8_t c[4] = {255, 255, 255, 255};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
      int v = 0;
      for (int k = 0; k < 2; ++k) {
        const char ch = hex[2 * i + static_cast<std::size_t>(k)];
        const int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                          : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                          : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                   : -1;
        if (digit < 0) throw ReadError("bad colour '" + hex + "'");
        // Two digits make one byte: for "80" v goes from 8 to 8 * 16 + 0 = 128.
        v = v * 16 + digit;
      }
      c[i] = static_cast<uint8_t>(v);
    }
    return Color4B(c[0], c[1], c[2], c[3]);
  }

  // The parent is looked up among the bones read so far, so a child listed before its parent fails
  // here. That gives the parent-first order validate demands.
  void readBone(SkeletonData& data, const Value& b) {
    object(b, "a bone");
    BoneData bone;
    bone.name = requiredString(b, "name", "a bone");
    const std::string parent = string(b, "parent", "");
    if (!parent.empty()) {
      bone.parent = data.findBone(parent);
      if (bone.parent < 0) throw ReadError("bone '" + bone.name + "': parent '" + parent + "' not found");
    } else if (!data.bones.empty()) {
      // Only the first bone may go without a parent, so a skeleton has a single root.
      throw ReadError("bone '" + bone.name + "' has no parent");
    }
    bone.length = number(b, "length", 0) * _scale;
    bone.x = number(b, "x", 0) * _scale;
    bone.y = number(b, "y", 0) * _scale;
    bone.rotation = number(b, "rotation", 0);
    bone.scaleX = number(b, "scaleX", 1);
    bone.scaleY = number(b, "scaleY", 1);
    bone.shearX = number(b, "shearX", 0);
    bone.shearY = number(b, "shearY", 0);
    // The inheritance mode is accepted under either key. A bone with another mode is still loaded,
    // and only the mode is dropped.
    for (const char* key : {"transform", "inherit"})
      if (string(b, key, "normal") != "normal") skip("bone inheritance modes");
    data.bones.push_back(std::move(bone));
  }

  // Slots keep their order in the file; that position is the index used by skins, timelines and
  // draw orders.
  void readSlot(SkeletonData& data, const Value& s) {
    object(s, "a slot");
    SlotData slot;
    slot.name = requiredString(s, "name", "a slot");
    const std::string bone = requiredString(s, "bone", "slot '" + slot.name + "'");
    slot.bone = data.findBone(bone);
    if (slot.bone < 0) throw ReadError("slot '" + slot.name + "': bone '" + bone + "' not found");
    slot.color = color(s, "color");
    slot.attachment = string(s, "attachment", "");
    const std::string blend = string(s, "blend", "normal");
    // An unsupported blend mode leaves the slot with its default blend instead of failing the
    // load.
    if (blend == "additive") slot.blend = SlotBlend::Additive;
    else if (blend != "normal") skip("blend mode '" + blend + "'");
    if (s.HasMember("dark")) skip("two-colour tinting");
    data.slots.push_back(std::move(slot));
  }

  // Accepts both layouts of the section: an array of named skins, or an object whose keys are the
  // names. Both end in readSkinAttachments.
  void readSkins(SkeletonData& data, const Value& skins) {
    if (skins.IsArray()) {
      for (const Value& s : skins.GetArray()) {
        object(s, "a skin");
        Skin skin;
        skin.name = requiredString(s, "name", "a skin");
        // One shared text for the five kinds, so they give a single warning between them.
        for (const char* kind : {"bones", "ik", "transform", "path", "physics"})
          if (s.HasMember(kind)) skip("skin constraints");
        // A skin without attachments is kept, empty, so that it can still be found by name.
        if (const Value* attachments = member(s, "attachments", ""))
          readSkinAttachments(data, skin, *attachments);
        data.skins.push_back(std::move(skin));
      }
    } else if (skins.IsObject()) {  // the older layout: skin name -> slots
      for (auto& s : skins.GetObject()) {
        Skin skin;
        skin.name = nameOf(s.name);
        // Here the value is the slot table itself, with no "attachments" level in between.
        readSkinAttachments(data, skin, s.value);
        data.skins.push_back(std::move(skin));
      }
    } else {
      throw ReadError("skins are neither an array nor an object");
    }
  }

  // Walks slot name, then attachment key, then the attachment. An unknown slot ends the load,
  // since the index would have no meaning, while an unsupported attachment is left out and its
  // neighbours are still read.
  void readSkinAttachments(const SkeletonData& data, Skin& skin, const Value& slots) {
    object(slots, "skin '" + skin.name + "' attachments");
    for (auto& slotEntry : slots.GetObject()) {
      const int slot = data.findSlot(nameOf(slotEntry.name));
      if (slot < 0) throw ReadError("skin '" + skin.name + "': slot '" + nameOf(slotEntry.name) + "' not found");
      object(slotEntry.value, "skin '" + skin.name + "' slot");
      for (auto& a : slotEntry.value.GetObject()) {
        object(a.value, "an attachment");
        const std::string type = string(a.value, "type", "region");
        if (type != "region") {
          skip("attachments of type '" + type + "'");
          continue;
        }
        if (a.value.HasMember("sequence")) {
          skip("region sequences");
          continue;
        }
        RegionAttachment r;
        // The name falls back to the key, and the path to the name. Key "head" with name "head-b"
        // and no path gives name and path "head-b", while the entry is still filed under "head".
        r.name = string(a.value, "name", nameOf(a.name));
        r.path = string(a.value, "path", r.name);
        r.x = number(a.value, "x", 0) * _scale;
        r.y = number(a.value, "y", 0) * _scale;
        r.rotation = number(a.value, "rotation", 0);
        r.scaleX = number(a.value, "scaleX", 1);
        r.scaleY = number(a.value, "scaleY", 1);
        // The default size is scaled like a written one: at scale 0.5 a missing width becomes 16.
        r.width = number(a.value, "width", 32) * _scale;
        r.height = number(a.value, "height", 32) * _scale;
        r.color = color(a.value, "color");
        // Filed under the key from the file, which Skin::find searches by, not under r.name. A
        // repeated key replaces the earlier entry.
        skin.attachments[{slot, nameOf(a.name)}] = std::move(r);
      }
    }
  }

  // The sections may come in any order, as each adds to its own part of the animation.
  Animation readAnimation(const SkeletonData& data, const std::string& name, const Value& a) {
    object(a, "animation '" + name + "'");
    Animation animation;
    animation.name = name;
    for (auto& part : a.GetObject()) {
      const std::string key = nameOf(part.name);
      if (key == "bones") readBoneTimelines(data, animation, part.value);
      else if (key == "slots") readSlotTimelines(data, animation, part.value);
      else if (key == "drawOrder" || key == "draworder") readDrawOrder(data, animation, part.value);
      else if (key == "events") readEventKeys(data, animation, part.value);
      else skip(key + " timelines");
    }
    // Runs after the loop, when every timeline that was kept is in place.
    animation.computeDuration();
    return animation;
  }

  void readBoneTimelines(const SkeletonData& data, Animation& animation, const Value& bones) {
    object(bones, "bone timelines");
    for (auto& b : bones.GetObject()) {
      const int bone = data.findBone(nameOf(b.name));
      // Checked before the timelines are looked at, so an unknown bone fails even if its timelines
      // would be skipped.
      if (bone < 0) throw ReadError("animation '" + animation.name + "': bone '" + nameOf(b.name) + "' not found");
      object(b.value, "bone timelines");
      for (auto& t : b.value.GetObject()) {
        const std::string kind = nameOf(t.name);
        if (kind == "rotate") readCurves(animation, TimelineKind::Rotate, bone, t.value);
        else if (kind == "translate") readCurves(animation, TimelineKind::Translate, bone, t.value);
        else if (kind == "scale") readCurves(animation, TimelineKind::Scale, bone, t.value);
        else skip("bone " + kind + " timelines");
      }
    }
  }

  void readSlotTimelines(const SkeletonData& data, Animation& animation, const Value& slots) {
    object(slots, "slot timelines");
    for (auto& s : slots.GetObject()) {
      const int slot = data.findSlot(nameOf(s.name));
      if (slot < 0) throw ReadError("animation '" + animation.name + "': slot '" + nameOf(s.name) + "' not found");
      object(s.value, "slot timelines");
      for (auto& t : s.value.GetObject()) {
        const std::string kind = nameOf(t.name);
        // Both spellings lead to the same kind. Colour timelines of other kinds fall through to
        // the warning below.
        if (kind == "rgba" || kind == "color") readCurves(animation, TimelineKind::Rgba, slot, t.value);
        else if (kind == "alpha") readCurves(animation, TimelineKind::Alpha, slot, t.value);
        else if (kind == "attachment") readAttachmentKeys(animation, slot, t.value);
        else skip("slot " + kind + " timelines");
      }
    }
  }

  static const char* kindName(TimelineKind kind) {
    switch (kind) {
      case TimelineKind::Rotate:
        return "rotate";
      case TimelineKind::Translate:
        return "translate";
      case TimelineKind::Scale:
        return "scale";
      case TimelineKind::Rgba:
        return "rgba";
      case TimelineKind::Alpha:
        return "alpha";
    }
    // Reached only for a value outside the listed kinds; it keeps the function returning a usable
    // text.
    return "curve";
  }

  void readCurves(Animation& animation, TimelineKind kind, int target, const Value& keys) {
    array(keys, "a timeline");
    // A timeline without keys is not stored, because validate refuses one.
    if (keys.Empty()) return;
    // The timeline is built completely before it is added, so an unknown curve form costs that one
    // timeline and leaves no half-read entry. A ReadError passes through and ends the load.
    try {
      animation.curves.push_back(readCurveTimeline(kind, target, keys));
    } catch (const UnknownForm& form) {
      skip(std::string(kindName(kind)) + " timelines with " + form.what());
    }
  }

  // Works in three steps: times and values of all keys, then the turning of older rotations, then
  // the curves. The curves come last because a relative one needs the next key's time and its
  // final value.
  CurveTimeline readCurveTimeline(TimelineKind kind, int target, const Value& keys) {
    CurveTimeline t;
    t.kind = kind;
    t.target = target;
    const std::size_t n = static_cast<std::size_t>(valueCountOf(kind));
    // Translations are lengths: their values and the value half of their curves scale.
    const float valueScale = kind == TimelineKind::Translate ? _scale : 1.0f;
    // Remembers the key objects for the curve pass; the pointers refer into the parsed document,
    // which outlives this call.
    std::vector<const Value*> keyObjects;
    for (const Value& k : keys.GetArray()) {
      object(k, "a key");
      keyObjects.push_back(&k);
      t.times.push_back(number(k, "time", 0));
      switch (kind) {
        case TimelineKind::Rotate:
          // Takes "value" if present and otherwise the "angle" key.
          t.values.push_back(number(k, "value", number(k, "angle", 0)));
          break;
        case TimelineKind::Translate:
          t.values.push_back(number(k, "x", 0) * _scale);
          t.values.push_back(number(k, "y", 0) * _scale);
          break;
        case TimelineKind::Scale:
          // A missing factor means 1, unchanged size, where a missing translation means 0.
          t.values.push_back(number(k, "x", 1));
          t.values.push_back(number(k, "y", 1));
          break;
        case TimelineKind::Rgba: {
          const Color4B c = color(k, "color");
          // Bytes become 0 to 1: 128 turns into about 0.502.
          for (uint8_t v : {c.r, c.g, c.b, c.a}) t.values.push_back(float(v) / 255.0f);
          break;
        }
        case TimelineKind::Alpha:
          t.values.push_back(number(k, "value", 0));
          break;
      }
    }
    if (_relativeCurves && kind == TimelineKind::Rotate) {
      // Keys that turn the shorter way, written as the angles they reach.
      for (std::size_t i = 1; i < t.values.size(); ++i) {
        const float step = t.values[i] - t.values[i - 1];
        // Takes whole turns out of the step. From 170 to -170 the step is -340, which rounds to -1
        // turn and becomes 20, so the key is stored as 190. A following -150 is measured from 190
        // and becomes 210. A step of exactly 180 turns into -180, as round goes away from zero.
        t.values[i] = t.values[i - 1] + (step - 360.0f * std::round(step / 360.0f));
      }
    }
    for (std::size_t f = 0; f < keyObjects.size(); ++f)
      t.curves.push_back(readCurve(*keyObjects[f], t, f, n, valueScale));
    return t;
  }

  /// The curve from frame `f` to the next. Forms: "stepped", "linear", an array of four
  /// absolute (time, value) control points per value; and from the 3.x editors a number with
  /// "c2", "c3", "c4" beside it, or an array of four, both relative to the segment.
  Curve readCurve(const Value& key, const CurveTimeline& t, std::size_t f, std::size_t n, float valueScale) {
    Curve curve;
    const auto it = key.FindMember("curve");
    // No curve means the default Curve, the same result as "linear".
    if (it == key.MemberEnd()) return curve;
    const Value& c = it->value;
    if (c.IsString()) {
      const std::string name(c.GetString(), c.GetStringLength());
      if (name == "stepped")
        curve.type = CurveType::Stepped;
      else if (name != "linear")
        throw UnknownForm("curve \"" + name + "\"");
      return curve;
    }
    float relative[4];
    // The two control points are (curve, c2) and (c3, c4), and what is missing takes a default:
    // 0.25 alone gives (0.25, 0) and (1, 1).
    if (c.IsNumber()) {
      relative[0] = toFloat(c.GetDouble(), "curve");
      relative[1] = number(key, "c2", 0);
      relative[2] = number(key, "c3", 1);
      relative[3] = number(key, "c4", 1);
    } else if (c.IsArray() && _relativeCurves && c.Size() == 4) {
      // Tested before the absolute form because a timeline with one value has four numbers in both
      // forms; only the version tells them apart.
      for (unsigned i = 0; i < 4; ++i) relative[i] = curvePoint(c[i]);
    } else if (c.IsArray() && c.Size() == 4u * n) {
      curve.type = CurveType::Bezier;
      for (unsigned i = 0; i < c.Size(); ++i) {
        const float p = curvePoint(c[i]);
        // Times sit at even places and values at odd ones, so only the odd ones are scaled. With
        // translations at scale 0.5, the pair 0.1, 20 becomes 0.1, 10.
        curve.points.push_back(i % 2 == 1 ? p * valueScale : p);
      }
      return curve;
    } else {
      throw UnknownForm(c.IsArray() ? "curves of " + std::to_string(c.Size()) + " numbers"
                                    : "curves of another kind");
    }
    // The segment's own bezier on (0..1, 0..1), made absolute for each value. The last key
    // has no segment; its curve is never used.
    if (f + 1 >= t.times.size()) return curve;
    curve.type = CurveType::Bezier;
    const float t0 = t.times[f], t1 = t.times[f + 1];
    for (std::size_t k = 0; k < n; ++k) {
      // The values were scaled when the keys were read, so valueScale must not be applied again
      // here.
      const float v0 = t.values[f * n + k], v1 = t.values[(f + 1) * n + k];
      // p picks the first and then the second control point. Keys at 1 and 3 with values 10 and 20
      // and the curve 0.25, 0, 0.75, 1 give (1.5, 10) and (2.5, 20).
      for (int p = 0; p < 4; p += 2) {
        curve.points.push_back(t0 + relative[p] * (t1 - t0));
        curve.points.push_back(v0 + relative[p + 1] * (v1 - v0));
      }
    }
    return curve;
  }

  // A point that is not a number makes the form unknown and skips the timeline; one too large for
  // a float is a fault and ends the load.
  static float curvePoint(const Value& v) {
    if (!v.IsNumber()) throw UnknownForm("curve points that are not numbers");
    return toFloat(v.GetDouble(), "curve");
  }

  // A key without a name, or with a null one, stores an empty name, so times and names stay
  // equally long.
  void readAttachmentKeys(Animation& animation, int slot, const Value& keys) {
    array(keys, "an attachment timeline");
    if (keys.Empty()) return;
    AttachmentTimeline t;
    t.slot = slot;
    for (const Value& k : keys.GetArray()) {
      object(k, "a key");
      t.times.push_back(number(k, "time", 0));
      t.names.push_back(string(k, "name", ""));
    }
    animation.attachments.push_back(std::move(t));
  }

  // Each key is stored as a full list of slot indexes, with order[i] the slot at place i, or as an
  // empty list when it has no offsets.
  void readDrawOrder(const SkeletonData& data, Animation& animation, const Value& keys) {
    array(keys, "the draw order timeline");
    const int n = static_cast<int>(data.slots.size());
    for (const Value& k : keys.GetArray()) {
      object(k, "a draw order key");
      animation.drawOrder.times.push_back(number(k, "time", 0));
      std::vector<int> order;
      const auto offsets = k.FindMember("offsets");
      if (offsets != k.MemberEnd() && !offsets->value.IsNull()) {
        array(offsets->value, "draw order offsets");
        // Each listed slot moves by its offset; the others keep their relative order in the gaps.
        order.assign(static_cast<std::size_t>(n), -1);
        std::vector<int> unchanged;
        int next = 0;
        for (const Value& o : offsets->value.GetArray()) {
          object(o, "a draw order offset");
          const int slot = data.findSlot(requiredString(o, "slot", "a draw order offset"));
          // next is the first slot not yet handled, so this catches an unknown slot (-1), a slot
          // listed twice and one listed out of order.
          if (slot < next) throw ReadError("draw order offsets out of slot order or unknown slot");
          while (next < slot) unchanged.push_back(next++);
          // Added as long long, since a huge offset could overflow an int before the range test
          // sees it.
          const long long to = static_cast<long long>(slot) + integer(o, "offset", 0);
          if (to < 0 || to >= n || order[static_cast<std::size_t>(to)] != -1)
            throw ReadError("draw order offset out of range");
          // At this point next equals slot, so this places the moved slot and steps past it.
          order[static_cast<std::size_t>(to)] = next++;
        }
        while (next < n) unchanged.push_back(next++);
        // Fills the free places from the back with the highest remaining slot, which keeps the
        // unmoved ones in order. With four slots and slot 0 moved by 2, place 2 holds 0 and the
        // rest give 1, 2, 0, 3.
        for (int i = n - 1; i >= 0; --i) {
          if (order[static_cast<std::size_t>(i)] != -1) continue;
          if (unchanged.empty()) throw ReadError("draw order offsets overlap");
          order[static_cast<std::size_t>(i)] = unchanged.back();
          unchanged.pop_back();
        }
      }
      // One order per key, even an empty one, because validate compares the number of orders with
      // the number of times.
      animation.drawOrder.orders.push_back(std::move(order));
    }
  }

  // Keys are kept in file order and not sorted; validate refuses them if their times run
  // backwards.
  void readEventKeys(const SkeletonData& data, Animation& animation, const Value& keys) {
    array(keys, "event keys");
    for (const Value& k : keys.GetArray()) {
      object(k, "an event key");
      EventKey key;
      key.time = number(k, "time", 0);
      const std::string name = requiredString(k, "name", "an event key");
      key.event = data.findEvent(name);
      if (key.event < 0) throw ReadError("event '" + name + "' is not defined");
      const EventData& def = data.events[static_cast<std::size_t>(key.event)];
      // What the key leaves out comes from the event's definition, so each stored key is complete
      // by itself.
      key.intValue = integer(k, "int", def.intValue);
      key.floatValue = number(k, "float", def.floatValue);
      key.stringValue = string(k, "string", def.stringValue);
      animation.events.push_back(std::move(key));
    }
  }

  float _scale;
  bool _relativeCurves = false;
  // Texts already warned about in this document.
  std::set<std::string> _skipped;
};

}  // namespace

std::unique_ptr<SkeletonData> SkeletonJson::readSkeletonData(std::string_view json) {
  // Clears what an earlier call left, so after a successful read the error is empty.
  _error.clear();
  rapidjson::Document document;
  std::unique_ptr<SkeletonData> data;
  // Depth is measured on the raw text, so a document nested too deeply is refused before the
  // parser runs. The iterative flag keeps the parser from using call stack for each level, and the
  // size is passed because a string_view need not end in a null byte.
  const bool shallow = jsonNestingWithin(json);
  if (shallow) document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
  // Has to come first: a document that was not parsed reports no parse error and would go on to
  // the Reader.
  if (!shallow) {
    _error = "nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
  } else if (document.HasParseError()) {
    _error = std::string("not JSON: ") + rapidjson::GetParseError_En(document.GetParseError()) +
             " at offset " + std::to_string(document.GetErrorOffset());
  } else {
    try {
      data = Reader(_scale).read(document);
      // validate writes its reason into _error, and dropping the data sends this case down the
      // same failure path as the others.
      if (!data->validate(&_error)) data.reset();
    } catch (const ReadError& error) {
      _error = error.what();
    }
  }
  if (!data) {
    ENGINE_LOG_ERROR(kTag, "skeleton JSON not read: %s", _error.c_str());
    return nullptr;
  }
  // Done after validation, on data known to be consistent. Attachments whose region is missing
  // from the atlas are removed with a warning, and the skeleton itself is still returned.
  data->resolveRegions(_atlas);
  return data;
}

std::unique_ptr<SkeletonData> SkeletonJson::readSkeletonDataFile(const std::string& path) {
  const std::string text = FileUtils::getInstance()->getStringFromFile(path);
  // An empty text is the only sign of failure looked at, so an empty file is reported as
  // unreadable as well.
  if (text.empty()) {
    _error = "cannot read '" + path + "'";
    ENGINE_LOG_ERROR(kTag, "skeleton file '%s' could not be read", path.c_str());
    return nullptr;
  }
  return readSkeletonData(text);
}

}  // namespace engine::skeleton
