#pragma once
// A layer filled with one colour (with opacity): fades, dimmers and transitions.
#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
 public:
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  bool init(const Color4B& color, float width, float height);
  void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

};

}  // namespace engine
