// Input off is counted: every holder lets go of its own hold, and input comes back only when
// the last one has, whatever order the effects end in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/InputHold.h"
#include "engine/scene/Transition.h"

namespace engine::testing {
namespace {

class InputHoldTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch*, void*) {
      ++taps;
      return true;
    };
    dispatcher()->addEventListenerWithFixedPriority(listener, 1);
  }
  void TearDown() override {
    setLogSink({});
    EngineTest::TearDown();
  }
  static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
  /// Whether a tap gets through now.
  bool tapReaches() {
    static int id = 0;
    const int before = taps;
    dispatcher()->dispatchTouchBegan(++id, Vec2(5, 5));
    dispatcher()->dispatchTouchEnded(id, Vec2(5, 5));
    return taps > before;
  }

  int taps = 0;
};

TEST_F(InputHoldTest, InputReturnsOnlyWhenTheLastHolderLetsGoInAnyOrder) {
  // Each row lets go of the three holds in another order; input must stay off until the
  // third release, never earlier.
  const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 2, 0}};
  for (const auto& order : orders) {
    SCOPED_TRACE(::testing::PrintToString(order));
    InputHold holds[3];
    for (InputHold& hold : holds) hold.hold();
    EXPECT_EQ(dispatcher()->getInputHolds(), 3);
    for (std::size_t i = 0; i < order.size(); ++i) {
      EXPECT_FALSE(tapReaches()) << "still held by " << order.size() - i;
      holds[order[i]].release();
    }
    EXPECT_TRUE(dispatcher()->isEnabled());
    EXPECT_TRUE(tapReaches());
  }
}

TEST_F(InputHoldTest, AHolderThatEndsTwiceOrHoldsTwiceCountsOnce) {
  InputHold video;
  InputHold spin;
  video.hold();
  video.hold();  // a second show before the first ended
  spin.hold();
  EXPECT_EQ(dispatcher()->getInputHolds(), 2);
  video.release();
  video.release();  // a second end report
  EXPECT_FALSE(video.isHolding());
  EXPECT_TRUE(spin.isHolding());
  EXPECT_FALSE(tapReaches()) << "the spin still has the screen";
  spin.release();
  EXPECT_TRUE(tapReaches());
}

TEST_F(InputHoldTest, AReleaseWithoutAHoldIsLoggedAndChangesNothing) {
  std::vector<std::string> lines;
  setLogSink([&lines](LogLevel, const std::string& tag, const std::string& message) {
    lines.push_back(tag + ": " + message);
  });
  InputHold held;
  held.hold();
  dispatcher()->releaseInput();  // someone else's stray release takes the one hold
  dispatcher()->releaseInput();  // and one more has nothing left to take
  EXPECT_EQ(dispatcher()->getInputHolds(), 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("INPUT"), std::string::npos);
  held.release();  // finds no hold to give back either
  EXPECT_EQ(dispatcher()->getInputHolds(), 0);
  EXPECT_EQ(lines.size(), 2u);
}

TEST_F(InputHoldTest, HoldsFromBeforeAFreshStartAreForgottenNotGivenBack) {
  InputHold stale;
  stale.hold();
  Director::getInstance()->reset();
  EXPECT_TRUE(dispatcher()->isEnabled()) << "a fresh start has input on";
  EXPECT_FALSE(stale.isHolding());
  InputHold fresh;
  fresh.hold();
  stale.release();  // must not take the fresh holder's hold
  EXPECT_FALSE(dispatcher()->isEnabled());
  fresh.release();
  EXPECT_TRUE(dispatcher()->isEnabled());
}

TEST_F(InputHoldTest, ATransitionEndingDuringAnotherHoldLeavesInputOff) {
  InputHold effect;
  effect.hold();
  Director::getInstance()->replaceScene(TransitionFade::create(0.2f, Scene::create()));
  frames(1);
  EXPECT_EQ(dispatcher()->getInputHolds(), 2);
  frames(20);  // the fade has ended
  EXPECT_EQ(dispatcher()->getInputHolds(), 1);
  EXPECT_FALSE(dispatcher()->isEnabled()) << "the effect began before the fade and has not ended";
  effect.release();
  EXPECT_TRUE(dispatcher()->isEnabled());
}

}  // namespace
}  // namespace engine::testing
