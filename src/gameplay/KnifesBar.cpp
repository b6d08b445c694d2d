/*
 * Stacks knife icons upward from the base and recolours them as knives are spent. prepare rebuilds
 * the column and ends by calling set_current_knife, which works on the icons the last prepare
 * left. The items list holds plain pointers to child sprites, so it is cleared together with their
 * removal.
 */
#include "gameplay/KnifesBar.h"

#include "engine/actions/ActionsColor.h"

namespace {
constexpr const char* kIconImage = "ui/knife_icon.png";
constexpr float kGap = 0.1f;     ///< between icons, of the bar width
constexpr float kFadeIn = 0.2f;  ///< seconds
constexpr float kTintSeconds = 0.4f;
}  // namespace

KnifesBar* KnifesBar::create() { return engine::createAutoreleased<KnifesBar>(); }

void KnifesBar::draw(engine::Renderer*, const engine::AffineTransform&, uint32_t) {}

void KnifesBar::prepare(float width, int count) {
  for (engine::Sprite* icon : items) icon->removeFromParent();
  items.clear();
  setContentSize(engine::Size(width, 0));

  float y = 0;
  for (int i = 0; i < count; ++i) {
    engine::Sprite* icon = engine::Sprite::create(kIconImage);
    const float ownWidth = icon->getContentSize().width;
    if (ownWidth > 0) icon->setScale(width / ownWidth);
    icon->setOpacity(0);
    addChild(icon);
    icon->runAction(engine::FadeTo::create(kFadeIn, 255));
    items.push_back(icon);
    const float height = icon->getBoundingBox().size.height;
    // Icons are placed by their centres: at width 40 and icon height 80, two icons sit at y = 40
    // and 124, and the column is 164 high.
    y += height / 2;
    icon->setPosition(width / 2, y);
    y += height / 2;
    if (i + 1 < count) y += kGap * width;
  }
  setContentSize(engine::Size(width, y));
  set_current_knife(count, false);
}

void KnifesBar::set_current_knife(int count, bool animate) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    engine::Sprite* icon = items[i];
    // A tint left from an earlier call would overwrite the colour chosen below.
    icon->stopActionByTag(kTintActionTag);
    if (static_cast<int>(i) >= count) {
      icon->setColor(kSpentColor);
    } else if (animate) {
      engine::Action* tint = engine::TintTo::create(kTintSeconds, kRemainingColor);
      tint->setTag(kTintActionTag);
      icon->runAction(tint);
    } else {
      icon->setColor(kRemainingColor);
    }
  }
}
