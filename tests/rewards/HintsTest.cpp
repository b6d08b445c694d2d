// The flashing hints: customize while a random unlock is affordable and the gift is waiting
// its time, power-ups until the player has seen an unlocked one.
#include <gtest/gtest.h>

#include "RewardsFixture.h"
#include "app/Game.h"
#include "progression/Powerups.h"
#include "progression/PowerupsManager.h"
#include "progression/SPUserDefault.h"
#include "screens/GameOverLayer.h"
#include "screens/GameScene.h"
#include "screens/MenuLayer.h"
#include "toolkit/SPButton.h"

namespace {

// A flash is recognised by its tagged action on the button's content sprite. A missing button
// counts as not flashing, so tests expecting false should first assert that the button exists.
bool flashing(SPButton* button) {
  return button && button->getContentSprite()->getActionByTag(Game::kButtonFlashActionTag) != nullptr;
}

// Adds the difference, which may be negative: going from 250 to 249 adds -1.
void setApples(int apples) { Game::addCoins(apples - Game::getCoins()); }

TEST_F(RewardsTest, CustomizeFlashesOnlyWhileAnUnlockIsAffordableAndTheGiftTimerRuns) {
  GameScene* game = startMainScene();
  frames(60);
  SPButton* customize = game->getMenu()->getCustomizeButton();
  ASSERT_NE(customize, nullptr);
  const struct {
    const char* what;
    int apples;
    int giftOverdue;  // negative: seconds still to wait
    bool flashes;
  } rows[] = {
      {"the cheapest page's price, gift running", 250, -100, true},
      {"one apple short", 249, -100, false},
      {"affordable, but the gift is ready and calls itself", 250, 10, false},
      {"rich, gift running", 5000, -100, true},
  };
  // The rows share one scene, so their order matters: the first starts the flash, the second must
  // stop it, the third must keep it off and the last must start it again. The check both returns
  // its answer and updates the button, so it is called before flashing() looks.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    setApples(row.apples);
    makeGiftReady(row.giftOverdue);
    EXPECT_EQ(game->game_check_for_customize_buy_new_item(), row.flashes);
    EXPECT_EQ(flashing(customize), row.flashes);
  }
}

TEST_F(RewardsTest, OnTheGameOverScreenItsCustomizeButtonFlashes) {
  // Apples and timer are set before the scene starts, and the test never calls the check itself:
  // the flash has to come from the game over screen's own arrival.
  setApples(300);
  makeGiftReady(-100);
  startMainScene();
  reachGameOver();
  EXPECT_TRUE(flashing(running()->getGameOver()->getCustomizeButton())) << "checked when the screen came";
}

TEST_F(RewardsTest, PowerUpsFlashUntilThePlayerHasLookedAtThem) {
  GameScene* game = startMainScene();
  frames(60);
  SPButton* powerups = game->getMenu()->getPowerupsButton();
  ASSERT_NE(powerups, nullptr);
  EXPECT_FALSE(game->game_check_for_powerups_opened()) << "nothing unlocked";
  EXPECT_FALSE(flashing(powerups));

  PowerupsManager::getInstance()->set_powerup_unlocked(POWERUP_GOLDEN_APPLE);
  EXPECT_TRUE(game->game_check_for_powerups_opened());
  EXPECT_TRUE(flashing(powerups));

  // Setting the flag is followed by another check, which has to end the flash started above
  // although the power-up is still unlocked.
  Powerups::set_powerup_button_stop_blikning(true);
  EXPECT_FALSE(game->game_check_for_powerups_opened());
  EXPECT_FALSE(flashing(powerups));
}

}  // namespace
