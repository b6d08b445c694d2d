// Layout (W x H the screen, C the container): the band is the image stretched to W x 0.4 H
// with its centre at 0.2 H. The developer's wordmark sits right of centre, the publisher's
// left, each a little above the middle of the band; the buttons of a studio sit on the band's
// centre line, one each side of their wordmark's centre, 0.65 of a button's width away.
#include "screens/SocialBand.h"

#include <string>

#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/base/Log.h"
#include "platform/PlatformManager.h"
#include "progression/SPUserDefault.h"
#include "screens/GameLayer.h"
#include "screens/NodeScaling.h"
#include "toolkit/SPButton.h"

namespace {
constexpr const char* kTag = "SOCIAL";

constexpr const char* kBandImage = "settings/blue_field.png";
constexpr const char* kDeveloperLogoImage = "splash_orvanel/splash_quenmar_title.png";
constexpr const char* kPublisherLogoImage = "splash_orvanel/splash_orvanel_title.png";
constexpr const char* kBadgeImage = "settings/+50.png";

constexpr float kBandHeight = 0.4f;             ///< of H
constexpr float kLogoOffsetX = 0.25f;           ///< of C.width, from the screen's centre
constexpr float kDeveloperLogoHeight = 0.07f;   ///< of C.height
constexpr float kDeveloperLogoY = 0.26f;        ///< of the band's height, above its centre
constexpr float kPublisherLogoHeight = 0.045f;  ///< of C.height
constexpr float kPublisherLogoY = 0.24f;        ///< of the band's height, above its centre
constexpr float kButtonHeight = 0.075f;         ///< of C.height
constexpr float kButtonOffset = 0.65f;          ///< of the button's width, from its wordmark
constexpr float kButtonTouchArea = 1.25f;
constexpr int kBadgeZ = -1;  ///< behind the button's face

struct SocialButton {
  const char* image;
  bool developer;  ///< under the developer's wordmark (else the publisher's)
  bool left;       ///< left of the wordmark's centre
  void (*open)();
};
// Button i is kButtons[i - 1].
constexpr SocialButton kButtons[SocialBand::kButtonCount] = {
    {"settings/quenmar_f.png", true, true, &PlatformManager::open_facebook_quenmar},
    {"settings/quenmar_instagram.png", true, false, &PlatformManager::open_instagram_quenmar},
    {"settings/orvanel_f.png", false, true, &PlatformManager::open_facebook},
    {"settings/orvanel_instagram.png", false, false, &PlatformManager::open_instagram},
};

bool validButton(int i) { return i >= 1 && i <= SocialBand::kButtonCount; }

std::string givenKey(int i) { return "apples_given_" + std::to_string(i); }
}  // namespace

bool SocialBand::get_apples_given(int i) {
  if (!validButton(i)) return false;
  return SPUserDefault::getInstance()->getBoolForKey(givenKey(i).c_str(), false);
}

void SocialBand::set_apples_given(int i) {
  if (!validButton(i)) return;
  SPUserDefault::getInstance()->setBoolForKey(givenKey(i).c_str(), true);
}

SPButton* SocialBand::getButton(int i) const { return validButton(i) ? _buttons[i - 1] : nullptr; }

engine::Sprite* SocialBand::getBadge(int i) const {
  SPButton* button = getButton(i);
  if (!button) return nullptr;
  return dynamic_cast<engine::Sprite*>(button->getContentSprite()->getChildByTag(kBadgeTag));
}

void SocialBand::build(GameLayer* layer) {
  if (_band || !layer) return;
  const engine::Size screen = layer->getContentSize();
  const engine::Size box = layer->getContainer()->getContentSize();

  _band = engine::Sprite::create(kBandImage);
  const engine::Size own = _band->getContentSize();
  if (own.width > 0 && own.height > 0)
    _band->setScale(screen.width / own.width, screen.height * kBandHeight / own.height);
  const float bandHeight = screen.height * kBandHeight;
  const float bandY = bandHeight * 0.5f;
  _band->setPosition(screen.width * 0.5f, bandY);
  layer->addChild(_band, kBandZ);

  _developerLogo = engine::Sprite::create(kDeveloperLogoImage);
  scaleToHeight(_developerLogo, box.height * kDeveloperLogoHeight);
  _developerLogo->setPosition(screen.width * 0.5f + box.width * kLogoOffsetX,
                              bandY + bandHeight * kDeveloperLogoY);
  layer->addChild(_developerLogo, kLogoZ);

  _publisherLogo = engine::Sprite::create(kPublisherLogoImage);
  scaleToHeight(_publisherLogo, box.height * kPublisherLogoHeight);
  _publisherLogo->setPosition(screen.width * 0.5f - box.width * kLogoOffsetX,
                              bandY + bandHeight * kPublisherLogoY);
  layer->addChild(_publisherLogo, kLogoZ);

  for (int i = 1; i <= kButtonCount; ++i) {
    const SocialButton& kind = kButtons[i - 1];
    SPButton* button = SPButton::createWithImage(kind.image);
    if (!button) {
      ENGINE_LOG_WARN(kTag, "social button %d (%s) could not be made; it is left out", i, kind.image);
      continue;
    }
    _buttons[i - 1] = button;
    scaleToHeight(button, box.height * kButtonHeight);
    const float logoX = (kind.developer ? _developerLogo : _publisherLogo)->getPositionX();
    const float offset = kButtonOffset * button->getBoundingBox().size.width;
    button->setPosition(kind.left ? logoX - offset : logoX + offset, bandY);
    button->setTouchAreaScale(kButtonTouchArea);
    button->setVoidTouchDownCallback([this, i] { didSelectSocial(i); });
    layer->addChild(button, kButtonZ);

    if (get_apples_given(i)) continue;
    engine::Sprite* face = button->getContentSprite();
    auto* badge = engine::Sprite::create(kBadgeImage);
    scaleToWidth(badge, face->getContentSize().width);
    badge->setPosition(face->getContentSize().width * 0.5f, 0);
    face->addChild(badge, kBadgeZ, kBadgeTag);
  }
}

void SocialBand::didSelectSocial(int i) {
  if (!validButton(i)) return;
  kButtons[i - 1].open();
  if (get_apples_given(i)) return;
  // The page sends the game to the background, where it may be killed: the apples are paid
  // and stored before the flag that says they were, so no kill can keep the flag and lose
  // the apples. Only the show waits.
  if (_reward) _reward(kRewardApples, kRewardDelay);
  set_apples_given(i);
  SPButton* button = getButton(i);
  if (!button) return;
  engine::Sprite* face = button->getContentSprite();
  button->runAction(engine::Sequence::create({
      engine::DelayTime::create(kRewardDelay),
      engine::CallFunc::create([face] { face->removeChildByTag(kBadgeTag); }),
  }));
}
