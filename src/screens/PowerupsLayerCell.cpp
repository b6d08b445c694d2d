// Row layout (w x h the row): the bar 0.95 w wide centred at 0.56 w; the icon 0.725 h high
// centred at 0.085 w; the text left-aligned from 0.225 w.
#include "screens/PowerupsLayerCell.h"

#include <string>

#include "progression/Powerups.h"
#include "progression/PowerupsManager.h"
#include "screens/NodeScaling.h"

namespace {
constexpr const char* kBarImage = "powerups/bar.png";
constexpr const char* kLockImage = "powerups/locked.png";
constexpr const char* kFont = "fonts/Dyno Bold.ttf";

constexpr float kBarWidth = 0.95f;  ///< of w
constexpr float kBarX = 0.56f;      ///< of w
constexpr uint8_t kBarOpacityUnlocked = 61;
constexpr uint8_t kBarOpacityLocked = 22;
constexpr float kIconHeight = 0.725f;      ///< of h
constexpr float kIconX = 0.085f;           ///< of w
constexpr float kTextX = 0.225f;           ///< of w
constexpr float kTextSizeUnlocked = 0.2f;  ///< of h
constexpr float kTextSizeLocked = 0.22f;   ///< of h
const engine::Color3B kLockedTextColour(114, 142, 154);
}  // namespace

PowerupsLayerCell* PowerupsLayerCell::create() { return engine::createAutoreleased<PowerupsLayerCell>(); }

// Rebuilds the row from `_type` and the unlock state, keeping nothing of the old parts, since
// PowerupsLayer may hand a dequeued cell another type.
void PowerupsLayerCell::updateContent() {
  SPCollectionViewCell::updateContent();
  setOpacity(0);
  // Null on the first build. Later, leaving the old parts in would stack them under the new ones.
  for (engine::Node* part : {static_cast<engine::Node*>(_bar), static_cast<engine::Node*>(_icon),
                             static_cast<engine::Node*>(_text)})
    if (part) part->removeFromParent();

  const engine::Size row = getContentSize();
  const bool unlocked = PowerupsManager::getInstance()->is_powerup_unlocked(_type);

  _bar = engine::Sprite::create(kBarImage);
  scaleToWidth(_bar, row.width * kBarWidth);
  _bar->setPosition(row.width * kBarX, row.height * 0.5f);
  _bar->setOpacity(unlocked ? kBarOpacityUnlocked : kBarOpacityLocked);
  addChild(_bar);

  _icon = engine::Sprite::create(unlocked ? Powerups::get_powerup_icon_by_type(_type) : kLockImage);
  // Sized by height, so the lock and every icon stand equally tall whatever their proportions.
  scaleToHeight(_icon, row.height * kIconHeight);
  _icon->setPosition(row.width * kIconX, row.height * 0.5f);
  addChild(_icon);

  // A locked row shows only its place in the list: item index 0 reads "POWER-UP 1".
  const std::string text = unlocked ? Powerups::get_powerup_description_by_type(_type, false)
                                    : "POWER-UP " + std::to_string(getItemIndex() + 1);
  _text =
      engine::Label::createWithTTF(text, kFont, row.height * (unlocked ? kTextSizeUnlocked : kTextSizeLocked),
                                   engine::TextHAlignment::LEFT);
  _text->setColor(unlocked ? engine::Color3B::WHITE : kLockedTextColour);
  // Anchored at the left middle, so texts of different lengths start at the same x.
  _text->setAnchorPoint(engine::Vec2(0, 0.5f));
  _text->setPosition(row.width * kTextX, row.height * 0.5f);
  addChild(_text);
}
