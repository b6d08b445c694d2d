#pragma once
// Axis-aligned rectangles: origin at the bottom-left corner, y up.
#include <algorithm>

#include "engine/math/Vec2.h"

namespace engine {

struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

  constexpr float getMinX() const { return origin.x; }
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMaxY() const { return origin.y + size.height; }
  constexpr float getMidY() const { return origin.y + size.height * 0.5f; }

  /// Points on the edges count as inside.
  constexpr bool containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  /// Rectangles that only share an edge intersect.
  constexpr bool intersectsRect(const Rect& r) const {
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  /// The overlapping part; an empty rectangle at the origin when they do not overlap.
  Rect intersection(const Rect& r) const {
    const float x0 = std::max(getMinX(), r.getMinX());
    const float y0 = std::max(getMinY(), r.getMinY());
    const float x1 = std::min(getMaxX(), r.getMaxX());
    const float y1 = std::min(getMaxY(), r.getMaxY());
    if (x1 < x0 || y1 < y0) return Rect{};
    return Rect(x0, y0, x1 - x0, y1 - y0);
  }
  Rect unionWith(const Rect& r) const {
    const float x0 = std::min(getMinX(), r.getMinX());
    const float y0 = std::min(getMinY(), r.getMinY());
    const float x1 = std::max(getMaxX(), r.getMaxX());
    const float y1 = std::max(getMaxY(), r.getMaxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
  }
  constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }

  static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0, 0, 0, 0};

}  // namespace engine
