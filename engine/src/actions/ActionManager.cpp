// Removal during a step only marks entries; they are erased after the step. The target is
// retained while it has entries, so a node removed from the tree by its own action stays
// valid until the step is over.
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::TargetEntry* ActionManager::find(const Node* target) {
  auto it = _targets.find(target);
  return it == _targets.end() ? nullptr : &it->second;
}

const ActionManager::TargetEntry* ActionManager::find(const Node* target) const {
  auto it = _targets.find(target);
  return it == _targets.end() ? nullptr : &it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  // Adding during a step could grow the action list or the maps that update() is walking, so the
  // request waits in a queue until the step is over.
  if (_updating) {
    _pendingAdds.push_back(PendingAdd{action, target, paused});
    return;
  }
  TargetEntry& entry = _targets[target];
  // A null target marks an entry that operator[] has just created. Only then is the paused
  // argument used: an action added to a target that already has an entry follows that entry's
  // current state.
  if (!entry.target) {
    entry.target = target;
    entry.paused = paused;
    entry.arrival = _nextArrival++;
    _stepOrder[entry.arrival] = target;
  }
  entry.actions.push_back(Running{action});
  action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  for (auto& [node, entry] : _targets) {
    for (auto& running : entry.actions) {
      if (running.action.get() == action && !running.removed) {
        // Marked before stop() runs, so that a removal made from inside stop() skips this action
        // and does not stop it twice.
        running.removed = true;
        action->stop();
      }
    }
  }
  // A queued action has not been started, so it needs no stop(). Clearing the pointer cancels it,
  // and update() skips the empty slot later.
  for (auto& pending : _pendingAdds)
    if (pending.action.get() == action) pending.action = nullptr;
  if (!_updating) collect();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  if (TargetEntry* entry = find(target)) {
    for (auto& running : entry->actions) {
      if (!running.removed) {
        running.removed = true;
        running.action->stop();
      }
    }
  }
  for (auto& pending : _pendingAdds)
    if (pending.target.get() == target) pending.action = nullptr;
  if (!_updating) collect();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  if (TargetEntry* entry = find(target)) {
    for (auto& running : entry->actions) {
      if (!running.removed && running.action->getTag() == tag) {
        running.removed = true;
        running.action->stop();
        break;
      }
    }
  }
  if (!_updating) collect();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  if (TargetEntry* entry = find(target)) {
    for (auto& running : entry->actions) {
      if (!running.removed && running.action->getTag() == tag) {
        running.removed = true;
        running.action->stop();
      }
    }
  }
  for (auto& pending : _pendingAdds)
    if (pending.target.get() == target && pending.action && pending.action->getTag() == tag)
      pending.action = nullptr;
  if (!_updating) collect();
}

void ActionManager::removeAllActions() {
  for (auto& [node, entry] : _targets) {
    for (auto& running : entry.actions) {
      if (!running.removed) {
        running.removed = true;
        running.action->stop();
      }
    }
  }
  _pendingAdds.clear();
  if (!_updating) collect();
}

// Queued actions are searched after the running ones, so an action added during a step can be
// found at once.
Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  if (const TargetEntry* entry = find(target)) {
    for (const auto& running : entry->actions)
      if (!running.removed && running.action->getTag() == tag) return running.action.get();
  }
  for (const auto& pending : _pendingAdds)
    if (pending.target.get() == target && pending.action && pending.action->getTag() == tag)
      return pending.action.get();
  return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  std::size_t count = 0;
  if (const TargetEntry* entry = find(target))
    count += std::count_if(entry->actions.begin(), entry->actions.end(),
                           [](const Running& r) { return !r.removed; });
  for (const auto& pending : _pendingAdds)
    if (pending.target.get() == target && pending.action) ++count;
  return count;
}

std::size_t ActionManager::getNumberOfRunningActionsByTag(const Node* target, int tag) const {
  std::size_t count = 0;
  if (const TargetEntry* entry = find(target))
    count += std::count_if(entry->actions.begin(), entry->actions.end(), [tag](const Running& r) {
      return !r.removed && r.action->getTag() == tag;
    });
  for (const auto& pending : _pendingAdds)
    if (pending.target.get() == target && pending.action && pending.action->getTag() == tag) ++count;
  return count;
}

void ActionManager::pauseTarget(Node* target) {
  if (TargetEntry* entry = find(target)) entry->paused = true;
  // A target whose first action is still queued has no entry to hold the flag, so the queued
  // requests carry it.
  for (auto& pending : _pendingAdds)
    if (pending.target.get() == target) pending.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (TargetEntry* entry = find(target)) entry->paused = false;
  for (auto& pending : _pendingAdds)
    if (pending.target.get() == target) pending.paused = false;
}

void ActionManager::update(float deltaSeconds) {
  _updating = true;
  // Targets in the order they came; an entry's action list only grows after the step, and
  // entries only go after it (removals just mark), so both maps stay as they are meanwhile.
  for (const auto& [arrival, node] : _stepOrder) {
    // The lookup is not checked for a miss: addAction() and collect() must keep _stepOrder and
    // _targets holding the same nodes.
    TargetEntry& entry = _targets.find(node)->second;
    // Tested once per target, so when an action pauses its own target, the remaining actions in
    // the list still get this step.
    if (entry.paused) continue;
    for (std::size_t i = 0; i < entry.actions.size(); ++i) {
      Running& running = entry.actions[i];
      if (running.removed) continue;
      RefPtr<Action> action = running.action;
      action->step(deltaSeconds);
      // step() may have removed this very action, which has then been stopped already. The mark is
      // read again through the index so that stop() is not called a second time.
      if (!entry.actions[i].removed && action->isDone()) {
        entry.actions[i].removed = true;
        action->stop();
      }
    }
  }
  // The flag has to drop before the lines below: collect() must run outside the step, and
  // addAction() would only queue the requests again while it is set.
  _updating = false;
  collect();

  std::vector<PendingAdd> pending;
  // Swapping leaves the member queue empty while the requests are carried out. These actions start
  // now and get their first step in the next update().
  pending.swap(_pendingAdds);
  for (auto& add : pending)
    if (add.action) addAction(add.action.get(), add.target.get(), add.paused);
}

void ActionManager::collect() {
  for (auto it = _targets.begin(); it != _targets.end();) {
    std::erase_if(it->second.actions, [](const Running& r) { return r.removed; });
    if (it->second.actions.empty()) {
      // Erasing may free the node, whose destructor may call back into this manager.
      RefPtr<Node> keep = std::move(it->second.target);
      // The arrival number is stored in the entry, so it is used before the entry is erased. Both
      // maps must lose the target together.
      _stepOrder.erase(it->second.arrival);
      it = _targets.erase(it);
      keep.reset();
    } else {
      ++it;
    }
  }
}

}  // namespace engine
