#pragma once
// Timed changes of a node, stepped once a frame by the action manager.
//
// An interval action maps elapsed time to progress t in [0, 1] and applies `update(t)`. The
// elapsed time only grows by whole frame steps, and composite actions (sequence, repeat) map
// their own elapsed time onto their parts, so a chain of short steps loses no time however many
// frames it spans. Every action can be cloned to run the same definition on several nodes;
// an action object runs on one node at a time.
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  /// A fresh copy of the definition, not started, autoreleased.
  virtual Action* clone() const = 0;
  /// Called by the action manager when the action starts on `target`.
  virtual void startWithTarget(Node* target);
  /// Called when the action is finished or stopped; the target is forgotten.
  virtual void stop();
  virtual bool isDone() const = 0;
  /// Advances by one frame of `deltaSeconds`.
  virtual void step(float deltaSeconds) = 0;
  /// Applies progress `t` (0 = start, 1 = end; eased curves may leave [0, 1] in between).
  virtual void update(float t) = 0;

  Node* getTarget() const { return _target; }
  int getTag() const { return _tag; }
  void setTag(int tag) { _tag = tag; }

 protected:
  Action() = default;
  Node* _target = nullptr;  // not retained: the action manager keeps the target alive
  int _tag = kInvalidTag;
};

/// An action with a known length in seconds.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return _duration; }
  void setDuration(float duration) { _duration = duration; }
  FiniteTimeAction* clone() const override = 0;

 protected:
  float _duration = 0;
};

class ActionInterval : public FiniteTimeAction {
 public:
  ActionInterval* clone() const override = 0;
  void startWithTarget(Node* target) override;
  bool isDone() const override;
  void step(float deltaSeconds) override;
  float getElapsed() const { return _elapsed; }

 protected:
  bool initWithDuration(float duration);
  float _elapsed = 0;
  bool _started = false;
};

/// An action that happens at once: done after its first step.
class ActionInstant : public FiniteTimeAction {
 public:
  ActionInstant* clone() const override = 0;
  void startWithTarget(Node* target) override;
  bool isDone() const override { return _done; }
  void step(float deltaSeconds) override;

 protected:
  bool _done = false;
};

/// Times within this many seconds of an action's end count as the end: frame times are sums of
/// floats, and 60 frames of 1/60 s fall a hair short of one second.
inline constexpr float kActionTimeEpsilon = 1e-4f;

}  // namespace engine
