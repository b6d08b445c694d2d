// Creation, the content's geometry, the rubber band and clipping of the scroll view. The
// touch handlers are in SPScrollViewTouch.cpp, the per-frame motion in SPScrollViewMotion.cpp.
//
// The rubber band: past an end the content shows 0.35 of the control node's overscroll (at
// most 1000 points). Content narrower and lower than the view has no range at all: it stays
// at the top and reports an overscroll of 0.
//
// Clipping: the clip rectangle (the view's own box) goes through the view's whole transform to
// the world, so a scaled view or a scaled ancestor clips to where the view really is; the
// renderer's backend turns world points into the surface's pixels.
#include "toolkit/SPScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/render/Renderer.h"
#include "toolkit/SPScrollViewTuning.h"

using namespace sp_scroll;

// --- creation ---------------------------------------------------------------------------

SPScrollView* SPScrollView::createWithSize(const engine::Size& size) {
  // Until autorelease is called the view belongs to this function, so a failed init has to delete
  // it here.
  auto* view = new SPScrollView();
  if (!view->initWithSize(size)) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

// The listener's callbacks hold a raw `this`, so they must be gone from the dispatcher before the
// view is.
SPScrollView::~SPScrollView() { getEventDispatcher()->removeEventListenersForTarget(this); }

bool SPScrollView::init() {
  if (!engine::Sprite::init()) return false;
  _screenSize = engine::Director::getInstance()->getVisibleSize();
  reloadTouchListener();
  return true;
}

bool SPScrollView::initWithSize(const engine::Size& size) {
  if (!init()) return false;
  setContentSize(size);
  _controlNode = engine::Sprite::create();
  _controlNode->setAnchorPoint(engine::Vec2(0, 1));
  // The control node starts at y = view height, which is getMaxTop(), so a new view is at rest
  // with no overscroll.
  _controlNode->setPosition(0, size.height);
  const float side = size.width * kControlNodeSide;
  _controlNode->setTextureRect(engine::Rect(0, 0, side, side));
  _controlNode->setColor(engine::Color3B::RED);
  _controlNode->setOpacity(100);
  _controlNode->setVisible(false);  // a debugging aid, never shown
  addChild(_controlNode.get(), kControlNodeZOrder);
  return true;
}

void SPScrollView::onEnter() {
  engine::Sprite::onEnter();
  scheduleUpdate();
}

void SPScrollView::reloadTouchListener() {
  engine::EventDispatcher* dispatcher = getEventDispatcher();
  // Without this removal the old listener would stay registered beside the new one, both bound to
  // the same handlers.
  if (_touchListener) dispatcher->removeEventListener(_touchListener.get());
  _touchListener = engine::EventListenerTouchOneByOne::create();
  _touchListener->setSwallowTouches(true);
  _touchListener->onTouchBegan = [this](engine::Touch* touch, void* event) {
    return onTouchBegan(touch, event);
  };
  _touchListener->onTouchMoved = [this](engine::Touch* touch, void* event) { onTouchMoved(touch, event); };
  _touchListener->onTouchEnded = [this](engine::Touch* touch, void* event) { onTouchEnded(touch, event); };
  _touchListener->onTouchCancelled = [this](engine::Touch* touch, void* event) {
    onTouchCancelled(touch, event);
  };
  dispatcher->addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
}

// --- content ----------------------------------------------------------------------------

engine::Sprite* SPScrollView::getContainer() {
  // The first call makes a transparent container as large as the view, so the scroll range is
  // empty until setContainerSize enlarges it.
  if (_container) return _container.get();
  const engine::Size view = getContentSize();
  _container = engine::Sprite::create();
  _container->setAnchorPoint(engine::Vec2(0, 1));
  _container->setPosition(0, view.height);
  _container->setColor(engine::Color3B::WHITE);
  _container->setOpacity(0);
  _container->setContentSize(view);
  addChild(_container.get());
  return _container.get();
}

void SPScrollView::setContainer(engine::Sprite* container) {
  if (container == _container.get()) return;
  // Only a container hanging directly in this view is detached. Likewise, a new one that already
  // has a parent stays where it is, so the content may live under another node.
  if (_container && _container->getParent() == this) removeChild(_container.get(), true);
  _container = container;
  if (_container && !_container->getParent()) addChild(_container.get());
}

void SPScrollView::setContainerSize(engine::Size size) {
  const engine::Size view = getContentSize();
  // The clip rectangle is a copy of the view's size, so call this again after resizing the view.
  _clipRect = engine::Rect(0, 0, view.width, view.height);
  // Only one side is corrected per call. In a 300 x 400 view, 200 x 100 becomes 300 x 100 and is
  // pinned, while 300 x 100 becomes 300 x 400 and is not.
  if (size.width < view.width)
    size.width = view.width;
  else if (size.height < view.height)
    size.height = view.height;
  getContainer()->setContentSize(size);
  const float side = view.width * kControlNodeSide;
  _controlNode->setTextureRect(engine::Rect(0, 0, side, side));
}

void SPScrollView::setContainerPosition(engine::Vec2 position) {
  // The overscroll tests read the control node, not `position`, so the caller must move the
  // control node first and then pass its position here.
  if (isDirectionVertical()) {
    const bool top = isDraggingTop();
    const bool bottom = isDraggingBottom();
    // Pinned content ignores the requested y, yet the events delegate still hears of the drag,
    // with a distance of 0.
    if (isContentPinned()) {
      position.y = getMaxTop();
      if (_scrollViewEventsDelegate && top) _scrollViewEventsDelegate->didDragTop(this, 0);
      if (_scrollViewEventsDelegate && bottom) _scrollViewEventsDelegate->didDragBottom(this, 0);
    } else if (top || bottom) {
      const float limit = top ? getMaxTop() : getMaxBottom();
      const float overscroll = top ? limit - position.y : position.y - limit;
      // With an exponent of 1 the easing is linear, and Clamp01 inside Lerp caps the result. In a
      // view 400 high, a control node at y = 200 is 200 past the top, so 70 is shown and the
      // content sits at 330.
      const float shown = EaseOut(0, kRubberBandMax, overscroll * kRubberBandRate, 1);
      if (top) {
        position.y = getMaxTop() - shown;
        if (_scrollViewEventsDelegate) _scrollViewEventsDelegate->didDragTop(this, shown);
      } else {
        position.y = getMaxBottom() + shown;
        if (_scrollViewEventsDelegate) _scrollViewEventsDelegate->didDragBottom(this, shown);
      }
    }
  } else {
    const bool left = isDraggingLeft();
    const bool right = isDraggingRight();
    // The same damping on x, but without calls to the events delegate. For a view 300 wide and a
    // container 800 wide the range is 0 to -500; a control node at -600 is 100 too far, so the
    // content stops at -535.
    if (left || right) {
      const float limit = left ? getMaxLeft() : getMaxRight();
      const float overscroll = right ? limit - position.x : position.x - limit;
      const float shown = EaseOut(0, kRubberBandMax, overscroll * kRubberBandRate, 1);
      position.x = left ? getMaxLeft() + shown : getMaxRight() - shown;
    }
  }
  getContainer()->setPosition(position);
  // The delegate receives the damped position the container was given, not the one passed in.
  if (_scollViewContainerDelegate)
    _scollViewContainerDelegate->didScrollViewContainerSetPosition(this, position);
}

void SPScrollView::scrollToTop() { scrollToHeight(getContentSize().height); }

void SPScrollView::scrollToHeight(float y) {
  // The control node moves first because setContainerPosition tests it. A y outside the range is
  // not clamped but shown as overscroll. Speed and inertia are cleared afterwards so that no
  // earlier motion carries on from the new place.
  _controlNode->setPosition(0, y);
  setContainerPosition(_controlNode->getPosition());
  _scrollSpeed = engine::Vec2::ZERO;
  _inertionPoint = engine::Vec2::ZERO;
}

// --- range and overscroll ---------------------------------------------------------------

float SPScrollView::getMaxTop() const { return getContentSize().height; }

float SPScrollView::getMaxBottom() const {
  // Content lower than the view has no range: its bottom limit is its top.
  const float viewHeight = getContentSize().height;
  const float containerHeight = _container ? _container->getContentSize().height : viewHeight;
  // In a view 400 high, a container of 1000 gives a y range of 400 to 1000, and one of 100 gives
  // 400 to 400. The maximum keeps the bottom limit from falling below the top one.
  return std::max(viewHeight, containerHeight);
}

float SPScrollView::getMaxLeft() const { return 0; }

float SPScrollView::getMaxRight() const {
  const float viewWidth = getContentSize().width;
  const float containerWidth = _container ? _container->getContentSize().width : viewWidth;
  // Zero or negative once the container is at least as wide as the view, since content moves left
  // to reveal its right end.
  return viewWidth - containerWidth;
}

// These four tests are strict, so a control node exactly on a limit is not overscrolled.
bool SPScrollView::isDraggingTop() const { return _controlNode->getPositionY() < getMaxTop(); }
bool SPScrollView::isDraggingBottom() const { return _controlNode->getPositionY() > getMaxBottom(); }
bool SPScrollView::isDraggingLeft() const { return _controlNode->getPositionX() > getMaxLeft(); }
bool SPScrollView::isDraggingRight() const { return _controlNode->getPositionX() < getMaxRight(); }
// Unlike the tests above, this one and the next include the limit itself, so a drag that begins
// with the content resting at an end counts as started there.
bool SPScrollView::startedDraggingFromMaxTop() const { return _draggBeginContainerPoint.y <= getMaxTop(); }
bool SPScrollView::startedDraggingFromMaxBottom() const {
  return _draggBeginContainerPoint.y >= getMaxBottom();
}

// After setContainerSize, a height below the view's remains only if the requested width was too
// small as well. Equal heights are not pinned; their range is simply empty.
bool SPScrollView::isContentPinned() const {
  return isDirectionVertical() && _container && _container->getContentSize().height < getContentSize().height;
}

// --- easing -----------------------------------------------------------------------------

float SPScrollView::Clamp01(float x) {
  // Written as a negation because every comparison with NaN is false; `x <= 0` would let NaN
  // through.
  if (!(x > 0)) return 0;  // also NaN
  return x > 1 ? 1 : x;
}

float SPScrollView::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

// A negative t with a fractional exponent makes std::pow return NaN, which Clamp01 turns into 0,
// so the result is a. The same holds for EaseOut.
float SPScrollView::EaseIn(float a, float b, float t, float p) { return Lerp(a, b, std::pow(t, p)); }

float SPScrollView::EaseOut(float a, float b, float t, float p) { return Lerp(a, b, std::pow(t, 1 / p)); }

// --- drawing ----------------------------------------------------------------------------

engine::Rect SPScrollView::scaledClipRect() const {
  // Only the size is scaled and the origin stays put, so a scale above 1 extends the clip to the
  // right and upwards, not around the centre.
  return engine::Rect(_clipRect.origin.x, _clipRect.origin.y, _clipRect.size.width * _clippingScaleSize.width,
                      _clipRect.size.height * _clippingScaleSize.height);
}

engine::Rect SPScrollView::getClipRectInWorld() const {
  return getNodeToWorldTransform().apply(scaledClipRect());
}

void SPScrollView::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                         uint32_t parentFlags) {
  if (!isVisible()) return;
  // Decided once, before the children are visited, so that pushClip and popClip stay paired even
  // if a child's visit changes one of the flags.
  const bool clip = renderer && !_dontVisit && clippingEnabled;
  // The transform is composed from the parent's one handed down in this pass, and the clip must be
  // in place before the base visit draws the children.
  if (clip) renderer->pushClip((parentTransform * getNodeToParentTransform()).apply(scaledClipRect()));
  engine::Sprite::visit(renderer, parentTransform, parentFlags);
  if (clip) renderer->popClip();
}

void SPScrollView::draw(engine::Renderer*, const engine::AffineTransform&, uint32_t) {}
