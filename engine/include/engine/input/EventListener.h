#pragma once
// Listeners for touches and keys. A listener bound to a node is offered events only while that
// node is running, in drawing order, top-most first; a fixed-priority listener (no node) is
// offered events after the node listeners, lower priority first.
#include <functional>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Node;
struct Touch;

class EventListener : public Ref {
 public:
  void setEnabled(bool enabled) { _enabled = enabled; }
  bool isEnabled() const { return _enabled; }
  Node* getNode() const { return _node; }
  int getFixedPriority() const { return _fixedPriority; }

 protected:
  friend class EventDispatcher;
  EventListener() = default;
  Node* _node = nullptr;  // not retained: the node removes its listeners when cleaned up
  int _fixedPriority = 0;
  bool _enabled = true;
  bool _paused = false;
  bool _removed = false;
};

/// One touch at a time per listener. `onTouchBegan` returns whether the listener claims the
/// touch; only a claimed touch gets moved, ended and cancelled calls. With swallowing on, a
/// claimed touch is not offered to the listeners below.
class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();
  bool init() { return true; }

  void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
  bool isSwallowTouches() const { return _swallowTouches; }

  std::function<bool(Touch*, void*)> onTouchBegan;
  std::function<void(Touch*, void*)> onTouchMoved;
  std::function<void(Touch*, void*)> onTouchEnded;
  std::function<void(Touch*, void*)> onTouchCancelled;

 private:
  friend class EventDispatcher;
  bool _swallowTouches = false;
  std::vector<int> _claimedTouches;
};

enum class KeyCode { Back, Menu, Other };

class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create();
  bool init() { return true; }

  std::function<void(KeyCode, void*)> onKeyPressed;
  std::function<void(KeyCode, void*)> onKeyReleased;
};

}  // namespace engine
