/*
 * Drives a scroll view with one simulated finger and wires its reports into a log. A press stores
 * the finger's position, and moves and the lift go on from there, so a press has to come first.
 * Views are set up completely before they join the scene.
 */
#include "ScrollFixture.h"

#include <algorithm>

int ScrollEventLog::count(const std::string& name) const {
  return static_cast<int>(std::count(events.begin(), events.end(), name));
}

SPScrollView* ScrollTest::addView(SPSCROLLVIEW::DIRECTION direction, engine::Size content,
                                  engine::Node* parent) {
  SPScrollView* view = SPScrollView::createWithSize(engine::Size(kViewW, kViewH));
  view->setDirection(direction);
  view->setContainerSize(content);
  view->setScrollViewEventsDelegate(&log);
  view->setScollViewContainerDelegate(&log);
  view->setPosition(parent ? engine::Vec2::ZERO : viewCentre());
  (parent ? parent : scene)->addChild(view);
  frames(1);  // entered: the per-frame update runs from now on
  return view;
}

void ScrollTest::press(engine::Vec2 point) {
  finger = point;
  input()->dispatchTouchBegan(1, finger);
}

void ScrollTest::moveBy(engine::Vec2 delta) {
  finger += delta;
  input()->dispatchTouchMoved(1, finger);
}

void ScrollTest::drag(engine::Vec2 step, int steps) {
  // The frame runs before the move, so a lift right after a drag comes with no frame of rest.
  for (int i = 0; i < steps; ++i) {
    frames(1);
    moveBy(step);
  }
}

void ScrollTest::lift() { input()->dispatchTouchEnded(1, finger); }
