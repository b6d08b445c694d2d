/*
 * Checks both directions of the traffic between game and host. Static PlatformManager calls go
 * through NativeHelper to handlers registered on a DesktopHostBridge, and reports entering
 * NativeHelper go out to the callbacks the game has set. The bridge and the callbacks are static
 * state in NativeHelper, so the fixture installs a new bridge and clears the callbacks before a
 * test and undoes both afterwards. Handlers write their names into a shared list that the tests
 * compare with the expected host calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/DesktopHostBridge.h"
#include "platform/HostMethods.h"
#include "platform/NativeHelper.h"
#include "platform/PlatformManager.h"

namespace {

class DesktopBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bridge = std::make_shared<DesktopHostBridge>();
    NativeHelper::setBridge(bridge);
    NativeHelper::clearCallbacks();
  }
  void TearDown() override {
    NativeHelper::clearCallbacks();
    // Drops the static reference, so handlers that capture this fixture cannot be reached once it
    // is gone.
    NativeHelper::setBridge(nullptr);
  }
  // Picks the handler kind from the signature text: "()Z" gets a handler that returns answer,
  // "()V" one without a result, and any other signature is taken to be a method with two strings.
  void recordAll() {
    for (const auto& method : host_method::kAll) {
      // Copied into the handlers, which run long after this loop pass has ended.
      const std::string name = method.name;
      if (std::string(method.signature) == "()Z") {
        bridge->registerMethod(name, DesktopHostBridge::BooleanHandler([this, name] {
                                 calls.push_back(name);
                                 return answer;
                               }));
      } else if (std::string(method.signature) == "()V") {
        bridge->registerMethod(name, DesktopHostBridge::VoidHandler([this, name] { calls.push_back(name); }));
      } else {
        bridge->registerMethod(name, DesktopHostBridge::TwoStringHandler(
                                         [this, name](const std::string& a, const std::string& b) {
                                           calls.push_back(name + "(" + a + "," + b + ")");
                                         }));
      }
    }
  }

  std::shared_ptr<DesktopHostBridge> bridge;
  std::vector<std::string> calls;
  // Read through this when a handler runs, so a test can change it after recordAll().
  bool answer = true;
};

TEST_F(DesktopBridgeTest, EachFacadeOperationReachesItsHostMethod) {
  recordAll();
  // Lambdas without captures convert to plain function pointers, which lets them sit in this
  // table. The share row pins the argument order: share("x", "y") reaches the host as (y,x).
  const struct {
    void (*operation)();
    const char* expected;
  } rows[] = {
      {[] { PlatformManager::fetchVideoAds(); }, "fetchHeyzapVideoAd"},
      {[] { PlatformManager::isHeyzapAvalaible(); }, "isHeyzapAvailable"},
      {[] { PlatformManager::showVideoAds(nullptr); }, "showHeyzapVideoAdWithCallBack"},
      {[] { PlatformManager::isInternetConnection(); }, "checkForInternetConnection"},
      {[] { PlatformManager::open_facebook(); }, "open_facebook"},
      {[] { PlatformManager::open_instagram(); }, "open_instagram"},
      {[] { PlatformManager::open_facebook_quenmar(); }, "open_facebook_quenmar"},
      {[] { PlatformManager::open_instagram_quenmar(); }, "open_instagram_quenmar"},
      {[] { PlatformManager::share("x", "y"); }, "showShareImageWithText(y,x)"},
  };
  for (const auto& row : rows) {
    // Emptied for each row, so comparing with a one-element vector also shows that the operation
    // made no second host call.
    calls.clear();
    row.operation();
    EXPECT_EQ(calls, std::vector<std::string>{row.expected});
  }
}

TEST_F(DesktopBridgeTest, QueriesAnswerWhatTheHostSays) {
  recordAll();
  for (bool value : {true, false}) {
    answer = value;
    EXPECT_EQ(PlatformManager::isHeyzapAvalaible(), value);
    EXPECT_EQ(PlatformManager::isInternetConnection(), value);
  }
}

TEST_F(DesktopBridgeTest, AMissingMethodDoesNothingAndQueriesAnswerFalse) {
  // Registered under the right names but the wrong kinds: not the methods the game calls.
  int reached = 0;
  bridge->registerMethod(host_method::kIsVideoAvailable.name, DesktopHostBridge::VoidHandler([&] { ++reached; }));
  bridge->registerMethod(host_method::kShare.name, DesktopHostBridge::VoidHandler([&] { ++reached; }));
  EXPECT_FALSE(PlatformManager::isHeyzapAvalaible());
  // Nothing is registered for this query, nor for the fetch below, so the absent method is covered
  // next to the one of the wrong kind.
  EXPECT_FALSE(PlatformManager::isInternetConnection());
  PlatformManager::share("a", "b");
  PlatformManager::fetchVideoAds();
  EXPECT_EQ(reached, 0);

  NativeHelper::setBridge(nullptr);  // no host at all
  EXPECT_FALSE(PlatformManager::isHeyzapAvalaible());
  PlatformManager::open_facebook();
}

TEST_F(DesktopBridgeTest, ReportsReachTheCurrentCallbackOnlyAfterRegistration) {
  std::vector<std::string> heard;
  // A report without a callback is dropped, not queued: "early" is missing from the final list as
  // well.
  NativeHelper::heyzapVideoCompleted("early", 0);
  NativeHelper::onShareDidFinish(true);
  EXPECT_TRUE(heard.empty());

  PlatformManager::setCallBack([&](const char* tag, int state) { heard.push_back(std::string("a:") + tag + std::to_string(state)); });
  NativeHelper::heyzapVideoCompleted("t1", 5);
  NativeHelper::heyzapVideoCompleted("t2", 0);
  // Showing a video also takes over the callback slot, so t3 is heard by "b:" and no longer by
  // "a:". Tag and state are joined without a gap, so "t3" with 2 becomes "b:t32".
  PlatformManager::showVideoAds([&](const char* tag, int state) { heard.push_back(std::string("b:") + tag + std::to_string(state)); });
  NativeHelper::heyzapVideoCompleted("t3", 2);
  PlatformManager::setShareDidFinishCallBack([&](bool ok) { heard.push_back(ok ? "share:1" : "share:0"); });
  NativeHelper::onShareDidFinish(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"a:t15", "a:t20", "b:t32", "share:0"}));
}

TEST_F(DesktopBridgeTest, ACallbackMayReplaceItselfWhileItRuns) {
  int first = 0, second = 0;
  // The running callback overwrites the slot it was called from, so the dispatch must not rely on
  // the slot's content once the call has begun. The first report raises first to 1, and the second
  // goes to the replacement and raises second to 1.
  NativeHelper::setHeyzapCallback([&](const char*, int) {
    ++first;
    NativeHelper::setHeyzapCallback([&](const char*, int) { ++second; });
  });
  NativeHelper::heyzapVideoCompleted("", 0);
  NativeHelper::heyzapVideoCompleted("", 0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST(PlatformQueries, ThePhonePlatformAnswersFalse) {
  EXPECT_FALSE(PlatformManager::isIpad());
  EXPECT_FALSE(PlatformManager::isIphoneX());
  EXPECT_FALSE(PlatformManager::haptic_available());
}

}  // namespace
