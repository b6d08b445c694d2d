#pragma once
// One finger on the screen, in world points (origin bottom left, y up).
#include "engine/math/Vec2.h"

namespace engine {

struct Touch {
  int id = 0;
  Vec2 location;
  Vec2 previousLocation;
  Vec2 startLocation;

  const Vec2& getLocation() const { return location; }
  const Vec2& getPreviousLocation() const { return previousLocation; }
  const Vec2& getStartLocation() const { return startLocation; }
  Vec2 getDelta() const { return location - previousLocation; }
  int getId() const { return id; }
};

}  // namespace engine
