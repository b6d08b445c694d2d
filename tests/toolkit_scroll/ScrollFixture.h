#pragma once
// The shared game fixture with a finger and a recorder of everything a scroll view reports.
// Touches go through the engine's real dispatcher; time passes in fixed 1/60 s frames.
#include <string>
#include <vector>

#include "GameTest.h"
#include "toolkit/SPScrollView.h"

/// Names parameterised cases after their `name` field.
struct CaseName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return info.param.name;
  }
};

/// Every delegate call of one view, in order: "begin", "move", "end", "tap", "top", "bottom".
struct ScrollEventLog : SPScrollViewEventsDelegate, SPScrollViewContainerDelegate {
  void didScrollTouchBegin(SPScrollView*, engine::Touch*) override { events.push_back("begin"); }
  void didScrollTouchMove(SPScrollView*, engine::Touch*) override { events.push_back("move"); }
  void didScrollToucEnd(SPScrollView*, engine::Touch*) override { events.push_back("end"); }
  void didTap(SPScrollView*, engine::Touch*) override { events.push_back("tap"); }
  void didDragTop(SPScrollView*, float distance) override {
    events.push_back("top");
    lastTop = distance;
  }
  void didDragBottom(SPScrollView*, float distance) override {
    events.push_back("bottom");
    lastBottom = distance;
  }
  void didScrollViewContainerSetPosition(SPScrollView*, engine::Vec2 position) override {
    ++placements;
    lastPlacement = position;
  }
  int count(const std::string& name) const;

  std::vector<std::string> events;
  float lastTop = -1;
  float lastBottom = -1;
  int placements = 0;
  engine::Vec2 lastPlacement;
};

class ScrollTest : public GameTest {
 protected:
  /// The view's size and centre: it spans x 0..540 and y 180..780 of the 540 x 960 screen.
  static constexpr float kViewW = 540;
  static constexpr float kViewH = 600;
  static engine::Vec2 viewCentre() { return {270, 480}; }

  /// A view of the standard size with `content` as its container size, reporting to `log`,
  /// centred in `parent` (the scene when null).
  SPScrollView* addView(SPSCROLLVIEW::DIRECTION direction, engine::Size content,
                        engine::Node* parent = nullptr);

  // The finger (touch id 1): down, moved by steps one frame apart, resting, up.
  void press(engine::Vec2 point);
  void moveBy(engine::Vec2 delta);
  /// `steps` moves of `step`, each after one frame.
  void drag(engine::Vec2 step, int steps);
  void lift();

  float containerY(SPScrollView* view) { return view->getContainer()->getPositionY(); }
  float containerX(SPScrollView* view) { return view->getContainer()->getPositionX(); }

  ScrollEventLog log;
  engine::Vec2 finger;
};
