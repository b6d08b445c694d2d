#pragma once
// The root of a drawable tree. It fills the visible area and ignores its anchor for position.
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;

};

}  // namespace engine
