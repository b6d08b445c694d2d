/*
 * Turns the raw events of one engine listener into callbacks. Both modes install a one-by-one
 * listener and differ in their state: a single flag for one touch, a list of touch ids for
 * several. A touch is open from its start until it swipes or ends, and only an open touch can
 * still swipe or count as a tap. Raw callbacks run before the state is checked.
 */
#include "toolkit/SPGesture.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"

namespace {

/// Fraction of the screen's width a finger must travel to swipe.
constexpr float kSwipeThreshold = 0.1f;

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

SPGesture::SPGesture(engine::Node* node) : SPGesture(node, TOUCH_TYPE_ONE_BY_ONE) {}

// The threshold is taken once, so a later change of the visible size does not move it. It is set
// even when a null node leaves the recogniser without a listener.
SPGesture::SPGesture(engine::Node* node, TOUCH_TYPE type)
    : _threshold(engine::Director::getInstance()->getVisibleSize().width * kSwipeThreshold) {
  if (!node) return;
  if (type == TOUCH_TYPE_ONE_BY_ONE) listenOneByOne(node);
  if (type == TOUCH_TYPE_ALL_AT_ONCE) listenAllAtOnce(node);
}

SPGesture::~SPGesture() {
  // The listener's lambdas capture this object, so it must be out of the dispatcher before the
  // members go.
  if (_listener) dispatcher()->removeEventListener(_listener.get());
}

// Start minus current makes a finger moving left give a positive x. With a threshold of 100, going
// from x 300 to 180 gives 120, hence left; a travel of exactly 100 still gives 0.
int SPGesture::swipeDirection(const engine::Vec2& delta, float threshold) {
  if (delta.x > threshold) return SPGESTURE_LEFT;
  if (delta.x < -threshold) return SPGESTURE_RIGHT;
  if (delta.y > threshold) return SPGESTURE_DOWN;
  if (delta.y < -threshold) return SPGESTURE_UP;
  return 0;
}

void SPGesture::listenOneByOne(engine::Node* node) {
  _listener = engine::EventListenerTouchOneByOne::create();
  _listener->setSwallowTouches(true);
  _listener->onTouchBegan = [this](engine::Touch* touch, void* event) {
    _touchOpen = true;
    return onTouchBegan ? onTouchBegan(touch, event) : true;
  };
  _listener->onTouchMoved = [this](engine::Touch* touch, void* event) {
    if (onTouchMoved) onTouchMoved(touch, event);
    if (!_touchOpen) return;
    const int direction = swipeDirection(touch->getStartLocation() - touch->getLocation(), _threshold);
    if (direction == 0) return;
    // Closed before the callback, so later moves cannot swipe again and the end is no tap.
    _touchOpen = false;
    if (onSwipe) onSwipe(static_cast<SPGESTURE_DIRECTION>(direction));
  };
  const auto ended = [this](engine::Touch* touch, void* event) {
    if (onTouchEnded) onTouchEnded(touch, event);
    // Copied first so that onTap already sees the touch as closed, while onTouchEnded above still
    // sees it open.
    const bool tapped = _touchOpen;
    _touchOpen = false;
    if (tapped && onTap) onTap(touch->getLocation());
  };
  _listener->onTouchEnded = ended;
  _listener->onTouchCancelled = ended;
  dispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), node);
}

void SPGesture::listenAllAtOnce(engine::Node* node) {
  _listener = engine::EventListenerTouchOneByOne::create();
  _listener->setSwallowTouches(true);
  _listener->onTouchBegan = [this](engine::Touch* touch, void* event) {
    if (onTouchesBegan) onTouchesBegan({touch}, event);
    // An id is listed once, so a single erase closes the touch.
    if (std::find(_openTouches.begin(), _openTouches.end(), touch->getId()) == _openTouches.end())
      _openTouches.push_back(touch->getId());
    return true;
  };
  _listener->onTouchMoved = [this](engine::Touch* touch, void* event) {
    if (onTouchesMoved) onTouchesMoved({touch}, event);
    auto open = std::find(_openTouches.begin(), _openTouches.end(), touch->getId());
    if (open == _openTouches.end()) return;
    const int direction = swipeDirection(touch->getStartLocation() - touch->getLocation(), _threshold);
    if (direction == 0) return;
    _openTouches.erase(open);
    if (onMultiTouchSwipe) onMultiTouchSwipe(touch, static_cast<SPGESTURE_DIRECTION>(direction));
  };
  _listener->onTouchEnded = [this](engine::Touch* touch, void* event) { touchesEnded(touch, event); };
  _listener->onTouchCancelled = [this](engine::Touch* touch, void* event) { touchesEnded(touch, event); };
  dispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), node);
}

// A finger that has swiped is no longer listed, so its end reaches onTouchesEnded but not
// onMultiTouchEnd.
void SPGesture::touchesEnded(engine::Touch* touch, void* event) {
  if (onTouchesEnded) onTouchesEnded({touch}, event);
  auto open = std::find(_openTouches.begin(), _openTouches.end(), touch->getId());
  const bool stillOpen = open != _openTouches.end();
  if (stillOpen) _openTouches.erase(open);
  if (stillOpen && onMultiTouchEnd) onMultiTouchEnd(touch);
}
