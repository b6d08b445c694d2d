#pragma once
// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
#include "engine/math/Rect.h"

namespace engine {

struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1;
  float tx = 0, ty = 0;

  static constexpr AffineTransform identity() { return {}; }
  static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static constexpr AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  /// Clockwise rotation by `degrees` in a y-up frame.
  static AffineTransform rotation(float degrees);

  constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// The direction part only (no translation).
  constexpr Vec2 applyToVector(const Vec2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  /// The axis-aligned box around the transformed rectangle.
  Rect apply(const Rect& r) const;

  /// `this` after `first`: (this * first)(p) = this(first(p)).
  constexpr AffineTransform operator*(const AffineTransform& first) const {
    return {a * first.a + c * first.b,
            b * first.a + d * first.b,
            a * first.c + c * first.d,
            b * first.c + d * first.d,
            a * first.tx + c * first.ty + tx,
            b * first.tx + d * first.ty + ty};
  }

  AffineTransform inverse() const;
  constexpr float determinant() const { return a * d - b * c; }
  bool equalsWithin(const AffineTransform& o, float tolerance) const;
};

}  // namespace engine
