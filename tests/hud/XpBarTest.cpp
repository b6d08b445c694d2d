// The XP bar's two fills, and when each arrives, counted in frames of 1/60 s.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "toolkit/XpBar.h"

namespace {

// Checks how the bar's lead and trail fills are placed and when each one moves. An animated
// setPercentage() fills the lead in 0.2 s, calls the callback, waits 0.55 s and then fills the
// trail in 0.1 s. Without animation both fills and the callback are finished before the call
// returns.
class XpBarTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    requireResources();
    bar = XpBar::create();
    ASSERT_NE(bar, nullptr);
    bar->setPosition(270, 480);
    scene->addChild(bar);
  }
  XpBar* bar = nullptr;
};

TEST_F(XpBarTest, FillsLieUnderTheFrameLightOneLowest) {
  const engine::Size frame = bar->getContentSize();
  ASSERT_GT(frame.width, 0);
  struct Expected {
    engine::ProgressTimer* fill;
    engine::Color3B tint;
    int z;
  };
  for (const Expected& e :
       {Expected{bar->getLeadFill(), {128, 250, 96}, -2}, Expected{bar->getTrailFill(), {88, 189, 82}, -1}}) {
    ASSERT_NE(e.fill, nullptr);
    EXPECT_EQ(e.fill->getParent(), bar);
    // Negative orders draw the fills behind the bar's own frame, with the lead at -2 beneath the
    // trail at -1.
    EXPECT_EQ(e.fill->getLocalZOrder(), e.z);
    EXPECT_EQ(e.fill->getColor(), e.tint);
    EXPECT_EQ(e.fill->getType(), engine::ProgressTimer::Type::BAR);
    EXPECT_EQ(e.fill->getBarChangeRate(), engine::Vec2(1, 0));
    EXPECT_FLOAT_EQ(e.fill->getMidpoint().x, 0) << "grows from the left";
    EXPECT_FLOAT_EQ(e.fill->getPercentage(), 0);
    EXPECT_NEAR(e.fill->getBoundingBox().size.height, 0.801f * frame.height, 1e-3);
    EXPECT_FLOAT_EQ(e.fill->getPositionX(), 0.573f * frame.width);
    EXPECT_FLOAT_EQ(e.fill->getPositionY(), 0.5f * frame.height);
  }
}

TEST_F(XpBarTest, AnimatedFullBarCallsDoneWhenTheLeadArrivesAndTheTrailFollows) {
  int doneAtFrame = -1;
  int frame = 0;
  // The callback captures the loop counter by reference, so it records the frame being stepped
  // when it runs.
  bar->setPercentage(100, true, [&] { doneAtFrame = frame; });
  // One element more than the 90 frames, so that the index is the frame number and element 0 stays
  // unused.
  float lead[91] = {}, trail[91] = {};
  for (frame = 1; frame <= 90; ++frame) {
    frames(1);
    lead[frame] = bar->getLeadFill()->getPercentage();
    trail[frame] = bar->getTrailFill()->getPercentage();
  }
  EXPECT_EQ(doneAtFrame, 12) << "0.2 s after the call, as the lead fill arrives";
  EXPECT_LT(lead[11], 100);
  EXPECT_FLOAT_EQ(lead[12], 100);
  // Then 0.55 s of waiting (33 frames) and 0.1 s of filling (6 frames): 0.65 s in all.
  EXPECT_NEAR(trail[12 + 32], 0, 1e-3) << "still waiting";
  EXPECT_NEAR(trail[12 + 33 + 3], 50, 0.5) << "half way through its eased 0.1 s";
  EXPECT_LT(trail[12 + 38], 100);
  // The trail arrives at frame 12 + 33 + 6 = 51, 0.85 s after the call.
  EXPECT_FLOAT_EQ(trail[12 + 39], 100);
  EXPECT_FLOAT_EQ(trail[90], 100);
}

TEST_F(XpBarTest, LeadFillEasesThroughTheMiddle) {
  bar->setPercentage(80, true, nullptr);
  frames(6);  // half of 0.2 s: an in-out ease is half way there
  EXPECT_NEAR(bar->getLeadFill()->getPercentage(), 40, 0.5);
  // The trail must not start while the lead is still moving.
  EXPECT_FLOAT_EQ(bar->getTrailFill()->getPercentage(), 0);
}

TEST_F(XpBarTest, WithoutAnimationBothFillsJumpAndDoneComesAtOnce) {
  // An empty callback is a valid argument, with or without animation.
  bar->setPercentage(60, false, nullptr);
  EXPECT_FLOAT_EQ(bar->getLeadFill()->getPercentage(), 60);
  EXPECT_FLOAT_EQ(bar->getTrailFill()->getPercentage(), 60);
  bool done = false;
  // Going down to 0 takes the same immediate path, and done is read without stepping a frame.
  bar->setPercentage(0, false, [&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(bar->getLeadFill()->getPercentage(), 0);
  EXPECT_FLOAT_EQ(bar->getTrailFill()->getPercentage(), 0);
}

}  // namespace
