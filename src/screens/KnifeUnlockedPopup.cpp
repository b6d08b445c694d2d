// Everything on the panel is laid out in the panel's own unscaled space (P), so the texts, the
// knife and the buttons keep their places on the artwork at any size, and they all grow in
// with the panel. The backdrop and the panel wait the same delay, so a second popup shown
// right after the first (delay 0) follows it without a gap.
#include "screens/KnifeUnlockedPopup.h"

#include "app/SoundDirector.h"
#include "app/SpaceDirector.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionsColor.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/actions/ActionsMotion.h"
#include "engine/base/Random.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "progression/Shop.h"
#include "screens/NodeScaling.h"
#include "toolkit/SPButton.h"

namespace {
// Out of 255, so the black covers the scene at 60 % and 40 % of the scene's brightness still shows
// through.
constexpr uint8_t kBackdropOpacity = 153;
constexpr float kBackdropFadeSeconds = 0.15f;

constexpr float kPanelWidth = 0.7f;  ///< of the container width
constexpr float kPopSeconds = 0.35f;
constexpr float kPopPeriod = 1.5f;  ///< elastic period

// On the panel, fractions of P.
constexpr float kTitleY = 0.85f;
constexpr float kTitleFontSize = 0.075f;  ///< of P.height
const engine::Color3B kTitleColor(53, 213, 66);
constexpr float kKnifeY = 0.575f;       ///< the beams, the knife and the sparks
constexpr float kKnifeHeight = 0.375f;  ///< of P.height
constexpr float kKnifeRotation = 45.0f;
constexpr float kKnifePulse = 1.1f;          ///< of the knife's scale
constexpr float kKnifePulseSeconds = 0.65f;  ///< each way
constexpr float kKnifePulseRate = 1.5f;
constexpr uint8_t kBeamsOpacity = 100;
constexpr float kSparksWidth = 2.25f;  ///< of the knife's width
constexpr float kUnlockedY = 0.35f;
constexpr float kUnlockedFontSize = 0.0575f;  ///< of P.height
const engine::Color3B kUnlockedColor(255, 236, 70);
constexpr float kEquipY = 0.175f;
constexpr float kEquipWidth = 0.375f;    ///< of P.width
constexpr float kEquipFontSize = 0.52f;  ///< of the button image's height
// The close button straddles the panel's corner: centred at 0.975 of P.width and 0.15 wide, it
// reaches to 1.05, a twentieth of the panel's width beyond the right edge.
constexpr float kCloseCorner = 0.975f;   ///< x and y
constexpr float kCloseWidth = 0.15f;     ///< of P.width

// The beams and the knife stay at the default 0, so the order from back to front is beams, knife,
// sparks, then texts and buttons.
constexpr int kSparksZ = 1;
constexpr int kTextZ = 2;
constexpr int kButtonZ = 2;

constexpr const char* kFont = "fonts/Dyno Bold.ttf";

// Returns a skeleton with nothing playing yet, or null when none could be had; the callers then
// leave that part out and the rest of the popup is still built. They measure its box and scale it
// first and start their own animation afterwards.
engine::skeleton::SkeletonAnimation* makeSkeleton(const char* directory, const char* name) {
  auto* animation =
      SpaceDirector::getInstance()->get_spine_skeleton_animation(directory, name, true, true, 1.0f);
  if (!animation) return nullptr;
  animation->clearTracks();
  animation->update(0);
  return animation;
}
}  // namespace

KnifeUnlockedPopup* KnifeUnlockedPopup::create() { return engine::createAutoreleased<KnifeUnlockedPopup>(); }

// Builds all the parts at once, whatever the delay; the delay only holds back the show. With 0.5 s
// the sound plays and the darkening starts at 0.5 s, the backdrop is at full strength at 0.65 s
// and the panel's growth ends at 0.85 s.
void KnifeUnlockedPopup::animateOnEnter(float delay) {
  setTouchBlock(true);

  engine::Sprite* bg = getBg();
  bg->setColor(engine::Color3B::BLACK);
  // Fully transparent from the start, or the black would cover the scene while the delay runs.
  bg->setOpacity(0);
  bg->runAction(engine::Sequence::create({
      engine::DelayTime::create(delay),
      engine::CallFunc::create([] { SoundDirector::playSound(SOUND_SHOP_POP_UP_UNLOCK); }),
      engine::FadeTo::create(kBackdropFadeSeconds, kBackdropOpacity),
  }));

  engine::Sprite* container = getContainer();
  const engine::Size box = container->getContentSize();
  _popup = engine::Sprite::create("knife_unlock_popup/bigger_popup.png");
  scaleLength(_popup, _popup->getContentSize().width, box.width * kPanelWidth);
  _popup->setPosition(box.width * 0.5f, box.height * 0.5f);
  container->addChild(_popup);

  // The panel must exist before these calls, since each part is placed by its content size and
  // added to it. The knife must also come before the sparks, which take their size from it.
  addTexts();
  addBeams();
  addKnife();
  addSparks();
  addButtons();

  // Read before the scale is set to 0, because this is the size the panel has to grow to; read
  // afterwards, the target would be 0 and nothing would appear. Built at 0.7 and hidden at 0, the
  // panel grows back to 0.7.
  const float scale = _popup->getScale();
  _popup->setScale(0);
  _popup->runAction(engine::Sequence::create({
      engine::DelayTime::create(delay),
      engine::EaseElasticOut::create(engine::ScaleTo::create(kPopSeconds, scale), kPopPeriod),
  }));
}

void KnifeUnlockedPopup::addTexts() {
  const engine::Size p = _popup->getContentSize();
  _title = engine::Label::createWithTTF(Shop::getBossNameByKnife(_knife) + "\nDEFEATED!", kFont,
                                        p.height * kTitleFontSize, engine::TextHAlignment::CENTER);
  _title->setColor(kTitleColor);
  _title->setPosition(p.width * 0.5f, p.height * kTitleY);
  _popup->addChild(_title, kTextZ);

  _unlocked = engine::Label::createWithTTF("BOSS KNIFE UNLOCKED!", kFont, p.height * kUnlockedFontSize,
                                           engine::TextHAlignment::CENTER);
  _unlocked->setColor(kUnlockedColor);
  _unlocked->setPosition(p.width * 0.5f, p.height * kUnlockedY);
  _popup->addChild(_unlocked, kTextZ);
}

// Plays "start" once and then loops "idle" through the complete listener. The listener is set
// before "start" begins, so its end cannot be missed.
void KnifeUnlockedPopup::addBeams() {
  const engine::Size p = _popup->getContentSize();
  _beams = makeSkeleton("spine/beams/", "beams");
  if (!_beams) return;
  _beams->setOpacity(kBeamsOpacity);
  scaleLength(_beams, _beams->getBoundingBox().size.width, p.width);
  _beams->setPosition(p.width * 0.5f, p.height * kKnifeY);
  engine::skeleton::SkeletonAnimation* beams = _beams;
  _beams->setCompleteListener([beams](engine::skeleton::TrackEntry* entry) {
    // A looping animation completes once per round, so without the name check "idle" would be
    // restarted at the end of each round.
    if (entry && entry->getAnimationName() == "start") beams->setAnimation(0, "idle", true);
  });
  _beams->setAnimation(0, "start", false);
  // Shares the default z-order with the knife, so it lies behind it only because it is added
  // first.
  _popup->addChild(_beams);
}

void KnifeUnlockedPopup::addKnife() {
  const engine::Size p = _popup->getContentSize();
  _knifeSprite = engine::Sprite::create(Shop::getItemImgPath(_knife, false));
  // Uses the image's own height, which the turn below does not change, so the blade's length is
  // 0.375 of the panel's height at whatever angle it hangs.
  scaleLength(_knifeSprite, _knifeSprite->getContentSize().height, p.height * kKnifeHeight);
  _knifeSprite->setPosition(p.width * 0.5f, p.height * kKnifeY);
  _knifeSprite->setRotation(kKnifeRotation);
  _popup->addChild(_knifeSprite);
  // Both ends of the pulse are absolute scales taken from this one reading, so the knife returns
  // to exactly its own size after each beat and does not creep larger however long the popup stays
  // open.
  const float scale = _knifeSprite->getScale();
  _knifeSprite->runAction(engine::RepeatForever::create(engine::Sequence::create({
      engine::EaseInOut::create(engine::ScaleTo::create(kKnifePulseSeconds, kKnifePulse * scale),
                                kKnifePulseRate),
      engine::EaseInOut::create(engine::ScaleTo::create(kKnifePulseSeconds, scale), kKnifePulseRate),
  })));
}

// Needs the knife's sprite, already scaled, for its width: a knife 40 wide on the panel gets
// sparks 90 wide.
void KnifeUnlockedPopup::addSparks() {
  const engine::Size p = _popup->getContentSize();
  _sparks = makeSkeleton("spine/sparks/", "random_button");
  if (!_sparks) return;
  _sparks->setOpacity(255);
  // The knife's own width at its set scale: its box is widened by the 45-degree turn.
  const float knifeWidth = _knifeSprite->getContentSize().width * _knifeSprite->getScale();
  scaleLength(_sparks, _sparks->getBoundingBox().size.width, knifeWidth * kSparksWidth);
  _sparks->setPosition(p.width * 0.5f, p.height * kKnifeY);
  _sparks->setAnimation(0, "idle", true);
  // A new random angle for each popup, so two shown in a row seldom have the same sparks.
  _sparks->setRotation(static_cast<float>(engine::randomInt(0, 360)));
  _popup->addChild(_sparks, kSparksZ);
}

void KnifeUnlockedPopup::addButtons() {
  const engine::Size p = _popup->getContentSize();
  _equipButton = SPButton::createWithImage("knife_unlock_popup/equip_button.png");
  if (_equipButton) {
    scaleLength(_equipButton, _equipButton->getContentSize().width, p.width * kEquipWidth);
    _equipButton->setPosition(p.width * 0.5f, p.height * kEquipY);
    // The label is a child of the button's face and is laid out in the face's own unscaled space,
    // so it keeps its place and proportion when the button is scaled. On a face 100 high the text
    // is 52.
    engine::Sprite* face = _equipButton->getContentSprite();
    const engine::Size faceSize = face->getContentSize();
    auto* label = engine::Label::createWithTTF("EQUIP", kFont, kEquipFontSize * faceSize.height,
                                               engine::TextHAlignment::CENTER);
    label->setColor(engine::Color3B::WHITE);
    label->setPosition(faceSize.width * 0.5f, faceSize.height * 0.5f);
    face->addChild(label, kTextZ);
    _equipButton->setLabel(label);
    _popup->addChild(_equipButton, kButtonZ);
  }

  _closeButton = SPButton::createWithImage("knife_unlock_popup/close.png");
  if (_closeButton) {
    scaleLength(_closeButton, _closeButton->getContentSize().width, p.width * kCloseWidth);
    _closeButton->setPosition(p.width * kCloseCorner, p.height * kCloseCorner);
    _popup->addChild(_closeButton, kButtonZ);
  }
}
