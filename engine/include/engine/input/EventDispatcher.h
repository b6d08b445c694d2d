#pragma once
// Delivers touches and keys to listeners.
//
// Touch-began is offered to node listeners in drawing order, top-most first (a node drawn
// later is "above"), then to fixed-priority listeners. Listeners of nodes that are not
// running, disabled or paused are skipped. A global switch turns every listener off; touches
// that were claimed before it was turned off still receive their end or cancel.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

class EventDispatcher {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  ~EventDispatcher();

  /// Binds the listener to `node`; it receives events while the node runs.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  /// A listener with no node; lower priorities first. Priority 0 is reserved for node listeners.
  void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* node);
  void removeAllEventListeners();
  void pauseEventListenersForTarget(Node* node);
  void resumeEventListenersForTarget(Node* node);

  /// The global switch. While off, no listener gets any new touch or key.
  void setEnabled(bool enabled) { _enabled = enabled; }
  bool isEnabled() const { return _enabled; }

  // Entry points for the host's input.
  void dispatchTouchBegan(int id, const Vec2& location);
  void dispatchTouchMoved(int id, const Vec2& location);
  void dispatchTouchEnded(int id, const Vec2& location);
  void dispatchTouchCancelled(int id, const Vec2& location);
  void dispatchKeyPressed(KeyCode key);
  void dispatchKeyReleased(KeyCode key);

  /// The root whose drawing order decides which node listener is on top (the running scene).
  void setSceneRoot(Node* root) { _sceneRoot = root; }

  std::size_t listenerCount() const { return _listeners.size(); }

 private:
  enum class Phase { Moved, Ended, Cancelled };
  std::vector<EventListener*> orderedListeners() const;
  std::vector<RefPtr<EventListener>> heldInOrder() const;
  void dispatchKey(KeyCode key, bool pressed);
  bool listenerActive(const EventListener* listener) const;
  void dispatchTouchFollowUp(int id, const Vec2& location, Phase phase);
  void collect();

  std::vector<RefPtr<EventListener>> _listeners;
  std::vector<Touch> _touches;
  Node* _sceneRoot = nullptr;
  int _dispatching = 0;
  bool _enabled = true;
};

}  // namespace engine
