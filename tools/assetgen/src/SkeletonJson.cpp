// The skeleton JSON layout shared with the skeleton module (y up, degrees counter-clockwise).
#include "Skeleton.hpp"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace assetgen {

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Rounds to four decimals, which keeps floating-point noise out of the file: 0.123456 becomes
// 0.1235.
double tidy(double v) {
  const double r = std::round(v * 10000.0) / 10000.0;
  return r == 0 ? 0.0 : r;  // no "-0"
}

void num(Writer& w, const char* key, double v) {
  w.Key(key);
  const double t = tidy(v);
  // Whole numbers are written without a decimal part, so 40.0 becomes 40. The limit keeps the cast
  // to an integer in range.
  if (t == std::floor(t) && std::abs(t) < 1e9) w.Int64(static_cast<int64_t>(t));
  else w.Double(t);
}

// The same number rules as num(), but without a key, for use inside arrays.
void value(Writer& w, double v) {
  const double t = tidy(v);
  if (t == std::floor(t) && std::abs(t) < 1e9) w.Int64(static_cast<int64_t>(t));
  else w.Double(t);
}

std::string hexColor(uint32_t rgba) {
  // Eight hex digits and the terminator. The zero padding keeps the width fixed when the red byte
  // is small.
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08x", rgba);
  return buf;
}

void str(Writer& w, const char* key, const std::string& v) {
  w.Key(key);
  w.String(v.c_str());
}

// Writes the curve from key k to the next one (values: 1 or 2 per key).
void curve(Writer& w, Ease e, double t0, double t1, const double* v0, const double* v1, int n) {
  // Linear is the format's default, so no curve is written.
  if (e == Ease::Linear) return;
  w.Key("curve");
  if (e == Ease::Stepped) {
    w.String("stepped");
    return;
  }
  double c[4];
  easeControls(e, c);
  w.StartArray();
  for (int i = 0; i < n; ++i) {
    // Turns the unit-square controls into absolute times and values, four numbers per channel. An
    // InOut rotation from 0 at time 0 to 2 at time 1 gives 0.42, 0, 0.58, 2. Tracks with x and y
    // get eight numbers, x first.
    value(w, t0 + c[0] * (t1 - t0));
    value(w, v0[i] + c[1] * (v1[i] - v0[i]));
    value(w, t0 + c[2] * (t1 - t0));
    value(w, v0[i] + c[3] * (v1[i] - v0[i]));
  }
  w.EndArray();
}

// Writes one bone track. With two set, each key has x and y, otherwise a single value. Values
// equal to the defaults are left out, so the caller must pass what a reader assumes: 0 for rotate
// and translate, 1 for scale.
void keys(Writer& w, const char* name, const std::vector<Key>& ks, bool two, double defA, double defB) {
  if (ks.empty()) return;
  w.Key(name);
  w.StartArray();
  for (size_t i = 0; i < ks.size(); ++i) {
    const Key& k = ks[i];
    w.StartObject();
    if (k.time != 0) num(w, "time", k.time);
    if (two) {
      if (tidy(k.a) != defA) num(w, "x", k.a);
      if (tidy(k.b) != defB) num(w, "y", k.b);
    } else if (tidy(k.a) != defA) {
      num(w, "value", k.a);
    }
    // A curve needs a following key, so the last key has none. Unsorted keys would give curves
    // that run backwards in time.
    if (i + 1 < ks.size()) {
      const double v0[2] = {k.a, k.b}, v1[2] = {ks[i + 1].a, ks[i + 1].b};
      curve(w, k.ease, k.time, ks[i + 1].time, v0, v1, two ? 2 : 1);
    }
    w.EndObject();
  }
  w.EndArray();
}

}  // namespace

// Expects sorted tracks, as buildSkeletons() returns them. Bones, slots and animations are written
// in the order they were added, which keeps the output the same from run to run.
std::string skeletonJson(const SkeletonData& s) {
  rapidjson::StringBuffer sb;
  Writer w(sb);
  w.SetIndent(' ', 1);
  w.StartObject();

  // Setup-pose bounds are not computed here; the player measures them. Width and height
  // give editors a sensible frame: the extent of the default skin's attachments.
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const auto& skin : s.skins)
    for (const auto& [slot, a] : skin.attachments) {
      // Uses only the attachment's own offset, size and scale, not its rotation or its bone's
      // position. The box starts at the origin and so always contains it. For the logo, the title
      // gives x from -440 to 440 and the knife y from -180 to 180, so the frame is 880 by 360.
      const double hw = a.width * std::abs(a.scaleX) / 2, hh = a.height * std::abs(a.scaleY) / 2;
      minX = std::min(minX, a.x - hw);
      maxX = std::max(maxX, a.x + hw);
      minY = std::min(minY, a.y - hh);
      maxY = std::max(maxY, a.y + hh);
    }
  w.Key("skeleton");
  w.StartObject();
  str(w, "spine", "4.1.00");
  num(w, "x", minX);
  num(w, "y", minY);
  num(w, "width", maxX - minX);
  num(w, "height", maxY - minY);
  w.EndObject();

  w.Key("bones");
  w.StartArray();
  // Spine readers resolve a parent among the bones already read, so builders must add parents
  // before their children.
  for (const auto& b : s.bones) {
    w.StartObject();
    str(w, "name", b.name);
    if (!b.parent.empty()) str(w, "parent", b.parent);
    if (tidy(b.x) != 0) num(w, "x", b.x);
    if (tidy(b.y) != 0) num(w, "y", b.y);
    if (tidy(b.rotation) != 0) num(w, "rotation", b.rotation);
    if (tidy(b.scaleX) != 1) num(w, "scaleX", b.scaleX);
    if (tidy(b.scaleY) != 1) num(w, "scaleY", b.scaleY);
    w.EndObject();
  }
  w.EndArray();

  w.Key("slots");
  w.StartArray();
  for (const auto& sl : s.slots) {
    w.StartObject();
    str(w, "name", sl.name);
    str(w, "bone", sl.bone);
    // Opaque white is the default tint and is left out.
    if (sl.color != 0xffffffff) str(w, "color", hexColor(sl.color));
    if (!sl.attachment.empty()) str(w, "attachment", sl.attachment);
    w.EndObject();
  }
  w.EndArray();

  w.Key("skins");
  w.StartArray();
  for (const auto& skin : s.skins) {
    w.StartObject();
    str(w, "name", skin.name);
    w.Key("attachments");
    w.StartObject();
    // Group by slot in slot order, attachments in insertion order.
    for (const auto& sl : s.slots) {
      // Looks ahead so that a slot without attachments in this skin doesn't leave an empty object.
      // Attachments for a slot name missing from the slot list are not written.
      bool any = false;
      for (const auto& [slot, a] : skin.attachments)
        if (slot == sl.name) any = true;
      if (!any) continue;
      w.Key(sl.name.c_str());
      w.StartObject();
      for (const auto& [slot, a] : skin.attachments) {
        if (slot != sl.name) continue;
        w.Key(a.name.c_str());
        w.StartObject();
        str(w, "type", "region");
        // The path defaults to the attachment's name, so it is needed only when the region is
        // called something else.
        if (a.path != a.name) str(w, "path", a.path);
        if (tidy(a.x) != 0) num(w, "x", a.x);
        if (tidy(a.y) != 0) num(w, "y", a.y);
        if (tidy(a.rotation) != 0) num(w, "rotation", a.rotation);
        if (tidy(a.scaleX) != 1) num(w, "scaleX", a.scaleX);
        if (tidy(a.scaleY) != 1) num(w, "scaleY", a.scaleY);
        // The size is always written, even when 0, because it has no default to fall back on.
        num(w, "width", a.width);
        num(w, "height", a.height);
        w.EndObject();
      }
      w.EndObject();
    }
    w.EndObject();
    w.EndObject();
  }
  w.EndArray();

  w.Key("events");
  w.StartObject();
  // Declares the event names with empty bodies; their times are in the animations.
  for (const auto& e : s.events) {
    w.Key(e.c_str());
    w.StartObject();
    w.EndObject();
  }
  w.EndObject();

  w.Key("animations");
  w.StartObject();
  for (const auto& a : s.animations) {
    w.Key(a.name.c_str());
    w.StartObject();
    if (!a.bones.empty()) {
      w.Key("bones");
      w.StartObject();
      for (const auto& b : s.bones) {  // bone order, not name order
        // Walking the skeleton's bones also means that keys for an unknown bone name are left out
        // without a message.
        auto it = a.bones.find(b.name);
        if (it == a.bones.end()) continue;
        w.Key(b.name.c_str());
        w.StartObject();
        keys(w, "rotate", it->second.rotate, false, 0, 0);
        keys(w, "translate", it->second.translate, true, 0, 0);
        // Scale rests at 1, so a key with x = 1 and y = 0.9 writes only y.
        keys(w, "scale", it->second.scale, true, 1, 1);
        w.EndObject();
      }
      w.EndObject();
    }
    if (!a.slots.empty()) {
      w.Key("slots");
      w.StartObject();
      for (const auto& sl : s.slots) {
        auto it = a.slots.find(sl.name);
        if (it == a.slots.end()) continue;
        w.Key(sl.name.c_str());
        w.StartObject();
        if (!it->second.rgba.empty()) {
          w.Key("rgba");
          w.StartArray();
          const auto& ks = it->second.rgba;
          for (size_t i = 0; i < ks.size(); ++i) {
            w.StartObject();
            if (ks[i].time != 0) num(w, "time", ks[i].time);
            str(w, "color", hexColor(ks[i].rgba));
            // Colour tracks write a curve only for Stepped; keys with another ease come out
            // without one, which readers take as linear.
            if (i + 1 < ks.size() && ks[i].ease == Ease::Stepped) str(w, "curve", "stepped");
            w.EndObject();
          }
          w.EndArray();
        }
        if (!it->second.attachment.empty()) {
          w.Key("attachment");
          w.StartArray();
          for (const auto& k : it->second.attachment) {
            w.StartObject();
            if (k.time != 0) num(w, "time", k.time);
            w.Key("name");
            // A null name tells the reader to clear the slot, which differs from leaving the name
            // out.
            if (k.name) w.String(k.name->c_str());
            else w.Null();
            w.EndObject();
          }
          w.EndArray();
        }
        w.EndObject();
      }
      w.EndObject();
    }
    if (!a.events.empty()) {
      w.Key("events");
      w.StartArray();
      for (const auto& e : a.events) {
        w.StartObject();
        num(w, "time", e.time);
        str(w, "name", e.name);
        w.EndObject();
      }
      w.EndArray();
    }
    w.EndObject();
  }
  w.EndObject();
  w.EndObject();
  // Passes the buffer's length explicitly and ends the file with a newline.
  return std::string(sb.GetString(), sb.GetSize()) + "\n";
}

}  // namespace assetgen
