// The toolkit's slide-in transitions: both scenes move by the window's width with the eased
// movement, the delegate hears of each start and arrival, and the new scene runs at the end.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GameTest.h"
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "toolkit/SPSceneTransitionDelegate.h"
#include "toolkit/SPSceneTransitionSlideIn.h"

namespace {

// Plays slide-ins through the Director one frame at a time and compares scene positions with an
// easing curve computed here. A transition is created around the new scene, given its delegate if
// one is wanted, and then handed to replaceScene, after which only frames() moves time on.
// RecordingDelegate keeps every call in order, so the tests can check both how many calls came and
// when. A null scene must yield no transition.
struct RecordingDelegate : SPSceneTransitionDelegate {
  void transitionActionWillStart(engine::TransitionScene* transition) override {
    starts.push_back(transition);
  }
  void transitionActionDidFinish(engine::TransitionScene* transition) override {
    finishes.push_back(transition);
  }
  std::vector<engine::TransitionScene*> starts;
  std::vector<engine::TransitionScene*> finishes;
};

/// Where an ease-in-out of rate 2.5 has got to at `t` (0..1) of its time.
float easedShare(float t) {
  // The two halves mirror each other and meet at 0.5. For t = 7/30 the first half gives 0.5 *
  // 0.467^2.5, about 0.074.
  return t < 0.5f ? 0.5f * std::pow(2 * t, 2.5f) : 1.0f - 0.5f * std::pow(2 * (1 - t), 2.5f);
}

class SlideInTransitionTest : public GameTest {
 protected:
  static constexpr float kDuration = 0.5f;  // 30 frames
  // Goes with kDuration: 0.5 s at 60 frames a second. The quarter, half and end points in the
  // tests are counted from it.
  static constexpr int kFrames = 30;
};

TEST_F(SlideInTransitionTest, FromTheRightBothScenesMoveLeftEasedAndTheDelegateHearsEachOnce) {
  // Held here because the old scene's position is still read after it has been replaced.
  engine::RefPtr<engine::Scene> old = scene;
  engine::Scene* next = engine::Scene::create();
  auto* transition = SPSceneTransitionSlideInR::create(kDuration, next);
  ASSERT_NE(transition, nullptr);
  RecordingDelegate delegate;
  transition->setDelegate(&delegate);
  // Keeps the transition alive past its end, when its action count is read once more.
  engine::RefPtr<SPSceneTransitionSlideInR> keep(transition);
  engine::Director::getInstance()->replaceScene(transition);

  frames(1);
  ASSERT_EQ(delegate.starts.size(), 2u) << "one movement for each scene";
  EXPECT_EQ(delegate.starts[0], transition);
  EXPECT_TRUE(delegate.finishes.empty());
  EXPECT_EQ(transition->getActionCount(), 0);

  // A quarter of the way: the eased movement is well behind a linear one.
  frames(kFrames / 4 - 1);
  // The new scene starts one width to the right, so its distance travelled is the width less its
  // x. After 7 frames (30 / 4 in whole numbers) that is about 7% of the width, where linear
  // movement would give 23%.
  const float moved = kWidth - next->getPositionX();
  const float expected = kWidth * easedShare(static_cast<float>(kFrames / 4) / kFrames);
  EXPECT_NEAR(moved, expected, 0.02f * kWidth);
  EXPECT_LT(moved, 0.2f * kWidth);
  EXPECT_NEAR(old->getPositionX(), -moved, 0.5f) << "the old scene slides out at the same pace";
  EXPECT_FLOAT_EQ(next->getPositionY(), 0);

  // 30 - 7 - 1 = 22 more frames, which makes 29 in all.
  frames(kFrames - kFrames / 4 - 1);
  EXPECT_TRUE(delegate.finishes.empty()) << "one frame before the end";
  frames(1);
  EXPECT_EQ(delegate.finishes.size(), 2u);
  EXPECT_EQ(transition->getActionCount(), 2);
  frames(2);
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), next);
  EXPECT_EQ(next->getPosition(), engine::Vec2::ZERO);
  EXPECT_EQ(delegate.finishes.size(), 2u) << "told once per scene, never again";
  EXPECT_EQ(delegate.starts.size(), 2u);
}

TEST_F(SlideInTransitionTest, FromTheLeftTheNewSceneComesFromTheLeftWithoutADelegate) {
  engine::RefPtr<engine::Scene> old = scene;
  engine::Scene* next = engine::Scene::create();
  auto* transition = SPSceneTransitionSlideInL::create(kDuration, next);
  ASSERT_NE(transition, nullptr);
  engine::RefPtr<SPSceneTransitionSlideInL> keep(transition);
  engine::Director::getInstance()->replaceScene(transition);
  frames(kFrames / 2);
  // Halfway in time the eased share is exactly one half, so the new scene has come from -kWidth to
  // -kWidth / 2.
  EXPECT_NEAR(next->getPositionX(), -kWidth / 2, 0.05f * kWidth);
  EXPECT_NEAR(old->getPositionX(), kWidth + next->getPositionX(), 0.5f);
  frames(kFrames / 2 + 2);
  EXPECT_EQ(transition->getActionCount(), 2);
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), next);
  EXPECT_EQ(next->getPosition(), engine::Vec2::ZERO);
  EXPECT_EQ(old->getPosition(), engine::Vec2::ZERO) << "the old scene is put back where it was";
}

TEST_F(SlideInTransitionTest, WithoutASceneNoTransitionIsMade) {
  EXPECT_EQ(SPSceneTransitionSlideInR::create(kDuration, nullptr), nullptr);
  EXPECT_EQ(SPSceneTransitionSlideInL::create(kDuration, nullptr), nullptr);
}

}  // namespace
