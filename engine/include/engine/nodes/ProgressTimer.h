#pragma once
// Shows part of a sprite by a percentage: a bar that grows from a midpoint, or a radial
// sweep that starts at twelve o'clock.
//
// Bar: along each axis the shown part is (1 - rate) + rate x percentage / 100 of the size,
// centred on the midpoint and pushed back inside the sprite when it would stick out. A
// midpoint (0, y) with change rate (1, 0) grows from the left edge to the right.
// Radial: the sector from straight up, clockwise (anticlockwise when reversed), about the
// midpoint, cut to the sprite's rectangle and drawn as a fan of triangles.
// The sprite's colour and opacity multiply with the timer's own.
#include "engine/nodes/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
 public:
  enum class Type { RADIAL, BAR };

  static ProgressTimer* create(Sprite* sprite);
  virtual bool initWithSprite(Sprite* sprite);

  void setType(Type type) { _type = type; }
  Type getType() const { return _type; }
  /// Clamped to [0, 100].
  virtual void setPercentage(float percentage);
  float getPercentage() const { return _percentage; }
  /// A fraction of the content size; clamped to [0, 1] when drawn.
  void setMidpoint(const Vec2& midpoint) { _midpoint = midpoint; }
  const Vec2& getMidpoint() const { return _midpoint; }
  void setBarChangeRate(const Vec2& rate) { _barChangeRate = rate; }
  const Vec2& getBarChangeRate() const { return _barChangeRate; }
  void setReverseDirection(bool reverse) { _reverseDirection = reverse; }
  bool isReverseDirection() const { return _reverseDirection; }

  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return _sprite.get(); }

  void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

 private:
  void drawBar(Renderer* renderer, const AffineTransform& transform, const Color4B& color);
  void drawRadial(Renderer* renderer, const AffineTransform& transform, const Color4B& color);
  Vertex vertexAt(const Vec2& local, const AffineTransform& transform, const Color4B& color) const;

  RefPtr<Sprite> _sprite;
  Type _type = Type::RADIAL;
  float _percentage = 0;
  Vec2 _midpoint{0.5f, 0.5f};
  Vec2 _barChangeRate{1, 1};
  bool _reverseDirection = false;
};

}  // namespace engine
