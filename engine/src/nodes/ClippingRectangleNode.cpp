/*
 * Limits the drawing of a node's subtree to a rectangle given in the node's own coordinates, by
 * pushing a clip before the normal visit and popping it afterwards.
 */
#include "engine/nodes/ClippingRectangleNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion) {
  return createAutoreleased<ClippingRectangleNode>(clippingRegion);
}

ClippingRectangleNode* ClippingRectangleNode::create() { return createAutoreleased<ClippingRectangleNode>(); }

bool ClippingRectangleNode::init() { return init(Rect::ZERO); }

bool ClippingRectangleNode::init(const Rect& clippingRegion) {
  if (!Node::init()) return false;
  _clippingRegion = clippingRegion;
  return true;
}

void ClippingRectangleNode::visit(Renderer* renderer, const AffineTransform& parentTransform,
                                  uint32_t parentFlags) {
  if (!isVisible()) return;
  // Decided once, so push and pop stay paired even if clipping is switched during the visit.
  const bool clip = renderer && _clippingEnabled;
  // The result is an axis-aligned bounding box, so a rotated node clips to more than its region.
  if (clip) renderer->pushClip((parentTransform * getNodeToParentTransform()).apply(_clippingRegion));
  Node::visit(renderer, parentTransform, parentFlags);
  if (clip) renderer->popClip();
}

}  // namespace engine
