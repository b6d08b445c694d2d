// The rotation segments as engine actions, run on a node frame by frame.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/Easing.h"
#include "engine/base/Director.h"
#include "engine/base/View.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

class LevelActionsTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    // The director is a singleton, so it is reset both before and after each test to keep scenes
    // and running actions from carrying over.
    director().reset();
    director().setOpenGLView(engine::View::create("t", {540, 960}));
    director().runWithScene(engine::Scene::create());
    director().stepFixedFrames(1);  // the scene becomes the running one
    node = engine::Node::create();
    // This relies on the frame stepped above, since the new scene has to be the running one before
    // it can be fetched here.
    director().getRunningScene()->addChild(node);
  }
  void TearDown() override {
    director().reset();
    LevelTest::TearDown();
  }
  static engine::Director& director() { return *engine::Director::getInstance(); }

  engine::Node* node = nullptr;
};

// One kind of easing with the rate handed to the segment and the curve it should follow. The curve
// maps elapsed time from 0 to 1 onto the fraction of the turn completed.
struct EasingCase {
  int easing;
  float rate;
  std::function<float(float)> curve;
  const char* name;
};

}  // namespace

// Each kind must play its own curve; the probe points tell the curves apart.
TEST_F(LevelActionsTest, EachEasingKindTurnsAlongItsCurve) {
  namespace e = engine::easing;
  // The rate in a row is not always the curve's own parameter: elastic in pairs a rate of 0.7 with
  // a curve parameter of 0.3, while elastic out uses 0.45 for both.
  const std::vector<EasingCase> cases{
      {LEVEL_EASE_IN_OUT, 2.5f, [](float t) { return e::rateInOut(t, 2.5f); }, "in-out"},
      {LEVEL_EASE_IN, 2.5f, [](float t) { return e::rateIn(t, 2.5f); }, "in"},
      {LEVEL_EASE_OUT, 2.5f, [](float t) { return e::rateOut(t, 2.5f); }, "out"},
      {LEVEL_EASE_BACK_IN, 1, e::backIn, "back in"},
      {LEVEL_EASE_QUARTIC_OUT, 1, e::quarticOut, "quartic out"},
      {LEVEL_EASE_ELASTIC_IN, 0.7f, [](float t) { return e::elasticIn(t, 0.3f); }, "elastic in"},
      {LEVEL_EASE_BOUNCE_IN_OUT, 1, e::bounceInOut, "bounce in-out"},
      {LEVEL_EASE_BOUNCE_IN, 1, e::bounceIn, "bounce in"},
      {LEVEL_EASE_BACK_IN_OUT, 1, e::backInOut, "back in-out"},
      {LEVEL_EASE_ELASTIC_OUT, 0.45f, [](float t) { return e::elasticOut(t, 0.45f); }, "elastic out"},
  };
  // The probes must separate the curves, or the check could not catch a swapped wrapper.
  for (std::size_t i = 0; i < cases.size(); ++i)
    for (std::size_t j = i + 1; j < cases.size(); ++j)
      ASSERT_GT(std::fabs(cases[i].curve(0.3f) - cases[j].curve(0.3f)) +
                    std::fabs(cases[i].curve(0.7f) - cases[j].curve(0.7f)),
                0.02f)
          << cases[i].name << " / " << cases[j].name;

  for (const EasingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A start other than zero shows that the segment turns relative to the current rotation: 100
    // degrees from 10 must end at 110. Setting it again also gives every case the same start.
    node->setRotation(10);
    node->runAction(level_segment_action({100, 1, c.easing, c.rate}));
    // The segment lasts one second, or 60 fixed frames. 18 frames reach 0.3 of it, 24 more reach
    // 42 / 60 = 0.7, and the last 18 finish it, which matches the probe points used above.
    director().stepFixedFrames(18);
    EXPECT_NEAR(node->getRotation(), 10 + 100 * c.curve(0.3f), 0.05f);
    director().stepFixedFrames(24);
    EXPECT_NEAR(node->getRotation(), 10 + 100 * c.curve(0.7f), 0.05f);
    director().stepFixedFrames(18);
    EXPECT_NEAR(node->getRotation(), 110, 1e-3f);
    director().stepFixedFrames(5);  // done: it stays at the end
    EXPECT_NEAR(node->getRotation(), 110, 1e-3f);
  }
}

TEST_F(LevelActionsTest, ANewPlayersFirstStageTurnsOnceClockwiseEveryTwoSeconds) {
  setBestScore(0);
  level_struct level = stage(0);
  // These are plain pointers taken from the handles in level.actions, so level stays in scope for
  // as long as the test steps the node.
  std::vector<engine::FiniteTimeAction*> parts;
  for (const auto& action : level.actions) parts.push_back(action.get());
  node->runAction(engine::RepeatForever::create(engine::Sequence::create(parts)));

  struct Probe {
    int frames;  // since the start
    float rotation;
  };
  int at = 0;
  // A turn of 360 degrees takes 120 frames at even speed, so frame 30 is a quarter turn, or 90
  // degrees. The values 540 and 720 show that rotation adds up over the loops and is not wrapped
  // at 360.
  for (const Probe& probe : {Probe{30, 90}, Probe{60, 180}, Probe{120, 360}, Probe{180, 540},
                             Probe{240, 720}}) {
    // Probe frames count from the start, so only the difference is stepped: 30, 30, 60, 60 and 60
    // frames.
    director().stepFixedFrames(probe.frames - at);
    at = probe.frames;
    EXPECT_NEAR(node->getRotation(), probe.rotation, 0.05f) << probe.frames;
  }
  EXPECT_EQ(level.knifes_count, 5);
}

TEST_F(LevelActionsTest, ABackAndForthStageReturnsToItsStartEachLoop) {
  level_struct level = stage(6);
  ASSERT_EQ(level.segments.size(), 2u);
  // The first turn may go either way, so the expected rotations are multiplied by its sign.
  const float d = static_cast<float>(sign(level.segments[0].angle));
  std::vector<engine::FiniteTimeAction*> parts;
  for (const auto& action : level.actions) parts.push_back(action.get());
  node->runAction(engine::RepeatForever::create(engine::Sequence::create(parts)));

  // The turn covers 420 degrees in 4.5 seconds, which is 270 frames, so 135 frames give 210
  // degrees.
  director().stepFixedFrames(135);  // half of the first turn: in-out curves pass 1/2 there
  EXPECT_NEAR(node->getRotation(), 210 * d, 0.05f);
  director().stepFixedFrames(135);
  EXPECT_NEAR(node->getRotation(), 420 * d, 0.05f);
  director().stepFixedFrames(270);
  // The second segment has the opposite angle and takes back the 420 degrees.
  EXPECT_NEAR(node->getRotation(), 0, 0.05f);
  director().stepFixedFrames(270);  // the second loop
  // Reaching 420 again, and not some other angle, shows that no offset builds up from loop to
  // loop.
  EXPECT_NEAR(node->getRotation(), 420 * d, 0.05f);
}
