// The random unlock's cursor: where it goes, when it steps, and that the landing known at the
// start is where the spin really ends.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "progression/ShopRandomSpin.h"

namespace {

struct SpinRun {
  std::vector<int> shown;        ///< the candidate of every step, in order
  std::vector<float> stepTimes;  ///< seconds from the start to each step
};

/// Runs a spin frame by frame at 1/60 s to its end.
SpinRun runAtSixtyFps(int candidates, int cursor) {
  ShopRandomSpin spin(candidates, cursor);
  SpinRun run;
  float time = 0;
  for (int frame = 0; frame < 1000 && !spin.isFinished(); ++frame) {
    time += 1.0f / 60;
    const int shown = spin.advance(1.0f / 60);
    if (shown < 0) continue;
    run.shown.push_back(shown);
    run.stepTimes.push_back(time);
  }
  return run;
}

TEST(ShopRandomSpinTest, EndsOnTheCandidateTheStepBeforeShowedAndLandingKnowsItAtTheStart) {
  const struct {
    int candidates;
    int cursor;
  } cases[] = {{2, 0}, {2, 1}, {3, 0}, {3, 2}, {5, 4}, {7, 3}, {15, 0}, {16, 15}, {23, 22}, {24, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.candidates << " candidates from " << c.cursor);
    const SpinRun run = runAtSixtyFps(c.candidates, c.cursor);
    ASSERT_EQ(run.shown.size(), 24u);
    EXPECT_EQ(run.shown.front(), c.cursor);
    for (std::size_t i = 1; i < 23; ++i)
      EXPECT_EQ(run.shown[i], (run.shown[i - 1] + 1) % c.candidates) << "one on, wrapping, at step " << i + 1;
    EXPECT_EQ(run.shown[23], run.shown[22]) << "the last step stays on the one before";
    EXPECT_EQ(ShopRandomSpin(c.candidates, c.cursor).landing(), run.shown[23]);
  }
}

TEST(ShopRandomSpinTest, EveryCandidateCanBeWhereTheSpinEnds) {
  // The start is drawn uniformly: the landing must then be uniform too, one start for each.
  for (int candidates : {1, 2, 5, 16}) {
    std::set<int> landings;
    for (int cursor = 0; cursor < candidates; ++cursor)
      landings.insert(ShopRandomSpin(candidates, cursor).landing());
    EXPECT_EQ(static_cast<int>(landings.size()), candidates);
  }
}

TEST(ShopRandomSpinTest, OneCandidateEndsWithTheFirstStepAQuarterSecondIn) {
  const SpinRun run = runAtSixtyFps(1, 0);
  ASSERT_EQ(run.shown, std::vector<int>{0});
  EXPECT_NEAR(run.stepTimes[0], 0.25f, 1.0f / 60);
}

TEST(ShopRandomSpinTest, StepsComeFasterFirstAndHoldHalfASecondBeforeTheLast) {
  // Small dt: the step times follow the timer closely.
  ShopRandomSpin spin(4, 0);
  std::vector<float> times;
  float time = 0;
  while (!spin.isFinished()) {
    time += 0.001f;
    if (spin.advance(0.001f) >= 0) times.push_back(time);
  }
  ASSERT_EQ(times.size(), 24u);
  EXPECT_NEAR(times[0], 0.25f, 0.002f);
  for (int step = 2; step <= 23; ++step)
    EXPECT_NEAR(times[step - 1] - times[step - 2], (step - 1) * 0.015f, 0.002f) << "before step " << step;
  EXPECT_NEAR(times[23] - times[22], 0.5f, 0.002f);
  EXPECT_NEAR(times[23], 0.25f + 0.015f * 253 + 0.5f, 0.03f) << "about 4.5 s in all";
  EXPECT_EQ(spin.advance(10), -1) << "nothing after the end";
}

TEST(ShopRandomSpinTest, OutOfRangeInputsAreKeptInsideTheCandidates) {
  for (const auto& [candidates, cursor] : std::vector<std::pair<int, int>>{{3, 7}, {3, -2}, {0, 0}}) {
    const SpinRun run = runAtSixtyFps(candidates, cursor);
    for (int shown : run.shown) {
      EXPECT_GE(shown, 0);
      EXPECT_LT(shown, std::max(1, candidates));
    }
  }
}

}  // namespace
