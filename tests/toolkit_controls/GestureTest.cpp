// The swipe recogniser through the engine's real touch dispatch: the threshold, the order of
// directions, one swipe per touch, taps, and its listener going with it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameTest.h"
#include "toolkit/SPGesture.h"

namespace {

using engine::Vec2;

// 54 points.
constexpr float kThreshold = 540 * 0.1f;  // of the 540-wide screen

// The travel is the offset of the first move; the second move goes to twice that offset. The
// direction is a plain int because 0, for no swipe, is not one of the directions.
struct SwipeCase {
  const char* name;
  Vec2 travel;
  int direction;  // 0: no swipe, a tap
};

class GestureSwipeTest : public GameTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(GestureSwipeTest, ATravelPastTheThresholdSwipesOnceInTheFirstDirectionThatPasses) {
  const SwipeCase& c = GetParam();
  engine::Node* node = engine::Node::create();
  scene->addChild(node);
  SPGesture gesture(node);
  EXPECT_FLOAT_EQ(gesture.getThreshold(), kThreshold);
  std::vector<int> swipes;
  std::vector<Vec2> taps;
  gesture.onSwipe = [&swipes](SPGESTURE_DIRECTION direction) { swipes.push_back(direction); };
  gesture.onTap = [&taps](Vec2 at) { taps.push_back(at); };

  const Vec2 start(270, 480);
  input()->dispatchTouchBegan(1, start);
  input()->dispatchTouchMoved(1, start + c.travel);
  // For half_the_threshold the moves reach 13.5 and then 27, both under 54, so no swipe comes. For
  // right they reach 55 and 110: both pass, yet only the first may report.
  input()->dispatchTouchMoved(1, start + c.travel * 2);  // further: still one swipe at most
  input()->dispatchTouchEnded(1, start + c.travel * 2);
  if (c.direction == 0) {
    EXPECT_TRUE(swipes.empty());
    // A tap is reported where the finger lifts, not where it came down: for half_the_threshold
    // that is x 270 + 27 = 297.
    EXPECT_EQ(taps, (std::vector<Vec2>{start + c.travel * 2}));
  } else {
    EXPECT_EQ(swipes, (std::vector<int>{c.direction}));
    // A touch is either a swipe or a tap, so one that has swiped must not tap at its end.
    EXPECT_TRUE(taps.empty());
  }
}

// The second move doubles the travel, so the first move decides only when it passes alone.
INSTANTIATE_TEST_SUITE_P(
    Swipes, GestureSwipeTest,
    ::testing::Values(SwipeCase{"still", {0, 0}, 0}, SwipeCase{"half_the_threshold", {kThreshold / 4, 0}, 0},
                      SwipeCase{"right", {kThreshold + 1, 0}, SPGESTURE_RIGHT},
                      SwipeCase{"left", {-kThreshold - 1, 0}, SPGESTURE_LEFT},
                      SwipeCase{"up", {0, kThreshold + 1}, SPGESTURE_UP},
                      SwipeCase{"down", {0, -kThreshold - 1}, SPGESTURE_DOWN},
                      SwipeCase{"diagonal_is_horizontal", {kThreshold + 5, kThreshold + 40}, SPGESTURE_RIGHT},
                      SwipeCase{"diagonal_down_left", {-kThreshold - 40, -kThreshold - 5}, SPGESTURE_LEFT}),
    [](const ::testing::TestParamInfo<SwipeCase>& param) { return std::string(param.param.name); });

// The function is static and needs neither a node nor a listener. Its offset runs from the finger
// back to the start, against the travel: a negative x means the finger went right, and a negative
// y that it went up. The comparison is strict, so exactly 54 gives 0.
TEST(GestureDirection, ExactlyTheThresholdIsNotYetASwipe) {
  const float t = kThreshold;
  EXPECT_EQ(SPGesture::swipeDirection(Vec2(-t, 0), t), 0);
  EXPECT_EQ(SPGesture::swipeDirection(Vec2(-t - 0.01f, 0), t), SPGESTURE_RIGHT);
  EXPECT_EQ(SPGesture::swipeDirection(Vec2(t, 0), t), 0);
  EXPECT_EQ(SPGesture::swipeDirection(Vec2(t + 0.01f, 0), t), SPGESTURE_LEFT);
  EXPECT_EQ(SPGesture::swipeDirection(Vec2(0, t), t), 0);
  EXPECT_EQ(SPGesture::swipeDirection(Vec2(0, -t - 0.01f), t), SPGESTURE_UP);
  EXPECT_EQ(SPGesture::swipeDirection(Vec2(t + 1, t + 1), t), SPGESTURE_LEFT) << "horizontal first";
}

class GestureTest : public GameTest {};

TEST_F(GestureTest, TheBeganCallbackDecidesTheClaim) {
  engine::Node* node = engine::Node::create();
  scene->addChild(node);
  SPGesture gesture(node);
  int taps = 0;
  gesture.onTap = [&taps](Vec2) { ++taps; };
  // The return value claims the touch or lets it go. The tap at x 400 is refused, so its end never
  // reaches the recogniser and only the one at x 100 counts.
  gesture.onTouchBegan = [](engine::Touch* touch, void*) { return touch->getLocation().x < 270; };
  tap(Vec2(100, 100));
  tap(Vec2(400, 100));
  EXPECT_EQ(taps, 1);
}

TEST_F(GestureTest, TheListenerGoesWithTheRecogniser) {
  engine::Node* node = engine::Node::create();
  scene->addChild(node);
  const std::size_t before = input()->listenerCount();
  int taps = 0;
  {
    // The inner scope ends the recogniser while its node stays in the scene, so the listener's
    // removal can only come from the recogniser's destructor.
    SPGesture gesture(node);
    gesture.onTap = [&taps](Vec2) { ++taps; };
    EXPECT_EQ(input()->listenerCount(), before + 1);
    tap(Vec2(100, 100));
  }
  EXPECT_EQ(input()->listenerCount(), before);
  tap(Vec2(100, 100));
  EXPECT_EQ(taps, 1);

  // A touch type it does not know leaves the recogniser without a listener; it can still be built
  // and destroyed.
  SPGesture none(node, static_cast<TOUCH_TYPE>(3));
  EXPECT_FALSE(none.hasListener());
  EXPECT_EQ(input()->listenerCount(), before);
}

TEST_F(GestureTest, AllAtOnceTracksEachFingerOnItsOwn) {
  engine::Node* node = engine::Node::create();
  scene->addChild(node);
  SPGesture gesture(node, TOUCH_TYPE_ALL_AT_ONCE);
  std::vector<std::pair<int, int>> swipes;  // (touch id, direction)
  std::vector<int> ends;
  int rawBegan = 0;
  gesture.onTouchesBegan = [&rawBegan](const std::vector<engine::Touch*>& touches, void*) {
    // Touches are summed and not calls, so the total is 2 whether the fingers arrive together or
    // one by one.
    rawBegan += static_cast<int>(touches.size());
  };
  gesture.onMultiTouchSwipe = [&swipes](engine::Touch* touch, SPGESTURE_DIRECTION direction) {
    swipes.emplace_back(touch->getId(), direction);
  };
  gesture.onMultiTouchEnd = [&ends](engine::Touch* touch) { ends.push_back(touch->getId()); };

  input()->dispatchTouchBegan(1, Vec2(100, 100));
  input()->dispatchTouchBegan(2, Vec2(300, 300));
  input()->dispatchTouchMoved(1, Vec2(100, 200));  // finger 1 swipes up
  // Finger 1 has already swiped with its first 100 points, so this second stretch must stay
  // silent.
  input()->dispatchTouchMoved(1, Vec2(100, 300));
  // 10 points are far below the threshold of 54, and finger 1's swipe must not count for this
  // finger.
  input()->dispatchTouchMoved(2, Vec2(310, 300));  // finger 2 barely moves
  input()->dispatchTouchEnded(1, Vec2(100, 300));
  input()->dispatchTouchEnded(2, Vec2(310, 300));
  EXPECT_EQ(rawBegan, 2);
  EXPECT_EQ(swipes, (std::vector<std::pair<int, int>>{{1, SPGESTURE_UP}}));
  EXPECT_EQ(ends, (std::vector<int>{2})) << "only the finger that did not swipe ends open";
}

}  // namespace
