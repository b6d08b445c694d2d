#pragma once
// A clipped area that scrolls its content in one direction with one finger: it drags, coasts
// after a flick, stretches like a rubber band past its ends and springs back.
//
// The finger and the coasting never move the content directly. They move a hidden control
// node, and every change of the control node goes through setContainerPosition, which lets
// the content (the container) follow it exactly inside the scroll range and by a damped 0.35
// of the distance beyond it. Every limit and overscroll test compares the control node with
// the range.
//
// Coordinates of the container (anchor at its top-left corner, hung in the view):
//   vertical    y runs from getMaxTop() (view height: the start of the content at the top of
//               the view) to getMaxBottom() (container height: its end at the view's bottom);
//               the finger moving up increases y.
//   horizontal  x runs from getMaxLeft() (0) to getMaxRight() (view width - container width);
//               the finger moving left decreases x.
// Content narrower than the view (it gets the view's width but keeps its smaller height) is
// pinned at the top: it never moves and shows no overscroll.
//
// Timing is counted in frames of game time: the touch clocks advance by a fixed 0.016 s per
// frame, whatever the frame's duration (see SPScrollViewTuning.h for every motion constant).
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "toolkit/SPScrollViewDelegates.h"
#include "toolkit/SPScrollViewTuning.h"

namespace SPSCROLLVIEW {
enum DIRECTION : int { VERTICAL = 0, HORIZONTAL = 1 };
}  // namespace SPSCROLLVIEW

class SPScrollView : public engine::Sprite {
 public:
  /// A view of `size` with the defaults; null when the sprite cannot be initialised.
  static SPScrollView* createWithSize(const engine::Size& size);

  SPScrollView() = default;
  ~SPScrollView() override;

  /// The sprite's init, the screen size (the engine's visible size) and the touch listener.
  bool init() override;
  /// Schedules the per-frame update.
  void onEnter() override;
  /// Coasting, spring back, touch clocks and the indicator (see the .cpp).
  void update(float dt) override;
  /// Clips the children to the view's rectangle while `clippingEnabled` (and not DontVisit).
  void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
             uint32_t parentFlags) override;
  /// The view has no look of its own: only its children are drawn.
  void draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint32_t flags) override;

  // --- content --------------------------------------------------------------------------
  /// The sprite that holds the content; created on first call.
  virtual engine::Sprite* getContainer();
  virtual void setContainer(engine::Sprite* container);
  /// Sets the clip rectangle to the view and the container to `size`: a size narrower than
  /// the view gets the view's width; otherwise a size lower than the view the view's height.
  void setContainerSize(engine::Size size);
  /// Places the content for a control-node position `position` (the rubber band), then tells
  /// the container delegate.
  void setContainerPosition(engine::Vec2 position);
  /// Back to the start of the content, with no motion left.
  void scrollToTop();
  /// The control node (and the content) at height `y`, with no motion left.
  void scrollToHeight(float y);
  /// The hidden node the finger and the coasting move.
  engine::Sprite* getControlNode() const { return _controlNode.get(); }
  /// The vertical scroll indicator, or null while none is shown.
  engine::Scale9Sprite* getIndicator() const { return _indicator.get(); }
  const engine::Rect& getClipRect() const { return _clipRect; }
  /// The rectangle the children are clipped to, in world points (the clip rectangle through
  /// the view's whole transform, ancestors' scales included).
  engine::Rect getClipRectInWorld() const;

  bool isDirectionVertical() const { return _direction == SPSCROLLVIEW::VERTICAL; }
  bool isDirectionHorizontal() const { return _direction == SPSCROLLVIEW::HORIZONTAL; }

  // --- range and overscroll -------------------------------------------------------------
  float getMaxTop() const;
  float getMaxBottom() const;
  float getMaxLeft() const;
  float getMaxRight() const;
  bool isDraggingTop() const;
  bool isDraggingBottom() const;
  bool isDraggingLeft() const;
  bool isDraggingRight() const;
  bool startedDraggingFromMaxTop() const;
  bool startedDraggingFromMaxBottom() const;
  /// True for content narrower and lower than the view: it stays at the top.
  bool isContentPinned() const;

  // --- easing ---------------------------------------------------------------------------
  static float Clamp01(float x);
  /// a + (b - a) x Clamp01(t).
  static float Lerp(float a, float b, float t);
  /// Lerp(a, b, t^p).
  static float EaseIn(float a, float b, float t, float p);
  /// Lerp(a, b, t^(1/p)).
  static float EaseOut(float a, float b, float t, float p);

  /// Replaces the touch listener with a fresh one bound to the four virtual handlers
  /// (swallowing, at the view's scene-graph priority).
  void reloadTouchListener();

  /// Scissor clipping of the children to the view.
  bool clippingEnabled = true;

  // --- touches (virtual so that subclasses extend them) ---------------------------------
  virtual bool onTouchBegan(engine::Touch* touch, void* event);
  virtual void onTouchMoved(engine::Touch* touch, void* event);
  virtual void onTouchEnded(engine::Touch* touch, void* event);
  virtual void onTouchCancelled(engine::Touch* touch, void* event);

  // --- properties -----------------------------------------------------------------------
  /// Container position at the start of the current frame.
  virtual engine::Vec2 getPrevContainerPoint() const { return _prevContainerPoint; }
  virtual void setPrevContainerPoint(engine::Vec2 value) { _prevContainerPoint = value; }
  /// The container's previous-frame position minus its current one.
  virtual engine::Vec2 getScrollSpeed() const { return _scrollSpeed; }
  virtual void setScrollSpeed(engine::Vec2 value) { _scrollSpeed = value; }
  virtual SPSCROLLVIEW::DIRECTION getDirection() const { return _direction; }
  virtual void setDirection(SPSCROLLVIEW::DIRECTION value) { _direction = value; }
  /// Freezes the per-frame update.
  virtual bool getDisableContentUpdate() const { return _disableContentUpdate; }
  virtual void setDisableContentUpdate(bool value) { _disableContentUpdate = value; }
  /// A finger is down on the view.
  virtual bool getIsTouching() const { return _isTouching; }
  virtual void setIsTouching(bool value) { _isTouching = value; }
  /// Touches are accepted.
  virtual bool getTouchEnabled() const { return _touchEnabled; }
  virtual void setTouchEnabled(bool value) { _touchEnabled = value; }
  /// Moves of the finger scroll.
  virtual bool getScrollEnabled() const { return _scrollEnabled; }
  virtual void setScrollEnabled(bool value) { _scrollEnabled = value; }
  /// The touch clock at the previous move (seconds since the touch began).
  virtual float getTimePrevious() const { return _timePrevious; }
  virtual void setTimePrevious(float value) { _timePrevious = value; }
  /// Seconds since the current touch began.
  virtual float getTimeCurrent() const { return _timeCurrent; }
  virtual void setTimeCurrent(float value) { _timeCurrent = value; }
  virtual engine::Size getScreenSize() const { return _screenSize; }
  virtual void setScreenSize(engine::Size value) { _screenSize = value; }
  /// The motion left after the finger, per axis, in points.
  virtual engine::Vec2 getInertionPoint() const { return _inertionPoint; }
  virtual void setInertionPoint(engine::Vec2 value) { _inertionPoint = value; }
  /// A stored value the view never reads.
  virtual engine::Vec2 getControlPoint() const { return _controlPoint; }
  virtual void setControlPoint(engine::Vec2 value) { _controlPoint = value; }
  /// Container position when the touch began.
  virtual engine::Vec2 getDraggBeginContainerPoint() const { return _draggBeginContainerPoint; }
  virtual void setDraggBeginContainerPoint(engine::Vec2 value) { _draggBeginContainerPoint = value; }
  /// A stored value the view never reads.
  virtual engine::Vec2 getPreviousFramePoint() const { return _previousFramePoint; }
  virtual void setPreviousFramePoint(engine::Vec2 value) { _previousFramePoint = value; }
  /// Seconds since the last move of the current touch.
  virtual float getPreviousPointDelta() const { return _previousPointDelta; }
  virtual void setPreviousPointDelta(float value) { _previousPointDelta = value; }
  /// The current touch has not moved yet.
  virtual bool getTapDetected() const { return _tapDetected; }
  virtual void setTapDetected(bool value) { _tapDetected = value; }
  virtual bool getDidTouchMove() const { return _didTouchMove; }
  virtual void setDidTouchMove(bool value) { _didTouchMove = value; }
  /// No clipping at all while set.
  virtual bool getDontVisit() const { return _dontVisit; }
  virtual void setDontVisit(bool value) { _dontVisit = value; }
  /// Shows the vertical scroll indicator while the content is taller than the view.
  virtual bool getIndicatorEnabled() const { return _indicatorEnabled; }
  virtual void setIndicatorEnabled(bool value) { _indicatorEnabled = value; }
  /// Seconds left before a still indicator fades.
  virtual float get_indicatorIdleTime() const { return _indicatorIdleTime; }
  virtual void set_indicatorIdleTime(float value) { _indicatorIdleTime = value; }
  /// Its x is added to the indicator's x.
  virtual engine::Vec2 getIndicatorPosOffset() const { return _indicatorPosOffset; }
  virtual void setIndicatorPosOffset(engine::Vec2 value) { _indicatorPosOffset = value; }
  /// Extra scale of the clip rectangle's size.
  virtual engine::Size getClippingScaleSize() const { return _clippingScaleSize; }
  virtual void setClippingScaleSize(engine::Size value) { _clippingScaleSize = value; }
  /// Accept touches across the whole screen width (height) instead of the view's.
  virtual bool getTapBeginIgnoreContentsizeW() const { return _tapBeginIgnoreContentsizeW; }
  virtual void setTapBeginIgnoreContentsizeW(bool value) { _tapBeginIgnoreContentsizeW = value; }
  virtual bool getTapBeginIgnoreContentsizeH() const { return _tapBeginIgnoreContentsizeH; }
  virtual void setTapBeginIgnoreContentsizeH(bool value) { _tapBeginIgnoreContentsizeH = value; }
  virtual SPScrollViewEventsDelegate* getScrollViewEventsDelegate() const {
    return _scrollViewEventsDelegate;
  }
  virtual void setScrollViewEventsDelegate(SPScrollViewEventsDelegate* value) {
    _scrollViewEventsDelegate = value;
  }
  virtual SPScrollViewContainerDelegate* getScollViewContainerDelegate() const {
    return _scollViewContainerDelegate;
  }
  virtual void setScollViewContainerDelegate(SPScrollViewContainerDelegate* value) {
    _scollViewContainerDelegate = value;
  }

 protected:
  /// init, the view's size and the control node: the steps every create function shares.
  bool initWithSize(const engine::Size& size);
  /// Whether a touch at `worldPoint` lies in the rectangle the view accepts touches in.
  bool acceptsTouchAt(const engine::Vec2& worldPoint) const;
  bool hasHiddenAncestor() const;
  /// The clip rectangle with ClippingScaleSize applied to its size.
  engine::Rect scaledClipRect() const;
  /// One frame of the spring back towards the nearest limit, or of coasting.
  void springBack(float dt);
  void coast(float stepX, float stepY);
  void updateIndicator(float dt);
  void removeIndicator();

  engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
  engine::RefPtr<engine::Sprite> _container;
  engine::RefPtr<engine::Sprite> _controlNode;
  engine::RefPtr<engine::Scale9Sprite> _indicator;
  engine::Rect _clipRect;

  engine::Vec2 _prevContainerPoint;
  engine::Vec2 _scrollSpeed;
  SPSCROLLVIEW::DIRECTION _direction = SPSCROLLVIEW::VERTICAL;
  bool _disableContentUpdate = false;
  bool _isTouching = false;
  bool _touchEnabled = true;
  bool _scrollEnabled = true;
  float _timePrevious = 0;
  float _timeCurrent = 0;
  engine::Size _screenSize;
  engine::Vec2 _inertionPoint;
  engine::Vec2 _controlPoint;
  engine::Vec2 _draggBeginContainerPoint;
  engine::Vec2 _previousFramePoint;
  float _previousPointDelta = 0;
  bool _tapDetected = false;
  bool _didTouchMove = false;
  bool _dontVisit = false;
  bool _indicatorEnabled = false;
  float _indicatorIdleTime = sp_scroll::kIndicatorFirstIdle;
  engine::Vec2 _indicatorPosOffset;
  engine::Size _clippingScaleSize{1, 1};
  bool _tapBeginIgnoreContentsizeW = false;
  bool _tapBeginIgnoreContentsizeH = false;
  SPScrollViewEventsDelegate* _scrollViewEventsDelegate = nullptr;
  SPScrollViewContainerDelegate* _scollViewContainerDelegate = nullptr;
};
