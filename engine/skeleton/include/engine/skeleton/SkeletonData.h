#pragma once
// Everything a skeleton file describes: the bone tree, the slots in setup drawing order, the
// skins with their region attachments, the event definitions and the animations.
//
// Units are the file's (y up, degrees counter-clockwise), multiplied by the scale the reader was
// given. Both readers fill this the same way, so data read from the JSON and the binary file of
// one skeleton compare equal.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/skeleton/Animation.h"

namespace engine::skeleton {

class Atlas;
struct AtlasRegion;

struct BoneData {
  std::string name;
  int parent = -1;  // always a lower index
  float length = 0;
  float x = 0, y = 0, rotation = 0;
  float scaleX = 1, scaleY = 1;
  float shearX = 0, shearY = 0;
  bool operator==(const BoneData&) const = default;
};

enum class SlotBlend : uint8_t { Normal = 0, Additive = 1 };

struct SlotData {
  std::string name;
  int bone = 0;
  Color4B color = Color4B::WHITE;
  std::string attachment;  // setup attachment; empty: none
  SlotBlend blend = SlotBlend::Normal;
  bool operator==(const SlotData&) const = default;
};

/// A textured rectangle centred on (x, y) in its bone's space, turned and scaled about that centre.
struct RegionAttachment {
  std::string name;
  std::string path;  // the atlas region it shows
  float x = 0, y = 0, rotation = 0;
  float scaleX = 1, scaleY = 1;
  float width = 0, height = 0;
  Color4B color = Color4B::WHITE;
  /// Set when the data was read with an atlas; not part of the comparison.
  const AtlasRegion* region = nullptr;

  /// The four corners (bottom-left, bottom-right, top-right, top-left) in the bone's space,
  /// x then y, with the region's stripped border taken into account.
  void computeCorners(float out[8]) const;
  /// Texture coordinates for the same corners, u then v. All zero without a region.
  void computeUVs(float out[8]) const;
  bool operator==(const RegionAttachment& o) const;
};

struct Skin {
  std::string name;
  /// (slot index, attachment name) -> attachment.
  std::map<std::pair<int, std::string>, RegionAttachment> attachments;

  const RegionAttachment* find(int slot, const std::string& attachmentName) const;
  bool operator==(const Skin&) const = default;
};

struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  bool operator==(const EventData&) const = default;
};

class SkeletonData {
 public:
  std::string version;  // as the file states it
  float x = 0, y = 0, width = 0, height = 0;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<Skin> skins;  // "default", when present, is the fallback skin
  std::vector<EventData> events;
  std::vector<Animation> animations;

  int findBone(const std::string& name) const;
  int findSlot(const std::string& name) const;
  int findEvent(const std::string& name) const;
  const Skin* findSkin(const std::string& name) const;
  const Skin* getDefaultSkin() const { return findSkin("default"); }
  const Animation* findAnimation(const std::string& name) const;

  /// Looks every region attachment up in `atlas` by its path; attachments whose region is
  /// missing are dropped (one log line each). The data then keeps the atlas alive.
  void resolveRegions(std::shared_ptr<Atlas> atlas);
  const std::shared_ptr<Atlas>& getAtlas() const { return _atlas; }

  /// Checks the cross references (parents, slot bones, timeline targets, draw orders, event
  /// indices, curve sizes, key order). False with a description of the first fault.
  bool validate(std::string* why) const;
  /// A few lines for people: bones, slots, skins, animations with durations, events.
  std::string describe() const;

  /// Compares the data, not the atlas it uses.
  bool operator==(const SkeletonData& o) const;

 private:
  std::shared_ptr<Atlas> _atlas;
};

}  // namespace engine::skeleton
