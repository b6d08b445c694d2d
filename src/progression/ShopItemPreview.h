#pragma once
// The big knife at the top of the shop: the knife shown turned and lit, and beside it the one
// way to get it that fits (unlock now for apples, videos left, the boss that awards it), and at
// its left the random-knife control ("USE ALL").
//
// The owner gives it a content size and then shows knives with setItemType; the parts are
// built on the first call, as fractions of that size. The preview decides nothing about
// apples or videos: its buttons call back (unlockNowCallback, the video button's tap set by
// the main scene).
//
// Random-knife mode (settings state 5, selection 1999): while the preview shows the random
// marker it cycles through the owned knives every 0.5 s and hides its side buttons. A knife
// tapped in the grid while the mode is on is shown as itself, with its buttons, and the cycle
// rests until the marker is shown again.
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "progression/ShopTypes.h"

namespace engine::skeleton {
class SkeletonAnimation;
}
class SPButton;

class ShopItemPreview : public engine::Sprite {
 public:
  static ShopItemPreview* create();

  bool init() override;

  /// Shows `item` (a knife, or 1999 for random mode, drawn as knife 1032) and the button that
  /// fits it; animated, the old knife shrinks away and the new one springs in.
  void setItemType(SHOP_ITEM item, bool animated);
  /// Applies random-knife mode to the display: the cycle and the hidden side buttons while
  /// the random marker is shown, and the toggle's pose (moving when animated).
  void changeState(bool animated);
  /// Lays out the random-knife control: locked below 20 owned knives, else "USE ALL".
  void refresh_random_knife_button();
  /// One step of the random cycle: the next owned knife (the default knife when none is).
  void update_random_knife(float dt);
  /// The enabled or disabled look of the knife-video button.
  void setVideoButtonEnabled(bool enabled);

  SHOP_ITEM getItem() const { return _item; }
  /// The page of the shown knife; -1 before the first.
  int getCategory() const { return _category; }
  /// The knife the knife sprite shows now (in random mode, the one the cycle is on).
  SHOP_ITEM getShownKnife() const { return _shownKnife; }

  /// With the page of the shown knife; set by the main scene.
  std::function<void(SHOP_ITEM_KNIFE_CATEGORY)> unlockNowCallback;
  /// After the random-knife toggle has changed the mode and the selection; set by the shop.
  std::function<void()> afterRandomToggleCallback;

  // The parts, owned by the tree; null before the first setItemType (an animation whose
  // skeleton cannot be read stays null).
  engine::Node* getCentre() const { return _centre; }
  engine::Sprite* getKnifeSprite() const { return _knife; }
  engine::skeleton::SkeletonAnimation* getBeams() const { return _beams; }
  engine::skeleton::SkeletonAnimation* getSparks() const { return _sparks; }
  SPButton* getUnlockNowButton() const { return _unlockNow; }
  engine::Label* getPriceLabel() const { return _price; }
  SPButton* getVideoButton() const { return _video; }
  engine::Label* getVideoLeftLabel() const { return _videoLeft; }
  engine::Sprite* getVideoIcon() const { return _videoIcon; }
  SPButton* getBossPanel() const { return _bossPanel; }
  engine::Label* getBossStatusLabel() const { return _bossStatus; }
  engine::Label* getBossNameLabel() const { return _bossName; }
  engine::Sprite* getBossIcon() const { return _bossIcon; }
  engine::Sprite* getRareBadge() const { return _rareBadge; }
  engine::Sprite* getLegendaryBadge() const { return _legendaryBadge; }
  SPButton* getRandomControl() const { return _randomControl; }
  engine::Label* getRandomLabel() const { return _randomLabel; }
  engine::skeleton::SkeletonAnimation* getToggle() const { return _toggle; }
  /// Where the random cycle is in the owned list.
  int getRandomIndex() const { return _randomIndex; }

 private:
  void buildParts();
  void buildBossPanel();
  void buildUnlockNow();
  void buildVideo();
  void buildRandomControl();
  void showKnife(SHOP_ITEM image, bool owned, bool animated);
  void showBossPanel(SHOP_ITEM item, bool owned);
  /// Shows or hides the three side buttons for the shown item; pops the first one that has
  /// just appeared when animated.
  void showSideButtons(bool animated);
  void popIn(SPButton* button, float rest, bool fadeFace);
  void toggleRandomMode();
  /// The knife sprite shows `knife` as owned (the random cycle and the toggle do this).
  void showOwnedImage(SHOP_ITEM knife);
  bool showsRandom() const { return _item == SHOP_ITEM_RANDOM_KNIFE; }

  SHOP_ITEM _item = -1;
  int _category = -1;
  SHOP_ITEM _shownKnife = -1;
  bool _built = false;
  int _randomIndex = 0;
  bool _videoEnabled = true;
  float _unlockNowRest = 1;
  float _videoRest = 1;

  engine::Node* _centre = nullptr;  // children, owned by the tree
  engine::Sprite* _knife = nullptr;
  engine::skeleton::SkeletonAnimation* _beams = nullptr;
  engine::skeleton::SkeletonAnimation* _sparks = nullptr;
  SPButton* _unlockNow = nullptr;
  engine::Label* _price = nullptr;
  SPButton* _video = nullptr;
  engine::Label* _videoLeft = nullptr;
  engine::Sprite* _videoIcon = nullptr;
  SPButton* _bossPanel = nullptr;
  engine::Label* _bossStatus = nullptr;
  engine::Label* _bossName = nullptr;
  engine::Sprite* _bossIcon = nullptr;
  engine::Sprite* _rareBadge = nullptr;
  engine::Sprite* _legendaryBadge = nullptr;
  SPButton* _randomControl = nullptr;
  engine::Sprite* _randomFrame = nullptr;
  engine::Sprite* _randomGreyKnife = nullptr;
  engine::Label* _randomCount = nullptr;
  engine::Label* _randomLabel = nullptr;
  engine::skeleton::SkeletonAnimation* _toggle = nullptr;
};
