#pragma once
// Screens size an image by scaling it to a fraction of a reference length divided by its own
// width or height. A node without that size (a missing image) is left at its scale, so nothing
// divides by zero.
#include "engine/scene/Node.h"

/// Scales `node` evenly so that its unscaled width becomes `targetWidth`; returns the scale.
inline float scaleToWidth(engine::Node* node, float targetWidth) {
  const float own = node->getContentSize().width;
  if (own > 0) node->setScale(targetWidth / own);
  return node->getScale();
}

/// Scales `node` evenly so that its unscaled height becomes `targetHeight`; returns the scale.
inline float scaleToHeight(engine::Node* node, float targetHeight) {
  const float own = node->getContentSize().height;
  if (own > 0) node->setScale(targetHeight / own);
  return node->getScale();
}
