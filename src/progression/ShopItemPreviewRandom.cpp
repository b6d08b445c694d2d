// The preview's random-knife control ("USE ALL") and the cycle through the owned knives.
//
// The mode is settings state 5 together with the selection 1999; the control keeps both in
// step: switched on, the knife in use is remembered and 1999 selected; switched off, the
// remembered knife (1032 when none was) is selected again.
#include <cstdio>

#include "app/Game.h"
#include "app/SoundDirector.h"
#include "app/SpaceDirector.h"
#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "progression/Settings.h"
#include "progression/Shop.h"
#include "progression/ShopItemPreview.h"
#include "progression/ShopManager.h"
#include "progression/ShopScreenTuning.h"
#include "screens/NodeScaling.h"
#include "toolkit/SPButton.h"

using namespace shop_preview;

namespace {
constexpr const char* kTag = "SHOP";
constexpr int kControlZ = 3;
}  // namespace

// Both sides of the control are fractions of the preview's width, so its proportions do not depend
// on the preview's height. The content size is read once here and must be set beforehand. Only the
// touch area is built; refresh_random_knife_button() adds the visible parts.
void ShopItemPreview::buildRandomControl() {
  const engine::Size p = getContentSize();
  const engine::Size size(p.width * kRandomControlWidth, p.width * kRandomControlHeight);
  _randomControl = SPButton::createWithSize(size);
  if (!_randomControl) return;
  // The button's own sprite turns transparent but stays the parent and the coordinate frame of the
  // parts added later.
  _randomControl->getContentSprite()->setOpacity(0);
  _randomControl->setTouchAreaScale(kRandomControlTouchArea);
  _randomControl->setPosition(p.width * kEdgeMargin + size.width * 0.5f, p.height * kButtonY);
  _randomControl->setVoidTouchDownCallback([this] { toggleRandomMode(); });
  addChild(_randomControl, kControlZ);
}

// Gives the control one of two faces, the locked one with a count or the unlocked one with label
// and toggle. Parts are created when first needed and kept, so it can be called again after each
// change in the owned knives.
void ShopItemPreview::refresh_random_knife_button() {
  if (!_randomControl) return;
  const int owned =
      static_cast<int>(ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_KNIFES).size());
  engine::Sprite* face = _randomControl->getContentSprite();
  const engine::Size c = face->getContentSize();

  // Owning exactly kRandomKnivesNeeded knives already unlocks the control.
  if (owned < kRandomKnivesNeeded) {
    _randomControl->setActive(false);
    // Frame, grey knife and count are created together and dropped together, so the frame's
    // pointer stands for all three.
    if (!_randomFrame) {
      _randomFrame = engine::Sprite::create("shop/frame_random.png");
      scaleToWidth(_randomFrame, c.width);
      _randomFrame->setPosition(c.width * 0.5f, c.height * 0.5f);
      face->addChild(_randomFrame);
      // Measured after scaling, so this is the height the frame takes up in the face: at 100, the
      // knife becomes 60 high and the count gets font size 45.
      const float inner = _randomFrame->getBoundingBox().size.height;
      _randomGreyKnife = engine::Sprite::create("shop/grey_knife.png");
      scaleToHeight(_randomGreyKnife, inner * 0.6f);
      _randomGreyKnife->setPosition(c.width * 0.5f, c.height * 0.5f);
      face->addChild(_randomGreyKnife, 1);
      _randomCount = engine::Label::createWithTTF("", kFont, inner * 0.45f, engine::TextHAlignment::CENTER);
      _randomCount->setColor(kLockedCount);
      _randomCount->setPosition(c.width * 0.5f, c.height * 0.5f);
      face->addChild(_randomCount, 1);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%i/%i", owned, kRandomKnivesNeeded);
    _randomCount->setString(text);
    // Aligned again after each setString(), since the count's width changes with its digits, for
    // example from 9 to 10.
    Game::align_x_side_by_side(_randomGreyKnife, _randomCount,
                               _randomFrame->getBoundingBox().size.width * kRandomLockedGap);
    if (_randomLabel) _randomLabel->setVisible(false);
    if (_toggle) _toggle->setVisible(false);
    return;
  }

  _randomControl->setActive(true);
  // Takes the member by reference so that it can null it. The tree owns the parts, so a pointer
  // kept after removal would dangle, and the null is what lets the locked branch build them again.
  const auto drop = [](auto*& part) {
    if (part) part->removeFromParent();
    part = nullptr;
  };
  drop(_randomFrame);
  drop(_randomGreyKnife);
  drop(_randomCount);
  // The label guards the toggle too: if the animation fails to load, it is not tried again, and
  // the label appears without it. Later uses therefore check _toggle for null.
  if (!_randomLabel) {
    _randomLabel = engine::Label::createWithTTF("USE ALL", kFont, c.height * kRandomLabelSize,
                                                engine::TextHAlignment::CENTER);
    _randomLabel->setColor(engine::Color3B::WHITE);
    _randomLabel->setPosition(c.width * 0.5f, c.height * 0.8f);
    face->addChild(_randomLabel, 1);
    _toggle = SpaceDirector::getInstance()->get_spine_skeleton_animation("spine/settings_toggle/", "toggle",
                                                                         true, true, 1.0f);
    if (_toggle) {
      // The pose is applied with update(0) before measuring, so that the bounding box belongs to
      // the resting toggle and not to an unposed skeleton.
      _toggle->clearTracks();
      _toggle->setAnimation(0, "idle_off_blue", false);
      _toggle->update(0);
      const float own = _toggle->getBoundingBox().size.height;
      // A zero height would divide by zero, so the scale is then left alone. A toggle 200 high
      // with a target of 50 gets scale 0.25.
      if (own > 0) _toggle->setScale(c.height * kToggleHeight / own);
      _toggle->setTimeScale(kToggleTimeScale);
      _toggle->setPosition(c.width * 0.5f, c.height * 0.3f);
      face->addChild(_toggle, 1);
    }
  }
  _randomLabel->setVisible(true);
  if (_toggle) _toggle->setVisible(true);
  changeState(false);
}

// Brings the cycle's timer and the toggle's pose in line with the stored setting, which callers
// must update first. The cycle also needs showsRandom(), while the pose follows the setting alone:
// the toggle can stand at on while the preview holds still on a single knife.
void ShopItemPreview::changeState(bool animated) {
  const bool on = Settings::getStateOn(SETTINGS_TYPE_RANDOM_KNIFE);
  if (on && showsRandom()) {
    // A running timer keeps its rhythm instead of being scheduled twice. The direct call below
    // shows a knife now rather than after the first interval, so every pass through this branch
    // moves the cycle on by one.
    if (!isScheduled(kRandomCycleKey))
      schedule([this](float dt) { update_random_knife(dt); }, kRandomCycleSeconds, kRandomCycleKey);
    update_random_knife(0);
  } else {
    unschedule(kRandomCycleKey);
  }
  if (_toggle) {
    const char* pose =
        animated ? (on ? "turn_on_blue" : "turn_off_blue") : (on ? "idle_on_blue" : "idle_off_blue");
    _toggle->setAnimation(0, pose, false);
  }
}

// Shows the knife at _randomIndex and then advances, so the index names the next knife, not the
// visible one. The owned list is fetched on each call, which lets a newly unlocked knife join the
// running cycle.
void ShopItemPreview::update_random_knife(float) {
  const std::vector<SHOP_ITEM> owned = ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_KNIFES);
  if (owned.empty()) {
    // Only damaged data owns nothing (the default knife is always owned): show that one.
    ENGINE_LOG_WARN(kTag, "random knife preview with no owned knives; showing the default knife");
    showOwnedImage(SHOP_ITEM_DEFAULT_KNIFE);
    return;
  }
  // With three owned knives the index runs 0, 1, 2; the 3 left after the last one wraps to 0 here.
  // The same check covers a list that has become shorter.
  if (_randomIndex < 0 || _randomIndex >= static_cast<int>(owned.size())) _randomIndex = 0;
  showOwnedImage(owned[static_cast<std::size_t>(_randomIndex)]);
  ++_randomIndex;
  SoundDirector::playSound(SOUND_RANDOM_KNIFE_SWITCH);
}

// Changes the picture and _shownKnife but not _item, which stays at 1999 while the cycle runs.
// White removes any tint left on the sprite.
void ShopItemPreview::showOwnedImage(SHOP_ITEM knife) {
  if (!_knife) return;
  _knife->setTexture(Shop::getItemImgPath(knife, false));
  _knife->setColor(engine::Color3B::WHITE);
  _shownKnife = knife;
}

// Setting and selection are stored before the preview is redrawn, because changeState() reads the
// setting and the callback's receiver reads the selection.
void ShopItemPreview::toggleRandomMode() {
  const bool on = !Settings::getStateOn(SETTINGS_TYPE_RANDOM_KNIFE);
  Settings::setStateOn(SETTINGS_TYPE_RANDOM_KNIFE, on);
  const auto& shop = ShopManager::getInstance();
  if (on) {
    const SHOP_ITEM selected = shop->get_item_selected(SHOP_ITEMS_KNIFES);
    // Remembering 1999 itself would make switching off select random mode's own item again, so the
    // default knife takes its place.
    Shop::set_last_knife_not_random(selected == SHOP_ITEM_RANDOM_KNIFE ? SHOP_ITEM_DEFAULT_KNIFE : selected);
    shop->set_item_selected(SHOP_ITEM_RANDOM_KNIFE);
    _item = SHOP_ITEM_RANDOM_KNIFE;
    _category = Shop::getKnifeItemCategory(SHOP_ITEM_DEFAULT_KNIFE);
    _randomIndex = 0;
    showKnife(SHOP_ITEM_DEFAULT_KNIFE, true, true);
    showSideButtons(true);
  } else {
    SHOP_ITEM last = Shop::get_last_knife_not_random();
    if (!shop->is_item_purchased(last)) {
      ENGINE_LOG_WARN(kTag, "the knife used before random mode (%d) is not owned; using %d", last,
                      SHOP_ITEM_DEFAULT_KNIFE);
      last = SHOP_ITEM_DEFAULT_KNIFE;
    }
    // By now the knife is either one checked as owned or the default, so a locked knife does not
    // become the one in use.
    shop->set_item_selected(last);
    _item = last;
    _category = Shop::getKnifeItemCategory(last);
    showKnife(last, true, true);
    if (_category == KNIFE_CATEGORY_BOSSES_1 || _category == KNIFE_CATEGORY_BOSSES_2)
      showBossPanel(last, true);
    showSideButtons(true);
  }
  // Comes after showKnife() so that the turning animation is the last pose set on the toggle.
  changeState(true);
  if (afterRandomToggleCallback) afterRandomToggleCallback();
}
