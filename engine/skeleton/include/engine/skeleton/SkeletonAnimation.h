#pragma once
// A scene node that shows an animated skeleton: it owns one Skeleton and one AnimationState,
// advances them every frame while it runs, and draws each visible slot's region in drawing
// order with the node's transform, colour and opacity.
//
// The node's own space is skeleton space (y up); its content size stays zero, so `position` is
// where the skeleton's origin sits in the parent.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

class SkeletonAnimation : public Node {
 public:
  /// A node on shared data, which must outlive it (the caller keeps it). Null for null data.
  static SkeletonAnimation* createWithData(const SkeletonData* data);
  /// Reads the atlas and the skeleton (binary when the path ends with ".skel", else JSON) at
  /// `scale`; the node owns that data. Null (logged) when either cannot be read.
  static SkeletonAnimation* createWithFiles(const std::string& skeletonPath,
                                            const std::string& atlasPath, float scale = 1);

  SkeletonAnimation();
  ~SkeletonAnimation() override;
  using Node::init;
  bool init(const SkeletonData* data);
  bool init(std::unique_ptr<SkeletonData> ownedData);

  Skeleton& getSkeleton() { return *_skeleton; }
  AnimationState& getState() { return *_state; }
  const SkeletonData* getSkeletonData() const { return _data; }

  // --- animation --------------------------------------------------------------------------
  TrackEntry* setAnimation(int track, const std::string& name, bool loop);
  TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
  TrackEntry* getCurrent(int track = 0) const { return _state->getCurrent(track); }
  void clearTracks();
  void clearTrack(int track = 0);
  void setTimeScale(float scale) { _state->setTimeScale(scale); }
  float getTimeScale() const { return _state->getTimeScale(); }

  void setStartListener(TrackListener listener) { _state->setStartListener(std::move(listener)); }
  void setCompleteListener(TrackListener listener) { _state->setCompleteListener(std::move(listener)); }
  void setEndListener(TrackListener listener) { _state->setEndListener(std::move(listener)); }
  void setEventListener(EventListener listener) { _state->setEventListener(std::move(listener)); }

  // --- pose -------------------------------------------------------------------------------
  /// False (and the skin unchanged) for an unknown skin; "" means no skin.
  bool setSkin(const std::string& name);
  Bone* findBone(const std::string& name) { return _skeleton->findBone(name); }
  Slot* findSlot(const std::string& name) { return _skeleton->findSlot(name); }
  void setToSetupPose();
  void setBonesToSetupPose();
  void setSlotsToSetupPose();
  /// Recomputes the world transforms after bones were changed by hand.
  void updateWorldTransform() { _skeleton->updateWorldTransform(); }

  /// The box around the current pose's visible attachments, in the parent's space. (Node's
  /// version is not virtual: call it on a SkeletonAnimation.)
  Rect getBoundingBox() const override;

  // --- node hooks -------------------------------------------------------------------------
  void onEnter() override;
  /// Advances the animations by `deltaSeconds` and poses the skeleton (0: re-applies the pose).
  void update(float deltaSeconds) override;
  void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

 private:
  const SkeletonData* _data = nullptr;
  std::unique_ptr<SkeletonData> _ownedData;
  std::unique_ptr<Skeleton> _skeleton;
  std::unique_ptr<AnimationState> _state;
  /// The atlas pages the last drawing used: held, so that an atlas loading on demand sees
  /// them in use and keeps them. A drawing holds each page from the moment it asks for it: the
  /// next page it needs must not let go of one its quads already show.
  std::vector<RefPtr<Texture2D>> _pagesDrawn;
  std::vector<RefPtr<Texture2D>> _pagesDrawing;
};

}  // namespace engine::skeleton
