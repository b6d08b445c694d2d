#pragma once
// Delivers touches and keys to listeners.
//
// Touch-began is offered to node listeners in drawing order, top-most first (a node drawn
// later is "above"), then to fixed-priority listeners. Listeners of nodes that are not
// running, disabled or paused are skipped.
//
// Input as a whole is switched off by holds: every effect that needs the screen to itself (a
// scene transition, a video, a spin, a burst, a share) takes one hold and lets go of it when
// it ends, and input returns only when the last hold is let go, so one effect ending cannot
// hand the screen back in the middle of another. Touches that were claimed before input went
// off still receive their end or cancel. Holders keep their hold in an InputHold, which lets
// go at most once and only of what it took.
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

  /// Input is on while nobody holds it off: no listener gets any new touch or key otherwise.
  bool isEnabled() const { return _inputHolds == 0; }
  /// Takes one hold on input. Prefer InputHold, which remembers whether it holds.
  void holdInput() { ++_inputHolds; }
  /// Lets go of one hold; a release without a hold is logged and changes nothing.
  void releaseInput();
  int getInputHolds() const { return _inputHolds; }
  /// Drops every hold at once (the director's fresh start). Holds taken before belong to an
  /// earlier generation: letting go of them later changes nothing.
  void clearInputHolds();
  unsigned getInputHoldGeneration() const { return _inputHoldGeneration; }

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
  int _inputHolds = 0;
  unsigned _inputHoldGeneration = 0;
};

}  // namespace engine
