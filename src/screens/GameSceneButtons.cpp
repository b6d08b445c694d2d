// The buttons of the menu and the game over screen. Play, restart and home run the game;
// every other button (side screens, videos, the gift, sharing, rating, leaderboards) names
// itself in the log until its screen or service is in place.
#include "engine/base/Log.h"
#include "progression/GiftButton.h"
#include "screens/GameOverLayer.h"
#include "screens/GameScene.h"
#include "screens/MenuLayer.h"
#include "toolkit/SPButton.h"

namespace {
constexpr const char* kTag = "SCENE";

/// Sets the tap of a button that may not exist (optional buttons, missing artwork).
void onTap(SPButton* button, std::function<void()> handler) {
  if (button) button->setVoidTouchDownCallback(std::move(handler));
}

void notYet(const char* button) { ENGINE_LOG_INFO(kTag, "%s: not available yet", button); }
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
void GameScene::didSelect_menu_leaderboards() { notYet("leaderboards"); }
void GameScene::didSelect_menu_rate() { notYet("rate"); }
void GameScene::didSelect_menu_facebook() { notYet("facebook"); }
void GameScene::didSelect_menu_instagram() { notYet("instagram"); }
void GameScene::didSelect_menu_gift() { notYet("free gift"); }
void GameScene::didSelect_gameover_gift() { notYet("free gift"); }
void GameScene::didSelect_gameover_share() { notYet("share"); }
void GameScene::didSelect_gameover_video() { notYet("video"); }
void GameScene::didSelect_shop_video() { notYet("shop video"); }
void GameScene::didSelect_shop_knifepreview_video() { notYet("knife preview video"); }
void GameScene::didSelect_shop_knifepreview_unlock_now(SHOP_ITEM_KNIFE_CATEGORY) { notYet("unlock now"); }
void GameScene::game_check_for_customize_buy_new_item() {}
void GameScene::game_check_for_powerups_opened() {}

void GameScene::ad_video_didchange_state(WATCH_VIDEO_TYPE purpose, WATCH_VIDEO_STATE state) {
  ENGINE_LOG_DEBUG(kTag, "video report: purpose %d, state %d", static_cast<int>(purpose), static_cast<int>(state));
}
