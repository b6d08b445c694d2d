#pragma once
// Actions that happen at once: calls, removal, visibility and placement.
#include <functional>

#include "engine/actions/Action.h"
#include "engine/math/Vec2.h"

namespace engine {

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> function);
  CallFunc* clone() const override;
  void update(float t) override;
  bool init(std::function<void()> function);

 private:
  std::function<void()> _function;
};

/// Calls the function with the action's target.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> function);
  CallFuncN* clone() const override;
  void update(float t) override;
  bool init(std::function<void(Node*)> function);

 private:
  std::function<void(Node*)> _function;
};

/// Removes the target from its parent (with clean-up). The node is freed once the frame ends
/// unless something else keeps it.
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create();
  RemoveSelf* clone() const override;
  void update(float t) override;
  bool init() { return true; }
};

class Show : public ActionInstant {
 public:
  static Show* create();
  Show* clone() const override;
  void update(float t) override;
  bool init() { return true; }
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  Hide* clone() const override;
  void update(float t) override;
  bool init() { return true; }
};

class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  Place* clone() const override;
  void update(float t) override;
  bool init(const Vec2& position);

 private:
  Vec2 _position;
};

}  // namespace engine
