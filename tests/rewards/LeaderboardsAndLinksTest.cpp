// Leaderboards with their sign-in and submissions, and the buttons that open pages: the store
// page for rating, the social pages.
#include <gtest/gtest.h>
#include <tarvix/BuildSettings.h>

#include "RewardsFixture.h"
#include "app/Game.h"
#include "engine/platform/UserDefault.h"
#include "progression/SPUserDefault.h"
#include "screens/ContinueLayer.h"
#include "screens/GameOverLayer.h"
#include "screens/GameScene.h"
#include "screens/MenuLayer.h"
#include "toolkit/SPButton.h"

namespace {

TEST_F(RewardsTest, LeaderboardsSignInFirstThenShowAlsoAfterARestartAndInALaterLaunch) {
  GameScene* game = startMainScene();
  frames(60);
  ASSERT_FALSE(Game::is_gplay_connected());
  game->onConnectionStatusChanged(1001);
  EXPECT_FALSE(Game::is_gplay_connected()) << "only 1000 means signed in";

  SPButton* boards = game->getMenu()->getLeaderboardsButton();
  ASSERT_NE(boards, nullptr);
  tap(centreOf(boards));
  EXPECT_EQ(leaderboards->signIns, 1);
  EXPECT_EQ(leaderboards->shows, 0);
  EXPECT_TRUE(Game::is_gplay_connected()) << "status 1000 is stored";
  tap(centreOf(boards));
  EXPECT_EQ(leaderboards->signIns, 1);
  EXPECT_EQ(leaderboards->shows, 1);

  // In the next scene, from the game over screen.
  reachGameOver();
  running()->didSelect_gameover_home();
  frames(30);
  useStages(stages);
  reachGameOver();
  tap(centreOf(running()->getGameOver()->getLeaderboardsButton()));
  EXPECT_EQ(leaderboards->shows, 2);
  EXPECT_EQ(leaderboards->signIns, 1);

  // A later launch reads the flag back from the store and shows the boards at once.
  engine::UserDefault::getInstance()->reopen();
  auto later = std::make_shared<RecordingLeaderboards>();
  LeaderboardService::setInstance(later);
  EXPECT_TRUE(Game::is_gplay_connected());
  running()->didSelect_menu_leaderboards();
  EXPECT_EQ(later->signIns, 0);
  EXPECT_EQ(later->shows, 1);
}

TEST_F(RewardsTest, ASignedInPlayersGameOverSubmitsTheBestScoreAndStage) {
  SPUserDefault::getInstance()->setBoolForKey("gplayconnected", true);
  SPUserDefault::getInstance()->setIntegerForKey("score_0", 31);
  SPUserDefault::getInstance()->setIntegerForKey("stage_0", 4);
  startMainScene();
  reachGameOver();
  ASSERT_EQ(leaderboards->submissions.size(), 2u);
  EXPECT_EQ(leaderboards->submissions[0], std::make_pair(std::string("highscore"), 31LL));
  EXPECT_EQ(leaderboards->submissions[1], std::make_pair(std::string("highstage"), 4LL));
}

TEST_F(RewardsTest, RateOpensTheStorePageAndTheSocialButtonsTheirPages) {
  GameScene* game = startMainScene();
  frames(60);
  MenuLayer* menu = game->getMenu();
  // The menu shows one of rate, facebook and instagram; tap the one it has, call the others.
  SPButton* shown = menu->getRateButton()       ? menu->getRateButton()
                    : menu->getFacebookButton() ? menu->getFacebookButton()
                                                : menu->getInstagramButton();
  ASSERT_NE(shown, nullptr);
  tap(centreOf(shown));
  ASSERT_EQ(device->urls.size(), 1u);
  device->urls.clear();
  game->didSelect_menu_rate();
  game->didSelect_menu_facebook();
  game->didSelect_menu_instagram();
  EXPECT_EQ(device->urls, (std::vector<std::string>{tarvix::build::kStorePage, tarvix::build::kSocialPage1,
                                                    tarvix::build::kSocialPage2}));
}

}  // namespace
