// Touch-began goes to node listeners from the top-most node down (the reverse of drawing
// order, found by walking the running scene as visit() does), then to fixed-priority
// listeners. Listeners added or removed while an event is being delivered take effect for the
// next event; a removed listener is never called again.
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <map>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Numbers every node in drawing order (children with negative z before their parent).
void numberInDrawingOrder(const Node* node, std::map<const Node*, int>& order, int& next) {
  const auto& children = node->getChildren();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
    numberInDrawingOrder(children[i], order, next);
  order[node] = next++;
  for (; i < children.size(); ++i) numberInDrawingOrder(children[i], order, next);
}

}  // namespace

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::releaseInput() {
  if (_inputHolds == 0) {
    ENGINE_LOG_WARN("INPUT", "input released more often than held; ignored");
    return;
  }
  --_inputHolds;
}

void EventDispatcher::clearInputHolds() {
  _inputHolds = 0;
  ++_inputHoldGeneration;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!listener || !node) return;
  listener->_node = node;
  listener->_fixedPriority = 0;
  listener->_removed = false;
  listener->_paused = !node->isRunning();
  _listeners.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
  if (!listener) return;
  listener->_node = nullptr;
  listener->_fixedPriority = fixedPriority;
  listener->_removed = false;
  listener->_paused = false;
  _listeners.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  for (auto& entry : _listeners)
    if (entry.get() == listener) entry->_removed = true;
  collect();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
  for (auto& entry : _listeners)
    if (entry->_node == node) entry->_removed = true;
  collect();
}

void EventDispatcher::removeAllEventListeners() {
  for (auto& entry : _listeners) entry->_removed = true;
  _touches.clear();
  collect();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node) {
  for (auto& entry : _listeners)
    if (entry->_node == node) entry->_paused = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* node) {
  for (auto& entry : _listeners)
    if (entry->_node == node) entry->_paused = false;
}

bool EventDispatcher::listenerActive(const EventListener* listener) const {
  if (listener->_removed || listener->_paused || !listener->_enabled) return false;
  return !listener->_node || listener->_node->isRunning();
}

std::vector<RefPtr<EventListener>> EventDispatcher::heldInOrder() const {
  // Held: a callback may remove its own listener (or its node) while the event is delivered.
  std::vector<RefPtr<EventListener>> held;
  for (EventListener* listener : orderedListeners()) held.emplace_back(listener);
  return held;
}

std::vector<EventListener*> EventDispatcher::orderedListeners() const {
  std::map<const Node*, int> order;
  int next = 0;
  if (_sceneRoot) numberInDrawingOrder(_sceneRoot, order, next);

  std::vector<EventListener*> nodeListeners;
  std::vector<EventListener*> fixedListeners;
  for (const auto& entry : _listeners) {
    if (entry->_node) {
      if (order.count(entry->_node)) nodeListeners.push_back(entry.get());
    } else {
      fixedListeners.push_back(entry.get());
    }
  }
  std::stable_sort(nodeListeners.begin(), nodeListeners.end(), [&](EventListener* a, EventListener* b) {
    return order.at(a->_node) > order.at(b->_node);
  });
  std::stable_sort(fixedListeners.begin(), fixedListeners.end(),
                   [](EventListener* a, EventListener* b) { return a->_fixedPriority < b->_fixedPriority; });
  nodeListeners.insert(nodeListeners.end(), fixedListeners.begin(), fixedListeners.end());
  return nodeListeners;
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& location) {
  std::erase_if(_touches, [id](const Touch& t) { return t.id == id; });
  _touches.push_back(Touch{id, location, location, location});
  if (!isEnabled()) return;
  Touch touch = _touches.back();

  ++_dispatching;
  for (auto& listener : heldInOrder()) {
    auto* touchListener = dynamic_cast<EventListenerTouchOneByOne*>(listener.get());
    if (!touchListener || !listenerActive(touchListener) || !touchListener->onTouchBegan) continue;
    if (touchListener->onTouchBegan(&touch, nullptr)) {
      if (!touchListener->_removed) touchListener->_claimedTouches.push_back(id);
      if (touchListener->_swallowTouches) break;
    }
  }
  --_dispatching;
  collect();
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location) {
  dispatchTouchFollowUp(id, location, Phase::Moved);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location) {
  dispatchTouchFollowUp(id, location, Phase::Ended);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location) {
  dispatchTouchFollowUp(id, location, Phase::Cancelled);
}

void EventDispatcher::dispatchTouchFollowUp(int id, const Vec2& location, Phase phase) {
  auto it = std::find_if(_touches.begin(), _touches.end(), [id](const Touch& t) { return t.id == id; });
  if (it == _touches.end()) return;
  it->previousLocation = it->location;
  it->location = location;
  Touch touch = *it;
  if (phase != Phase::Moved) _touches.erase(it);

  ++_dispatching;
  // Every listener that claimed the touch hears how it goes on, top-most first, even if its
  // node has left the tree since.
  std::vector<RefPtr<EventListener>> held = heldInOrder();
  for (const auto& listener : _listeners)
    if (std::find(held.begin(), held.end(), listener) == held.end()) held.push_back(listener);
  for (auto& listener : held) {
    auto* touchListener = dynamic_cast<EventListenerTouchOneByOne*>(listener.get());
    if (!touchListener || touchListener->_removed) continue;
    auto& claimed = touchListener->_claimedTouches;
    if (std::find(claimed.begin(), claimed.end(), id) == claimed.end()) continue;
    if (phase != Phase::Moved) std::erase(claimed, id);
    // A claimed touch is finished even while input is switched off, so nothing stays pressed;
    // moves are not delivered while it is off.
    if (phase == Phase::Moved) {
      if (isEnabled() && listenerActive(touchListener) && touchListener->onTouchMoved)
        touchListener->onTouchMoved(&touch, nullptr);
    } else if (phase == Phase::Ended) {
      if (touchListener->onTouchEnded) touchListener->onTouchEnded(&touch, nullptr);
    } else if (touchListener->onTouchCancelled) {
      touchListener->onTouchCancelled(&touch, nullptr);
    }
  }
  --_dispatching;
  collect();
}

void EventDispatcher::dispatchKeyPressed(KeyCode key) { dispatchKey(key, true); }

void EventDispatcher::dispatchKeyReleased(KeyCode key) { dispatchKey(key, false); }

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
  if (!isEnabled()) return;
  ++_dispatching;
  for (auto& listener : heldInOrder()) {
    auto* keyboard = dynamic_cast<EventListenerKeyboard*>(listener.get());
    if (!keyboard || !listenerActive(keyboard)) continue;
    const auto& handler = pressed ? keyboard->onKeyPressed : keyboard->onKeyReleased;
    if (handler) handler(key, nullptr);
  }
  --_dispatching;
  collect();
}

void EventDispatcher::collect() {
  if (_dispatching > 0) return;
  auto removed = [](const RefPtr<EventListener>& l) { return l->_removed; };
  if (std::none_of(_listeners.begin(), _listeners.end(), removed)) return;
  // A listener's callbacks may hold the last handle to a node whose destructor removes its
  // own listeners here: the list is made whole first, and the removed listeners go after.
  std::vector<RefPtr<EventListener>> dropped;
  std::vector<RefPtr<EventListener>> kept;
  for (auto& listener : _listeners) (listener->_removed ? dropped : kept).push_back(std::move(listener));
  _listeners.swap(kept);
}

}  // namespace engine
