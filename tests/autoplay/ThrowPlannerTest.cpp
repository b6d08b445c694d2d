// The throwing decision with plain numbers: where a knife lands on a turning target, and
// whether that is far enough from what is stuck there.
#include <gtest/gtest.h>

#include "ThrowPlanner.h"

namespace tarvix::autoplay {
namespace {

// Angles are taken modulo a full turn before they are compared: 725 is two turns and 5, and -90 is
// the same place as 270. The result therefore stays within 0 to 180.
TEST(ThrowPlanner, AngleGapIsTheShortWayRound) {
  EXPECT_FLOAT_EQ(angleGap(10, 350), 20);
  EXPECT_FLOAT_EQ(angleGap(350, 10), 20);
  EXPECT_FLOAT_EQ(angleGap(0, 180), 180);
  EXPECT_FLOAT_EQ(angleGap(-90, 270), 0);
  EXPECT_FLOAT_EQ(angleGap(725, 5), 0);
}

// A view lists the turn so far, its speed, its change of speed and the angles of stuck knives. The
// landing angle is 180 less the turn foreseen at the end of the flight. With speed -4, change 1
// and 10 frames the turn is -40 + 50 = 10, so the knife lands at 170.
TEST(ThrowPlanner, LandingPointFollowsTheForeseenTurn) {
  struct Case {
    const char* name;
    RimView view;
    int flight;
    float landing;
    bool clear;
  };
  // The first value is the margin for a still target: a knife at 195 is 15 from the landing point
  // and blocks the throw, one at 197 is 17 away and does not. Faster turns need more: at 10 a
  // frame even a gap of 50 is refused, while 70 passes.
  const ThrowTuning tuning{16.0f, 1.5f, 0.5f};
  const Case cases[] = {
      {"still, empty", {0, 0, 0, {}}, 8, 180, true},
      {"still, knife where it lands", {0, 0, 0, {180}}, 8, 180, false},
      {"still, knife well aside", {0, 0, 0, {90, 270}}, 8, 180, true},
      {"turned a quarter: lands at 90", {90, 0, 0, {180}}, 8, 90, true},
      {"turning 3 a frame: lands 24 further back", {0, 3, 0, {}}, 8, 156, true},
      {"turning onto a knife", {0, 3, 0, {156}}, 8, 156, false},
      {"turning away from a knife", {0, 3, 0, {190}}, 8, 156, true},
      {"a knife just inside the margin", {0, 0, 0, {195}}, 8, 180, false},
      {"a knife just outside the margin", {0, 0, 0, {197}}, 8, 180, true},
      {"speeding up: more margin", {0, 0, 1, {137}}, 8, 148, false},
      {"reversing turn lands by the curve", {0, -4, 1, {}}, 10, 170, true},
      {"a fast turn sweeps a knife across the path", {0, 10, 0, {150}}, 8, 100, false},
      {"the same knife behind the sweep", {0, 10, 0, {170}}, 8, 100, true},
  };
  for (const Case& c : cases) {
    const ThrowPlan plan = planThrow(c.view, c.flight, tuning);
    EXPECT_NEAR(plan.landing, c.landing, 0.01f) << c.name;
    EXPECT_EQ(plan.clear, c.clear) << c.name << ": gap " << plan.gap << ", needed " << plan.needed;
  }
}

// Half the widest free arc is the best distance a throw can have from its nearest neighbours. The
// angles -10, 370 and 100 become 350, 10 and 100, leaving arcs of 20, 90 and 250, hence 125. No
// knife or a single one leaves the whole rim, hence 180.
TEST(ThrowPlanner, TheWidestGapOfTheRim) {
  EXPECT_FLOAT_EQ(widestHalfGap({}), 180);
  EXPECT_FLOAT_EQ(widestHalfGap({10}), 180);
  EXPECT_FLOAT_EQ(widestHalfGap({0, 90, 180, 270}), 45);
  EXPECT_FLOAT_EQ(widestHalfGap({350, 10}), 170) << "the way round past 0 counts";
  EXPECT_FLOAT_EQ(widestHalfGap({-10, 370, 100}), 125) << "angles of any turn";
}

TEST(ThrowPlanner, DoubtGrowsWithTheChangeOfTheTurn) {
  RimView steady{0, 2, 0, {}};
  RimView changing{0, 2, 0.5f, {}};
  EXPECT_LT(planThrow(steady, 8).needed, planThrow(changing, 8).needed);
  EXPECT_LT(planThrow(changing, 4).needed, planThrow(changing, 12).needed) << "a longer flight is less sure";
  EXPECT_FLOAT_EQ(planThrow({0, 0, 0, {}}, 8, {16, 1.5f}).needed, 16)
      << "a still target needs the margin alone";
}

}  // namespace
}  // namespace tarvix::autoplay
