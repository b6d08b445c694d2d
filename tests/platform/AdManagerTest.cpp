/*
 * Checks how the ad manager turns video requests and host reports into delegate calls, audio hooks
 * and holds on touch input. Requests go from the manager through the bridge to handlers that count
 * them; reports enter through NativeHelper and come back out in the delegate's log and the pause,
 * resume and tap counters. The bridge, the callback slots and the director are shared by the whole
 * process, so SetUp and TearDown both clear them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/InputHold.h"
#include "platform/AdManager.h"
#include "platform/DesktopHostBridge.h"
#include "platform/HostMethods.h"
#include "platform/NativeHelper.h"

namespace {

// Keeps purpose and state together in arrival order, so a test can check the purpose a report was
// delivered with.
struct RecordingDelegate : AdManagerDelegate {
  void ad_video_didchange_state(WATCH_VIDEO_TYPE purpose, WATCH_VIDEO_STATE state) override {
    heard.emplace_back(purpose, state);
  }
  std::vector<std::pair<WATCH_VIDEO_TYPE, WATCH_VIDEO_STATE>> heard;
};

// A desktop host whose video service is played by the test: it counts the calls and answers
// "available" as told; reports are sent by the test through the bridge's native entry.
class AdManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance()->reset();
    bridge = std::make_shared<DesktopHostBridge>();
    bridge->registerMethod(host_method::kFetchVideo.name,
                           DesktopHostBridge::VoidHandler([this] { ++fetches; }));
    bridge->registerMethod(host_method::kShowVideo.name, DesktopHostBridge::VoidHandler([this] { ++shows; }));
    // Reads the flag on each call, so a test can make a video available midway.
    bridge->registerMethod(host_method::kIsVideoAvailable.name,
                           DesktopHostBridge::BooleanHandler([this] { return available; }));
    NativeHelper::setBridge(bridge);
    // Empties the slots before the manager exists, so a handler left from earlier cannot answer
    // this test's reports.
    NativeHelper::clearCallbacks();
    manager = std::make_unique<AdManager>();
    manager->setDelegate(&delegate);
    manager->setAudioHooks({[this] { ++pauses; }, [this] { ++resumes; }});

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch*, void*) {
      ++taps;
      return true;
    };
    dispatcher()->addEventListenerWithFixedPriority(listener, 1);
  }

  void TearDown() override {
    NativeHelper::clearCallbacks();
    // The bridge's handlers capture this fixture, so the static helper must let go of them before
    // the fixture is destroyed.
    NativeHelper::setBridge(nullptr);
    engine::Director::getInstance()->reset();
  }

  static engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
  }

  void tap() {
    // Static so that touch ids stay distinct across tests as well as within one.
    static int id = 0;
    ++id;
    dispatcher()->dispatchTouchBegan(id, {10, 10});
    dispatcher()->dispatchTouchEnded(id, {10, 10});
  }

  /// What the host does: a report through the exported native entry.
  static void hostReports(int state) { NativeHelper::heyzapVideoCompleted("host-tag", state); }

  std::shared_ptr<DesktopHostBridge> bridge;
  std::unique_ptr<AdManager> manager;
  RecordingDelegate delegate;
  bool available = false;
  int fetches = 0, shows = 0, pauses = 0, resumes = 0, taps = 0;
};

TEST_F(AdManagerTest, FetchWhileAVideoIsLoadedReportsLoadedWithoutAskingTheHost) {
  available = false;
  manager->fetch_VideoAd(WATCH_VIDEO_TYPE_SHOP);
  EXPECT_EQ(fetches, 1);
  EXPECT_EQ(manager->getPurpose(), WATCH_VIDEO_TYPE_SHOP);

  // From here the manager learns from the availability call that a video is ready, and answers
  // with LOADED itself.
  available = true;
  manager->fetch_VideoAd(WATCH_VIDEO_TYPE_GENERAL);
  EXPECT_EQ(fetches, 1) << "the host is not asked again";
  ASSERT_EQ(delegate.heard.size(), 1u);
  // Heard with the purpose stored before this call.
  EXPECT_EQ(delegate.heard[0], std::make_pair(WATCH_VIDEO_TYPE_SHOP, WATCH_VIDEO_STATE_LOADED));
}

TEST_F(AdManagerTest, InputIsOffDuringAVideoAndBackAfterItClosesWithoutReward) {
  available = true;
  tap();
  // Shows that the listener counts taps while input is on, so the unchanged count below means the
  // touch was blocked.
  ASSERT_EQ(taps, 1);
  manager->show_VideoAd(WATCH_VIDEO_TYPE_GAME_OVER);
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(pauses, 1);
  tap();
  EXPECT_EQ(taps, 1) << "a tap during the video reaches nothing";

  hostReports(WATCH_VIDEO_STATE_CLOSED);
  tap();
  EXPECT_EQ(taps, 2) << "the game responds again";
  EXPECT_EQ(resumes, 1);
  ASSERT_EQ(delegate.heard.size(), 1u);
  EXPECT_EQ(delegate.heard[0], std::make_pair(WATCH_VIDEO_TYPE_GAME_OVER, WATCH_VIDEO_STATE_CLOSED));
}

TEST_F(AdManagerTest, IgnoredStatesChangeNothingNotEvenInput) {
  available = true;
  manager->show_VideoAd(WATCH_VIDEO_TYPE_KNIFE_PREVIEW);
  for (int state : {3, 4, 6, -1, 8}) {
    hostReports(state);
    // Checked after each report, so a failure names the state that released the hold.
    EXPECT_FALSE(dispatcher()->isEnabled()) << "state " << state;
  }
  EXPECT_TRUE(delegate.heard.empty());
  EXPECT_EQ(resumes, 0);
}

TEST_F(AdManagerTest, EachReportedStateReachesTheDelegateAsTheGameTreatsIt) {
  // States 0, 1 and 2 give input back, so the next row's show takes a new hold. The rows that keep
  // input held come last: 5 and 7 still reach the delegate, 3 does not.
  const struct {
    int state;
    bool heard;
    bool resumesAndEnablesInput;
  } rows[] = {
      {0, true, true},  {1, true, true},  {2, true, true},
      {5, true, false}, {7, true, false}, {3, false, false},
  };
  available = true;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.state);
    delegate.heard.clear();
    resumes = 0;
    manager->show_VideoAd(WATCH_VIDEO_TYPE_SHOP);  // holds input unless still holding
    manager->callback_ad_video("", row.state);
    EXPECT_EQ(!delegate.heard.empty(), row.heard);
    EXPECT_EQ(resumes == 1, row.resumesAndEnablesInput);
    EXPECT_EQ(dispatcher()->isEnabled(), row.resumesAndEnablesInput);
  }
}

TEST_F(AdManagerTest, OnlyTheFirstEndOfAShownVideoIsPassedOn) {
  available = true;
  hostReports(WATCH_VIDEO_STATE_COMPLETED);
  EXPECT_TRUE(delegate.heard.empty()) << "no video was shown: a stray report pays nothing";
  EXPECT_EQ(resumes, 0);

  manager->show_VideoAd(WATCH_VIDEO_TYPE_GAME_OVER);
  EXPECT_TRUE(manager->isShowingVideo());
  // The refused show must not replace the stored purpose either: the report below is still heard
  // as GAME_OVER.
  manager->show_VideoAd(WATCH_VIDEO_TYPE_SHOP);
  EXPECT_EQ(shows, 1) << "one video at a time";
  hostReports(WATCH_VIDEO_STATE_COMPLETED);
  hostReports(WATCH_VIDEO_STATE_COMPLETED);
  hostReports(WATCH_VIDEO_STATE_CLOSED);
  ASSERT_EQ(delegate.heard.size(), 1u);
  EXPECT_EQ(delegate.heard[0], std::make_pair(WATCH_VIDEO_TYPE_GAME_OVER, WATCH_VIDEO_STATE_COMPLETED));
  EXPECT_EQ(resumes, 1);
  EXPECT_FALSE(manager->isShowingVideo());

  // A late report must not hand back input that something else has taken since.
  engine::InputHold other;
  other.hold();
  hostReports(WATCH_VIDEO_STATE_NOT_REWARDED);
  EXPECT_FALSE(dispatcher()->isEnabled());
  EXPECT_EQ(delegate.heard.size(), 1u);
  other.release();

  // The next show is heard again.
  manager->show_VideoAd(WATCH_VIDEO_TYPE_SHOP);
  hostReports(WATCH_VIDEO_STATE_COMPLETED);
  ASSERT_EQ(delegate.heard.size(), 2u);
  EXPECT_EQ(delegate.heard[1].first, WATCH_VIDEO_TYPE_SHOP);
}

TEST_F(AdManagerTest, AVideoEndingGivesBackOnlyItsOwnHoldOnInput) {
  available = true;
  engine::InputHold spin;  // another effect that has the screen, such as the shop's spin
  manager->show_VideoAd(WATCH_VIDEO_TYPE_SHOP);
  spin.hold();
  hostReports(WATCH_VIDEO_STATE_COMPLETED);
  hostReports(WATCH_VIDEO_STATE_CLOSED);  // a host that reports the end twice
  // The show and the spin made two holds, and the first end released one. Had the second end
  // released another, the count would be 0 and the spin would have lost its hold.
  EXPECT_EQ(dispatcher()->getInputHolds(), 1);
  tap();
  EXPECT_EQ(taps, 0) << "the spin still holds input";
  spin.release();
  tap();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(resumes, 1) << "the repeated end is not passed on";
}

TEST_F(AdManagerTest, ShowWithoutALoadedVideoLeavesTheAudioAlone) {
  available = false;
  // The pause depends on a video being available; the host request and the input hold do not.
  manager->show_VideoAd(WATCH_VIDEO_TYPE_SHOP);
  EXPECT_EQ(pauses, 0);
  EXPECT_EQ(shows, 1);
  EXPECT_FALSE(dispatcher()->isEnabled());
}

TEST_F(AdManagerTest, TheSharedManagerHearsEveryReportOnceCreated) {
  // No other test touches the shared manager, so it is created here, after SetUp emptied
  // the slots: its creation alone must put its handler in the video slot.
  const auto& shared = AdManager::getInstance();
  RecordingDelegate sharedDelegate;
  shared->setDelegate(&sharedDelegate);
  // Loaded and failed reports are passed on with no video shown, unlike a stray completed report,
  // which is dropped.
  hostReports(WATCH_VIDEO_STATE_LOADED);
  hostReports(WATCH_VIDEO_STATE_FAILED);
  // The shared manager outlives this local delegate, so it is detached before the ASSERT below,
  // which can leave the test early.
  shared->setDelegate(nullptr);
  ASSERT_EQ(sharedDelegate.heard.size(), 2u);
  EXPECT_EQ(sharedDelegate.heard[0].second, WATCH_VIDEO_STATE_LOADED);
  EXPECT_EQ(sharedDelegate.heard[1].second, WATCH_VIDEO_STATE_FAILED);
}

}  // namespace
