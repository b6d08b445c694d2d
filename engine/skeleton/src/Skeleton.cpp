/*
 * Holds one posable copy of a skeleton: bones and slots that point back into shared SkeletonData,
 * plus the current skin and draw order. Posing works on local values: applyAnimation and the setup
 * functions write bone position, rotation and scale, slot colour, attachment and order.
 * updateWorldTransform must run after bones change, since localToWorld, getWorldRotation and
 * getBounds read the matrices it leaves behind. The data is held by plain pointer and must outlive
 * the skeleton.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::skeleton {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// Bytes become fractions, so 51 turns into 0.2; timelines and tints work in that range.
SlotColor toSlotColor(const Color4B& c) {
  return {float(c.r) / 255.0f, float(c.g) / 255.0f, float(c.b) / 255.0f, float(c.a) / 255.0f};
}

}  // namespace

// --- bones ------------------------------------------------------------------------------

void Bone::setToSetupPose() {
  // These are local values only; the world matrix keeps its old contents until
  // updateWorldTransform runs.
  x = data->x, y = data->y, rotation = data->rotation;
  scaleX = data->scaleX, scaleY = data->scaleY;
  shearX = data->shearX, shearY = data->shearY;
}

// The direction of the bone's x axis in the world, from -180 to 180 degrees. Full turns are lost:
// a bone turned by 270 reports -90.
float Bone::getWorldRotation() const { return std::atan2(c, a) / kDegreesToRadians; }

// With a = 0, b = -1, c = 1, d = 0 and world position (10, 20), a quarter turn, the point (3, 0)
// lands on (10, 23).
Vec2 Bone::localToWorld(const Vec2& p) const {
  return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY};
}

// --- skeleton ---------------------------------------------------------------------------

Skeleton::Skeleton(const SkeletonData* data) : _data(data) {
  // Sized once before any address is taken: parent pointers, slot bones and the draw order point
  // into these vectors, so they must not grow later.
  _bones.resize(data->bones.size());
  for (std::size_t i = 0; i < _bones.size(); ++i) {
    Bone& bone = _bones[i];
    bone.data = &data->bones[i];
    const int parent = bone.data->parent;
    // A negative parent index marks a root.
    bone.parent = parent >= 0 ? &_bones[static_cast<std::size_t>(parent)] : nullptr;
  }
  _slots.resize(data->slots.size());
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    _slots[i].data = &data->slots[i];
    _slots[i].index = static_cast<int>(i);
    _slots[i].bone = &_bones[static_cast<std::size_t>(data->slots[i].bone)];
  }
  // The matrices are built from the local pose, so the setup values have to be in place first.
  setToSetupPose();
  updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) {
  const int i = _data->findBone(name);
  return i < 0 ? nullptr : &_bones[static_cast<std::size_t>(i)];
}

Slot* Skeleton::findSlot(const std::string& name) {
  const int i = _data->findSlot(name);
  return i < 0 ? nullptr : &_slots[static_cast<std::size_t>(i)];
}

// An empty name removes the skin and leaves the default one. An unknown name returns false and
// changes nothing.
bool Skeleton::setSkin(const std::string& name) {
  const Skin* skin = nullptr;
  if (!name.empty()) {
    skin = _data->findSkin(name);
    if (!skin) return false;
  }
  _skin = skin;
  // Slots remember the attachment name even when a skin has nothing under it, so a later skin that
  // has it can show it again.
  for (Slot& slot : _slots) slot.attachment = getAttachment(slot.index, slot.attachmentName);
  return true;
}

// The current skin comes first, then the default one, which is not searched again if it is the
// current skin. Null means the slot shows nothing.
const RegionAttachment* Skeleton::getAttachment(int slot, const std::string& name) const {
  if (name.empty()) return nullptr;
  if (_skin)
    if (const RegionAttachment* a = _skin->find(slot, name)) return a;
  const Skin* fallback = _data->getDefaultSkin();
  return fallback && fallback != _skin ? fallback->find(slot, name) : nullptr;
}

void Skeleton::setAttachment(Slot& slot, const std::string& name) {
  // Animations set the same name frame after frame; the comparison spares the string copy.
  if (slot.attachmentName != name) slot.attachmentName = name;
  slot.attachment = getAttachment(slot.index, name);
}

void Skeleton::setToSetupPose() {
  setBonesToSetupPose();
  setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
  for (Bone& bone : _bones) bone.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
  // Rebuilt in data order with one entry per slot. setupDrawOrder and applyAnimation overwrite
  // entries in place and rely on that size.
  _drawOrder.clear();
  for (Slot& slot : _slots) {
    slot.color = toSlotColor(slot.data->color);
    setAttachment(slot, slot.data->attachment);
    _drawOrder.push_back(&slot);
  }
}

// One pass turns local poses into world matrices, which works because a parent's matrix is
// finished before its children read it. For a root at (10, 20) rotated by 90 degrees, a child at
// local (5, 0) ends up at (10, 25).
void Skeleton::updateWorldTransform() {
  for (Bone& bone : _bones) {  // parents come first
    const float rx = (bone.rotation + bone.shearX) * kDegreesToRadians;
    // The y axis stands 90 degrees from the x axis, and its own shear is added to that. Unequal
    // shears therefore skew the bone.
    const float ry = (bone.rotation + 90 + bone.shearY) * kDegreesToRadians;
    const float la = std::cos(rx) * bone.scaleX, lb = std::cos(ry) * bone.scaleY;
    const float lc = std::sin(rx) * bone.scaleX, ld = std::sin(ry) * bone.scaleY;
    const Bone* p = bone.parent;
    if (!p) {
      bone.a = la, bone.b = lb, bone.c = lc, bone.d = ld;
      bone.worldX = bone.x, bone.worldY = bone.y;
      continue;
    }
    bone.worldX = p->a * bone.x + p->b * bone.y + p->worldX;
    bone.worldY = p->c * bone.x + p->d * bone.y + p->worldY;
    bone.a = p->a * la + p->b * lc;
    bone.b = p->a * lb + p->b * ld;
    bone.c = p->c * la + p->d * lc;
    bone.d = p->c * lb + p->d * ld;
  }
}

// Covers the slots that have an attachment, transparent ones included, as of the last
// updateWorldTransform.
Rect Skeleton::getBounds() const {
  float minX = std::numeric_limits<float>::max(), minY = minX;
  // lowest() is the most negative float, while min() would be the smallest positive one and break
  // bounds that lie wholly below zero.
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  bool any = false;
  for (const Slot* slot : _drawOrder) {
    if (!slot->attachment) continue;
    float corners[8];
    slot->attachment->computeCorners(corners);
    for (int i = 0; i < 4; ++i) {
      const Vec2 p = slot->bone->localToWorld({corners[2 * i], corners[2 * i + 1]});
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    any = true;
  }
  return any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect::ZERO;
}

// --- posing -----------------------------------------------------------------------------

namespace {

// Undoes just the property that one timeline drives. A slot timeline other than Rgba resets alpha
// alone, so red, green and blue set elsewhere survive.
void setupProperty(const CurveTimeline& t, Skeleton& skeleton) {
  if (isBoneTimeline(t.kind)) {
    Bone& bone = skeleton.getBones()[static_cast<std::size_t>(t.target)];
    switch (t.kind) {
      case TimelineKind::Rotate: bone.rotation = bone.data->rotation; break;
      case TimelineKind::Translate: bone.x = bone.data->x, bone.y = bone.data->y; break;
      default: bone.scaleX = bone.data->scaleX, bone.scaleY = bone.data->scaleY; break;
    }
    return;
  }
  Slot& slot = skeleton.getSlots()[static_cast<std::size_t>(t.target)];
  const SlotColor setup = toSlotColor(slot.data->color);
  if (t.kind == TimelineKind::Rgba) slot.color = setup;
  else slot.color.a = setup.a;
}

void setupDrawOrder(Skeleton& skeleton) {
  std::vector<Slot*>& order = skeleton.getDrawOrder();
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = &skeleton.getSlots()[i];
}

template <class Times>
int lastKeyAtOrBefore(const Times& times, float time) {
  return static_cast<int>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
}

}  // namespace

// Poses the skeleton from the setup values, not from the current pose, so applying the same time
// twice gives the same result. Setup rotation 30 with a key of 15 gives 45, and setup scale 2 with
// a key of 1.5 gives 3. The caller still has to run updateWorldTransform.
void applyAnimation(const Animation& animation, float time, Skeleton& skeleton) {
  float v[4];
  for (const CurveTimeline& t : animation.curves) {
    if (!t.evaluate(time, v)) {
      setupProperty(t, skeleton);
      continue;
    }
    if (isBoneTimeline(t.kind)) {
      Bone& bone = skeleton.getBones()[static_cast<std::size_t>(t.target)];
      switch (t.kind) {
        case TimelineKind::Rotate: bone.rotation = bone.data->rotation + v[0]; break;
        case TimelineKind::Translate:
          bone.x = bone.data->x + v[0], bone.y = bone.data->y + v[1];
          break;
        default: bone.scaleX = bone.data->scaleX * v[0], bone.scaleY = bone.data->scaleY * v[1]; break;
      }
      continue;
    }
    Slot& slot = skeleton.getSlots()[static_cast<std::size_t>(t.target)];
    // Colours replace the setup colour, unlike bone values, which are relative to it.
    if (t.kind == TimelineKind::Rgba) slot.color = {v[0], v[1], v[2], v[3]};
    else slot.color.a = v[0];
  }
  for (const AttachmentTimeline& t : animation.attachments) {
    Slot& slot = skeleton.getSlots()[static_cast<std::size_t>(t.slot)];
    const int key = lastKeyAtOrBefore(t.times, time);
    skeleton.setAttachment(slot, key < 0 ? slot.data->attachment : t.names[static_cast<std::size_t>(key)]);
  }
  if (!animation.drawOrder.empty()) {
    const int key = lastKeyAtOrBefore(animation.drawOrder.times, time);
    // A key with an empty list stands for the setup order.
    if (key < 0 || animation.drawOrder.orders[static_cast<std::size_t>(key)].empty()) {
      setupDrawOrder(skeleton);
    } else {
      const std::vector<int>& order = animation.drawOrder.orders[static_cast<std::size_t>(key)];
      // Entry i names the slot drawn at place i, so a list must not be longer than the draw order.
      for (std::size_t i = 0; i < order.size(); ++i)
        skeleton.getDrawOrder()[i] = &skeleton.getSlots()[static_cast<std::size_t>(order[i])];
    }
  }
}

// Resets what this animation can change and leaves the rest of the pose alone. World matrices stay
// as they were until the next update.
void resetAnimatedToSetup(const Animation& animation, Skeleton& skeleton) {
  for (const CurveTimeline& t : animation.curves) setupProperty(t, skeleton);
  for (const AttachmentTimeline& t : animation.attachments) {
    Slot& slot = skeleton.getSlots()[static_cast<std::size_t>(t.slot)];
    skeleton.setAttachment(slot, slot.data->attachment);
  }
  if (!animation.drawOrder.empty()) setupDrawOrder(skeleton);
}

}  // namespace engine::skeleton
