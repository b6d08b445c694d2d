#pragma once
// A full-screen container: the visible size, anchored for position at its bottom-left corner.
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;

};

}  // namespace engine
