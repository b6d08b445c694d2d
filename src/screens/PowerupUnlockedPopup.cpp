// The panel hangs from its top edge (anchor (0.5, 1)), so the caller places it by where the
// top should sit; everything on it is laid out in the panel's own unscaled space (P), which
// keeps the texts and the icon on the artwork's marks at any size. The panel starts at
// scale 0 and pops to its size, so the OK button cannot be hit before it is seen.
#include "screens/PowerupUnlockedPopup.h"

#include "app/SoundDirector.h"
#include "app/SpaceDirector.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/actions/ActionsMotion.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "progression/Powerups.h"
#include "toolkit/SPButton.h"

namespace {
constexpr float kPanelWidth = 0.7f;          ///< of the container width
constexpr float kTitleY = 0.85f;             ///< of P.height
constexpr float kTitleFontSize = 0.09f;      ///< of P.height
constexpr float kIconY = 0.63f;              ///< of P.height
constexpr float kIconWidth = 0.8f;           ///< of P.width
constexpr float kDescriptionY = 0.425f;      ///< of P.height
constexpr float kDescriptionFontSize = 0.07f;///< of P.height
constexpr float kOkY = 0.2f;                 ///< of P.height
constexpr float kOkWidth = 0.3f;             ///< of P.width
constexpr float kPopDelay = 0.2f;            ///< s before the panel pops
constexpr float kPopDuration = 0.5f;         ///< s
constexpr float kPopPeriod = 0.6f;           ///< elastic period
constexpr int kTextZ = 2;

constexpr const char* kFont = "fonts/Dyno Bold.ttf";
constexpr const char* kSkeletonDir = "spine/powerups/";
constexpr const char* kSkeletonName = "power_ups";
constexpr const char* kIconSkin = "beems_on";

engine::Label* addText(engine::Sprite* panel, const std::string& text, float fontSize, float y) {
  auto* label = engine::Label::createWithTTF(text, kFont, fontSize, engine::TextHAlignment::CENTER);
  label->setColor(engine::Color3B::WHITE);
  label->setPosition(panel->getContentSize().width * 0.5f, y);
  panel->addChild(label, kTextZ);
  return label;
}
}  // namespace

PowerupUnlockedPopup* PowerupUnlockedPopup::create() {
  return engine::createAutoreleased<PowerupUnlockedPopup>();
}

void PowerupUnlockedPopup::animateOnEnter(engine::Vec2 position, POWERUP_TYPE type, bool upgraded) {
  _powerupType = type;
  setTouchBlock(true);

  _popup = engine::Sprite::create("powerups/popup.png");
  _popup->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  const float ownWidth = _popup->getContentSize().width;
  const float panelScale = ownWidth > 0 ? getContainer()->getContentSize().width * kPanelWidth / ownWidth : 1.0f;
  _popup->setScale(panelScale);
  _popup->setPosition(position);
  addChild(_popup, 2);
  const engine::Size p = _popup->getContentSize();

  _title = addText(_popup, upgraded ? "POWER-UP UPGRADED!" : "POWER-UP UNLOCKED!", p.height * kTitleFontSize,
                   p.height * kTitleY);

  _spineAnimation = SpaceDirector::getInstance()->get_spine_skeleton_animation(kSkeletonDir, kSkeletonName,
                                                                               true, true, 1.0f);
  if (_spineAnimation) {
    _spineAnimation->clearTracks();
    _spineAnimation->update(0);
    const float boxWidth = _spineAnimation->getBoundingBox().size.width;
    if (boxWidth > 0) _spineAnimation->setScale(p.width * kIconWidth / boxWidth);
    _spineAnimation->setPosition(p.width * 0.5f, p.height * kIconY);
    _spineAnimation->setSkin(kIconSkin);
    const std::string icon = Powerups::get_icons_animation_name(type);
    // Types without an icon loop (the four that never progress) show the skin's setup pose.
    if (!icon.empty()) _spineAnimation->setAnimation(0, icon, true);
    _popup->addChild(_spineAnimation, 1);
  }

  _description = addText(_popup, Powerups::get_powerup_description_by_type(type, upgraded),
                         p.height * kDescriptionFontSize, p.height * kDescriptionY);

  _okButton = SPButton::createWithImage("powerups/ok.png");
  if (_okButton) {
    const float okWidth = _okButton->getContentSize().width;
    if (okWidth > 0) _okButton->setScale(p.width * kOkWidth / okWidth);
    _okButton->setPosition(p.width * 0.5f, p.height * kOkY);
    _popup->addChild(_okButton, kTextZ);
  }

  _popup->setScale(0);
  _popup->runAction(engine::Sequence::create({
      engine::DelayTime::create(kPopDelay),
      engine::CallFunc::create([] { SoundDirector::playSound(SOUND_XP_UNLOCKED_POPUP); }),
      engine::EaseElasticOut::create(engine::ScaleTo::create(kPopDuration, panelScale), kPopPeriod),
  }));
}
