/*
 * Makes a node as large as the visible area that scales and rotates about its middle but is
 * positioned by its origin corner.
 */
#include "engine/scene/Layer.h"

#include "engine/base/Director.h"

namespace engine {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setContentSize(Director::getInstance()->getVisibleSize());
  return true;
}

}  // namespace engine
