// Row layout (w x h the row, b = 0.4 h): the slider background is b high with its right edge
// on the row's right edge; the switch is scaled to b high and centred on the slider; the
// name sits on the left edge. The slider itself is never seen (opacity 0): the switch covers
// it, and the "OFF" label on it shows only when the switch's skeleton is missing.
#include "screens/SettingsCell.h"

#include "app/SpaceDirector.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "progression/Settings.h"
#include "screens/NodeScaling.h"

namespace {
constexpr const char* kSliderImage = "settings/slider_bg.png";
constexpr const char* kNameFont = "fonts/Dyno Bold.ttf";
constexpr const char* kOffFont = "fonts/Dyno Regular.ttf";
constexpr const char* kToggleDirectory = "spine/settings_toggle/";
constexpr const char* kToggleName = "toggle";

constexpr float kSwitchHeight = 0.4f;  ///< b, of the row's height
constexpr float kNameFontSize = 0.7f;  ///< of b
constexpr float kOffFontSize = 0.7f;   ///< of the slider's unscaled height
constexpr float kOffY = 0.45f;         ///< of the slider's height
constexpr float kOffAnchorY = 0.465f;
constexpr float kToggleTimeScale = 1.5f;
constexpr int kToggleZ = 100;
const engine::Color3B kNameColour(229, 229, 229);
}  // namespace

SettingsCell* SettingsCell::create() { return engine::createAutoreleased<SettingsCell>(); }

void SettingsCell::updateContent() {
  SPCollectionViewCell::updateContent();
  if (static_cast<int>(_type) == -1) return;
  buildParts();
}

void SettingsCell::buildParts() {
  const engine::Size row = getContentSize();
  const float b = row.height * kSwitchHeight;

  if (!_sliderBackground) {
    _sliderBackground = engine::Sprite::create(kSliderImage);
    _sliderBackground->setAnchorPoint(engine::Vec2(1, 0.5f));
    _sliderBackground->setOpacity(0);
    scaleToHeight(_sliderBackground, b);
    _sliderBackground->setPosition(row.width, row.height * 0.5f);
    addChild(_sliderBackground);
  }
  if (!_nameLabel) {
    _nameLabel = engine::Label::createWithTTF(Settings::getName(_type), kNameFont, b * kNameFontSize);
    _nameLabel->setColor(kNameColour);
    _nameLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    _nameLabel->setPosition(0, row.height * 0.5f);
    addChild(_nameLabel);
  }
  if (!_offLabel) {
    const engine::Size slider = _sliderBackground->getContentSize();
    _offLabel = engine::Label::createWithTTF("OFF", kOffFont, slider.height * kOffFontSize);
    _offLabel->setAnchorPoint(engine::Vec2(0.5f, kOffAnchorY));
    _offLabel->setPosition(slider.width * 0.5f, slider.height * kOffY);
    _sliderBackground->addChild(_offLabel);
  }
  if (!_toggle) {
    _toggle = SpaceDirector::getInstance()->get_spine_skeleton_animation(kToggleDirectory, kToggleName, true,
                                                                         true, 1.0f);
    if (_toggle) {
      addChild(_toggle, kToggleZ);
      _toggle->clearTracks();
      _toggle->update(0);
      _toggle->setTimeScale(kToggleTimeScale);
      const float own = _toggle->getBoundingBox().size.height;
      if (own > 0) _toggle->setScale(b / own);
      _toggle->setPosition(row.width - _sliderBackground->getBoundingBox().size.width * 0.5f,
                           row.height * 0.5f);
      changeState(false);
    }
  }
}

void SettingsCell::changeState(bool animated) {
  if (!_toggle) return;
  const bool on = Settings::getStateOn(_type);
  const char* animation = animated ? (on ? kTurnOn : kTurnOff) : (on ? kIdleOn : kIdleOff);
  _toggle->setAnimation(0, animation, false);
}
