// The shop's bottom area and header band: the page dots, the random-unlock and video buttons
// of the apple pages, the progress bars of the other page groups, and the page title.
//
// Parts pop in only when they were not shown on the page before: turning between the apple
// pages keeps the buttons still, between the two pages of a group its bar. The header takes
// each page's colour; the title changes (with a crossfade) only with the group.
#include <algorithm>

#include "app/Game.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionsColor.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/actions/ActionsMotion.h"
#include "platform/AdManager.h"
#include "progression/Shop.h"
#include "progression/ShopItemPreview.h"
#include "progression/ShopLayer.h"
#include "progression/ShopManager.h"
#include "progression/ShopProgressBar.h"
#include "progression/ShopScreenTuning.h"
#include "screens/NodeScaling.h"
#include "toolkit/SPButton.h"
#include "toolkit/SPPageControl.h"

using namespace shop_screen;

namespace {

// Children at this z share the layer with the grid and header. The tags below let a restarted
// action find and stop its predecessor, so two actions never drive the same scale, colour or
// opacity at once.
constexpr int kBottomZ = 8;
constexpr int kButtonPopTag = 11;
constexpr int kTitleFadeTag = 12;
constexpr int kHeaderTintTag = 13;
constexpr int kBarPopTag = 14;

enum class Group { Apples, Videos, Bosses, Packs, None };

// A value that is not one of the listed pages gives None, for which refresh_bottom shows neither
// the buttons nor a bar.
Group groupOf(int category) {
  switch (category) {
    case KNIFE_CATEGORY_APPLES_1:
    case KNIFE_CATEGORY_APPLES_2:
    case KNIFE_CATEGORY_APPLES_3:
      return Group::Apples;
    case KNIFE_CATEGORY_VIDEOS_1:
    case KNIFE_CATEGORY_VIDEOS_2:
      return Group::Videos;
    case KNIFE_CATEGORY_BOSSES_1:
    case KNIFE_CATEGORY_BOSSES_2:
      return Group::Bosses;
    case KNIFE_CATEGORY_PACKS_1:
    case KNIFE_CATEGORY_PACKS_2:
      return Group::Packs;
    default:
      return Group::None;
  }
}

/// Owned and total knives of two pages.
std::pair<int, int> ownedOf(SHOP_ITEM_KNIFE_CATEGORY first, SHOP_ITEM_KNIFE_CATEGORY second) {
  // Walks the catalogue's pages and asks the manager about each knife, so the total does not
  // depend on what is owned. Two pages of 16 knives with 5 owned between them give {5, 32}.
  const auto& shop = ShopManager::getInstance();
  int owned = 0;
  int total = 0;
  for (SHOP_ITEM_KNIFE_CATEGORY page : {first, second}) {
    for (SHOP_ITEM knife : Shop::getKnifeItemsByCategory(page)) {
      ++total;
      owned += shop->is_item_purchased(knife) ? 1 : 0;
    }
  }
  return {owned, total};
}

// Height and position are in the parent's own units: callers derive them from the face's content
// size, not from its scaled size on screen.
engine::Sprite* addIcon(const char* image, float height, engine::Node* parent, engine::Vec2 at) {
  engine::Sprite* icon = engine::Sprite::create(image);
  scaleToHeight(icon, height);
  icon->setPosition(at);
  parent->addChild(icon, 1);
  return icon;
}

engine::Label* addLabel(const std::string& text, float size, engine::Node* parent, engine::Vec2 at) {
  engine::Label* label = engine::Label::createWithTTF(text, kFont, size, engine::TextHAlignment::CENTER);
  label->setColor(engine::Color3B::WHITE);
  label->setPosition(at);
  parent->addChild(label, 1);
  return label;
}

}  // namespace

// --- building -------------------------------------------------------------------------------

void ShopLayer::buildBottom() {
  // Needs _screen, _box, _gridCentre and _gridSide to be set already. The grid is placed by its
  // centre, so its lower edge is half a side below: centre 500 and side 400 give 300.
  const float gridBottom = _gridCentre.y - _gridSide * 0.5f;
  _pageControl = SPPageControl::create(_box.height * kDotSize, _box.width * kDotSpacing,
                                       static_cast<int>(pageCategories().size()), kDotInactive, kDotActive);
  if (_pageControl) {
    _pageControl->setPosition(_screen.width * 0.5f, gridBottom - _box.height * kDotsBelowGrid);
    addChild(_pageControl, kBottomZ);
  }

  const float height = _box.height * kButtonHeight;
  buildRandomButton(height);
  buildVideoButton(height);
  // The first term is the margin under a box centred on the screen: a screen of 1000 and a box of
  // 800 start the box at 100, and the share of the box height is added to that.
  const float y = (_screen.height - _box.height) * 0.5f + _box.height * kBottomY;
  // The bounding box includes the scale set while building, so both buttons must exist before this
  // point. A button that could not be created counts as width 0.
  const float randomWidth = _randomButton ? _randomButton->getBoundingBox().size.width : 0;
  const float videoWidth = _videoButton ? _videoButton->getBoundingBox().size.width : 0;
  const float gap = _box.width * kButtonGap;
  // Centres the two buttons and their gap as one row. On a screen 600 wide, widths 200 and 150
  // with a gap of 20 make 370, so left is 115 and the button centres are at 215 and 410.
  const float left = _screen.width * 0.5f - (randomWidth + gap + videoWidth) * 0.5f;
  if (_randomButton) _randomButton->setPosition(left + randomWidth * 0.5f, y);
  if (_videoButton) _videoButton->setPosition(left + randomWidth + gap + videoWidth * 0.5f, y);

  // The three bars take the same place as the buttons. That works because refresh_bottom hides
  // everything first and then shows just what the page's group needs.
  _videosBar = addBar("shop/bar3.png", kVideosBarFill, "KNIVES UNLOCKED");
  _bossesBar = addBar("shop/bar1.png", kBossesBarFill, "BOSSES DEFEATED");
  _packsBar = addBar("shop/bar4.png", kPacksBarFill, "KNIVES ACQUIRED");
  for (ShopProgressBar* bar : {_videosBar, _bossesBar, _packsBar})
    if (bar) bar->setPosition(_screen.width * 0.5f, y);
}

void ShopLayer::buildRandomButton(float height) {
  _randomButton = SPButton::createWithImage("shop/random_empty.png");
  if (!_randomButton) return;
  scaleToHeight(_randomButton, height);
  engine::Sprite* face = _randomButton->getContentSprite();
  const engine::Size f = face->getContentSize();
  const float y = f.height * kFaceTextY;
  _randomIcon =
      addIcon("shop/sword_icon.png", f.height * kRandomIconHeight, face, {f.width * kRandomIconX, y});
  addLabel("UNLOCK\nRANDOM", f.height * kRandomTextSize, face, {f.width * kRandomTextX, y});
  // The x of 0 here and the text "250" are provisional: placePrice sets both x positions, and
  // refresh_bottom writes the page's real price.
  _randomMoney = addIcon("shop/money_icon_with_outline.png", f.height * kMoneyIconHeight, face, {0, y});
  _randomPrice = addLabel("250", f.height * kPriceFontSize, face, {0, y});
  placePrice();
  // The page is read when the button is pressed, not when it is built, so one callback serves all
  // the apple pages.
  _randomButton->setVoidTouchDownCallback([this] {
    if (unlockRandomCallback) unlockRandomCallback(static_cast<SHOP_ITEM_KNIFE_CATEGORY>(_currentCategory));
  });
  addChild(_randomButton, kBottomZ);
}

void ShopLayer::buildVideoButton(float height) {
  _videoButton = SPButton::createWithImage("shop/money_for_video_in_customize.png");
  if (!_videoButton) return;
  scaleToHeight(_videoButton, height);
  engine::Sprite* face = _videoButton->getContentSprite();
  const engine::Size f = face->getContentSize();
  const float y = f.height * kFaceTextY;
  _videoIcon = addIcon("shop/white_video.png", f.height * kVideoIconHeight, face, {f.width * kVideoIconX, y});
  _videoIcon->setColor(kVideoIconEnabled);
  _videoAmount = addLabel("+" + std::to_string(videoReward()), f.height * kPriceFontSize, face,
                          {f.width * kVideoAmountX, y});
  _videoMoney = addIcon("shop/money_icon_with_outline.png", f.height * kMoneyIconHeight, face,
                        {f.width * kVideoMoneyX, y});
  _videoButton->setVoidTouchDownCallback([this] {
    // _videoEnabled is tested here as well as through setActive, so a press that still arrives
    // while the reward is off does nothing.
    if (!_videoEnabled) return;
    if (videoCallback) videoCallback();
    // Mode 0 turns the reward off until another refresh with mode 1 or -1. It comes after the
    // callback, so it also overrides a mode set inside the callback.
    refresh_video_reward_button(0);
  });
  addChild(_videoButton, kBottomZ);
}

// Has to run again after each change of the price text, because the pair is centred by its
// measured width. With the centre at 300, an apple of 40, a gap of 10 and an amount of 70, left is
// 240, the apple sits at 260 and the amount at 325.
void ShopLayer::placePrice() {
  if (!_randomMoney || !_randomPrice) return;
  // The apple and the amount as one pair centred on the face's right part, whatever its digits.
  const float width = _randomButton->getContentSprite()->getContentSize().width;
  const float apple = _randomMoney->getBoundingBox().size.width;
  const float amount = _randomPrice->getBoundingBox().size.width;
  const float gap = width * kRandomPriceGap;
  const float left = width * kRandomPriceCentreX - (apple + gap + amount) * 0.5f;
  _randomMoney->setPositionX(left + apple * 0.5f);
  _randomPrice->setPositionX(left + apple + gap + amount * 0.5f);
}

ShopProgressBar* ShopLayer::addBar(const char* image, const engine::Color3B& fill, const char* title) {
  ShopProgressBar* bar = ShopProgressBar::create(image, fill, title);
  if (!bar) return nullptr;
  // Kept because a pop has to know the size it grows back to; one value serves all three bars.
  _barRestScale = scaleToWidth(bar, _gridSide);
  bar->setVisible(false);
  addChild(bar, kBottomZ);
  return bar;
}

// Works from the unscaled content height, so the answer is the same in the middle of a pop or a
// pulse. A wanted height of 100 and a content height of 250 give 0.4; a height of 0 gives 1
// instead of a division by zero.
float ShopLayer::buttonRestScale(SPButton* button) const {
  const float own = button->getContentSize().height;
  return own > 0 ? _box.height * kButtonHeight / own : 1.0f;
}

// --- the bottom area by page -----------------------------------------------------------------

void ShopLayer::refresh_bottom(SHOP_ITEM_KNIFE_CATEGORY category, bool animated) {
  // The old page is saved first because the choice to pop or fade depends on it. The new one is
  // stored at once because the helpers called below read _currentCategory rather than the
  // argument.
  const int previous = _currentCategory;
  _currentCategory = category;
  // An animated refresh of the page already shown is skipped, while an unanimated one always runs
  // through and sets the final state directly.
  if (animated && previous == category) return;
  const Group group = groupOf(category);
  const Group before = groupOf(previous);

  // Starts from everything hidden and inactive, so nothing of the previous group can stay on
  // screen or take a touch.
  for (SPButton* button : {_randomButton, _videoButton}) {
    if (!button) continue;
    button->setVisible(false);
    button->setActive(false);
  }
  for (ShopProgressBar* bar : {_videosBar, _bossesBar, _packsBar})
    if (bar) bar->setVisible(false);

  if (group == Group::Apples) {
    if (_randomPrice) {
      _randomPrice->setString(std::to_string(Shop::getRandomUnlockPrice(category)));
      placePrice();
    }
    for (SPButton* button : {_randomButton, _videoButton}) {
      if (!button) continue;
      button->setVisible(true);
      button->setActive(true);
      if (animated && before != Group::Apples) popButton(button);
    }
    // Replaces the setActive(true) of the loop above with the remembered video state. The random
    // button gets its own test next, which relies on isVisible() and so must follow the loop.
    if (_videoButton) _videoButton->setActive(_videoEnabled);
    refresh_random_knifes_button_visibility();
    refres_unlock_new_random_item_button(isUnlockingRandom());
  } else {
    // A group without a bar ends as null, and the area stays empty.
    ShopProgressBar* bar = group == Group::Videos   ? _videosBar
                           : group == Group::Bosses ? _bossesBar
                           : group == Group::Packs  ? _packsBar
                                                    : nullptr;
    if (bar) {
      bar->setVisible(true);
      bar->stopActionByTag(kBarPopTag);
      // A pop stopped part way leaves the bar at some smaller scale, so the resting scale is
      // restored even when no new pop follows.
      bar->setScale(_barRestScale);
      if (animated && before != group) {
        bar->setScale(_barRestScale * kBarPopFrom);
        engine::Action* pop =
            engine::EaseOut::create(engine::ScaleTo::create(kPopSeconds, _barRestScale), kPopRate);
        pop->setTag(kBarPopTag);
        bar->runAction(pop);
      }
    }
  }

  const std::string name = Shop::get_category_name(category);
  const engine::Color3B colour = Shop::getHeaderColor(category);
  // Running fades and tints are stopped before the values are set, or they would go on to
  // overwrite them. The opacity is reset too, since a stopped fade may have left the title half
  // transparent.
  if (!animated) {
    if (_title) {
      _title->stopActionByTag(kTitleFadeTag);
      _title->setString(name);
      _title->setOpacity(255);
    }
    if (_headerSprite) {
      _headerSprite->stopActionByTag(kHeaderTintTag);
      _headerSprite->setColor(colour);
    }
    return;
  }
  if (_title && before != group) {
    // A fade cut short here is continued from the opacity it had reached: the new sequence first
    // goes down to 0, then swaps the text while it is invisible.
    _title->stopActionByTag(kTitleFadeTag);
    engine::Label* title = _title;
    // The name is captured by value because the swap happens after this call has returned. Turning
    // to the other page of the same group leaves a running fade alone, so its swap still takes
    // place.
    engine::Action* fade = engine::Sequence::create({
        engine::FadeTo::create(kTitleFadeSeconds, 0),
        engine::CallFunc::create([title, name] { title->setString(name); }),
        engine::EaseOut::create(engine::FadeTo::create(kTitleFadeSeconds, 255), kPopRate),
    });
    fade->setTag(kTitleFadeTag);
    _title->runAction(fade);
  }
  if (_headerSprite) {
    _headerSprite->stopActionByTag(kHeaderTintTag);
    engine::Action* tint =
        engine::EaseOut::create(engine::TintTo::create(kHeaderTintSeconds, colour), kPopRate);
    tint->setTag(kHeaderTintTag);
    _headerSprite->runAction(tint);
  }
}

void ShopLayer::popButton(SPButton* button) {
  // The pulse and an older pop both drive the scale, so both are stopped before the new pop sets
  // it.
  const float rest = buttonRestScale(button);
  button->stopActionByTag(kPulseTag);
  button->stopActionByTag(kButtonPopTag);
  // The resting scale stands for kButtonHeight of the box, so this division makes the start height
  // kButtonPopFrom of the box. If the two were 0.10 and 0.05, the pop would start at half the
  // resting size.
  button->setScale(rest * kButtonPopFrom / kButtonHeight);
  // Its pulse, if it should have one, starts once it has grown.
  engine::Action* pop = engine::Sequence::create({
      engine::EaseOut::create(engine::ScaleTo::create(kPopSeconds, rest), kPopRate),
      engine::CallFunc::create([this] { refres_unlock_new_random_item_button(isUnlockingRandom()); }),
  });
  pop->setTag(kButtonPopTag);
  button->runAction(pop);
}

// --- the two buttons ----------------------------------------------------------------------------

void ShopLayer::refresh_random_knifes_button_visibility() {
  if (!_randomButton) return;
  // Stays false off the apple pages, which leaves the button grey and inactive there. On an apple
  // page one locked knife is enough to make it true.
  bool unowned = false;
  if (groupOf(_currentCategory) == Group::Apples) {
    const std::vector<SHOP_ITEM> locked = ShopManager::getInstance()->get_items_locked(SHOP_ITEMS_KNIFES);
    for (SHOP_ITEM knife :
         Shop::getKnifeItemsByCategory(static_cast<SHOP_ITEM_KNIFE_CATEGORY>(_currentCategory)))
      unowned = unowned || std::find(locked.begin(), locked.end(), knife) != locked.end();
  }
  _randomButton->getContentSprite()->setTexture(unowned ? "shop/random_empty.png"
                                                        : "shop/random_empty_g.png");
  if (_randomMoney)
    _randomMoney->setTexture(unowned ? "shop/money_icon_with_outline.png"
                                     : "shop/money_icon_with_outline_g.png");
  if (_randomIcon) _randomIcon->setTexture(unowned ? "shop/sword_icon.png" : "shop/sword_icon_g.png");
  // The visibility test keeps a hidden button from taking touches when this is called while
  // another group's page is shown.
  _randomButton->setActive(unowned && _randomButton->isVisible());
}

void ShopLayer::startPulse(SPButton* button, float scale, float seconds) {
  // A pulse already running is left as it is, so repeated refreshes do not restart its beat.
  if (button->getActionByTag(kPulseTag)) return;
  // A button still growing in starts its pulse when it has grown (the pop's last step).
  const engine::Action* pop = button->getActionByTag(kButtonPopTag);
  // The pop is still attached to the button while its own last step calls in here, so finding it
  // is not enough to refuse; isDone() lets that call through.
  if (pop && !pop->isDone()) return;
  const float rest = buttonRestScale(button);
  // Two beats and a pause, repeated. With 0.3 seconds for each half beat and a pause of 1 second,
  // a round takes 4 x 0.3 + 1 = 2.2 seconds. The scales are absolute, so the button does not drift
  // from its resting size.
  engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create({
      engine::Repeat::create(
          engine::Sequence::create({
              engine::EaseInOut::create(engine::ScaleTo::create(seconds, rest * scale), kPulseInRate),
              engine::EaseInOut::create(engine::ScaleTo::create(seconds, rest), kPulseOutRate),
          }),
          2),
      engine::DelayTime::create(kPulsePause),
  }));
  pulse->setTag(kPulseTag);
  button->runAction(pulse);
}

void ShopLayer::stopPulse(SPButton* button) {
  // Leaves early without a pulse, so that a button still popping in is not snapped to its full
  // size.
  if (!button->getActionByTag(kPulseTag)) return;
  button->stopActionByTag(kPulseTag);
  button->setScale(buttonRestScale(button));
}

void ShopLayer::refres_unlock_new_random_item_button(bool busy) {
  if (!_randomButton || groupOf(_currentCategory) != Group::Apples) return;
  const auto category = static_cast<SHOP_ITEM_KNIFE_CATEGORY>(_currentCategory);
  // The pulse shows the player which button is of use now. With enough coins the random button has
  // it and the video button is told to stop; otherwise the random button rests and the video
  // button decides for itself.
  if (busy || !Shop::has_enought_coins_to_buy_knife(category)) {
    stopPulse(_randomButton);
    refresh_video_button_animation(false);
  } else {
    startPulse(_randomButton, kRandomPulseScale, kRandomPulseSeconds);
    refresh_video_button_animation(true);
  }
}

void ShopLayer::refresh_video_reward_button(int mode) {
  // Mode 1 turns the reward on, -1 asks whether an ad is available, and other values turn it off.
  const bool enabled = mode == 1 || (mode == -1 && AdManager::getInstance()->is_available_VideoAd());
  // Stored even when the button is missing or hidden: refresh_bottom uses it on the next apple
  // page, and the preview below follows the same state.
  _videoEnabled = enabled;
  if (_videoButton) {
    _videoButton->getContentSprite()->setTexture(enabled ? "shop/money_for_video_in_customize.png"
                                                         : "shop/money_for_video_in_customize_g.png");
    if (_videoIcon) _videoIcon->setColor(enabled ? kVideoIconEnabled : kVideoIconDisabled);
    if (_videoMoney)
      _videoMoney->setTexture(enabled ? "shop/money_icon_with_outline.png"
                                      : "shop/money_icon_with_outline_g.png");
    _videoButton->setActive(enabled && _videoButton->isVisible());
  }
  if (_preview) _preview->setVideoButtonEnabled(enabled);
}

void ShopLayer::refresh_video_button_animation(bool stop) {
  if (!_videoButton || groupOf(_currentCategory) != Group::Apples) return;
  const auto category = static_cast<SHOP_ITEM_KNIFE_CATEGORY>(_currentCategory);
  // Invites to a video just when it would help: with a price of 250 and 180 coins the button
  // pulses if an ad is available, with 250 coins it does not.
  const bool invite = !stop && Game::getCoins() < Shop::getRandomUnlockPrice(category) &&
                      AdManager::getInstance()->is_available_VideoAd();
  if (invite)
    startPulse(_videoButton, kVideoPulseScale, kVideoPulseSeconds);
  else
    stopPulse(_videoButton);
}

// --- progress bars ----------------------------------------------------------------------------

void ShopLayer::update_video_knifes_progress(bool animated) {
  // The bar is null when addBar could not create it, and the progress is then dropped.
  if (!_videosBar) return;
  const auto [owned, total] = ownedOf(KNIFE_CATEGORY_VIDEOS_1, KNIFE_CATEGORY_VIDEOS_2);
  _videosBar->setProgress(owned, total, animated);
}

void ShopLayer::update_bosses_knifes_progress(bool animated) {
  if (!_bossesBar) return;
  // Counts the owned knives of the two boss pages; the manager's records of shown and completed
  // bosses are not consulted here.
  const auto [owned, total] = ownedOf(KNIFE_CATEGORY_BOSSES_1, KNIFE_CATEGORY_BOSSES_2);
  _bossesBar->setProgress(owned, total, animated);
}

void ShopLayer::update_knifes_packs_progress(bool animated) {
  if (!_packsBar) return;
  // Both pack pages feed one bar, so its figures stay the same when the player turns between them.
  const auto [owned, total] = ownedOf(KNIFE_CATEGORY_PACKS_1, KNIFE_CATEGORY_PACKS_2);
  _packsBar->setProgress(owned, total, animated);
}
