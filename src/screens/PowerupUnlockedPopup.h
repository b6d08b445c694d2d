#pragma once
// Announces a power-up that a boss reward has just completed: a panel dropping in with an
// elastic pop, its title ("UNLOCKED" the first time, "UPGRADED" after), the power-up's looping
// icon animation, its description and an OK button.
//
// The caller creates the popup, calls animateOnEnter, adds it (z 999 in the boss flow) and
// sets the OK button's tap callback, which is also how the popup is closed.
#include "engine/math/Vec2.h"
#include "progression/PowerupTypes.h"
#include "screens/GameLayer.h"

namespace engine::skeleton {
class SkeletonAnimation;
}

class SPButton;

class PowerupUnlockedPopup : public GameLayer {
 public:
  static PowerupUnlockedPopup* create();

  using GameLayer::animateOnEnter;
  /// Builds the panel with its top edge at `position` (layer space) and starts its entrance.
  void animateOnEnter(engine::Vec2 position, POWERUP_TYPE type, bool upgraded);

  /// Null until animateOnEnter has run (or when "powerups/ok.png" is missing).
  SPButton* getOkButton() const { return _okButton; }
  /// Null until animateOnEnter has run (or when the skeleton cannot be read).
  engine::skeleton::SkeletonAnimation* getSpineAnimation() const { return _spineAnimation; }
  /// POWERUP_NONE until animateOnEnter has run.
  POWERUP_TYPE getPowerupType() const { return _powerupType; }

  /// The panel, its title and its description; null until animateOnEnter has run.
  engine::Sprite* getPopupSprite() const { return _popup; }
  engine::Label* getTitleText() const { return _title; }
  engine::Label* getDescriptionText() const { return _description; }

 private:
  SPButton* _okButton = nullptr;  // children of the panel, owned by the tree
  engine::skeleton::SkeletonAnimation* _spineAnimation = nullptr;
  POWERUP_TYPE _powerupType = POWERUP_NONE;
  engine::Sprite* _popup = nullptr;
  engine::Label* _title = nullptr;
  engine::Label* _description = nullptr;
};
