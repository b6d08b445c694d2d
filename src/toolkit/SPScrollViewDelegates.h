#pragma once
// What a scroll view tells its owner. Every operation has an empty default body; the owner
// implements what it needs. The view holds its delegates without owning them.
#include "engine/input/Touch.h"
#include "engine/math/Vec2.h"

class SPScrollView;

class SPScrollViewEventsDelegate {
 public:
  virtual ~SPScrollViewEventsDelegate() = default;
  /// A touch was accepted by the view.
  virtual void didScrollTouchBegin(SPScrollView* view, engine::Touch* touch) {}
  /// Every move of an accepted touch while scrolling is enabled.
  virtual void didScrollTouchMove(SPScrollView* view, engine::Touch* touch) {}
  /// The accepted touch ended or was cancelled.
  virtual void didScrollToucEnd(SPScrollView* view, engine::Touch* touch) {}
  /// Every placement of the content while it is pulled past its top; `distance` is how far
  /// the content visibly is past the top, in points.
  virtual void didDragTop(SPScrollView* view, float distance) {}
  /// The same past the bottom.
  virtual void didDragBottom(SPScrollView* view, float distance) {}
  /// After didScrollToucEnd, for a touch that never moved.
  virtual void didTap(SPScrollView* view, engine::Touch* touch) {}
};

class SPScrollViewContainerDelegate {
 public:
  virtual ~SPScrollViewContainerDelegate() = default;
  /// After every placement of the content, with its new position in the view.
  virtual void didScrollViewContainerSetPosition(SPScrollView* view, engine::Vec2 position) {}
};
