// At the boss stage the boss icon runs the gold tint of its position and the red tint of its
// move together; the red one is started later and lasts longer, so red is where it ends.
#include "gameplay/LevelsBar.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionsColor.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsMotion.h"

namespace {
constexpr const char* kDotImage = "ui/dot.png";
constexpr const char* kBossImage = "ui/boss_icon.png";
constexpr float kDotHeight = 0.5f;   ///< of the bar height
constexpr float kBossHeight = 1.0f;  ///< of the bar height
constexpr float kDotGap = 0.5f;      ///< after each dot, of the bar height

constexpr float kTintSeconds = 0.4f;
constexpr float kPopSeconds = 0.02f;
constexpr float kPopSettle = 0.4f;
constexpr float kPopPeriod = 0.65f;  ///< elastic period
constexpr float kDotsOut = 0.25f;    ///< seconds
constexpr float kDotsIn = 0.4f;
constexpr float kBossToMiddle = 0.5f;
constexpr float kBossHomeward = 0.3f;
constexpr float kEaseRate = 2.2f;
}  // namespace

LevelsBar* LevelsBar::create() { return engine::createAutoreleased<LevelsBar>(); }

void LevelsBar::draw(engine::Renderer*, const engine::AffineTransform&, uint32_t) {}

// Rebuilds the row from scratch: old items leave the parent, and boss_mode is cleared so that the
// closing call for position 0 runs neither boss branch.
void LevelsBar::prepare(float height) {
  for (engine::Sprite* item : items) item->removeFromParent();
  items.clear();
  boss_mode = false;
  setContentSize(engine::Size(0, height));
  float x = 0;
  for (int i = 0; i < kItemCount; ++i) {
    const bool dot = i < kBossPosition;
    engine::Sprite* item = engine::Sprite::create(dot ? kDotImage : kBossImage);
    const float ownHeight = item->getContentSize().height;
    // The scale must be set before the width is measured below, since the bounding box includes
    // it. An image without height is left unscaled, avoiding a division by zero.
    if (ownHeight > 0) item->setScale((dot ? kDotHeight : kBossHeight) * height / ownHeight);
    item->setOpacity(0);
    addChild(item);
    items.push_back(item);
    const float width = item->getBoundingBox().size.width;
    // x is the row's running edge, and each item is centred half its width further on. With height
    // 40 and square images, the dots sit at 10, 50, 90 and 130, the boss icon at 180, and the row
    // is 200 wide.
    x += width / 2;
    item->setPosition(x, height / 2);
    x += width / 2;
    if (dot) x += kDotGap * height;
  }
  // Taken before anything can move the icon; the way back from the middle aims here.
  boss_home = items.back()->getPosition();
  setContentSize(engine::Size(x, height));
  set_current_level(0, false);
}

// Recolours the row by position, then handles the boss icon's slide and return. Those moves and
// the dots' fades run even when animate is false.
void LevelsBar::set_current_level(int position, bool animate) {
  current = position;
  for (std::size_t i = 0; i < items.size(); ++i) {
    engine::Sprite* item = items[i];
    // Drops unfinished tints and slides, so that an earlier call cannot overwrite the colours set
    // now.
    item->stopAllActions();
    if (static_cast<int>(i) > position) {
      item->setColor(kWaitingColor);
    } else if (animate) {
      engine::Action* tint = engine::TintTo::create(kTintSeconds, kReachedColor);
      tint->setTag(kTintActionTag);
      item->runAction(tint);
      if (static_cast<int>(i) == position) {
        const float scale = item->getScale();
        item->runAction(engine::Sequence::create({
            engine::ScaleTo::create(kPopSeconds, scale * 2),
            engine::EaseElasticOut::create(engine::ScaleTo::create(kPopSettle, scale), kPopPeriod),
        }));
      }
    } else {
      item->setColor(kReachedColor);
    }
  }
  // Before prepare() the list is empty: the position is recorded, but indexing the boss icon would
  // run past the end.
  if (items.size() != static_cast<std::size_t>(kItemCount)) return;

  engine::Sprite* boss = items[kBossPosition];
  if (position == kBossPosition) {
    boss_mode = true;
    for (int i = 0; i < kBossPosition; ++i) items[i]->runAction(engine::FadeTo::create(kDotsOut, 0));
    const engine::Vec2 middle(getContentSize().width / 2, boss->getPositionY());
    engine::Action* move =
        engine::EaseInOut::create(engine::Spawn::create({engine::MoveTo::create(kBossToMiddle, middle),
                                                         engine::TintTo::create(kBossToMiddle, kBossColor)}),
                                  kEaseRate);
    boss->runAction(move);
  } else if (boss_mode) {
    // boss_mode stays true after the boss stage, so each later lower position comes through here.
    // The move's target is absolute: a slide cut short starts home from where it stopped.
    for (int i = 0; i < kBossPosition; ++i) items[i]->runAction(engine::FadeTo::create(kDotsIn, 255));
    boss->stopActionByTag(kTintActionTag);
    boss->runAction(engine::EaseInOut::create(
        engine::Spawn::create({engine::MoveTo::create(kBossHomeward, boss_home),
                               engine::TintTo::create(kBossHomeward, kWaitingColor)}),
        kEaseRate));
  }
}
