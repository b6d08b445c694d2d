#pragma once
// The full-screen moment of a power-up that acts during play (second chance, extra continue,
// bonus apples): a dark teal backdrop fades in and the power-up's animation plays over it.
//
// The animation's "fade" event hands control back: the end callback runs at once (the game
// resumes under the layer), the backdrop fades out in 0.1 s and then the destroy callback
// runs, with which the owner removes the layer. A type without a full-screen animation shows
// only the backdrop and never calls either callback.
//
// The main scene sets both callbacks, calls animateOnEnter and adds the layer at z 700.
#include <functional>

#include "progression/PowerupTypes.h"
#include "screens/GameLayer.h"

namespace engine::skeleton {
class SkeletonAnimation;
}

class PowerupAnimationLayer : public GameLayer {
 public:
  static PowerupAnimationLayer* create();

  using GameLayer::animateOnEnter;
  void animateOnEnter(POWERUP_TYPE type);

  void setEndCallback(std::function<void()> callback) { _endCallback.swap(callback); }
  void setDestroyCallback(std::function<void()> callback) { _destroyCallback.swap(callback); }

  /// POWERUP_NONE until animateOnEnter has run.
  POWERUP_TYPE getPowerupType() const { return _powerupType; }
  /// Null until animateOnEnter has run (or when the skeleton cannot be read).
  engine::skeleton::SkeletonAnimation* getSpineAnimation() const { return _spineAnimation; }

 private:
  void onFade();

  POWERUP_TYPE _powerupType = POWERUP_NONE;
  engine::skeleton::SkeletonAnimation* _spineAnimation = nullptr;  // a child, owned by the tree
  std::function<void()> _endCallback;
  std::function<void()> _destroyCallback;
  bool _faded = false;  // a second "fade" must not hand control back twice
};
