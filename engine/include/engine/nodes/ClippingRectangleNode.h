#pragma once
// A node whose children are clipped to a rectangle of its own space (a scissor, not a stencil:
// the rectangle's axis-aligned box in the world is what is kept).
#include "engine/scene/Node.h"

namespace engine {

class ClippingRectangleNode : public Node {
 public:
  static ClippingRectangleNode* create(const Rect& clippingRegion);
  static ClippingRectangleNode* create();
  bool init() override;
  bool init(const Rect& clippingRegion);

  void setClippingRegion(const Rect& region) { _clippingRegion = region; }
  const Rect& getClippingRegion() const { return _clippingRegion; }
  void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
  bool isClippingEnabled() const { return _clippingEnabled; }

  void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

 private:
  Rect _clippingRegion;
  bool _clippingEnabled = true;
};

}  // namespace engine
