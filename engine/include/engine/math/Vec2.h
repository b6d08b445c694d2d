/*
 * Float pairs for positions and directions (Vec2) and for extents (Size). Plain operators return a
 * new value, while the compound ones change the left operand and return it. Equality is exact, so
 * computed vectors are better matched with equalsWithin().
 */
#pragma once
// 2D vectors and sizes in points (y up).
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // The divisor must not be zero; normalized() checks the length before it divides.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }

  float length() const { return std::hypot(x, y); }
  float distance(const Vec2& o) const { return (*this - o).length(); }
  constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
  // A zero vector has no direction and comes back as zero instead of being divided by 0; {3, 4}
  // has length 5 and gives {0.6, 0.8}.
  Vec2 normalized() const {
    const float l = length();
    return l > 0 ? *this / l : Vec2{};
  }
  // Checks each axis by itself, limit included: with tolerance 1, {0, 0} and {1, 1} match although
  // they are about 1.41 apart.
  bool equalsWithin(const Vec2& o, float tolerance) const {
    return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
  }

  static const Vec2 ZERO;
  static const Vec2 ANCHOR_MIDDLE;
  static const Vec2 ANCHOR_BOTTOM_LEFT;
};

inline constexpr Vec2 Vec2::ZERO{0, 0};
// A fraction of a box on each axis: for a size of {200, 100} it marks {100, 50}.
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};

inline constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

struct Size {
  float width = 0;
  float height = 0;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}

  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr Size operator/(float s) const { return {width / s, height / s}; }
  constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  constexpr Vec2 toVec2() const { return {width, height}; }

  static const Size ZERO;
};

inline constexpr Size Size::ZERO{0, 0};

}  // namespace engine
