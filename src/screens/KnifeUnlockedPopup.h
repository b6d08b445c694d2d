#pragma once
// Announces the knife a defeated boss has just awarded: "<BOSS NAME>" over "DEFEATED!", the
// knife pulsing in a beam of light with sparks, "BOSS KNIFE UNLOCKED!", an EQUIP button and a
// close button. The popup only shows; the owner decides what the buttons do.
//
// The main scene uses it like this:
//   auto* popup = KnifeUnlockedPopup::create();
//   popup->setKnife(knife);
//   scene->addChild(popup, 1000);
//   popup->animateOnEnter(delay);                              // builds it, shown after `delay` s
//   popup->getEquipButton()->setVoidTouchDownCallback(...);
//   popup->getCloseButton()->setVoidTouchDownCallback(...);
// and removes it when either is tapped. The touch block is on from animateOnEnter, so the game
// beneath hears no tap while the popup is up; the buttons cannot be hit before the panel has
// grown in.
#include "progression/ShopTypes.h"
#include "screens/GameLayer.h"

namespace engine::skeleton {
class SkeletonAnimation;
}
class SPButton;

class KnifeUnlockedPopup : public GameLayer {
 public:
  static KnifeUnlockedPopup* create();

  /// The knife to announce; set it before animateOnEnter. 0 until set.
  void setKnife(SHOP_ITEM knife) { _knife = knife; }
  SHOP_ITEM getKnife() const { return _knife; }

  using GameLayer::animateOnEnter;
  /// Builds the popup for the knife. The backdrop starts to darken, with the unlock sound, and
  /// the panel starts to grow in `delay` seconds from now (at once for 0). Call once.
  void animateOnEnter(float delay);

  // The parts, owned by the tree; null until animateOnEnter. The buttons are null only when
  // the popup was never built; an animation whose skeleton cannot be read stays null.
  SPButton* getEquipButton() const { return _equipButton; }
  SPButton* getCloseButton() const { return _closeButton; }
  engine::skeleton::SkeletonAnimation* getBeams() const { return _beams; }
  engine::skeleton::SkeletonAnimation* getSparks() const { return _sparks; }
  /// The panel (a child of the container); every other part is a child of it.
  engine::Sprite* getPopupSprite() const { return _popup; }
  engine::Label* getTitleText() const { return _title; }
  engine::Label* getUnlockedText() const { return _unlocked; }
  engine::Sprite* getKnifeSprite() const { return _knifeSprite; }

 private:
  void addTexts();
  void addBeams();
  void addKnife();
  void addSparks();
  void addButtons();

  SHOP_ITEM _knife = 0;
  SPButton* _equipButton = nullptr;
  SPButton* _closeButton = nullptr;
  engine::skeleton::SkeletonAnimation* _beams = nullptr;
  engine::skeleton::SkeletonAnimation* _sparks = nullptr;
  engine::Sprite* _popup = nullptr;
  engine::Label* _title = nullptr;
  engine::Label* _unlocked = nullptr;
  engine::Sprite* _knifeSprite = nullptr;
};
