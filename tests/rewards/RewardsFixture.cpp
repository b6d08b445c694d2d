/*
 * Puts recording and simulated services behind the main scene for each reward test and takes them
 * away again afterwards. SetUp installs the desktop services first, then the test's own connection
 * answer, device, analytics and leaderboards, and starts with a fresh world clock. The helpers
 * build on that: one sets clock and gift timer together, one loads a video, one plays through to
 * the game over screen. The burst queries find nodes by their z order on the running scene.
 */
#include "RewardsFixture.h"

#include "engine/platform/Device.h"
#include "platform/AdManager.h"
#include "platform/DesktopHostBridge.h"
#include "platform/HostMethods.h"
#include "progression/Gift.h"
#include "progression/SPTimers.h"
#include "progression/SPUserDefault.h"
#include "progression/SPWorldTime.h"
#include "screens/ContinueLayer.h"
#include "screens/GameOverLayer.h"
#include "screens/GameScene.h"
#include "toolkit/SPButton.h"

void RewardsTest::SetUp() {
  MainSceneTest::SetUp();
  DesktopServicesSettings settings = DesktopServices::settingsFrom(true, /*offline=*/true);
  settings.video.loadFrames = kLoadFrames;
  settings.video.countdownFrames = kVideoFrames;
  services = std::make_unique<DesktopServices>(settings);
  services->install();
  // Registered after install(), on the bridge that the services own. The handler reads `online` at
  // each call, so a test can go offline halfway through.
  services->bridge()->registerMethod(host_method::kCheckConnection.name,
                                     DesktopHostBridge::BooleanHandler([this] { return online; }));
  engine::Device::setDelegate(device);
  AnalyticsLogger::setInstance(analytics);
  LeaderboardService::setInstance(leaderboards);
  SPTimers::getInstance()->clearWorldTimers();
  SPTimers::set_timer_sync_world(Gift::kTimerKey);
  // Drops any clock left from before; the next getInstance() makes a new one.
  SPWorldTime::destroyInstance();
}

void RewardsTest::TearDown() {
  // The ads manager outlives the test: no video may stay outstanding.
  if (AdManager::getInstance()->isShowingVideo()) AdManager::getInstance()->callback_ad_video("", 2);
  // The managers and setters here are global, so whatever SetUp handed them is withdrawn before
  // the fixture's members go.
  AdManager::getInstance()->setDelegate(nullptr);
  services.reset();
  SPWorldTime::destroyInstance();
  SPTimers::getInstance()->clearWorldTimers();
  LeaderboardService::setInstance(nullptr);
  AnalyticsLogger::setInstance(nullptr);
  engine::Device::setDelegate(nullptr);
  MainSceneTest::TearDown();
}

// The timer's start is placed one interval plus `overdue` seconds before kWorldNow. With 10 the
// wait ended ten seconds ago; with -60 the start moves a minute later and 60 seconds remain.
void RewardsTest::makeGiftReady(int overdue) {
  SPWorldTime& clock = *SPWorldTime::getInstance();
  clock.setTime(kWorldNow);
  clock.setDidSyncAfterBackground(true);
  SPUserDefault::getInstance()->setIntegerForKey(Gift::kTimerKey,
                                                 kWorldNow - Gift::get_gift_interval() - overdue);
}

void RewardsTest::loadVideo() {
  AdManager::getInstance()->fetch_VideoAd(WATCH_VIDEO_TYPE_GENERAL);
  frames(kLoadFrames + 1);
  ASSERT_TRUE(AdManager::getInstance()->is_available_VideoAd());
}

void RewardsTest::reachGameOver() {
  playFromMenu();
  loseOnce();
  GameScene* game = running();
  ASSERT_NE(game->getContinue(), nullptr);
  tap(centreOf(game->getContinue()->getNoThanksButton()));
  // The game over layer can exist before its buttons do, so the wait is for the restart button as
  // well.
  ASSERT_GT(runUntil([game] { return game->getGameOver() && game->getGameOver()->getRestartButton(); }, 120),
            0);
  frames(60);  // the entrance: buttons slide and grow in
}

engine::Node* RewardsTest::burstOverlay() const {
  GameScene* game = running();
  if (!game) return nullptr;
  engine::Node* newest = nullptr;  // an earlier burst may still be leaving
  // There is no early exit: with two overlays present, the last in child order wins.
  for (engine::Node* child : game->getChildren())
    if (child->getLocalZOrder() == 499) newest = child;
  return newest;
}

int RewardsTest::burstApples() const {
  engine::Node* overlay = burstOverlay();
  // No overlay also gives 0, so a test expecting 0 apples should assert the overlay first.
  if (!overlay) return 0;
  int apples = 0;
  for (engine::Node* child : overlay->getChildren()) apples += child->getLocalZOrder() == 500 ? 1 : 0;
  return apples;
}
