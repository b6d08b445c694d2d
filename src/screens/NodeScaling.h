#pragma once
// Screens size an image by scaling it to a fraction of a reference length divided by its own
// width or height. A node without that size (a missing image) is left at its scale, so nothing
// divides by zero.
#include "engine/scene/Node.h"

/// Scales `node` evenly so that a length of `own` unscaled points becomes `target`; returns
/// the scale. Skeletons measure `own` on their pose's bounding box.
inline float scaleLength(engine::Node* node, float own, float target) {
  if (own > 0) node->setScale(target / own);
  return node->getScale();
}

/// Scales `node` evenly so that its unscaled width becomes `targetWidth`; returns the scale.
inline float scaleToWidth(engine::Node* node, float targetWidth) {
  return scaleLength(node, node->getContentSize().width, targetWidth);
}

/// Scales `node` evenly so that its unscaled height becomes `targetHeight`; returns the scale.
inline float scaleToHeight(engine::Node* node, float targetHeight) {
  return scaleLength(node, node->getContentSize().height, targetHeight);
}
