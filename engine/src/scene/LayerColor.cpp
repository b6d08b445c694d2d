/*
 * Draws a rectangle of one colour over the node's content area, keeping the colour and alpha as
 * the node's own colour and opacity.
 */
#include "engine/scene/LayerColor.h"

#include "engine/base/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
  const Size size = Director::getInstance()->getVisibleSize();
  return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
  if (!Layer::init()) return false;
  // Layer::init has just set the visible size, so the requested size must be applied after it.
  setContentSize(Size(width, height));
  setColor(Color3B(color.r, color.g, color.b));
  setOpacity(color.a);
  return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
  // The displayed values already include what the parents pass down, so fading a parent fades this
  // rectangle.
  const Color3B& c = getDisplayedColor();
  renderer->addRect(nullptr, Rect(Vec2::ZERO, getContentSize()), transform,
                    Color4B(c, getDisplayedOpacity()));
}

}  // namespace engine
