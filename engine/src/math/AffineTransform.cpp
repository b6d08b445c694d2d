/*
 * Builds, inverts and compares 2D affine transforms and maps rectangles through them. A point maps
 * to x' = a*x + c*y + tx and y' = b*x + d*y + ty.
 */
#include "engine/math/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

AffineTransform AffineTransform::rotation(float degrees) {
  // Clockwise in a y-up frame: (1, 0) turns towards (0, -1).
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(radians);
  const float sn = std::sin(radians);
  return {cs, -sn, sn, cs, 0, 0};
}

Rect AffineTransform::apply(const Rect& r) const {
  // After a rotation the extremes can come from different corners, so all four are mapped: a unit
  // square turned by 45 degrees gives a box about 1.41 wide and high.
  const Vec2 corners[4] = {apply(Vec2{r.getMinX(), r.getMinY()}), apply(Vec2{r.getMaxX(), r.getMinY()}),
                           apply(Vec2{r.getMinX(), r.getMaxY()}), apply(Vec2{r.getMaxX(), r.getMaxY()})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::inverse() const {
  const float det = determinant();
  if (det == 0) return identity();  // a collapsed node maps everything to one point
  const float inv = 1.0f / det;
  // For a scale of 2 with tx = 10, det is 4, so a becomes 0.5 and tx becomes -5: x = 10 maps back
  // to 0.
  return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

bool AffineTransform::equalsWithin(const AffineTransform& o, float tolerance) const {
  return std::fabs(a - o.a) <= tolerance && std::fabs(b - o.b) <= tolerance &&
         std::fabs(c - o.c) <= tolerance && std::fabs(d - o.d) <= tolerance &&
         std::fabs(tx - o.tx) <= tolerance && std::fabs(ty - o.ty) <= tolerance;
}

}  // namespace engine
