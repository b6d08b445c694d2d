// The buttons that reach outside the game: the store page (rate), the leaderboards with their
// sign-in, and the social pages.
#include <tarvix/BuildSettings.h>

#include "app/Game.h"
#include "engine/platform/Device.h"
#include "engine/platform/UserDefault.h"
#include "platform/LeaderboardService.h"
#include "platform/PlatformManager.h"
#include "progression/SPUserDefault.h"
#include "screens/GameScene.h"

namespace {
/// The stored sign-in flag (Game::is_gplay_connected reads it).
constexpr const char* kSignedInKey = "gplayconnected";
}  // namespace

void GameScene::didSelect_menu_rate() { engine::Device::openURL(tarvix::build::kStorePage); }

void GameScene::didSelect_menu_facebook() { PlatformManager::open_facebook(); }

void GameScene::didSelect_menu_instagram() { PlatformManager::open_instagram(); }

void GameScene::didSelect_menu_leaderboards() {
  const auto leaderboard = LeaderboardService::getInstance();
  if (!leaderboard) return;
  if (Game::is_gplay_connected())
    leaderboard->showAllLeaderboards();
  else
    leaderboard->signIn();
}

void GameScene::onConnectionStatusChanged(int status) {
  // Signing out is never reported: once signed in, later launches sign in by themselves.
  if (status != LeaderboardListener::kConnected) return;
  SPUserDefault::getInstance()->setBoolForKey(kSignedInKey, true);
  engine::UserDefault::getInstance()->flush();
}
