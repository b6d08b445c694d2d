#pragma once
// Actions made of actions: wait, sequence, spawn, repeat, repeat forever.
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  DelayTime* clone() const override;
  void update(float t) override {}
  bool init(float duration) { return initWithDuration(duration); }
};

/// Runs its actions one after another. Each part gets exactly its share of the elapsed time:
/// a part finishes (update(1)) before the next starts, even when one frame spans several parts.
class Sequence : public ActionInterval {
 public:
  /// Null entries are skipped; an empty list gives an action that is done at once.
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  Sequence* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  bool init(const std::vector<FiniteTimeAction*>& actions);

 private:
  std::vector<RefPtr<FiniteTimeAction>> _actions;
  std::vector<float> _ends;  // cumulative end time of each part
  std::size_t _current = 0;  // the part that runs, or _actions.size() when all finished
  bool _currentStarted = false;
};

/// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  Spawn* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  bool init(const std::vector<FiniteTimeAction*>& actions);

 private:
  std::vector<RefPtr<FiniteTimeAction>> _actions;
  std::vector<bool> _finished;
};

/// Runs an action `times` times in a row.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  Repeat* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  bool init(FiniteTimeAction* action, unsigned times);

 private:
  RefPtr<FiniteTimeAction> _inner;
  unsigned _times = 1;
  unsigned _completed = 0;
};

/// Runs an interval action again and again until stopped. Time left over at the end of one
/// round carries into the next.
class RepeatForever : public ActionInterval {
 public:
  static RepeatForever* create(ActionInterval* action);
  RepeatForever* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return false; }
  void step(float deltaSeconds) override;
  void update(float t) override {}
  bool init(ActionInterval* action);
  ActionInterval* getInnerAction() const { return _inner.get(); }

 private:
  RefPtr<ActionInterval> _inner;
  double _innerElapsed = 0;
};

}  // namespace engine
