// The apple burst that accompanies every reward. It only shows apples already paid: the
// callers add them first. Sizes are fractions of the container (w x h), positions are the
// screen's (W x H); the overlay covers the screen, so its children use screen positions.
//
//   0      the reward sound, input held, a black overlay fades to 215 over 0.15 s
//   0.75   "+amount" and an apple icon fade in side by side at (W/2, 0.55 H), out at 2.25
//   0-0.8  each apple grows in (bounce), waits, then bursts: two halves jump off screen, a
//          splash plays, the apple swells and fades
//   2.35   the overlay fades out over 0.25 s; then input returns and `done` runs
//   3.6    the overlay and whatever is left on it go
#include <cmath>

#include "app/Game.h"
#include "app/SoundDirector.h"
#include "app/SpaceDirector.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionsColor.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/actions/ActionsMotion.h"
#include "engine/base/Random.h"
#include "engine/nodes/Label.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "screens/GameScene.h"

namespace {
constexpr const char* kFont = "fonts/Dyno Bold.ttf";
constexpr const char* kIcon = "shop/money_icon_with_outline.png";
constexpr const char* kApple = "ui/apple.png";
constexpr const char* kHalves[] = {"ui/half_1.png", "ui/half_2.png"};

constexpr int kOverlayZ = 499;
constexpr int kAppleZ = 500;
constexpr int kSplashZ = 501;
constexpr int kHalfZ = 502;  ///< two above the apples
constexpr int kAmountZ = 502;
constexpr uint8_t kOverlayOpacity = 215;
constexpr float kOverlayIn = 0.15f;     ///< s
constexpr float kOverlayHold = 2.2f;    ///< s
constexpr float kOverlayOut = 0.25f;    ///< s
constexpr float kOverlayLinger = 1.0f;  ///< s after fading, before it goes

constexpr float kAmountFont = 0.075f;  ///< of h
constexpr float kIconHeight = 0.07f;   ///< of h
constexpr float kAmountY = 0.55f;      ///< of H
constexpr float kIconRaise = 0.1f;     ///< of the icon's height
constexpr float kAmountGap = 0.025f;   ///< of W
constexpr float kAmountDelay = 0.75f;  ///< s
constexpr float kAmountFade = 0.25f;   ///< s
constexpr float kAmountHold = 1.25f;   ///< s

const engine::Color3B kAppleTint(252, 178, 0);
constexpr float kAppleStartWidth = 0.25f;  ///< of w
constexpr float kAppleWidth = 0.07f;       ///< of w
constexpr float kSpreadMin = 0.2f;         ///< of w, from the burst's centre
constexpr float kSpreadMax = 0.45f;
constexpr float kAppleDelayMax = 0.35f;  ///< s
constexpr float kAppleFadeIn = 0.15f;    ///< s
constexpr float kAppleGrow = 0.45f;      ///< s
constexpr float kAppleWaitMin = 0.25f;   ///< s
constexpr float kAppleWaitMax = 0.5f;
constexpr float kDrift = 3.0f;  ///< s
constexpr float kDriftRate = 2.3f;
constexpr float kDriftMin = 0.02f;  ///< of w
constexpr float kDriftMax = 0.05f;

constexpr float kHalfJumpMin = 0.65f;  ///< s
constexpr float kHalfJumpMax = 0.85f;
constexpr float kHalfJumpRate = 0.75f;
constexpr float kFirstHalfMin = 0.2f;  ///< of w, to the right
constexpr float kFirstHalfMax = 0.35f;
constexpr float kSecondHalfMin = 0.1f;  ///< of w, to the left
constexpr float kSecondHalfMax = 0.35f;
constexpr float kHalfLanding = -1.5f;  ///< of the half's height: below the screen
constexpr float kHalfArcMin = 8.0f;    ///< of the half's height
constexpr float kHalfArcMax = 11.5f;
constexpr float kHalfSpinStep = 0.2f;  ///< s
constexpr int kHalfSpinMin = 30;       ///< degrees a step
constexpr int kHalfSpinMax = 60;
constexpr float kSplashWidth = 2.5f;  ///< of the apple's width
constexpr float kSplashTimeScale = 1.35f;
constexpr float kSwell = 0.35f;  ///< s, to twice its scale
constexpr float kVanish = 0.1f;  ///< s

engine::Vec2 randomDirection() {
  const float radians = engine::randomReal(0.0f, 360.0f) * static_cast<float>(M_PI) / 180.0f;
  return engine::Vec2(std::cos(radians), std::sin(radians));
}

float scaleForWidth(engine::Node* node, float width) {
  const float own = node->getContentSize().width;
  return own > 0 ? width / own : 1.0f;
}

/// The two halves, the splash and the swelling of one apple on the overlay.
void burstApple(engine::Sprite* apple, float w) {
  engine::Node* overlay = apple->getParent();
  if (!overlay) return;
  const engine::Vec2 place = apple->getPosition();
  const float appleWidth = apple->getBoundingBox().size.width;
  for (int i = 0; i < 2; ++i) {
    auto* half = engine::Sprite::create(kHalves[i]);
    if (!half->hasContent()) continue;
    half->setScale(scaleForWidth(half, kAppleWidth * w));
    half->setPosition(place);
    overlay->addChild(half, apple->getLocalZOrder() + 2);
    const float height = half->getBoundingBox().size.height;
    const float x = i == 0 ? place.x + w * engine::randomReal(kFirstHalfMin, kFirstHalfMax)
                           : place.x - w * engine::randomReal(kSecondHalfMin, kSecondHalfMax);
    half->runAction(engine::Sequence::create({
        engine::EaseInOut::create(
            engine::JumpTo::create(engine::randomReal(kHalfJumpMin, kHalfJumpMax),
                                   engine::Vec2(x, kHalfLanding * height),
                                   height * engine::randomReal(kHalfArcMin, kHalfArcMax), 1),
            kHalfJumpRate),
        engine::RemoveSelf::create(),
    }));
    const float turn = static_cast<float>(engine::randomInt(kHalfSpinMin, kHalfSpinMax)) *
                       (engine::randomInt(0, 1) == 1 ? 1.0f : -1.0f);
    half->runAction(engine::RepeatForever::create(engine::RotateBy::create(kHalfSpinStep, turn)));
  }

  if (auto* splash = SpaceDirector::getInstance()->get_spine_skeleton_animation(
          "spine/apple_smash/", "apple_squash", true, true, 1)) {
    splash->update(0);
    const float width = splash->getBoundingBox().size.width;
    if (width > 0) splash->setScale(kSplashWidth * appleWidth / width);
    splash->setPosition(place);
    overlay->addChild(splash, kSplashZ);
    splash->setTimeScale(kSplashTimeScale);
    splash->setCompleteListener([splash](engine::skeleton::TrackEntry*) {
      // Not from inside the animation's own report: the removal runs on the next step.
      splash->runAction(engine::RemoveSelf::create());
    });
    splash->setAnimation(0, "apple_smash", false);
  }

  apple->runAction(engine::Sequence::create({
      engine::Spawn::create(
          {engine::ScaleTo::create(kSwell, 2 * apple->getScale()), engine::FadeOut::create(kVanish)}),
      engine::RemoveSelf::create(),
  }));
}
}  // namespace

void GameScene::coins_effect(int count, int amount, engine::Vec2 position, std::function<void()> done) {
  const engine::Size size = getContentSize();
  const engine::Size box = getContainer()->getContentSize();
  const float w = box.width;
  SoundDirector::playSound(SOUND_APPLES_COINS);
  ++_burstsHoldingInput;
  _burstInputHold.hold();

  auto* overlay = engine::Sprite::create();
  overlay->setTextureRect(engine::Rect(0, 0, size.width, size.height));
  overlay->setColor(engine::Color3B::BLACK);
  overlay->setOpacity(0);
  overlay->setPosition(size.width * 0.5f, size.height * 0.5f);
  addChild(overlay, kOverlayZ);
  overlay->runAction(engine::Sequence::create({
      engine::FadeTo::create(kOverlayIn, kOverlayOpacity),
      engine::DelayTime::create(kOverlayHold),
      engine::FadeTo::create(kOverlayOut, 0),
      engine::CallFunc::create([this, done = std::move(done)] {
        if (_burstsHoldingInput > 0 && --_burstsHoldingInput == 0) _burstInputHold.release();
        if (done) done();
      }),
      engine::DelayTime::create(kOverlayLinger),
      engine::RemoveSelf::create(),
  }));

  char text[24];
  std::snprintf(text, sizeof text, "+%i", amount);
  const engine::Vec2 amountPlace(size.width * 0.5f, kAmountY * size.height);
  auto* label = engine::Label::createWithTTF(text, kFont, kAmountFont * box.height);
  auto* icon = engine::Sprite::create(kIcon);
  if (label && icon) {
    label->setPosition(amountPlace);
    const float iconHeight = icon->getContentSize().height;
    if (iconHeight > 0) icon->setScale(kIconHeight * box.height / iconHeight);
    icon->setPosition(amountPlace.x, amountPlace.y + kIconRaise * icon->getBoundingBox().size.height);
    overlay->addChild(label, kAmountZ);
    overlay->addChild(icon, kAmountZ);
    Game::align_x_side_by_side(label, icon, kAmountGap * size.width);
    for (engine::Node* node : {static_cast<engine::Node*>(label), static_cast<engine::Node*>(icon)}) {
      node->setOpacity(0);
      node->runAction(engine::Sequence::create({
          engine::DelayTime::create(kAmountDelay),
          engine::FadeIn::create(kAmountFade),
          engine::DelayTime::create(kAmountHold),
          engine::FadeOut::create(kAmountFade),
          engine::RemoveSelf::create(),
      }));
    }
  }

  for (int i = 0; i < count; ++i) {
    auto* apple = engine::Sprite::create(kApple);
    if (!apple->hasContent()) break;
    apple->setColor(kAppleTint);
    apple->setOpacity(0);
    const engine::Vec2 place =
        position + randomDirection() * (w * engine::randomReal(kSpreadMin, kSpreadMax));
    apple->setPosition(place);
    apple->setScale(scaleForWidth(apple, kAppleStartWidth * w));
    overlay->addChild(apple, kAppleZ);
    apple->runAction(engine::Sequence::create({
        engine::DelayTime::create(engine::randomReal(0.0f, kAppleDelayMax)),
        engine::Spawn::create({
            engine::FadeIn::create(kAppleFadeIn),
            engine::EaseBounceOut::create(
                engine::ScaleTo::create(kAppleGrow, scaleForWidth(apple, kAppleWidth * w))),
        }),
        engine::DelayTime::create(engine::randomReal(kAppleWaitMin, kAppleWaitMax)),
        engine::CallFunc::create([apple, w] { burstApple(apple, w); }),
    }));
    const engine::Vec2 drift = place + randomDirection() * (w * engine::randomReal(kDriftMin, kDriftMax));
    apple->runAction(engine::EaseInOut::create(engine::MoveTo::create(kDrift, drift), kDriftRate));
  }
}
