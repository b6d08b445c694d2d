// The scroll view's per-frame work: the touch clocks, coasting, the spring back and the
// indicator.
//
// After the finger lifts, the content coasts by 3.5 % of the inertia a frame, and the inertia
// shrinks by as much, until it is 2 points or less. Past an end the inertia falls to 0.645 of
// itself a frame; once the step is 2 points or less the spring back takes over and pulls the
// control node towards the limit by the content's distance from it times 22.5 per second,
// never beyond the limit (a long frame lands on it instead of overshooting). Within 0.01
// points it lands on the limit, and the motion ends there.
//
// A view that has stopped inside a hidden parent does nothing at all each frame.
#include <cmath>

#include "engine/actions/ActionsColor.h"
#include "engine/base/Log.h"
#include "toolkit/SPScrollView.h"
#include "toolkit/SPScrollViewTuning.h"

using namespace sp_scroll;

namespace {

/// Moves `value` towards `limit` by `step` (never past it), and onto it once it is closer
/// than the snap distance.
float approach(float value, float limit, float step) {
  const float remaining = std::fabs(limit - value);
  if (step >= remaining - kSpringSnap) return limit;
  return value + (limit > value ? step : -step);
}

}  // namespace

bool SPScrollView::hasHiddenAncestor() const {
  for (const engine::Node* node = getParent(); node; node = node->getParent())
    if (!node->isVisible()) return true;
  return false;
}

void SPScrollView::update(float dt) {
  engine::Sprite* container = getContainer();
  _prevContainerPoint = container->getPosition();
  if (_scrollSpeed == engine::Vec2::ZERO && hasHiddenAncestor()) return;
  if (_disableContentUpdate) return;

  _timeCurrent += kTouchClockStep;
  if (_isTouching) {
    _previousPointDelta += kTouchClockStep;
  } else {
    const float stepX = std::fabs(_inertionPoint.x * kCoastStepPerFrame);
    const float stepY = std::fabs(_inertionPoint.y * kCoastStepPerFrame);
    const bool springs = isDirectionVertical()
                             ? (isDraggingTop() || isDraggingBottom()) && stepY <= kSpringStartStep
                             : (isDraggingLeft() || isDraggingRight()) && stepX <= kSpringStartStep;
    if (springs)
      springBack(dt);
    else
      coast(stepX, stepY);
  }
  _scrollSpeed = _prevContainerPoint - container->getPosition();
  updateIndicator(dt);
}

void SPScrollView::springBack(float dt) {
  const engine::Vec2 content = getContainer()->getPosition();
  engine::Vec2 control = _controlNode->getPosition();
  float& along = isDirectionVertical() ? control.y : control.x;
  float limit = 0;
  if (isDirectionVertical()) {
    limit = isDraggingTop() ? getMaxTop() : getMaxBottom();
    control.x = 0;
  } else {
    limit = isDraggingLeft() ? getMaxLeft() : getMaxRight();
  }
  if (isContentPinned()) {
    along = limit;  // pinned content shows no overscroll to measure: straight back
  } else {
    const float shown = std::fabs(limit - (isDirectionVertical() ? content.y : content.x));
    along = approach(along, limit, shown * kSpringRate * dt);
  }
  // Home: whatever inertia was left would only push the content out again.
  if (along == limit) _inertionPoint = engine::Vec2::ZERO;
  _controlNode->setPosition(control);
  setContainerPosition(control);
}

void SPScrollView::coast(float stepX, float stepY) {
  const bool vertical = isDirectionVertical();
  float inertia = vertical ? _inertionPoint.y : _inertionPoint.x;
  float step = vertical ? stepY : stepX;
  if (std::fabs(inertia) <= kInertiaStop) {
    _inertionPoint = engine::Vec2::ZERO;
    return;
  }
  const bool past = vertical ? isDraggingTop() || isDraggingBottom() : isDraggingLeft() || isDraggingRight();
  const bool positive = inertia > 0;
  if (past) {
    inertia *= kOverscrollInertiaDamping;
    step *= kOverscrollStepBoost;
  }
  engine::Vec2 control = _controlNode->getPosition();
  float& along = vertical ? control.y : control.x;
  along += positive ? -step : step;
  inertia += positive ? -step : step;
  (vertical ? _inertionPoint.y : _inertionPoint.x) = inertia;
  _controlNode->setPosition(control);
  setContainerPosition(control);
}

// --- the indicator ------------------------------------------------------------------------

void SPScrollView::removeIndicator() {
  if (!_indicator) return;
  _indicator->removeFromParentAndCleanup(true);
  _indicator = nullptr;
}

void SPScrollView::updateIndicator(float dt) {
  const engine::Size view = getContentSize();
  const engine::Sprite* container = getContainer();
  const float contentHeight = container->getContentSize().height;
  if (!_indicatorEnabled || !isDirectionVertical() || contentHeight <= view.height) {
    removeIndicator();
    return;
  }
  const float thickness = _screenSize.width * kIndicatorThickness;
  if (!_indicator) {
    _indicator = engine::Scale9Sprite::create(kIndicatorImage);
    if (!_indicator) return;
    // Scaled so that the bar is `thickness` thick; its length is set below in view points.
    const float imageWidth = _indicator->getContentSize().width;
    _indicator->setScale(imageWidth > 0 ? thickness / imageWidth : 1);
    _indicator->setPositionX(view.width - _indicator->getBoundingBox().size.width * kIndicatorInset +
                             _indicatorPosOffset.x);
    _indicator->setOpacity(255);
    _indicator->setColor(engine::Color3B(252, 178, 43));
    addChild(_indicator.get());
  }

  // Where the content is: 0 at its start, 1 at its end; past an end the bar shortens by the
  // overscroll.
  const float y = container->getPositionY();
  float progress = (y - view.height) / (contentHeight - view.height);
  float overscroll = 0;
  if (progress > 1) {
    progress = 1;
    overscroll = std::fabs(y - contentHeight);
  } else if (progress < 0) {
    progress = 0;
    overscroll = std::fabs(view.height - y);
  }
  const float fraction = std::max(0.0f, view.height / contentHeight - overscroll / view.height);
  const float scale = _indicator->getScaleY() > 0 ? _indicator->getScaleY() : 1;
  const float length = std::max(fraction * view.height, thickness);
  _indicator->setContentSize(engine::Size(_indicator->getContentSize().width, length / scale));
  const float h = _indicator->getBoundingBox().size.height;
  const float travel = view.height * kIndicatorTravel - h;
  _indicator->setPositionY(view.height * kIndicatorMargin + h * 0.5f + (travel - travel * progress));

  const bool still = _scrollSpeed == engine::Vec2::ZERO && !_isTouching;
  if (still) {
    _indicatorIdleTime -= dt;
    if (_indicatorIdleTime <= 0 && _indicator->getOpacity() != 0 &&
        !_indicator->getActionByTag(kIndicatorFadeTag)) {
      engine::Action* fade = engine::FadeOut::create(kIndicatorFadeSeconds);
      fade->setTag(kIndicatorFadeTag);
      _indicator->runAction(fade);
    }
  } else {
    _indicator->stopActionByTag(kIndicatorFadeTag);
    if (_indicator->getOpacity() != 255) {
      _indicator->setOpacity(255);
      _indicatorIdleTime = kIndicatorIdleAgain;
    }
  }
}
