#pragma once
// Moves, jumps, rotations and scales. "To" actions read the start value when they start;
// "By" actions add to it.
#include "engine/actions/Action.h"
#include "engine/math/Vec2.h"

namespace engine {

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  MoveBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  bool init(float duration, const Vec2& delta);

 protected:
  Vec2 _delta;
  Vec2 _start;
};

class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  MoveTo* clone() const override;
  void startWithTarget(Node* target) override;
  bool init(float duration, const Vec2& position);

 private:
  Vec2 _end;
};

/// A parabolic hop: `jumps` arcs of `height` points while moving by `delta`.
class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
  JumpBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  bool init(float duration, const Vec2& delta, float height, int jumps);

 protected:
  Vec2 _delta;
  Vec2 _start;
  float _height = 0;
  int _jumps = 1;
};

class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
  JumpTo* clone() const override;
  void startWithTarget(Node* target) override;
  bool init(float duration, const Vec2& position, float height, int jumps);

 private:
  Vec2 _end;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  RotateBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  bool init(float duration, float degrees);

 protected:
  float _delta = 0;
  float _start = 0;
};

/// Turns the shorter way to the given angle (the end angle is taken modulo 360).
class RotateTo : public RotateBy {
 public:
  static RotateTo* create(float duration, float degrees);
  RotateTo* clone() const override;
  void startWithTarget(Node* target) override;
  bool init(float duration, float degrees);

 private:
  float _end = 0;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  ScaleTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  bool init(float duration, float scaleX, float scaleY);

 protected:
  float _endX = 1, _endY = 1;
  float _startX = 1, _startY = 1;
};

/// Multiplies the scale: the end scale is the start scale times the factors.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  ScaleBy* clone() const override;
  void startWithTarget(Node* target) override;
  bool init(float duration, float factorX, float factorY);

 private:
  float _factorX = 1, _factorY = 1;
};

}  // namespace engine
