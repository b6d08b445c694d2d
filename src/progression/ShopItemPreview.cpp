// Building the preview's parts and showing one knife. The random-knife control and the cycle
// live in ShopItemPreviewRandom.cpp.
//
// Every part is a fraction of the preview's own size (P), read when the first knife is shown:
// the owner sizes the preview before that. The side buttons pop in only when they appear, so
// browsing the knives of one page leaves a button that stays shown at rest.
#include "progression/ShopItemPreview.h"

#include <algorithm>
#include <cstdio>

#include "app/SpaceDirector.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionsColor.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/actions/ActionsMotion.h"
#include "engine/base/Random.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "progression/Shop.h"
#include "progression/ShopManager.h"
#include "progression/ShopScreenTuning.h"
#include "screens/NodeScaling.h"
#include "toolkit/SPButton.h"

using namespace shop_preview;

namespace {

// The first three order the parts inside _centre: beams behind the knife, sparks over it. The
// buttons are children of the preview itself, where _centre is added without a z of its own, so
// they draw above the whole group.
constexpr int kBeamsZ = 0;
constexpr int kKnifeZ = 1;
constexpr int kSparksZ = 2;
constexpr int kButtonsZ = 3;

// Returns null when the skeleton cannot be had, so callers check before use. Otherwise the
// animation comes back with no track playing, and the caller measures it and then picks what to
// play.
engine::skeleton::SkeletonAnimation* makeSkeleton(const char* directory, const char* name) {
  auto* animation =
      SpaceDirector::getInstance()->get_spine_skeleton_animation(directory, name, true, true, 1.0f);
  if (!animation) return nullptr;
  animation->clearTracks();
  animation->update(0);
  return animation;
}

engine::Label* makeLabel(const std::string& text, float size, engine::Node* parent, engine::Vec2 at) {
  engine::Label* label = engine::Label::createWithTTF(text, kFont, size, engine::TextHAlignment::CENTER);
  label->setPosition(at);
  parent->addChild(label, 1);
  return label;
}

engine::Sprite* makeIcon(const char* image, float height, engine::Node* parent, engine::Vec2 at) {
  engine::Sprite* icon = engine::Sprite::create(image);
  scaleToHeight(icon, height);
  icon->setPosition(at);
  parent->addChild(icon, 1);
  return icon;
}

// A range test, so it relies on the apple pages having consecutive values; the video and boss
// pages are compared one by one.
bool isApplePage(int category) {
  return category >= KNIFE_CATEGORY_APPLES_1 && category <= KNIFE_CATEGORY_APPLES_3;
}
bool isVideoPage(int category) {
  return category == KNIFE_CATEGORY_VIDEOS_1 || category == KNIFE_CATEGORY_VIDEOS_2;
}
bool isBossPage(int category) {
  return category == KNIFE_CATEGORY_BOSSES_1 || category == KNIFE_CATEGORY_BOSSES_2;
}

}  // namespace

ShopItemPreview* ShopItemPreview::create() { return engine::createAutoreleased<ShopItemPreview>(); }

bool ShopItemPreview::init() {
  if (!engine::Sprite::init()) return false;
  setOpacity(0);  // the preview's own quad stays unseen; only its parts are drawn
  return true;
}

// --- building ------------------------------------------------------------------------------

void ShopItemPreview::buildParts() {
  // Runs once, from the first setItemType. The sizes and positions below are fixed from the
  // content size of that moment, while showKnife reads the width anew for each knife.
  _built = true;
  const engine::Size p = getContentSize();
  _centre = engine::Node::create();
  _centre->setPosition(p.width * kCentreX, p.height * kCentreY);
  addChild(_centre);

  _beams = makeSkeleton("spine/beams/", "beams");
  if (_beams) {
    const float own = _beams->getBoundingBox().size.width;
    // Target width over own width: a skeleton 400 wide that must fill 600 gets scale 1.5. An empty
    // box has width 0 and would divide by zero, so its scale is left alone.
    if (own > 0) _beams->setScale(p.width * kBeamsWidth / own);
    engine::skeleton::SkeletonAnimation* beams = _beams;
    // showKnife plays "start" once for each knife, and this listener follows it with the looping
    // "idle". It captures the animation itself rather than the preview, so the pointer is good for
    // as long as the listener's owner exists.
    _beams->setCompleteListener([beams](engine::skeleton::TrackEntry* entry) {
      if (entry && entry->getAnimationName() == "start") beams->setAnimation(0, "idle", true);
    });
    _centre->addChild(_beams, kBeamsZ);
  }
  _sparks = makeSkeleton("spine/sparks/", "random_button");
  if (_sparks) {
    const float own = _sparks->getBoundingBox().size.width;
    // The knife's own width, before the turn widens its box.
    if (own > 0) _sparks->setScale(p.width * kKnifeWidth * kSparksWidth / own);
    _sparks->setAnimation(0, "idle", true);
    _centre->addChild(_sparks, kSparksZ);
  }

  buildBossPanel();
  buildUnlockNow();
  buildVideo();
  buildRandomControl();
}

void ShopItemPreview::buildBossPanel() {
  const engine::Size p = getContentSize();
  // The smaller of the two limits keeps the panel square and inside both: limits of 120 and 90
  // give a side of 90.
  const float side = std::min(p.width * kBossPanelWidth, p.height * kBossPanelHeight);
  _bossPanel = SPButton::createWithSize(engine::Size(side, side));
  if (!_bossPanel) return;
  _bossPanel->pressScale = 1;  // a display, not a control
  _bossPanel->setPosition(p.width * (1 - kEdgeMargin) - side * 0.5f, p.height * kBossPanelY);
  engine::Sprite* face = _bossPanel->getContentSprite();
  // Hides only the panel's background. Opacity cascading is not switched on here as it is for the
  // other two buttons, and showSideButtons passes fadeFace as false for the panel, because a fade
  // to 255 would bring this background into view.
  face->setOpacity(0);
  _bossIcon =
      makeIcon("ui/boss_icon.png", side * kBossIcon, face, engine::Vec2(side * 0.5f, side * kBossIconY));
  _bossStatus =
      makeLabel("DEFEAT BOSS", side * kBossTextSize, face, engine::Vec2(side * 0.5f, side * kBossStatusY));
  _bossName = makeLabel("BIG BOSS", side * kBossTextSize, face, engine::Vec2(side * 0.5f, side * kBossNameY));
  const float badgeHeight = side * kBadgeHeight;
  // Both badges share one place, directly on top of the panel: with side 100 and badge height 20
  // the centre is at 110, covering 100 to 120. showBossPanel shows at most one of them.
  const engine::Vec2 badgeAt(side * 0.5f, side + badgeHeight * 0.5f);
  _rareBadge = makeIcon("shop/rare.png", badgeHeight, face, badgeAt);
  _legendaryBadge = makeIcon("shop/legendary.png", badgeHeight, face, badgeAt);
  // Starts hidden, like the other side buttons, so that showSideButtons sees the first showing as
  // an appearance and can pop it in.
  _bossPanel->setVisible(false);
  addChild(_bossPanel, kButtonsZ);
}

void ShopItemPreview::buildUnlockNow() {
  const engine::Size p = getContentSize();
  _unlockNow = SPButton::createWithImage("shop/btn1.png");
  if (!_unlockNow) return;
  // The resting scale is kept because popIn starts from 0 and needs to know where to end. Scaling
  // also comes before positioning, since the position uses the scaled bounding box.
  _unlockNowRest = scaleToWidth(_unlockNow, p.width * kButtonWidth);
  _unlockNow->setPosition(p.width * (1 - kEdgeMargin) - _unlockNow->getBoundingBox().size.width * 0.5f,
                          p.height * kButtonY);
  engine::Sprite* face = _unlockNow->getContentSprite();
  // Lets the fade that popIn runs on the face carry the label, apple and price along with it.
  face->setCascadeOpacityEnabled(true);
  const engine::Size f = face->getContentSize();
  makeLabel("UNLOCK\nNOW!", f.height * kFaceTextSize, face, engine::Vec2(f.width * 0.5f, f.height * kFaceY));
  // The price sits just under the face: apple and amount as one centred pair.
  const float rowY = f.height * (1 - kPriceRowY);
  engine::Sprite* apple =
      makeIcon("shop/money_icon_with_outline.png", f.height * kFaceIconHeight, face, engine::Vec2(0, rowY));
  _price = makeLabel("500", f.height * kPriceSize, face, engine::Vec2(0, rowY));
  apple->setPosition(f.width * 0.35f, rowY);
  _price->setPosition(f.width * 0.62f, rowY);
  // Both the callback and _category are read at the time of the tap, so the callback may be set
  // after the parts are built and receives the page of the knife shown then.
  _unlockNow->setVoidTouchDownCallback([this] {
    if (unlockNowCallback) unlockNowCallback(static_cast<SHOP_ITEM_KNIFE_CATEGORY>(_category));
  });
  _unlockNow->setVisible(false);
  addChild(_unlockNow, kButtonsZ);
}

void ShopItemPreview::buildVideo() {
  const engine::Size p = getContentSize();
  _video = SPButton::createWithImage("shop/empty_video.png");
  if (!_video) return;
  _videoRest = scaleToWidth(_video, p.width * kButtonWidth);
  _video->setPosition(p.width * (1 - kEdgeMargin) - _video->getBoundingBox().size.width * 0.5f,
                      p.height * kButtonY);
  engine::Sprite* face = _video->getContentSprite();
  face->setCascadeOpacityEnabled(true);
  const engine::Size f = face->getContentSize();
  _videoIcon = makeIcon("shop/white_video.png", f.height * kFaceIconHeight, face,
                        engine::Vec2(f.width * kFaceIconX, f.height * kFaceY));
  _videoIcon->setColor(kVideoIcon);
  // The text is a placeholder; setItemType writes the real count whenever a knife of a video page
  // is shown.
  _videoLeft = makeLabel("3 LEFT", f.height * kFaceLeftSize, face,
                         engine::Vec2(f.width * kFaceLeftX, f.height * kFaceY));
  _video->setVisible(false);
  addChild(_video, kButtonsZ);
}

// --- showing a knife -----------------------------------------------------------------------

void ShopItemPreview::setItemType(SHOP_ITEM item, bool animated) {
  // Set before anything else, because showsRandom, here and in showSideButtons, reads it.
  _item = item;
  const bool random = showsRandom();
  const SHOP_ITEM image = random ? SHOP_ITEM_DEFAULT_KNIFE : item;
  // The random marker stands for the owned knives it cycles through: it is shown as owned.
  const bool owned = random || ShopManager::getInstance()->is_item_purchased(item);
  // Taken from the drawn knife, not from the item: the random marker thus gets the page of the
  // default knife.
  _category = Shop::getKnifeItemCategory(image);
  if (!_built) buildParts();

  showKnife(image, owned, animated);
  // Written on every page, also where the button is hidden; showSideButtons alone decides whether
  // it is seen.
  if (_price)
    _price->setString(
        std::to_string(Shop::getUnlockNowPrice(static_cast<SHOP_ITEM_KNIFE_CATEGORY>(_category))));
  if (_videoLeft && isVideoPage(_category)) {
    char text[32];
    // A knife that needs 6 videos and has 2 watched shows "4 LEFT".
    std::snprintf(text, sizeof text, "%i LEFT", Shop::getKnfieUnlockVideoWatchLeft(item));
    _videoLeft->setString(text);
  }
  if (isBossPage(_category)) showBossPanel(item, owned);
  showSideButtons(animated);
  refresh_random_knife_button();
}

void ShopItemPreview::showKnife(SHOP_ITEM image, bool owned, bool animated) {
  // The reference keeps the previous sprite valid after _knife is overwritten and while it is
  // taken out of the tree. It is null for the first knife.
  engine::RefPtr<engine::Sprite> old(_knife);
  _knife = engine::Sprite::create(Shop::getItemImgPath(image, !owned));
  _shownKnife = image;
  // The sprite already has its resting scale from here on; the value is kept as the target of the
  // spring at the end, which first sets the scale to 0.
  const float scale = scaleToWidth(_knife, getContentSize().width * kKnifeWidth);
  _knife->setRotation(kKnifeRotation);
  _knife->setColor(owned ? engine::Color3B::WHITE : kLockedKnife);
  _centre->addChild(_knife, kKnifeZ);

  if (_beams) {
    _beams->setOpacity(owned ? kBeamsOwned : kBeamsLocked);
    _beams->setAnimation(0, "start", false);
  }
  if (_sparks) {
    _sparks->setVisible(owned);
    _sparks->setRotation(static_cast<float>(engine::randomInt(0, 360)));
  }
  const float pulse = owned ? kPulseOwned : kPulseLocked;
  // A pulse cut short leaves the group at some size in between, and a second one would compete
  // with it, so the old one is stopped and the scale reset. The pulse scales _centre, hence beams,
  // knife and sparks together, and does not clash with the spring on the knife's own scale.
  _centre->stopActionByTag(kPulseTag);
  _centre->setScale(1);
  engine::Action* breathing = engine::RepeatForever::create(engine::Sequence::create({
      engine::EaseInOut::create(engine::ScaleTo::create(kPulseSeconds, pulse), kPulseRate),
      engine::EaseInOut::create(engine::ScaleTo::create(kPulseSeconds, 1), kPulseRate),
  }));
  breathing->setTag(kPulseTag);
  _centre->runAction(breathing);

  if (!animated) {
    if (old) old->removeFromParent();
    return;
  }
  if (old) {
    // The outgoing knife may still be springing in, and that action would work against the shrink
    // to 0. It then removes itself, so for kKnifeOutSeconds both knives are in _centre, and quick
    // browsing can leave several on their way out.
    old->stopAllActions();
    old->runAction(engine::Sequence::create({
        engine::Spawn::create(
            {engine::FadeTo::create(kKnifeOutSeconds, 0), engine::ScaleTo::create(kKnifeOutSeconds, 0)}),
        engine::RemoveSelf::create(),
    }));
  }
  _knife->setScale(0);
  _knife->runAction(
      engine::EaseElasticOut::create(engine::ScaleTo::create(kKnifeInSeconds, scale), kKnifeInPeriod));
}

void ShopItemPreview::showBossPanel(SHOP_ITEM item, bool owned) {
  if (!_bossPanel) return;
  const SHOP_BOSS_TYPE type = Shop::getKnifeBossType(item);
  _bossName->setString(Shop::getBossNameByKnife(item));
  _bossStatus->setString(owned ? "BOSS DEFEATED" : "DEFEAT BOSS");
  _bossStatus->setColor(owned ? kBossDefeated : kBossPending);
  _bossIcon->setColor(owned ? kBossDefeated : kBossPending);
  engine::Color3B name = engine::Color3B::WHITE;
  // Being owned takes precedence over the boss class for the colour of the name. A class that
  // matches no branch leaves it white. The badges below follow the class alone, so a rare boss
  // keeps its badge after its knife is owned.
  if (owned) {
    name = kBossNameDefeated;
  } else if (type == SHOP_BOSS_TYPE_NORMAL) {
    name = kBossNormal;
  } else if (type == SHOP_BOSS_TYPE_RARE) {
    name = kBossRare;
  } else if (type == SHOP_BOSS_TYPE_LEGENDARY) {
    name = kBossLegendary;
  }
  _bossName->setColor(name);
  _rareBadge->setVisible(type == SHOP_BOSS_TYPE_RARE);
  _legendaryBadge->setVisible(type == SHOP_BOSS_TYPE_LEGENDARY);
}

void ShopItemPreview::showSideButtons(bool animated) {
  const bool owned = showsRandom() || ShopManager::getInstance()->is_item_purchased(_item);
  const bool specific = !showsRandom();
  // The unlock and video buttons are ways to obtain the knife and go away once it is owned. The
  // boss panel stays, since it also reports the defeat. In random mode all three are hidden.
  const bool unlock = specific && isApplePage(_category) && !owned;
  const bool video = specific && isVideoPage(_category) && !owned;
  const bool boss = specific && isBossPage(_category);

  struct Side {
    SPButton* button;
    bool shown;
    bool active;
    float rest;  ///< the scale it was built with: a pop cut short leaves another
    bool fadeFace;
  };
  // A disabled video button is still shown but does not react, which is why shown and active are
  // separate. The panel is never active.
  const Side sides[] = {{_unlockNow, unlock, unlock, _unlockNowRest, true},
                        {_video, video, video && _videoEnabled, _videoRest, true},
                        {_bossPanel, boss, false, 1.0f, false}};
  bool popped = false;
  for (const Side& side : sides) {
    if (!side.button) continue;
    // Must be read before setVisible changes the answer. Going from one locked apple knife to
    // another, the button is already visible and rests; going on to a locked video knife hides it
    // and pops the video button.
    const bool appears = side.shown && !side.button->isVisible();
    side.button->setVisible(side.shown);
    side.button->setActive(side.active);
    // Only the first button shown can pop: the three are never shown together.
    if (side.shown && !popped) {
      popped = true;
      if (animated && appears) popIn(side.button, side.rest, side.fadeFace);
    }
  }
}

void ShopItemPreview::popIn(SPButton* button, float rest, bool fadeFace) {
  // Only the pop is stopped, by its tag, so two of them never drive the scale at once. The target
  // is the scale from building rather than the current one, which an interrupted pop may have left
  // anywhere.
  button->stopActionByTag(kPopTag);
  button->setScale(0);
  engine::Action* pop =
      engine::EaseElasticOut::create(engine::ScaleTo::create(kPopSeconds, rest), kPopPeriod);
  pop->setTag(kPopTag);
  button->runAction(pop);
  if (fadeFace) {
    engine::Sprite* face = button->getContentSprite();
    face->setOpacity(0);
    face->runAction(engine::FadeTo::create(kPopSeconds, 255));
  }
}

void ShopItemPreview::setVideoButtonEnabled(bool enabled) {
  // Before the parts are built the call returns here and _videoEnabled keeps its value.
  if (!_video) return;
  _video->getContentSprite()->setTexture(enabled ? "shop/empty_video.png" : "shop/empty_video_g.png");
  // White is the neutral tint, so the icon shows its own colours on the disabled face.
  if (_videoIcon) _videoIcon->setColor(enabled ? kVideoIcon : engine::Color3B::WHITE);
  // Remembered because showSideButtons sets the active state again for each knife and combines it
  // with this flag.
  _videoEnabled = enabled;
  // A hidden button stays inactive even when enabled; it becomes active when showSideButtons next
  // shows it.
  _video->setActive(enabled && _video->isVisible());
}
