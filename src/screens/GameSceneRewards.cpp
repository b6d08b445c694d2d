// Rewarded videos as the main scene sees them, and the scene's holds on input.
//
// A video is asked for by the game over screen (apples), the shop (apples) or the shop's
// preview (a step towards a knife, GameSceneShopRewards.cpp). The ads manager passes on the
// host's reports once per video the game showed (a duplicate or late report never arrives):
//
//   5 loaded      the video buttons come back (the game over screen's, the shop's)
//   0 watched     the reward of that report's purpose is paid and stored at once; its
//                 counter, burst and sounds follow 0.25 s later; the next video is fetched
//   1 no reward   the next video is fetched
//   7 failed      another fetch, kVideoRetrySeconds later (a host that fails at once must
//                 not be asked again every frame)
#include "app/Game.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "gameplay/HudLayer.h"
#include "platform/AdManager.h"
#include "progression/ShopLayer.h"
#include "screens/GameOverLayer.h"
#include "screens/GameScene.h"
#include "toolkit/SPButton.h"

namespace {
constexpr const char* kTag = "SCENE";
constexpr float kRewardEffectDelay = 0.25f;  ///< s between a watched video and its effects
constexpr float kVideoRetrySeconds = 2.0f;
constexpr const char* kVideoRetryKey = "GameScene::videoRetry";
constexpr int kVideoBurstApples = 20;
constexpr float kVideoCounterDelay = 0.5f;  ///< s
constexpr float kBurstY = 0.55f;            ///< of H

/// A fetch that outlives any one scene: restart and home replace the scene meanwhile.
void fetchAgainLater() {
  AdManager* manager = AdManager::getInstance().get();
  engine::Director::getInstance()->getScheduler()->scheduleOnce(
      [](float) { AdManager::getInstance()->fetch_VideoAd(WATCH_VIDEO_TYPE_GENERAL); }, manager,
      kVideoRetrySeconds, kVideoRetryKey);
}
}  // namespace

void GameScene::didSelect_gameover_video() {
  const auto& ads = AdManager::getInstance();
  if (!ads->is_available_VideoAd()) return;
  ads->show_VideoAd(WATCH_VIDEO_TYPE_GAME_OVER);
}

void GameScene::ad_video_didchange_state(WATCH_VIDEO_TYPE purpose, WATCH_VIDEO_STATE state) {
  switch (state) {
    case WATCH_VIDEO_STATE_LOADED:
      if (_gameOver)
        if (SPButton* video = _gameOver->getVideoButton()) video->setActive(true);
      if (_shop) _shop->refresh_video_reward_button(-1);
      break;
    case WATCH_VIDEO_STATE_COMPLETED:
      giveVideoReward(purpose);
      AdManager::getInstance()->fetch_VideoAd(WATCH_VIDEO_TYPE_GENERAL);
      break;
    case WATCH_VIDEO_STATE_NOT_REWARDED:
      AdManager::getInstance()->fetch_VideoAd(WATCH_VIDEO_TYPE_GENERAL);
      break;
    case WATCH_VIDEO_STATE_FAILED:
      fetchAgainLater();
      break;
    default:
      break;
  }
}

void GameScene::giveVideoReward(WATCH_VIDEO_TYPE purpose) {
  int apples = 0;
  switch (purpose) {
    case WATCH_VIDEO_TYPE_SHOP:
    case WATCH_VIDEO_TYPE_GAME_OVER:
      apples = purpose == WATCH_VIDEO_TYPE_SHOP ? ShopLayer::videoReward() : GameOverLayer::videoReward();
      Game::addCoins(apples);
      ENGINE_LOG_INFO(kTag, "a watched video paid %d apples", apples);
      break;
    case WATCH_VIDEO_TYPE_KNIFE_PREVIEW:
      giveKnifeVideo(_videoKnife);
      return;
    default:
      ENGINE_LOG_DEBUG(kTag, "a watched video of purpose %d pays nothing", static_cast<int>(purpose));
      return;
  }
  runAction(engine::Sequence::create({
      engine::DelayTime::create(kRewardEffectDelay),
      engine::CallFunc::create([this, purpose, apples] { showVideoReward(purpose, apples); }),
  }));
}

void GameScene::showVideoReward(WATCH_VIDEO_TYPE purpose, int apples) {
  const engine::Size size = getContentSize();
  if (_hud) _hud->refresh_coins(kVideoCounterDelay, 0);
  coins_effect(kVideoBurstApples, apples, engine::Vec2(size.width * 0.5f, kBurstY * size.height));
  if (purpose == WATCH_VIDEO_TYPE_GAME_OVER && _gameOver)
    if (SPButton* video = _gameOver->getVideoButton()) video->setVisible(false);
  if (purpose == WATCH_VIDEO_TYPE_SHOP && _shop) {
    _shop->refres_unlock_new_random_item_button(false);
    _shop->refresh_random_knifes_button_visibility();
  }
}

// --- input ----------------------------------------------------------------------------------

void GameScene::onExit() {
  // A burst or share cut short by the scene leaving must not keep the next scene's input.
  _burstsHoldingInput = 0;
  _burstInputHold.release();
  _shareInputHold.release();
  _sharing = false;
  GameLayer::onExit();
}
