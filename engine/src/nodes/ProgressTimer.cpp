/*
 * Draws a sprite's image partly, as a bar or a clock-like sector, according to a percentage from 0
 * to 100. The sprite is never drawn itself: it supplies the texture, texture coordinates, colour,
 * opacity and blend mode, while the timer supplies size and transform. draw() drops the invisible
 * cases and mixes the colours, then hands over to one of two shape builders. Both pass box
 * positions through vertexAt(), which keeps the image fixed in place while more of it is
 * uncovered.
 */
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;

/// Clockwise angle from straight up, in [0, 2 pi).
float clockwiseAngle(const Vec2& direction) {
  // x goes first, so zero points up and angles grow clockwise: (1, 0) gives pi / 2, and (-1, 0)
  // gives -pi / 2, which is lifted to 3 pi / 2.
  float angle = std::atan2(direction.x, direction.y);
  if (angle < 0) angle += 2 * kPi;
  return angle;
}

/// Where the ray from `from` (inside the box) in `direction` leaves the box [0, size].
Vec2 rayExit(const Vec2& from, const Vec2& direction, const Size& size) {
  // The nearest wall that the ray faces wins. A component within 1e-6 of zero is skipped, which
  // avoids a division by almost nothing. From (50, 50) in a 100 x 100 box, direction (0, 1) gives
  // t = 50 and the point (50, 100).
  float t = 1e30f;
  if (direction.x > 1e-6f) t = std::min(t, (size.width - from.x) / direction.x);
  if (direction.x < -1e-6f) t = std::min(t, -from.x / direction.x);
  if (direction.y > 1e-6f) t = std::min(t, (size.height - from.y) / direction.y);
  if (direction.y < -1e-6f) t = std::min(t, -from.y / direction.y);
  // A zero direction faces no wall, so the ray stays at its start.
  if (t > 1e29f) t = 0;
  return from + direction * t;
}
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  auto* timer = new ProgressTimer();
  if (!timer->initWithSprite(sprite)) {
    delete timer;
    return nullptr;
  }
  timer->autorelease();
  return timer;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setSprite(sprite);
  return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  _sprite = sprite;
  // The size is read at this call; draw() works from this copy, not from the sprite's current
  // size.
  setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) { _percentage = std::clamp(percentage, 0.0f, 100.0f); }

Vertex ProgressTimer::vertexAt(const Vec2& local, const AffineTransform& transform,
                               const Color4B& color) const {
  // Texture coordinates follow the position linearly across the sprite's rectangle.
  const TextureCoords c = _sprite->getTextureCoords();
  const float fx = _contentSize.width > 0 ? local.x / _contentSize.width : 0;
  const float fy = _contentSize.height > 0 ? local.y / _contentSize.height : 0;
  Vertex v;
  v.position = transform.apply(local);
  v.color = color;
  v.u = c.u0 + (c.u1 - c.u0) * fx;
  v.v = c.v1 + (c.v0 - c.v1) * fy;  // y up on screen, v down in the image
  return v;
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
  if (!_sprite || !_sprite->hasContent() || _percentage <= 0) return;
  if (_contentSize.width <= 0 || _contentSize.height <= 0) return;
  const Color3B& own = getDisplayedColor();
  const Color3B& sprite = _sprite->getColor();
  // The products are computed as int before the division, so 255 leaves the other factor unchanged
  // and 128 with 128 gives 64.
  const Color4B color(uint8_t(own.r * sprite.r / 255), uint8_t(own.g * sprite.g / 255),
                      uint8_t(own.b * sprite.b / 255),
                      uint8_t(getDisplayedOpacity() * _sprite->getOpacity() / 255));
  if (color.a == 0) return;
  if (_type == Type::BAR)
    drawBar(renderer, transform, color);
  else
    drawRadial(renderer, transform, color);
}

void ProgressTimer::drawBar(Renderer* renderer, const AffineTransform& transform, const Color4B& color) {
  const float alpha = _percentage / 100.0f;
  const float mid[2] = {std::clamp(_midpoint.x, 0.0f, 1.0f), std::clamp(_midpoint.y, 0.0f, 1.0f)};
  const float rate[2] = {std::clamp(_barChangeRate.x, 0.0f, 1.0f), std::clamp(_barChangeRate.y, 0.0f, 1.0f)};
  float lo[2], hi[2];
  for (int axis = 0; axis < 2; ++axis) {
    // A rate of 0 keeps the axis at full extent, and a rate of 1 makes it follow the percentage.
    // At 25 percent, a rate of 0.5 gives 0.5 + 0.125 = 0.625.
    const float extent = (1 - rate[axis]) + rate[axis] * alpha;
    lo[axis] = mid[axis] - extent / 2;
    hi[axis] = mid[axis] + extent / 2;
    // A window that sticks out is shifted inside, not cut, so its extent is kept. With mid 0 and
    // extent 0.4, -0.2..0.2 becomes 0..0.4, and the bar grows from that edge.
    if (lo[axis] < 0) {
      hi[axis] -= lo[axis];
      lo[axis] = 0;
    }
    if (hi[axis] > 1) {
      lo[axis] -= hi[axis] - 1;
      hi[axis] = 1;
    }
    // The extent is at most 1, so only rounding can leave lo below zero here.
    lo[axis] = std::max(lo[axis], 0.0f);
  }
  const float w = _contentSize.width, h = _contentSize.height;
  const Vertex corners[4] = {
      vertexAt(Vec2(lo[0] * w, lo[1] * h), transform, color),
      vertexAt(Vec2(hi[0] * w, lo[1] * h), transform, color),
      vertexAt(Vec2(hi[0] * w, hi[1] * h), transform, color),
      vertexAt(Vec2(lo[0] * w, hi[1] * h), transform, color),
  };
  renderer->addQuad(_sprite->getTexture(), corners, _sprite->getBlendMode());
}

void ProgressTimer::drawRadial(Renderer* renderer, const AffineTransform& transform, const Color4B& color) {
  const Size size = _contentSize;
  const Vec2 center(std::clamp(_midpoint.x, 0.0f, 1.0f) * size.width,
                    std::clamp(_midpoint.y, 0.0f, 1.0f) * size.height);
  const float sweep = _percentage / 100.0f * 2 * kPi;
  // Work in a mirrored frame when reversed, so the sweep is always clockwise.
  const float mirror = _reverseDirection ? -1.0f : 1.0f;
  auto toSweepFrame = [&](const Vec2& p) { return Vec2((p.x - center.x) * mirror, p.y - center.y); };

  // The outline of the sector inside the box: the start ray's exit, every corner swept over
  // (in order of angle), the end ray's exit.
  std::vector<Vec2> outline;
  // Mirroring changes x only, so the sweep starts straight up in both directions.
  outline.push_back(rayExit(center, Vec2(0, 1), size));
  struct Corner {
    float angle;
    Vec2 point;
  };
  std::vector<Corner> corners;
  for (const Vec2& corner : {Vec2(0, 0), Vec2(size.width, 0), Vec2(size.width, size.height),
                             Vec2(0, size.height)}) {
    const Vec2 d = toSweepFrame(corner);
    // When the midpoint lies on a corner, that corner is the hub itself and has no angle.
    if (d.length() < 1e-6f) continue;
    const float angle = clockwiseAngle(d);
    // A corner straight above the centre is already in the outline as the start ray's exit. For a
    // centred hub at 50 percent, the top right and bottom right corners pass, which makes three
    // triangles.
    if (angle > 1e-6f && angle < sweep) corners.push_back({angle, corner});
  }
  std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
  for (const Corner& corner : corners) outline.push_back(corner.point);
  // Multiplying x by mirror again leads from the sweep frame back to the box.
  const Vec2 endDirection(std::sin(sweep) * mirror, std::cos(sweep));
  outline.push_back(rayExit(center, endDirection, size));

  Texture2D* texture = _sprite->getTexture();
  const Vertex hub = vertexAt(center, transform, color);
  for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
    // One triangle as a quad whose last two corners coincide.
    const Vertex a = vertexAt(outline[i], transform, color);
    const Vertex b = vertexAt(outline[i + 1], transform, color);
    const Vertex quad[4] = {hub, a, b, b};
    renderer->addQuad(texture, quad, _sprite->getBlendMode());
  }
}

}  // namespace engine
