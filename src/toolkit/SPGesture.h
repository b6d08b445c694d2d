#pragma once
// Turns the touches on a node into swipes in four directions and taps.
//
// One touch at a time (TOUCH_TYPE_ONE_BY_ONE): a touch that travels more than the threshold
// (10 % of the screen's width) from where it went down swipes once, in the first direction
// that passes: left, right, down, up (so a diagonal swipe is horizontal); a touch that ends
// without swiping is a tap. All touches at once (TOUCH_TYPE_ALL_AT_ONCE): every finger is
// tracked on its own and reported through the multi-touch callbacks, the raw ones first (the
// engine delivers each finger's events separately, so each raw list holds one touch).
//
// The recogniser is a plain object, not a node. Its listener is bound to the node (it hears
// touches while the node runs, swallowing those it claims) and is removed when the recogniser
// goes away.
#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

enum SPGESTURE_DIRECTION : int {
  SPGESTURE_RIGHT = 1,
  SPGESTURE_LEFT = 2,
  SPGESTURE_UP = 3,
  SPGESTURE_DOWN = 4,
};

enum TOUCH_TYPE : int {
  TOUCH_TYPE_ONE_BY_ONE = 1,
  TOUCH_TYPE_ALL_AT_ONCE = 2,
};

class SPGesture {
 public:
  /// One touch at a time, on `node`.
  explicit SPGesture(engine::Node* node);
  /// Mode by `type`; any other value installs no listener.
  SPGesture(engine::Node* node, TOUCH_TYPE type);
  ~SPGesture();
  SPGesture(const SPGesture&) = delete;
  SPGesture& operator=(const SPGesture&) = delete;

  /// The direction a travel of `delta` (start location minus current location) swipes in, or
  /// 0 while it is within `threshold` on both axes.
  static int swipeDirection(const engine::Vec2& delta, float threshold);

  float getThreshold() const { return _threshold; }
  bool isTouchOpen() const { return _touchOpen; }
  bool hasListener() const { return _listener.get() != nullptr; }

  std::function<void(SPGESTURE_DIRECTION)> onSwipe;
  std::function<void(engine::Vec2)> onTap;
  /// Whether the touch is claimed; claimed when unset.
  std::function<bool(engine::Touch*, void*)> onTouchBegan;
  std::function<void(engine::Touch*, void*)> onTouchMoved;
  std::function<void(engine::Touch*, void*)> onTouchEnded;
  std::function<void(engine::Touch*, SPGESTURE_DIRECTION)> onMultiTouchSwipe;
  std::function<void(engine::Touch*)> onMultiTouchEnd;
  std::function<void(const std::vector<engine::Touch*>&, void*)> onTouchesBegan;
  std::function<void(const std::vector<engine::Touch*>&, void*)> onTouchesMoved;
  std::function<void(const std::vector<engine::Touch*>&, void*)> onTouchesEnded;

 private:
  void listenOneByOne(engine::Node* node);
  void listenAllAtOnce(engine::Node* node);
  void touchesEnded(engine::Touch* touch, void* event);

  bool _touchOpen = false;
  float _threshold = 0;
  std::vector<int> _openTouches;
  engine::RefPtr<engine::EventListenerTouchOneByOne> _listener;
};
