// The game flow through the main scene: menu, play, a loss, the continue offer, the extra
// continue, the game over screen, restart and home, with the stored results and the touch
// and back-key rules.
#include <gtest/gtest.h>

#include <memory>

#include "MainSceneFixture.h"
#include "app/Game.h"
#include "gameplay/Gameplayb2d.h"
#include "gameplay/HudLayer.h"
#include "progression/Powerups.h"
#include "progression/PowerupsManager.h"
#include "platform/AdManager.h"
#include "progression/ShopManager.h"
#include "progression/StatisticDataModel.h"
#include "progression/StatisticManager.h"
#include "screens/ContinueLayer.h"
#include "screens/ExitLayer.h"
#include "screens/GameOverLayer.h"
#include "screens/GameScene.h"
#include "screens/MenuLayer.h"
#include "screens/PowerupAnimationLayer.h"
#include "toolkit/SPButton.h"

namespace {
// The 8 s of the continue ring at 60 frames a second, which is 480 frames.
constexpr int kContinueFrames = 8 * 60;
}

TEST_F(MainSceneTest, FirstGameShowsTheMenuOverAPreparedGame) {
  GameScene* game = startMainScene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(game->getTag(), Game::kMainSceneLayerTag);
  ASSERT_NE(game->getMenu(), nullptr);
  EXPECT_EQ(game->getMenu()->getLocalZOrder(), GameScene::kMenuZ);
  EXPECT_EQ(game->getGameplay()->getLocalZOrder(), GameScene::kGameplayZ);
  EXPECT_EQ(game->getHud()->getLocalZOrder(), GameScene::kHudZ);
  EXPECT_EQ(game->getMenu()->getPlayButton(), nullptr) << "the menu is built 0.5 s later";
  // 0.5 s is 30 frames; one more makes sure the delayed build has run.
  frames(31);
  ASSERT_NE(game->getMenu()->getPlayButton(), nullptr);
  EXPECT_TRUE(Game::getInstance()->getDidSeeMainMenu());

  tap(engine::Vec2(kWidth / 2, kHeight * 0.55f));
  EXPECT_FALSE(game->getGameplay()->is_started) << "the active menu claims a tap in the free area";

  playFromMenu();
  EXPECT_EQ(game->getGameplay()->stage, 1);
  EXPECT_NE(game->getGameplay()->getLastTarget(), nullptr);
}

TEST_F(MainSceneTest, TouchesInTheTopOrBottomStripNeverThrow) {
  // The log is not blocked and has knives to spare, so a throw let through by mistake would lower
  // the count instead of ending the game.
  useStages([](int, int) { return stillLog(5, false); });
  startMainScene();
  playFromMenu();
  Gameplayb2d* gameplay = running()->getGameplay();
  const int knives = gameplay->knifes_remaining;
  // Two heights near each edge, at 1 and 4.5 percent from the bottom and the same from the top.
  for (float y : {0.01f * kHeight, 0.045f * kHeight, 0.955f * kHeight, 0.99f * kHeight}) {
    tap(engine::Vec2(kWidth / 2, y));
    frames(20);
  }
  EXPECT_EQ(gameplay->knifes_remaining, knives);
  // The control: a tap in the middle does throw, so the earlier taps were refused for their
  // position and not because the game was not ready.
  tap(engine::Vec2(kWidth / 2, 0.5f * kHeight));
  EXPECT_EQ(gameplay->knifes_remaining, knives - 1);
}

TEST_F(MainSceneTest, FirstLossOffersTheContinueAndContinuingResumesTheSameGame) {
  startMainScene();
  playFromMenu();
  GameScene* game = running();
  Gameplayb2d* gameplay = game->getGameplay();
  // Kept only to compare addresses later: the same target means that the stage was not rebuilt.
  Target* target = gameplay->getLastTarget();
  loseOnce();
  ASSERT_NE(game->getContinue(), nullptr);
  EXPECT_EQ(game->getGameOver(), nullptr);
  EXPECT_TRUE(gameplay->continue_offered);

  tap(centreOf(game->getContinue()->getContinueButton()));
  EXPECT_EQ(game->getContinue(), nullptr);
  EXPECT_FALSE(gameplay->is_game_over);
  EXPECT_EQ(gameplay->getLastTarget(), target) << "the same game goes on";
  EXPECT_EQ(gameplay->knifes_remaining, 3) << "the knives of the stage are back";
  EXPECT_EQ(StatisticManager::getInstance()->getDataModel()->get_continue_count(), 1);

  // A second loss of the same game never offers the continue again.
  frames(60);
  // The log still has its knife at the bottom, so the next throw bounces as well.
  loseOnce();
  EXPECT_EQ(game->getContinue(), nullptr);
  EXPECT_NE(game->getGameOver(), nullptr);
}

TEST_F(MainSceneTest, DecliningOrTheTimeOutLeadsToTheGameOverScreen) {
  for (bool decline : {true, false}) {
    SCOPED_TRACE(decline ? "no thanks" : "time-out");
    // The first pass sets this flag when its menu is built. Clearing it gives the second scene a
    // menu, which playFromMenu needs.
    Game::getInstance()->setDidSeeMainMenu(false);
    startMainScene();
    playFromMenu();
    GameScene* game = running();
    loseOnce();
    ASSERT_NE(game->getContinue(), nullptr);
    if (decline) {
      frames(40);
      tap(centreOf(game->getContinue()->getNoThanksButton()));
    } else {
      // The ring drains over 8 s from the screen's preparation, 0.3 s after the bounce;
      // loseOnce has already waited 0.5 s.
      const int left = runUntil([&] { return game->getContinue() == nullptr; }, kContinueFrames);
      // 0.5 s waited less the 0.3 s before the screen came leaves 0.2 s of the ring already gone,
      // or 12 frames, so about 468 remain. A time-out returns -1 and fails here too.
      EXPECT_NEAR(left, kContinueFrames - 12, 2);
    }
    EXPECT_EQ(game->getContinue(), nullptr);
    ASSERT_NE(game->getGameOver(), nullptr);
    EXPECT_EQ(game->getGameOver()->getRestartButton(), nullptr) << "filled 0.5 s later";
    frames(31);
    EXPECT_NE(game->getGameOver()->getRestartButton(), nullptr);
    // The first game set the best stage at its first loss; declining does not forget that.
    EXPECT_EQ(game->getGameOver()->getRecordBadge() != nullptr, decline);
    // The recorded effects are not cleared between the passes, so the second one finds the sound
    // of the first as well.
    EXPECT_EQ(playCount(SOUND_GAME_OVER), decline ? 1 : 2);
  }
}

TEST_F(MainSceneTest, BestResultsAreStoredBeforeTheContinueOffer) {
  // One knife a stage; the third target has a knife in its way.
  auto targets = std::make_shared<int>(0);
  // The count sits behind a shared pointer because the function is copied into the fixture and the
  // controller, and the copies have to go on from the same number. Calls 1 and 2 give a free log,
  // and from call 3 on it is blocked.
  useStages([targets](int, int) { return stillLog(1, ++*targets >= 3); });
  startMainScene();
  playFromMenu();
  GameScene* game = running();
  Gameplayb2d* gameplay = game->getGameplay();
  // Taps stop once stage 3 is reached, so the blocked log is left for loseOnce. Checking can_shoot
  // avoids taps while no knife is ready.
  ASSERT_GT(runUntil([&] {
              if (gameplay->can_shoot && gameplay->stage < 3) tap(engine::Vec2(kWidth / 2, kHeight / 2));
              return gameplay->stage == 3;
            }, 600),
            0);
  frames(60);
  // Read before the loss, as this is the value the store must hold afterwards.
  const int score = gameplay->getScore();
  ASSERT_GT(score, 0);
  loseOnce();
  ASSERT_NE(game->getContinue(), nullptr);
  // The continue offer is still open here, so the results cannot depend on how the player answers
  // it.
  EXPECT_EQ(Game::getStage(0), 3);
  EXPECT_EQ(Game::getScore(0), score);
}

TEST_F(MainSceneTest, ExtraContinueAfterAContinuedGameIsLostAgain) {
  const auto& powerups = PowerupsManager::getInstance();
  powerups->set_powerup_unlocked(POWERUP_EXTRA_CONTINUE);
  Powerups::set_powerup_cooldown(POWERUP_EXTRA_CONTINUE, 1);  // lowered to 0: it triggers whatever the roll
  startMainScene();
  playFromMenu();
  GameScene* game = running();

  loseOnce();
  tap(centreOf(game->getContinue()->getContinueButton()));
  frames(60);
  // The normal continue is used up by now, so this second loss is where the extra one gets its
  // turn.
  loseOnce();
  ASSERT_NE(game->getPowerupAnimation(), nullptr) << "the extra continue's animation";
  EXPECT_TRUE(game->getGameplay()->extra_continue_used);
  EXPECT_GT(Powerups::get_powerup_cooldown(POWERUP_EXTRA_CONTINUE), 0) << "a new cooldown is drawn";
  // The gold screen waits for the animation to finish; 600 frames allow it 10 s.
  ASSERT_GT(runUntil([&] { return game->getContinue() != nullptr; }, 600), 0);
  EXPECT_EQ(game->getContinue()->getTitleText()->getString(), "EXTRA CONTINUE") << "the gold screen follows the animation";
}

TEST_F(MainSceneTest, ExtraContinueIsNotConsideredAfterDeclining) {
  const auto& powerups = PowerupsManager::getInstance();
  powerups->set_powerup_unlocked(POWERUP_EXTRA_CONTINUE);
  // With a cooldown of 1 the powerup would be sure to trigger if it were considered. The value
  // still being 1 at the end shows that it was not even lowered.
  Powerups::set_powerup_cooldown(POWERUP_EXTRA_CONTINUE, 1);
  startMainScene();
  playFromMenu();
  GameScene* game = running();
  loseOnce();
  tap(centreOf(game->getContinue()->getNoThanksButton()));
  EXPECT_EQ(game->getPowerupAnimation(), nullptr);
  EXPECT_NE(game->getGameOver(), nullptr);
  EXPECT_EQ(Powerups::get_powerup_cooldown(POWERUP_EXTRA_CONTINUE), 1) << "no roll was made";
}

TEST_F(MainSceneTest, RestartBuildsAGameWithoutTheMenuAndHomeOneWithIt) {
  startMainScene();
  playFromMenu();
  GameScene* first = running();
  loseOnce();
  tap(centreOf(first->getContinue()->getNoThanksButton()));
  frames(60);
  Game::addCoins(35);

  // The handlers are called directly instead of through the buttons, so that the repeats arrive
  // while the scene is already fading.
  first->didSelect_gameover_restart();
  first->didSelect_gameover_restart();  // a second tap during the fade does nothing
  // Home comes too late as well: the next scene has no menu, which shows that the restart was the
  // choice that counted.
  first->didSelect_gameover_home();
  EXPECT_TRUE(first->isLeaving());
  // 0.4 s is 24 frames, which leaves 6 for the new scene to take over.
  frames(30);  // the 0.4 s fade
  GameScene* second = running();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  EXPECT_EQ(second->getMenu(), nullptr) << "a restart goes straight to play";
  EXPECT_NE(second->getGameplay()->getLastTarget(), nullptr);
  EXPECT_EQ(Game::getCoins(), 35) << "the session carries over";
  EXPECT_TRUE(Game::getInstance()->getDidSeeMainMenu());

  // The flag for having seen the menu is already set here, so the menu in the third scene comes
  // from the choice of home.
  second->didSelect_gameover_home();
  frames(30);
  GameScene* third = running();
  ASSERT_NE(third, second);
  EXPECT_NE(third->getMenu(), nullptr) << "home shows the menu";
}

TEST_F(MainSceneTest, BackKeyFollowsTheScreenShown) {
  GameScene* game = startMainScene();
  frames(31);
  backKey();
  ASSERT_NE(game->getExitPopup(), nullptr) << "the menu's back key asks to quit";
  EXPECT_EQ(game->getExitPopup()->getLocalZOrder(), GameScene::kExitPopupZ);
  backKey();
  EXPECT_EQ(game->getExitPopup(), nullptr) << "and a second press takes the question back";

  // This also shows that the menu still works after the exit question was taken back.
  playFromMenu();
  backKey();
  EXPECT_EQ(game->getExitPopup(), nullptr) << "during play nothing happens";
  EXPECT_FALSE(game->isLeaving());

  loseOnce();
  ASSERT_NE(game->getContinue(), nullptr);
  backKey();
  EXPECT_NE(game->getContinue(), nullptr) << "the continue offer runs its course";

  tap(centreOf(game->getContinue()->getNoThanksButton()));
  ASSERT_NE(game->getGameOver(), nullptr);
  backKey();
  EXPECT_TRUE(game->isLeaving()) << "on the game over screen the back key goes home";
  // Going home fades like a restart, so the new scene is looked up only after the fade.
  frames(30);
  EXPECT_NE(running()->getMenu(), nullptr);
}

TEST_F(MainSceneTest, ExitPopupYesEndsTheMainLoop) {
  GameScene* game = startMainScene();
  frames(31);
  game->showExitLayer();
  // The second call comes while the question is already open; its yes button must still answer the
  // tap.
  game->showExitLayer();
  ASSERT_NE(game->getExitPopup(), nullptr);
  frames(1);
  tap(centreOf(game->getExitPopup()->getYesButton()));
  EXPECT_TRUE(engine::Director::getInstance()->isEndRequested());
}

TEST_F(MainSceneTest, ANewSceneTakesTheDelegatesAndTheOldOneLeavesThemAlone) {
  GameScene* first = startMainScene();
  // The cast gives both sides the same pointer type and moves the address to the delegate part of
  // the scene, which need not lie at its start.
  EXPECT_EQ(ShopManager::getInstance()->getDelegate(), static_cast<ShopManagerDelegate*>(first));
  first->didSelect_gameover_restart();
  frames(30);
  GameScene* second = running();
  ASSERT_NE(second, first);
  // The new scene registers before the old one is destroyed, so the old one may clear a delegate
  // only while that is still itself. Checking after these frames catches a late clear that would
  // cut off the new scene.
  frames(2);  // the old scene is gone
  EXPECT_EQ(ShopManager::getInstance()->getDelegate(), static_cast<ShopManagerDelegate*>(second));
  EXPECT_EQ(AdManager::getInstance()->getDelegate(), static_cast<AdManagerDelegate*>(second));
  // Now the scene that goes is the registered one, so both managers must end up without a
  // delegate.
  engine::Director::getInstance()->reset();
  EXPECT_EQ(ShopManager::getInstance()->getDelegate(), nullptr) << "no delegate outlives its scene";
  EXPECT_EQ(AdManager::getInstance()->getDelegate(), nullptr);
}
