/*
 * Assembles a bar from a frame sprite, a tinted fill drawn beneath it and two labels drawn above
 * it. init builds these children once and leaves the fill empty; each later setProgress rewrites
 * the count, lays the label pair out again and sends the fill to the value percentFor gives.
 * setProgress uses the children without checking them, so it needs an init that returned true.
 */
#include "progression/ShopProgressBar.h"

#include <cstdio>

#include "app/Game.h"
#include "engine/actions/ActionEase.h"
#include "engine/nodes/ProgressActions.h"
#include "progression/ShopScreenTuning.h"
#include "screens/NodeScaling.h"

using namespace shop_screen;

namespace {
constexpr const char* kFillImage = "shop/bar_fill.png";
constexpr int kFillTag = 20;
constexpr int kFillZ = -1;  ///< under the frame, showing through its channel
constexpr int kLabelZ = 1;
}  // namespace

ShopProgressBar* ShopProgressBar::create(const std::string& frameImage, const engine::Color3B& fill,
                                         const std::string& title) {
  return engine::createAutoreleased<ShopProgressBar>(frameImage, fill, title);
}

bool ShopProgressBar::init(const std::string& frameImage, const engine::Color3B& fill,
                           const std::string& title) {
  if (!initWithFile(frameImage) || !getTexture()) return false;
  const engine::Size bar = getContentSize();
  _fill = engine::ProgressTimer::create(engine::Sprite::create(kFillImage));
  if (!_fill) return false;
  _fill->setType(engine::ProgressTimer::Type::BAR);
  // A midpoint at x = 0 with change along x only makes the fill grow from its left edge rightwards
  // at full height.
  _fill->setMidpoint(engine::Vec2(0, 0.5f));
  _fill->setBarChangeRate(engine::Vec2(1, 0));
  _fill->setColor(fill);
  scaleToWidth(_fill.get(), bar.width * kBarFillWidth);
  _fill->setPosition(bar.width * 0.5f, bar.height * 0.5f);
  _fill->setPercentage(0);
  addChild(_fill.get(), kFillZ);

  const float size = bar.height * kBarFontSize;
  _count = engine::Label::createWithTTF("0/0", kFont, size, engine::TextHAlignment::CENTER);
  _title = engine::Label::createWithTTF(title, kFont, size, engine::TextHAlignment::CENTER);
  if (!_count || !_title) return false;
  for (engine::Label* label : {_count.get(), _title.get()}) {
    label->setColor(engine::Color3B::WHITE);
    label->setPosition(bar.width * 0.5f, bar.height * kBarLabelY);
    addChild(label, kLabelZ);
  }
  return true;
}

float ShopProgressBar::percentFor(int owned, int total) {
  // Keeps an empty group from dividing by zero. Otherwise 5 of 20 gives 25.
  if (total <= 0) return 0;
  return 100.0f * static_cast<float>(owned) / static_cast<float>(total);
}

void ShopProgressBar::setProgress(int owned, int total, bool animated) {
  char text[32];
  std::snprintf(text, sizeof text, "%i/%i", owned, total);
  _count->setString(text);
  // The count's width changes with its text, so the pair is laid out only after setString.
  Game::align_x_side_by_side(_count.get(), _title.get(), getContentSize().width * kBarLabelGap);

  const float percent = percentFor(owned, total);
  // A fill still moving would go on overwriting the percentage, even one set directly below, so it
  // is stopped first.
  _fill->stopActionByTag(kFillTag);
  if (!animated) {
    _fill->setPercentage(percent);
    return;
  }
  engine::Action* move =
      engine::EaseInOut::create(engine::ProgressTo::create(kBarFillSeconds, percent), kBarFillRate);
  move->setTag(kFillTag);
  _fill->runAction(move);
}
