// Rewarded videos from the game over screen through the desktop host's simulated video: a
// video watched to the end pays once, at once, and shows it a moment later; closing it early
// pays nothing; without videos the offer is never a video.
#include <gtest/gtest.h>

#include "RewardsFixture.h"
#include "app/Game.h"
#include "platform/AdManager.h"
#include "platform/NativeHelper.h"
#include "screens/GameOverLayer.h"
#include "screens/GameScene.h"
#include "toolkit/SPButton.h"

namespace {

class VideoRewardTest : public RewardsTest {
 protected:
  /// The game over screen with its video button showing (the offer draws may have chosen the
  /// promotion; these tests are about the video).
  SPButton* videoButton() {
    GameOverLayer* over = running()->getGameOver();
    if (!over || !over->getVideoButton()) return nullptr;
    over->getVideoButton()->setVisible(true);
    if (over->getPromotionButton()) over->getPromotionButton()->setVisible(false);
    return over->getVideoButton();
  }
  /// The desktop services again, with videos switched off.
  void useVideosOff() {
    services.reset();
    DesktopServicesSettings settings = DesktopServices::settingsFrom(false, /*offline=*/true);
    services = std::make_unique<DesktopServices>(settings);
    services->install();
  }
  /// Home, then the next game lost, until its game over screen.
  void nextGameOver() {
    running()->didSelect_gameover_home();
    frames(30);  // the fade to the new scene
    useStages(stages);
    reachGameOver();
  }
};

TEST_F(VideoRewardTest, AVideoWatchedToTheEndPaysOnceAtOnceAndShowsItAMomentLater) {
  startMainScene();
  loadVideo();
  reachGameOver();
  SPButton* button = videoButton();
  ASSERT_NE(button, nullptr);
  tap(centreOf(button));
  EXPECT_TRUE(services->video().isShowing());
  EXPECT_TRUE(AdManager::getInstance()->isShowingVideo());
  EXPECT_FALSE(inputOn());
  EXPECT_FALSE(button->isActive()) << "a second tap starts nothing";

  const int framesToPay = runUntil([] { return Game::getCoins() > 0; }, kVideoFrames + 5);
  ASSERT_GT(framesToPay, 0);
  EXPECT_GE(framesToPay, kVideoFrames - 1) << "not before the countdown ran out";
  EXPECT_EQ(Game::getCoins(), GameOverLayer::videoReward());
  EXPECT_EQ(Game::getCoins(), 50);
  EXPECT_TRUE(inputOn()) << "the video gave the screen back";
  EXPECT_EQ(burstOverlay(), nullptr) << "the effects wait 0.25 s";

  frames(16);
  EXPECT_EQ(burstApples(), 20);
  EXPECT_FALSE(button->isVisible()) << "the offer is used up";

  // A repeated report from the host pays nothing.
  NativeHelper::heyzapVideoCompleted("desktop-video", 0);
  frames(kBurstInputFrames + 80);
  EXPECT_EQ(Game::getCoins(), 50);
  EXPECT_TRUE(AdManager::getInstance()->is_available_VideoAd()) << "the next video was fetched and loaded";
}

TEST_F(VideoRewardTest, ARestartStraightAfterTheVideoKeepsItsApples) {
  startMainScene();
  loadVideo();
  reachGameOver();
  tap(centreOf(videoButton()));
  ASSERT_GT(runUntil([] { return Game::getCoins() > 0; }, kVideoFrames + 5), 0);
  tap(centreOf(running()->getGameOver()->getRestartButton()));
  frames(60);
  EXPECT_NE(running(), nullptr);
  EXPECT_EQ(running()->getGameOver(), nullptr) << "a new game runs";
  EXPECT_EQ(Game::getCoins(), 50) << "stored when it was granted, not when it was shown";
}

TEST_F(VideoRewardTest, ClosingTheVideoEarlyPaysNothing) {
  startMainScene();
  loadVideo();
  reachGameOver();
  SPButton* button = videoButton();
  tap(centreOf(button));
  frames(kVideoFrames / 2);
  ASSERT_TRUE(services->video().handleTouch(services->video().closeButtonCentre()));
  frames(2);
  EXPECT_FALSE(AdManager::getInstance()->isShowingVideo());
  EXPECT_TRUE(inputOn());
  frames(kVideoFrames);
  EXPECT_EQ(Game::getCoins(), 0);
  EXPECT_EQ(burstOverlay(), nullptr);
  EXPECT_TRUE(AdManager::getInstance()->is_available_VideoAd()) << "another video was fetched";
  EXPECT_TRUE(button->isActive()) << "and its arrival offers the button again";
}

TEST_F(VideoRewardTest, ATapWithoutAVideoDoesNothingAndTheButtonReturnsWhenOneLoads) {
  startMainScene();
  reachGameOver();
  SPButton* button = videoButton();
  ASSERT_FALSE(AdManager::getInstance()->is_available_VideoAd());
  tap(centreOf(button));
  EXPECT_FALSE(services->video().isShowing());
  EXPECT_TRUE(inputOn());
  EXPECT_FALSE(button->isActive());
  loadVideo();
  EXPECT_TRUE(button->isActive());
}

TEST_F(VideoRewardTest, TheOfferIsAVideoOnlyWhenOneIsAvailable) {
  startMainScene();
  loadVideo();
  int videosOffered = 0;
  for (int game = 0; game < 4; ++game) {
    if (game == 0)
      reachGameOver();
    else
      nextGameOver();
    videosOffered += running()->getGameOver()->getVideoButton()->isVisible() ? 1 : 0;
  }
  EXPECT_GT(videosOffered, 0) << "with a video loaded the draws offer it now and then";

  useVideosOff();
  AdManager::getInstance()->fetch_VideoAd(WATCH_VIDEO_TYPE_GENERAL);
  for (int game = 0; game < 6; ++game) {
    SCOPED_TRACE(game);
    nextGameOver();
    EXPECT_FALSE(AdManager::getInstance()->is_available_VideoAd());
    EXPECT_FALSE(running()->getGameOver()->getVideoButton()->isVisible());
  }
}

}  // namespace
