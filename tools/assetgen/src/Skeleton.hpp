// In-memory skeletons: bones, slots, region attachments in skins, animations and the
// region drawings their atlas pages are made of. Written out as JSON and posed for sheets.
#pragma once

#include "Raster.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

// A numbered name ("p3", "t12_"). Built by appending: GCC 12 raises a false -Wrestrict on
// `"p" + std::to_string(i)` in optimised builds.
inline std::string numberedName(const char* prefix, int number, const char* suffix = "") {
  std::string name(prefix);
  name.append(std::to_string(number));
  name.append(suffix);
  return name;
}

enum class Ease { Linear, Stepped, Out, In, InOut, Back };

struct Bone {
  std::string name, parent;
  double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct Slot {
  std::string name, bone;
  uint32_t color = 0xffffffff;
  std::string attachment;  // empty: none in the setup pose
};

// A picture in the atlas; drawn into (0,0)-(width,height), y down, in skeleton units.
struct Region {
  std::string name;
  double width = 0, height = 0;
  DrawFn draw;
};

struct Attachment {
  std::string name, path;  // path names the region
  double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  double width = 0, height = 0;
};

struct Skin {
  std::string name;
  std::vector<std::pair<std::string, Attachment>> attachments;  // slot, attachment
};

struct Key {
  double time = 0;
  double a = 0, b = 0;  // value (rotate) or x/y (translate, scale)
  Ease ease = Ease::Linear;
};

struct ColorKey {
  double time = 0;
  uint32_t rgba = 0xffffffff;
  Ease ease = Ease::Linear;
};

struct AttachmentKey {
  double time = 0;
  std::optional<std::string> name;
};

struct BoneTimelines {
  std::vector<Key> rotate, translate, scale;
};

struct SlotTimelines {
  std::vector<ColorKey> rgba;
  std::vector<AttachmentKey> attachment;
};

struct EventKey {
  double time = 0;
  std::string name;
};

struct Animation {
  std::string name;
  std::map<std::string, BoneTimelines> bones;
  std::map<std::string, SlotTimelines> slots;
  std::vector<EventKey> events;

  Animation& rotate(const std::string& bone, double t, double deg, Ease e = Ease::Linear);
  Animation& move(const std::string& bone, double t, double x, double y, Ease e = Ease::Linear);
  Animation& scale(const std::string& bone, double t, double x, double y, Ease e = Ease::Linear);
  Animation& scale(const std::string& bone, double t, double s, Ease e = Ease::Linear) {
    return scale(bone, t, s, s, e);
  }
  Animation& color(const std::string& slot, double t, uint32_t rgba, Ease e = Ease::Linear);
  Animation& alpha(const std::string& slot, double t, double a, Ease e = Ease::Linear);
  Animation& attach(const std::string& slot, double t, std::optional<std::string> att);
  Animation& event(double t, const std::string& ev);
  double duration() const;
  void sortKeys();
};

struct SkeletonData {
  std::string dir, name;
  std::vector<Bone> bones;
  std::vector<Slot> slots;
  std::vector<Region> regions;
  std::vector<Skin> skins;  // "default" first
  std::vector<std::string> events;
  std::vector<Animation> animations;

  Bone& bone(const std::string& name, const std::string& parent = "root", double x = 0,
             double y = 0);
  Slot& slot(const std::string& name, const std::string& bone, const std::string& attachment = "",
             uint32_t color = 0xffffffff);
  void region(const std::string& name, double w, double h, DrawFn draw);
  Skin& skin(const std::string& name);
  // An attachment in a skin showing a region at its own size (scaled by s).
  void attach(const std::string& skinName, const std::string& slot, const std::string& attachment,
              const std::string& region, double x = 0, double y = 0, double s = 1,
              double rotation = 0);
  Animation& animation(const std::string& name);
  const Region* findRegion(const std::string& name) const;
};

std::string skeletonJson(const SkeletonData& s);

// Every skeleton of the game, built fresh (pure function of the code).
std::vector<SkeletonData> buildSkeletons();
SkeletonData buildTrunkBrake();
SkeletonData buildBossFight();
SkeletonData buildPowerUps();
std::vector<SkeletonData> buildEffects();  // apple_squash, explosion, beams, random_button
std::vector<SkeletonData> buildUiSkeletons();  // knife_logo, toggle, apple_coin x2, shop_particles

// Normalised bezier control points of an ease (for writing and for posing).
void easeControls(Ease e, double c[4]);
double easeValue(Ease e, double t);

}  // namespace assetgen
