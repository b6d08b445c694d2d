#pragma once
// Keeps the running actions of every node and steps them once a frame.
//
// A node with running actions is retained by the manager, so an action can finish even when
// the node was removed from the tree meanwhile (a node removed with clean-up has its actions
// stopped, and is then freed once the frame ends). Actions started during a step begin on the
// next frame.
//
// A frame steps the targets in the order they got their actions (the oldest first), and each
// target's actions in the order they were run: never in an order that depends on where the
// nodes happen to lie in memory, so that actions whose callbacks meet (two draws from the
// shared random generator in one frame) do so the same way in every run.
#include <map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

class ActionManager {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;
  ~ActionManager();

  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(Node* target);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  std::size_t getNumberOfRunningActionsByTag(const Node* target, int tag) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

  /// Steps every running action of every unpaused target by one frame.
  void update(float deltaSeconds);

 private:
  struct Running {
    RefPtr<Action> action;
    bool removed = false;
  };
  struct TargetEntry {
    RefPtr<Node> target;
    std::vector<Running> actions;
    bool paused = false;
    unsigned long arrival = 0;  // when the target got its first action
  };
  TargetEntry* find(const Node* target);
  const TargetEntry* find(const Node* target) const;
  void collect();

  std::map<const Node*, TargetEntry> _targets;
  std::map<unsigned long, const Node*> _stepOrder;  // arrival -> target
  unsigned long _nextArrival = 0;
  struct PendingAdd {
    RefPtr<Action> action;  // null once removed before it started
    RefPtr<Node> target;
    bool paused;
  };
  bool _updating = false;
  std::vector<PendingAdd> _pendingAdds;
};

}  // namespace engine
