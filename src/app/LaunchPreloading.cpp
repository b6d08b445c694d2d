// The second start-up step, run by the splash scene 0.5 s after launching. Everything here is
// on the main thread and in this order, because later steps read what earlier ones set up
// (the main scene's first game reads the preloaded skeletons, sounds and services). Only the
// texture loads are handed to the loader thread; nothing waits for them.
//
// The session counter is raised last: everything that ran during start-up, the main scene's
// preparation included, sees the old value (0 on the first launch).
#include <string>

#include "app/Game.h"
#include "app/GameApplication.h"
#include "app/SoundDirector.h"
#include "app/SpaceDirector.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "platform/AdManager.h"
#include "platform/AnalyticsLogger.h"
#include "platform/LeaderboardService.h"
#include "platform/PlatformManager.h"
#include "progression/Gift.h"
#include "progression/SPTimers.h"
#include "progression/SPUserDefault.h"
#include "progression/SPWorldTime.h"
#include "progression/Settings.h"
#include "progression/Shop.h"
#include "progression/StatisticManager.h"
#include "screens/GameScene.h"

namespace {
constexpr const char* kTag = "APP";
constexpr const char* kLeaderboardKey = "gplayconnected";
constexpr const char* kSessionKey = "Ses";

/// The first screens' pictures, queued for the loader thread in this order.
constexpr const char* kFirstScreenTextures[] = {
    "promo/08.png",
    "circle_big.png",
    "continue/continue.png",
    "continue/knife.png",
    "continue/holder.png",
    "continue/ring.png",
    "gameover/game_over_ribbon.png",
    "gameover/bigger_video_button.png",
    "gameover/new_best.png",
    "gameover/home.png",
    "gameover/restart.png",
    "knife_unlock_popup/bigger_popup.png",
    "knife_unlock_popup/equip_button.png",
    "knife_unlock_popup/popup.png",
    "settings/blue_field.png",
    "shop/bar_fill.png",
    "shop/bar1.png",
    "shop/beams_bright.png",
    "shop/beams.png",
    "shop/long_line.png",
    "shop/random_empty.png",
    "ui/customize.png",
    "ui/facebook.png",
    "ui/gift.png",
    "ui/instagram.png",
    "ui/leaderboards.png",
    "ui/play.png",
    "ui/rate.png",
    "ui/settings_bottom.png",
    "challenges/blur.png",
};

void startServices() {
  if (const auto leaderboard = LeaderboardService::getInstance()) leaderboard->initialise();
  if (const auto analytics = AnalyticsLogger::getInstance()) {
    analytics->initialise();
    analytics->startSession();
  }
  AdManager::getInstance()->fetch_VideoAd(WATCH_VIDEO_TYPE_GENERAL);
  if (SPUserDefault::getInstance()->getBoolForKey(kLeaderboardKey, false)) {
    if (const auto leaderboard = LeaderboardService::getInstance()) leaderboard->signIn();
  }
}

void queueTextures() {
  engine::TextureCache* cache = engine::TextureCache::getInstance();
  for (const char* path : kFirstScreenTextures) cache->addImageAsync(path, [](engine::Texture2D*) {});
  for (SHOP_ITEM item : Shop::getItems(SHOP_ITEMS_ALL)) {
    for (bool shadow : {false, true}) {
      const std::string path = Shop::getItemImgPath(item, shadow);
      if (!path.empty()) cache->addImageAsync(path, [](engine::Texture2D*) {});  // targets have no picture
    }
  }
}
}  // namespace

void GameApplication::preloadAndShowMainScene() {
  SpaceDirector::getInstance()->preload_launch_skeletons();
  startServices();
  StatisticManager::getInstance();
  SPTimers::set_timer_sync_world(Gift::kTimerKey);
  SPWorldTime::getInstance()->init();
  SoundDirector::preload_sounds();
  Settings::apply_launch_vibration_default(PlatformManager::haptic_available(), Game::getSession());
  queueTextures();

  if (engine::Scene* scene = GameScene::createScene()) {
    const auto& director = engine::Director::getInstance();
    if (director->getRunningScene())
      director->pushScene(scene);
    else
      director->runWithScene(scene);
  } else {
    ENGINE_LOG_ERROR(kTag, "the main scene could not be made; the splash stays");
  }
  SPUserDefault::getInstance()->setIntegerForKey(kSessionKey, Game::getSession() + 1);
}
