// The free gift, with the bonus of its power-up.
//
// Collecting needs a connection and a world time that passed validation, and the timer must
// have run out. Then, in this order: the statistics count it, the apples are paid (146-149
// the first time, 101-151 later) and stored, the timer restarts, the gift index grows, the
// buttons show the new wait, the event is logged; and only then is it shown by a burst of 35
// apples. After the burst the bonus power-up (when unlocked) plays its animation, at whose
// end the bonus, a share of the gift, is paid and burst in its turn.
#include <cstdio>

#include "app/Game.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "gameplay/HudLayer.h"
#include "platform/AnalyticsLogger.h"
#include "platform/PlatformManager.h"
#include "progression/Gift.h"
#include "progression/GiftButton.h"
#include "progression/Powerups.h"
#include "progression/PowerupsManager.h"
#include "progression/SPTimers.h"
#include "progression/SPUserDefault.h"
#include "progression/SPWorldTime.h"
#include "progression/StatisticManager.h"
#include "screens/GameOverLayer.h"
#include "screens/GameScene.h"
#include "screens/MenuLayer.h"

namespace {
constexpr const char* kOfflineMessage = "Please check your\ninternet connection";
constexpr const char* kOfflineTitle = "Warning";
constexpr int kGiftBurstApples = 35;
constexpr float kCounterDelay = 2.5f;  ///< s: the counter changes as the burst ends
constexpr float kBurstY = 0.55f;       ///< of H

/// Apples in the bonus burst by the power-up's level: 6, 9, 12, then 15.
int bonusBurstApples(int level) {
  if (level <= 1) return 6;
  if (level == 2) return 9;
  if (level == 3) return 12;
  return 15;
}
}  // namespace

void GameScene::didSelect_gameover_gift() { didSelect_menu_gift(); }

void GameScene::didSelect_menu_gift() {
  if (!PlatformManager::isInternetConnection()) {
    engine::Device::showMessageBox(kOfflineMessage, kOfflineTitle);
    return;
  }
  const int interval = Gift::get_gift_interval();
  if (!SPWorldTime::getInstance()->passed_timer_validation(Gift::kTimerKey, interval, true)) return;
  if (SPWorldTime::get_timer_state(Gift::kTimerKey, interval) != SPTIMER_STATE_READY) return;

  const auto& statistics = StatisticManager::getInstance();
  statistics->free_gifts += 1;
  statistics->save_all_statistic();

  const int index = Gift::get_gift_index();
  const int gift = Gift::get_gift_amount(index);
  _lastGift = gift;
  Game::addCoins(gift);
  ENGINE_LOG_INFO("SCENE", "a free gift paid %d apples", gift);
  if (_hud) _hud->refresh_coins(kCounterDelay, 0);

  SPTimers::start(Gift::kTimerKey);
  SPUserDefault::getInstance()->setIntegerForKey(Gift::kCountKey, index + 1);

  if (_menu)
    if (GiftButton* button = _menu->getGiftButton()) button->update(0);
  if (_gameOver)
    if (GiftButton* button = _gameOver->getGiftButton()) button->update(0);
  game_check_for_customize_buy_new_item();

  char label[16];
  std::snprintf(label, sizeof label, "%i", index + 1);
  if (const auto analytics = AnalyticsLogger::getInstance())
    analytics->logEvent("FREE_GIFT", "COLLECTED_COUNT", label, 0);

  const engine::Size size = getContentSize();
  coins_effect(kGiftBurstApples, gift, engine::Vec2(size.width * 0.5f, kBurstY * size.height), [this] {
    if (PowerupsManager::getInstance()->is_powerup_unlocked(POWERUP_BONUS_APPLES))
      open_powerup_animation_layer(POWERUP_BONUS_APPLES);
  });
}

void GameScene::give_gift_bonus() {
  const auto& powerups = PowerupsManager::getInstance();
  const int level = powerups->get_powerup_level(POWERUP_BONUS_APPLES);
  const int percent = Powerups::get_powerup_percents(POWERUP_BONUS_APPLES, level);
  const int gift = _lastGift;
  if (gift <= 0 || percent <= 0) return;
  const int bonus = static_cast<int>(static_cast<long long>(gift) * percent / 100);
  if (bonus <= 0) return;
  Game::addCoins(bonus);
  if (_hud) _hud->refresh_coins(kCounterDelay, 0);
  const engine::Size size = getContentSize();
  coins_effect(bonusBurstApples(level), bonus, engine::Vec2(size.width * 0.5f, kBurstY * size.height));
}
