#pragma once
// One posable instance of SkeletonData: bones with their local and world transforms, slots with
// their colour and attachment, the drawing order and the skin in use. Many skeletons may share
// one SkeletonData, which must outlive them.
//
// Skeleton space is the file's: y up, rotations counter-clockwise.
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

struct Bone {
  const BoneData* data = nullptr;
  Bone* parent = nullptr;
  // Local pose.
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
  // Skeleton-space transform: p_world = (a px + b py + worldX, c px + d py + worldY).
  float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

  void setToSetupPose();
  /// The bone's direction in skeleton space, degrees counter-clockwise.
  float getWorldRotation() const;
  Vec2 localToWorld(const Vec2& local) const;
};

struct SlotColor {
  float r = 1, g = 1, b = 1, a = 1;
};

struct Slot {
  const SlotData* data = nullptr;
  int index = 0;
  Bone* bone = nullptr;
  SlotColor color;
  /// The attachment's name within the skins; kept when no skin has it, so that a skin that
  /// does can show it later.
  std::string attachmentName;
  const RegionAttachment* attachment = nullptr;
};

class Skeleton {
 public:
  explicit Skeleton(const SkeletonData* data);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  const SkeletonData* getData() const { return _data; }
  std::vector<Bone>& getBones() { return _bones; }
  std::vector<Slot>& getSlots() { return _slots; }
  const std::vector<Slot*>& getDrawOrder() const { return _drawOrder; }
  std::vector<Slot*>& getDrawOrder() { return _drawOrder; }

  Bone* findBone(const std::string& name);
  Slot* findSlot(const std::string& name);

  /// Switches skin: every slot then shows the attachment of the name it shows now, from the new
  /// skin or else the default skin (hidden when neither has it). An empty name goes back to no
  /// skin (the default skin still applies). False, and nothing changed, for an unknown name.
  bool setSkin(const std::string& name);
  const Skin* getSkin() const { return _skin; }
  /// The attachment called `name` for the slot: current skin first, then the default skin.
  const RegionAttachment* getAttachment(int slot, const std::string& name) const;
  /// Shows `name` (empty: nothing) in the slot.
  void setAttachment(Slot& slot, const std::string& name);

  void setToSetupPose();
  void setBonesToSetupPose();
  void setSlotsToSetupPose();
  /// Recomputes every bone's skeleton-space transform from the local poses.
  void updateWorldTransform();

  /// The box around every visible region attachment in skeleton space; empty (zero) when
  /// nothing is shown. Call after updateWorldTransform.
  Rect getBounds() const;

  SlotColor color;

 private:
  const SkeletonData* _data;
  std::vector<Bone> _bones;
  std::vector<Slot> _slots;
  std::vector<Slot*> _drawOrder;
  const Skin* _skin = nullptr;
};

/// Poses `skeleton` with `animation` at `time` (seconds, within the animation): every keyed
/// property takes its keyed value (rotate, translate: setup plus key; scale: setup times key;
/// colours, attachments, draw order: the key); properties before their first key take setup.
void applyAnimation(const Animation& animation, float time, Skeleton& skeleton);
/// Puts every property `animation` keys back to its setup value (when it stops playing).
void resetAnimatedToSetup(const Animation& animation, Skeleton& skeleton);

}  // namespace engine::skeleton
