// The scroll view's finger: a touch runs Idle -> Touching (began) -> Dragging (first move) ->
// Idle (ended or cancelled).
//
//   began     refused while touches are off, when the view or an ancestor is hidden, or outside
//             the view's rectangle; otherwise the touch clock restarts and the touch is claimed.
//             A finger put down on coasting content stops it.
//   moved     (only while scrolling is on) the control node follows the finger; the inertia
//             becomes 2 x the move + (0.5 - touch clock).
//   ended     didScrollToucEnd, then didTap for a touch that never moved. Then the inertia for
//             the coasting: none after a rest longer than the coast window; x 20 (capped) inside
//             the range; past an end none when the drag started at that end (the content only
//             springs back), else x 3.75 when the last move came within the first second.
#include <algorithm>

#include "engine/base/Director.h"
#include "toolkit/SPScrollView.h"
#include "toolkit/SPScrollViewTuning.h"

using namespace sp_scroll;

bool SPScrollView::acceptsTouchAt(const engine::Vec2& worldPoint) const {
  const engine::Node* parent = getParent();
  const engine::Vec2 centre = parent ? parent->convertToWorldSpace(getPosition()) : getPosition();
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  const float width = _tapBeginIgnoreContentsizeW ? visible.width : getContentSize().width;
  const float height = _tapBeginIgnoreContentsizeH ? visible.height : getContentSize().height;
  return engine::Rect(centre.x - width * 0.5f, centre.y - height * 0.5f, width, height)
      .containsPoint(worldPoint);
}

bool SPScrollView::onTouchBegan(engine::Touch* touch, void*) {
  if (!_touchEnabled || !isVisibleInTree()) return false;
  _didTouchMove = false;
  if (!acceptsTouchAt(touch->getLocation())) return false;
  engine::RefPtr<SPScrollView> keep(this);  // a delegate may remove the view
  _tapDetected = true;
  _inertionPoint = engine::Vec2::ZERO;
  if (_scrollViewEventsDelegate) _scrollViewEventsDelegate->didScrollTouchBegin(this, touch);
  _isTouching = true;
  _timePrevious = _timeCurrent;
  _timeCurrent = 0;
  _draggBeginContainerPoint = getContainer()->getPosition();
  return true;
}

void SPScrollView::onTouchMoved(engine::Touch* touch, void*) {
  if (!_scrollEnabled) return;
  engine::RefPtr<SPScrollView> keep(this);
  _didTouchMove = true;
  if (_scrollViewEventsDelegate) _scrollViewEventsDelegate->didScrollTouchMove(this, touch);
  _tapDetected = false;

  const engine::Vec2 back = touch->getPreviousLocation() - touch->getLocation();
  const float bias = kMoveInertiaBias - _timeCurrent;
  const engine::Vec2 control = _controlNode->getPosition();
  if (isDirectionVertical()) {
    _controlNode->setPosition(0, control.y - back.y);
  } else {
    _controlNode->setPosition(control.x - back.x, getContentSize().height);
  }
  setContainerPosition(_controlNode->getPosition());
  _timePrevious = _timeCurrent;
  // The component across the scroll axis is kept as the view always computed it; nothing
  // reads it.
  const float along = isDirectionVertical() ? back.y : back.x;
  if (isDirectionVertical())
    _inertionPoint = engine::Vec2(back.x + along + bias, kMoveInertiaGain * along + bias);
  else
    _inertionPoint = engine::Vec2(kMoveInertiaGain * along + bias, back.y + along + bias);
  _previousPointDelta = 0;
}

void SPScrollView::onTouchEnded(engine::Touch* touch, void*) {
  engine::RefPtr<SPScrollView> keep(this);
  _didTouchMove = false;
  if (_scrollViewEventsDelegate) {
    _scrollViewEventsDelegate->didScrollToucEnd(this, touch);
    if (_tapDetected) {
      _tapDetected = false;
      _scrollViewEventsDelegate->didTap(this, touch);
    }
  }

  const bool pastAnEnd = isDraggingTop() || isDraggingBottom() || isDraggingLeft() || isDraggingRight();
  if (_previousPointDelta > kCoastWindow) {
    _inertionPoint = engine::Vec2::ZERO;
  } else if (!pastAnEnd) {
    const float maxY = kMaxVerticalInertiaScreens * _screenSize.height;
    const float maxX = kMaxHorizontalInertiaScreens * _screenSize.height;
    _inertionPoint = _inertionPoint * kFlickBoost;
    _inertionPoint.y = std::clamp(_inertionPoint.y, -maxY, maxY);
    _inertionPoint.x = std::clamp(_inertionPoint.x, -maxX, maxX);
  } else {
    const bool onlySpringBack = (startedDraggingFromMaxTop() && isDraggingTop()) ||
                                (startedDraggingFromMaxBottom() && isDraggingBottom());
    if (onlySpringBack)
      _inertionPoint = engine::Vec2::ZERO;
    else if (_timePrevious < kOverscrollFlickTime)
      _inertionPoint = _inertionPoint * kOverscrollReleaseBoost;
  }
  _isTouching = false;
}

void SPScrollView::onTouchCancelled(engine::Touch* touch, void* event) { onTouchEnded(touch, event); }
