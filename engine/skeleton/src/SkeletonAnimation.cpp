/*
 * A scene node that plays and draws a skeleton. update advances the AnimationState, lets it pose
 * the Skeleton and then rebuilds the world matrices; draw turns the visible slots into textured
 * quads in draw order. Both work on the same SkeletonData, which the node owns when it was built
 * from files and merely borrows in createWithData. An init must have succeeded before the other
 * methods are called, because they use the state and skeleton unchecked.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonBinary.h"
#include "engine/skeleton/SkeletonJson.h"

namespace engine::skeleton {
namespace {

constexpr const char* kTag = "SKELETON";

// Clamped first because a tint above 1 would not fit a byte: 1.2 would give 306 and wrap to 50.
// Rounding sends 0.5 to 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// The data is borrowed and must outlive the node.
SkeletonAnimation* SkeletonAnimation::createWithData(const SkeletonData* data) {
  if (!data) {
    ENGINE_LOG_ERROR(kTag, "createWithData: no skeleton data");
    return nullptr;
  }
  return createAutoreleased<SkeletonAnimation>(data);
}

SkeletonAnimation* SkeletonAnimation::createWithFiles(const std::string& skeletonPath,
                                                      const std::string& atlasPath, float scale) {
  // The atlas comes first because the readers are built with it.
  std::shared_ptr<Atlas> atlas = Atlas::createFromFile(atlasPath);
  if (!atlas) return nullptr;
  std::unique_ptr<SkeletonData> data;
  // The test is case-sensitive, and a path with any other ending is read as JSON.
  if (skeletonPath.ends_with(".skel")) {
    SkeletonBinary reader(atlas);
    reader.setScale(scale);
    data = reader.readSkeletonDataFile(skeletonPath);
  } else {
    SkeletonJson reader(atlas);
    reader.setScale(scale);
    data = reader.readSkeletonDataFile(skeletonPath);
  }
  if (!data) {
    ENGINE_LOG_ERROR(kTag, "skeleton '%s' not loaded", skeletonPath.c_str());
    return nullptr;
  }
  return createAutoreleased<SkeletonAnimation>(std::move(data));
}

SkeletonAnimation::SkeletonAnimation() = default;
SkeletonAnimation::~SkeletonAnimation() = default;

bool SkeletonAnimation::init(const SkeletonData* data) {
  if (!data || !Node::init()) return false;
  _data = data;
  _skeleton = std::make_unique<Skeleton>(data);
  _state = std::make_unique<AnimationState>(data);
  return true;
}

// The objects are built on the raw pointer and ownership is taken after that; moving a unique_ptr
// leaves the data at its address. If init fails, the data is destroyed on return.
bool SkeletonAnimation::init(std::unique_ptr<SkeletonData> ownedData) {
  if (!init(ownedData.get())) return false;
  _ownedData = std::move(ownedData);
  return true;
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
  return _state->setAnimation(track, name, loop);
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
  return _state->addAnimation(track, name, loop, delay);
}

// Nothing here resets the pose; call setToSetupPose as well to return to the setup look.
void SkeletonAnimation::clearTracks() { _state->clearTracks(); }
void SkeletonAnimation::clearTrack(int track) { _state->clearTrack(track); }

bool SkeletonAnimation::setSkin(const std::string& name) {
  if (_skeleton->setSkin(name)) return true;
  ENGINE_LOG_WARN(kTag, "setSkin: no skin '%s'", name.c_str());
  return false;
}

void SkeletonAnimation::setToSetupPose() {
  _skeleton->setToSetupPose();
  // draw and getBoundingBox read world matrices, which would otherwise show the old pose until the
  // next update.
  _skeleton->updateWorldTransform();
}

void SkeletonAnimation::setBonesToSetupPose() {
  _skeleton->setBonesToSetupPose();
  _skeleton->updateWorldTransform();
}

// Slots have no matrices of their own, so no transform update is needed.
void SkeletonAnimation::setSlotsToSetupPose() { _skeleton->setSlotsToSetupPose(); }

Rect SkeletonAnimation::getBoundingBox() const {
  // The skeleton's bounds are in this node's space; the transform takes them to the parent's.
  return getNodeToParentTransform().apply(_skeleton->getBounds());
}

void SkeletonAnimation::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void SkeletonAnimation::update(float deltaSeconds) {
  // A listener may remove this node from its parent; stay alive until the pose is done.
  RefPtr<SkeletonAnimation> keepAlive(this);
  // The order matters: time moves on, the state writes local values, and the matrices are computed
  // from them.
  _state->update(deltaSeconds);
  _state->apply(*_skeleton);
  _skeleton->updateWorldTransform();
}

void SkeletonAnimation::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
  const Atlas* atlas = _data->getAtlas().get();
  if (!atlas) return;
  _pagesDrawing.clear();
  const SlotColor& tint = _skeleton->color;
  const float nodeR = _displayedColor.r / 255.0f, nodeG = _displayedColor.g / 255.0f;
  const float nodeB = _displayedColor.b / 255.0f, nodeA = _displayedOpacity / 255.0f;
  for (const Slot* slot : _skeleton->getDrawOrder()) {
    const RegionAttachment* a = slot->attachment;
    if (!a || !a->region) continue;
    // Four factors are multiplied: skeleton, slot, attachment and node. The attachment's bytes are
    // divided by 255 here, the node's above. With a slot at 0.5 and the others full, the channel
    // is 128.
    const Color4B color(toByte(tint.r * slot->color.r * a->color.r / 255.0f * nodeR),
                        toByte(tint.g * slot->color.g * a->color.g / 255.0f * nodeG),
                        toByte(tint.b * slot->color.b * a->color.b / 255.0f * nodeB),
                        toByte(tint.a * slot->color.a * a->color.a / 255.0f * nodeA));
    // Skipped before getTexture, so an invisible slot neither decodes a page nor marks it as used.
    if (color.a == 0) continue;
    float corners[8], uvs[8];
    a->computeCorners(corners);
    a->computeUVs(uvs);
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
      // Corners go from bone space to the skeleton's space, then through the node's transform.
      const Vec2 p = slot->bone->localToWorld({corners[2 * i], corners[2 * i + 1]});
      quad[i] = Vertex{transform.apply(p), color, uvs[2 * i], uvs[2 * i + 1]};
    }
    Texture2D* page = atlas->getTexture(*a->region);
    if (!page) continue;  // its page cannot be decoded (logged): the slot shows nothing
    // Holding the page keeps a later getTexture in this loop from releasing it to meet the budget.
    // Slots often share a page, so it is listed once.
    if (std::find(_pagesDrawing.begin(), _pagesDrawing.end(), page) == _pagesDrawing.end())
      _pagesDrawing.emplace_back(page);
    renderer->addQuad(page, quad,
                      slot->data->blend == SlotBlend::Additive ? BlendMode::Additive : BlendMode::Alpha);
  }
  // Swapped at the end so that the previous draw's pages stay held while this one runs. They are
  // let go when the next draw clears the list.
  _pagesDrawn.swap(_pagesDrawing);
}

}  // namespace engine::skeleton
