// The buttons of the menu and the game over screen, each wired to its handler: play, restart
// and home run the game (GameScene.cpp); the side screens open from GameSceneSideScreens.cpp
// and GameSceneShop.cpp; videos, the gift, sharing, rating, leaderboards and the social pages
// are answered in GameSceneRewards.cpp and its neighbours.
#include "progression/GiftButton.h"
#include "screens/GameOverLayer.h"
#include "screens/GameScene.h"
#include "screens/MenuLayer.h"
#include "toolkit/SPButton.h"

namespace {
/// Sets the tap of a button that may not exist (optional buttons, missing artwork).
void onTap(SPButton* button, std::function<void()> handler) {
  if (button) button->setVoidTouchDownCallback(std::move(handler));
}
}  // namespace

void GameScene::wireMenu() {
  if (!_menu) return;
  onTap(_menu->getPlayButton(), [this] { didSelect_menu_play(); });
  onTap(_menu->getChallengesButton(), [this] { didSelect_menu_challenges(); });
  onTap(_menu->getSettingsButton(), [this] { didSelect_settings(); });
  onTap(_menu->getPowerupsButton(), [this] { didSelect_menu_powerups(); });
  onTap(_menu->getCustomizeButton(), [this] { didSelect_menu_customize(); });
  onTap(_menu->getLeaderboardsButton(), [this] { didSelect_menu_leaderboards(); });
  onTap(_menu->getGiftButton(), [this] { didSelect_menu_gift(); });
  onTap(_menu->getFacebookButton(), [this] { didSelect_menu_facebook(); });
  onTap(_menu->getInstagramButton(), [this] { didSelect_menu_instagram(); });
  onTap(_menu->getRateButton(), [this] { didSelect_menu_rate(); });
}

void GameScene::wireGameOver() {
  if (!_gameOver) return;
  onTap(_gameOver->getRestartButton(), [this] { didSelect_gameover_restart(); });
  onTap(_gameOver->getHomeButton(), [this] { didSelect_gameover_home(); });
  onTap(_gameOver->getCustomizeButton(), [this] { didSelect_gameover_customize(); });
  onTap(_gameOver->getLeaderboardsButton(), [this] { didSelect_menu_leaderboards(); });
  onTap(_gameOver->getSettingsButton(), [this] { didSelect_settings(); });
  onTap(_gameOver->getShareButton(), [this] { didSelect_gameover_share(); });
  onTap(_gameOver->getFacebookButton(), [this] { didSelect_menu_facebook(); });
  onTap(_gameOver->getInstagramButton(), [this] { didSelect_menu_instagram(); });
  onTap(_gameOver->getGiftButton(), [this] { didSelect_gameover_gift(); });
  _gameOver->setVideoCallback([this] { didSelect_gameover_video(); });
}

void GameScene::didSelect_gameover_customize() { didSelect_menu_customize(); }
