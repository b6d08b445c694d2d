#include "engine/skeleton/SkeletonJson.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <set>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine::skeleton {
namespace {

using Value = rapidjson::Value;
constexpr const char* kTag = "SKELETON";

struct ReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Reader {
 public:
  explicit Reader(float scale) : _scale(scale) {}

  std::unique_ptr<SkeletonData> read(const Value& root) {
    if (!root.IsObject()) throw ReadError("the document is not an object");
    auto data = std::make_unique<SkeletonData>();
    if (const Value* header = member(root, "skeleton", "the skeleton header")) {
      object(*header, "the skeleton header");
      data->version = string(*header, "spine", "");
      data->x = number(*header, "x", 0) * _scale;
      data->y = number(*header, "y", 0) * _scale;
      data->width = number(*header, "width", 0) * _scale;
      data->height = number(*header, "height", 0) * _scale;
    }
    const Value* bones = member(root, "bones", "bones");
    if (!bones || !bones->IsArray() || bones->Empty()) throw ReadError("no bones array");
    for (const Value& b : bones->GetArray()) readBone(*data, b);
    if (const Value* slots = member(root, "slots", "slots")) {
      array(*slots, "slots");
      for (const Value& s : slots->GetArray()) readSlot(*data, s);
    }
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
        data->events.push_back(std::move(ev));
      }
    }
    if (const Value* animations = member(root, "animations", "animations")) {
      object(*animations, "animations");
      for (auto& a : animations->GetObject())
        data->animations.push_back(readAnimation(*data, nameOf(a.name), a.value));
    }
    return data;
  }

 private:
  static std::string nameOf(const Value& name) { return name.GetString(); }

  void skip(const std::string& kind) {
    if (_skipped.insert(kind).second)
      ENGINE_LOG_WARN(kTag, "skipping %s (not supported)", kind.c_str());
  }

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
  static float number(const Value& obj, const char* key, float fallback) {
    const auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return fallback;
    if (!it->value.IsNumber()) throw ReadError(std::string("'") + key + "' is not a number");
    return static_cast<float>(it->value.GetDouble());
  }
  static int integer(const Value& obj, const char* key, int fallback) {
    const auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return fallback;
    if (!it->value.IsInt()) throw ReadError(std::string("'") + key + "' is not an integer");
    return it->value.GetInt();
  }
  static std::string string(const Value& obj, const char* key, const std::string& fallback) {
    const auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || it->value.IsNull()) return fallback;
    if (!it->value.IsString()) throw ReadError(std::string("'") + key + "' is not a string");
    return std::string(it->value.GetString(), it->value.GetStringLength());
  }
  static std::string requiredString(const Value& obj, const char* key, const std::string& what) {
    const auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || !it->value.IsString())
      throw ReadError(what + " has no '" + key + "'");
    return std::string(it->value.GetString(), it->value.GetStringLength());
  }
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
        v = v * 16 + digit;
      }
      c[i] = static_cast<uint8_t>(v);
    }
    return Color4B(c[0], c[1], c[2], c[3]);
  }

  void readBone(SkeletonData& data, const Value& b) {
    object(b, "a bone");
    BoneData bone;
    bone.name = requiredString(b, "name", "a bone");
    const std::string parent = string(b, "parent", "");
    if (!parent.empty()) {
      bone.parent = data.findBone(parent);
      if (bone.parent < 0) throw ReadError("bone '" + bone.name + "': parent '" + parent + "' not found");
    } else if (!data.bones.empty()) {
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
    for (const char* key : {"transform", "inherit"})
      if (string(b, key, "normal") != "normal") skip("bone inheritance modes");
    data.bones.push_back(std::move(bone));
  }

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
    if (blend == "additive") slot.blend = SlotBlend::Additive;
    else if (blend != "normal") skip("blend mode '" + blend + "'");
    if (s.HasMember("dark")) skip("two-colour tinting");
    data.slots.push_back(std::move(slot));
  }

  void readSkins(SkeletonData& data, const Value& skins) {
    if (skins.IsArray()) {
      for (const Value& s : skins.GetArray()) {
        object(s, "a skin");
        Skin skin;
        skin.name = requiredString(s, "name", "a skin");
        for (const char* kind : {"bones", "ik", "transform", "path", "physics"})
          if (s.HasMember(kind)) skip("skin constraints");
        if (const Value* attachments = member(s, "attachments", ""))
          readSkinAttachments(data, skin, *attachments);
        data.skins.push_back(std::move(skin));
      }
    } else if (skins.IsObject()) {  // the older layout: skin name -> slots
      for (auto& s : skins.GetObject()) {
        Skin skin;
        skin.name = nameOf(s.name);
        readSkinAttachments(data, skin, s.value);
        data.skins.push_back(std::move(skin));
      }
    } else {
      throw ReadError("skins are neither an array nor an object");
    }
  }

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
        r.name = string(a.value, "name", nameOf(a.name));
        r.path = string(a.value, "path", r.name);
        r.x = number(a.value, "x", 0) * _scale;
        r.y = number(a.value, "y", 0) * _scale;
        r.rotation = number(a.value, "rotation", 0);
        r.scaleX = number(a.value, "scaleX", 1);
        r.scaleY = number(a.value, "scaleY", 1);
        r.width = number(a.value, "width", 32) * _scale;
        r.height = number(a.value, "height", 32) * _scale;
        r.color = color(a.value, "color");
        skin.attachments[{slot, nameOf(a.name)}] = std::move(r);
      }
    }
  }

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
    animation.computeDuration();
    return animation;
  }

  void readBoneTimelines(const SkeletonData& data, Animation& animation, const Value& bones) {
    object(bones, "bone timelines");
    for (auto& b : bones.GetObject()) {
      const int bone = data.findBone(nameOf(b.name));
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
        if (kind == "rgba" || kind == "color") readCurves(animation, TimelineKind::Rgba, slot, t.value);
        else if (kind == "alpha") readCurves(animation, TimelineKind::Alpha, slot, t.value);
        else if (kind == "attachment") readAttachmentKeys(animation, slot, t.value);
        else skip("slot " + kind + " timelines");
      }
    }
  }

  void readCurves(Animation& animation, TimelineKind kind, int target, const Value& keys) {
    array(keys, "a timeline");
    if (keys.Empty()) return;
    CurveTimeline t;
    t.kind = kind;
    t.target = target;
    const int n = valueCountOf(kind);
    // Translations are lengths: their values and the value half of their curves scale.
    const float valueScale = kind == TimelineKind::Translate ? _scale : 1.0f;
    for (const Value& k : keys.GetArray()) {
      object(k, "a key");
      t.times.push_back(number(k, "time", 0));
      switch (kind) {
        case TimelineKind::Rotate:
          t.values.push_back(number(k, "value", number(k, "angle", 0)));
          break;
        case TimelineKind::Translate:
          t.values.push_back(number(k, "x", 0) * _scale);
          t.values.push_back(number(k, "y", 0) * _scale);
          break;
        case TimelineKind::Scale:
          t.values.push_back(number(k, "x", 1));
          t.values.push_back(number(k, "y", 1));
          break;
        case TimelineKind::Rgba: {
          const Color4B c = color(k, "color");
          for (uint8_t v : {c.r, c.g, c.b, c.a}) t.values.push_back(float(v) / 255.0f);
          break;
        }
        case TimelineKind::Alpha:
          t.values.push_back(number(k, "value", 0));
          break;
      }
      Curve curve;
      const auto it = k.FindMember("curve");
      if (it != k.MemberEnd()) {
        if (it->value.IsString() && std::string(it->value.GetString()) == "stepped") {
          curve.type = CurveType::Stepped;
        } else if (it->value.IsString() && std::string(it->value.GetString()) == "linear") {
          curve.type = CurveType::Linear;
        } else if (it->value.IsArray() && it->value.Size() == 4u * static_cast<unsigned>(n)) {
          curve.type = CurveType::Bezier;
          for (unsigned i = 0; i < it->value.Size(); ++i) {
            if (!it->value[i].IsNumber()) throw ReadError("a curve point is not a number");
            const float p = static_cast<float>(it->value[i].GetDouble());
            curve.points.push_back(i % 2 == 1 ? p * valueScale : p);
          }
        } else {
          throw ReadError("animation '" + animation.name + "': bad curve");
        }
      }
      t.curves.push_back(std::move(curve));
    }
    animation.curves.push_back(std::move(t));
  }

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
          if (slot < next) throw ReadError("draw order offsets out of slot order or unknown slot");
          while (next < slot) unchanged.push_back(next++);
          const int to = slot + integer(o, "offset", 0);
          if (to < 0 || to >= n || order[static_cast<std::size_t>(to)] != -1)
            throw ReadError("draw order offset out of range");
          order[static_cast<std::size_t>(to)] = next++;
        }
        while (next < n) unchanged.push_back(next++);
        for (int i = n - 1; i >= 0; --i) {
          if (order[static_cast<std::size_t>(i)] != -1) continue;
          if (unchanged.empty()) throw ReadError("draw order offsets overlap");
          order[static_cast<std::size_t>(i)] = unchanged.back();
          unchanged.pop_back();
        }
      }
      animation.drawOrder.orders.push_back(std::move(order));
    }
  }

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
      key.intValue = integer(k, "int", def.intValue);
      key.floatValue = number(k, "float", def.floatValue);
      key.stringValue = string(k, "string", def.stringValue);
      animation.events.push_back(std::move(key));
    }
  }

  float _scale;
  std::set<std::string> _skipped;
};

}  // namespace

std::unique_ptr<SkeletonData> SkeletonJson::readSkeletonData(std::string_view json) {
  _error.clear();
  rapidjson::Document document;
  document.Parse(json.data(), json.size());
  std::unique_ptr<SkeletonData> data;
  if (document.HasParseError()) {
    _error = std::string("not JSON: ") + rapidjson::GetParseError_En(document.GetParseError()) +
             " at offset " + std::to_string(document.GetErrorOffset());
  } else {
    try {
      data = Reader(_scale).read(document);
      if (!data->validate(&_error)) data.reset();
    } catch (const ReadError& error) {
      _error = error.what();
    }
  }
  if (!data) {
    ENGINE_LOG_ERROR(kTag, "skeleton JSON not read: %s", _error.c_str());
    return nullptr;
  }
  data->resolveRegions(_atlas);
  return data;
}

std::unique_ptr<SkeletonData> SkeletonJson::readSkeletonDataFile(const std::string& path) {
  const std::string text = FileUtils::getInstance()->getStringFromFile(path);
  if (text.empty()) {
    _error = "cannot read '" + path + "'";
    ENGINE_LOG_ERROR(kTag, "skeleton file '%s' could not be read", path.c_str());
    return nullptr;
  }
  return readSkeletonData(text);
}

}  // namespace engine::skeleton
