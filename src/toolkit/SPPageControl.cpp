/*
 * Builds a row of dot sprites as children and recolours them when the current page changes.
 * Creation stores the colours and spacing, then lays out the dots. Each dot carries its page index
 * as its tag, which later lookups and colour changes use to find it.
 */
#include "toolkit/SPPageControl.h"

#include "engine/actions/ActionsColor.h"

namespace {

constexpr const char* kDotImage = "circle_0.png";
constexpr float kTintSeconds = 0.15f;
/// Tag of a dot's running tint, so that a newer one replaces it.
constexpr int kTintTag = 15;

}  // namespace

SPPageControl* SPPageControl::create(float dotSize, float spacing, int count, engine::Color3B inactive,
                                     engine::Color3B active) {
  return engine::createAutoreleased<SPPageControl>(dotSize, spacing, count, inactive, active);
}

bool SPPageControl::init(float dotSize, float spacing, int count, engine::Color3B inactive,
                         engine::Color3B active) {
  if (!engine::Sprite::init()) return false;
  _spacing = spacing;
  _inactiveColor = inactive;
  _activeColor = active;
  // Must come before addIndicatorDots, which reads the dot height from the content size.
  setContentSize(engine::Size(dotSize, dotSize));
  addIndicatorDots(count);
  return true;
}

void SPPageControl::addIndicatorDots(int count) {
  const float height = getContentSize().height;
  float dotWidth = 0;
  for (int i = 0; i < count; ++i) {
    engine::Sprite* dot = engine::Sprite::create(kDotImage);
    // A dot that cannot be made leaves a gap, as tag and x come from i. The vector then has fewer
    // entries, so dots are found by tag, not by position.
    if (!dot) continue;
    dot->setColor(_inactiveColor);
    const float imageHeight = dot->getContentSize().height;
    if (imageHeight > 0) dot->setScale(height / imageHeight);
    dot->setTag(i);
    dotWidth = dot->getBoundingBox().size.width;
    // With dots 10 wide and spacing 5, the centres fall at x = 5, 20 and 35.
    dot->setPosition((dotWidth + _spacing) * static_cast<float>(i) + dotWidth * 0.5f, height * 0.5f);
    addChild(dot);
    _dots.emplace_back(dot);
  }
  // Three such dots give 2 x 5 + 3 x 10 = 40. A count of 0 would give a negative width, hence the
  // guard.
  if (count > 0)
    setContentSize(engine::Size(
        static_cast<float>(count - 1) * _spacing + dotWidth * static_cast<float>(count), height));
}

engine::Sprite* SPPageControl::getIndocatorDotByIndex(int index) const {
  for (const auto& dot : _dots)
    if (dot->getTag() == index) return dot.get();
  return nullptr;
}

void SPPageControl::colourDot(engine::Sprite* dot, const engine::Color3B& colour, bool animated) {
  // A tint still running would overwrite the new colour on its next step, so it is stopped even
  // for an instant change.
  dot->stopActionByTag(kTintTag);
  if (!animated) {
    dot->setColor(colour);
    return;
  }
  engine::Action* tint = engine::TintTo::create(kTintSeconds, colour);
  tint->setTag(kTintTag);
  dot->runAction(tint);
}

void SPPageControl::setActiveDot(int index, bool animated) {
  for (const auto& dot : _dots)
    colourDot(dot.get(), dot->getTag() == index ? _activeColor : _inactiveColor, animated);
}

void SPPageControl::draw(engine::Renderer*, const engine::AffineTransform&, uint32_t) {}
