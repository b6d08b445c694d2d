// What follows a lost game. The controller reports a loss with gameplay_gameover; each step
// either shows a screen and waits for it (the continue offer, the extra continue's animation,
// a boss knife popup) or falls through to the next, ending at the game over screen:
//
//   1. the best stage and score are stored at once (quitting during an offer keeps them);
//   2. the first loss of a game offers the continue;
//   3. a later loss, with the power-up unlocked and a second chance allowed, rolls the extra
//      continue: its animation, then the gold continue screen;
//   4. each completed boss whose knife is not owned yet gets its knife and a popup; closing
//      the last popup resumes here, without rolling again;
//   5. the game over screen, 0.5 s after the target is hidden.
//
// One loss is handled at a time: a report while one of these screens is up is ignored.
#include <cstdio>

#include "app/Game.h"
#include "app/SoundDirector.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "gameplay/Gameplayb2d.h"
#include "gameplay/HudLayer.h"
#include "gameplay/LevelsBar.h"
#include "gameplay/Target.h"
#include "platform/AdManager.h"
#include "platform/AnalyticsLogger.h"
#include "platform/PlatformManager.h"
#include "progression/Powerups.h"
#include "progression/PowerupsManager.h"
#include "progression/Settings.h"
#include "progression/SPUserDefault.h"
#include "progression/Shop.h"
#include "progression/ShopManager.h"
#include "progression/StatisticManager.h"
#include "screens/ContinueLayer.h"
#include "screens/GameOverLayer.h"
#include "screens/GameScene.h"
#include "screens/KnifeUnlockedPopup.h"
#include "screens/PowerupAnimationLayer.h"
#include "toolkit/SPButton.h"

namespace {
constexpr const char* kTag = "SCENE";
constexpr float kGameOverDelay = 0.5f;  ///< s between hiding the target and the game over screen
constexpr int kCooldownNeverSet = -1;
constexpr int kCooldownBase = 50;    ///< divided by the power-up's percentage
constexpr int kCooldownSpread = 100; ///< divided by the power-up's percentage
constexpr SHOP_ITEM kNoItem = 0;

/// The extra continue's cooldown, stored by the power-up table under its own key.
void storeExtraContinueCooldown(int value) { Powerups::set_powerup_cooldown(POWERUP_EXTRA_CONTINUE, value); }
}  // namespace

void GameScene::gameplay_gameover(bool secondChanceAllowed) {
  if (_gameOver || _continue || _powerupAnimation || _knifePopup || !_gameplay) return;

  // A game reports again after its continue was declined or after it was continued: what
  // the game set before stays set (it still set the record).
  if (!_gameplay->continue_offered) _loss = LossRecord{};
  _loss.score = _gameplay->getScore();
  _loss.stage = _gameplay->stage;
  const auto& store = SPUserDefault::getInstance();
  if (_loss.stage > Game::getStage(0)) {
    store->setIntegerForKey("stage_0", _loss.stage);
    _loss.newBestStage = true;
  }
  if (_loss.score > Game::getScore(0)) {
    store->setIntegerForKey("score_0", _loss.score);
    _loss.newBestScore = true;
  }
  _loss.bestScore = Game::getScore(0);
  _loss.bestStage = Game::getStage(0);
  _loss.videoAvailable = AdManager::getInstance()->is_available_VideoAd();

  if (!_gameplay->continue_offered) {
    _gameplay->continue_offered = true;
    game_show_continue(false);
    return;
  }
  if (rollExtraContinue(secondChanceAllowed)) return;
  finishGameOver();
}

bool GameScene::rollExtraContinue(bool secondChanceAllowed) {
  const int roll = engine::randomInt(1, 100);
  const auto& powerups = PowerupsManager::getInstance();
  const bool unlocked = powerups->is_powerup_unlocked(POWERUP_EXTRA_CONTINUE);
  const int percent =
      Powerups::get_powerup_percents(POWERUP_EXTRA_CONTINUE, powerups->get_powerup_level(POWERUP_EXTRA_CONTINUE));
  // A percentage of 0 (a table row or a damaged document) could never trigger and would
  // divide the new cooldown by zero.
  if (_gameplay->extra_continue_used || !unlocked || !secondChanceAllowed || percent <= 0) return false;

  bool trigger = false;
  const int cooldown = Powerups::get_powerup_cooldown(POWERUP_EXTRA_CONTINUE);
  if (cooldown == kCooldownNeverSet) {
    storeExtraContinueCooldown(1);
    trigger = roll <= percent;
  } else {
    const int lowered = cooldown - 1;
    storeExtraContinueCooldown(lowered);
    trigger = lowered > 0 ? roll <= percent : true;
  }
  if (!trigger) return false;
  const int low = kCooldownBase / percent;
  storeExtraContinueCooldown(engine::randomInt(low, low + kCooldownSpread / percent));
  _gameplay->extra_continue_used = true;
  open_powerup_animation_layer(POWERUP_EXTRA_CONTINUE);
  return true;
}

void GameScene::finishGameOver() {
  if (game_check_for_boss_completion_popup()) {
    _gameOverInterrupted = true;
    return;
  }
  _gameOverInterrupted = false;
  showGameOverScreen();
}

void GameScene::showGameOverScreen() {
  if (_gameOver || !_gameplay) return;
  _gameplay->hide_target_on_gameover();
  if (_hud) _hud->animate_onGameEnd(true);
  _gameOver = GameOverLayer::create();
  if (!_gameOver) {
    ENGINE_LOG_ERROR(kTag, "the game over screen could not be made");
    return;
  }
  addChild(_gameOver, kGameOverZ);
  PlatformManager::gameplay_finished(_loss.stage);
  if (Game::is_gplay_connected()) {
    if (const auto leaderboard = LeaderboardService::getInstance()) {
      leaderboard->submitScore(LeaderboardService::kHighScore, _loss.bestScore);
      leaderboard->submitScore(LeaderboardService::kHighStage, _loss.bestStage);
    }
  }
  StatisticManager::getInstance()->save_all_statistic();

  runAction(engine::Sequence::create({
      engine::DelayTime::create(kGameOverDelay),
      engine::CallFunc::create([this] {
        if (!_gameOver) return;
        char stage[16];
        std::snprintf(stage, sizeof stage, "%d", _loss.stage);
        if (const auto analytics = AnalyticsLogger::getInstance()) analytics->logEvent("GAME OVER", "STAGE", stage, 0);
        SoundDirector::playSound(SOUND_GAME_OVER);
        GameOverInfo info;
        info.score = _loss.score;
        info.stage = _loss.stage;
        info.best_score = _loss.bestScore;
        info.best_stage = _loss.bestStage;
        info.new_best_score = _loss.newBestScore;
        info.new_best_stage = _loss.newBestStage;
        _gameOver->animateOnEnter(info, kGameOverDelay);
        wireGameOver();
        _gameOver->chooseOfferButton(_loss.videoAvailable);
        game_check_for_customize_buy_new_item();
      }),
  }));
}

// --- the continue offer ------------------------------------------------------------------------

void GameScene::game_show_continue(bool extra) {
  if (_continue || !_gameplay) return;
  continue_struct offer;
  offer.stage = _gameplay->stage;
  offer.bar_position = _gameplay->levels_bar ? _gameplay->levels_bar->current : 0;
  offer.score = _gameplay->getScore();
  Target* last = _gameplay->getLastTarget();
  offer.boss = last ? last->getItem() : kNoItem;
  offer.extra = extra;

  _continue = ContinueLayer::create();
  if (!_continue) {
    ENGINE_LOG_ERROR(kTag, "the continue screen could not be made; the game is over");
    finishGameOver();
    return;
  }
  addChild(_continue, kContinueZ);
  _continue->prepare(offer);
  _continue->setContinueCallback([this] { didSelect_continue_continue(); });
  _continue->setTimeoutCallback([this] { didSelect_continue_no_thanks(); });
  if (SPButton* no = _continue->getNoThanksButton()) no->setVoidTouchDownCallback([this] { didSelect_continue_no_thanks(); });
  _continue->animateOnEnter();
}

void GameScene::removeContinue() {
  if (!_continue) return;
  _continue->stop_sound();
  _continue->removeFromParent();
  _continue = nullptr;
}

void GameScene::didSelect_continue_continue() {
  if (!_continue) return;
  const auto& statistics = StatisticManager::getInstance();
  statistics->continues += 1;
  statistics->save_all_statistic();
  removeContinue();
  if (_gameplay) _gameplay->game_continue_watched();
}

void GameScene::didSelect_continue_no_thanks() {
  if (!_continue) return;
  removeContinue();
  gameplay_gameover(false);
}

// --- power-up animations -------------------------------------------------------------------------

void GameScene::open_powerup_animation_layer(POWERUP_TYPE type) {
  if (_powerupAnimation) return;
  PowerupAnimationLayer* layer = PowerupAnimationLayer::create();
  if (!layer) {
    ENGINE_LOG_WARN(kTag, "no power-up animation layer; going on without it");
    after_powerup_animation_end(type);
    return;
  }
  _powerupAnimation = layer;
  layer->setEndCallback([this, type] { after_powerup_animation_end(type); });
  layer->setDestroyCallback([this, layer] {
    // The layer calls this from its own action: remove it after that action has returned.
    layer->runAction(engine::RemoveSelf::create());
    if (_powerupAnimation == layer) _powerupAnimation = nullptr;
  });
  layer->animateOnEnter(type);
  addChild(layer, kPowerupAnimationZ);
}

void GameScene::after_powerup_animation_end(POWERUP_TYPE type) {
  switch (type) {
    case POWERUP_SECOND_CHANCE:
      if (_gameplay) _gameplay->after_second_chance();
      break;
    case POWERUP_EXTRA_CONTINUE:
      game_show_continue(true);
      break;
    case POWERUP_BONUS_APPLES:
      give_gift_bonus();
      break;
    default:
      break;
  }
}

// --- boss knives ------------------------------------------------------------------------------

bool GameScene::game_check_for_boss_completion_popup() {
  if (_knifePopup) return false;
  const auto& shop = ShopManager::getInstance();
  for (SHOP_ITEM boss : Shop::getItems(SHOP_ITEMS_TARGETS)) {
    if (boss < SHOP_ITEM_FIRST_BOSS || boss > SHOP_ITEM_LAST_BOSS) continue;
    const SHOP_ITEM knife = Shop::getBossKnife(boss);
    if (knife == kNoItem || shop->is_item_purchased(knife)) continue;
    if (!shop->is_boss_completed(boss)) continue;

    KnifeUnlockedPopup* popup = KnifeUnlockedPopup::create();
    if (!popup) {
      ENGINE_LOG_ERROR(kTag, "the knife popup could not be made; the knife is owned all the same");
      shop->set_item_purchase(knife);
      continue;
    }
    shop->set_item_purchase(knife);
    _knifePopup = popup;
    popup->setKnife(knife);
    addChild(popup, kKnifePopupZ);
    popup->animateOnEnter(_popupDelay);
    if (SPButton* equip = popup->getEquipButton()) equip->setVoidTouchDownCallback([this] { didSelect_NewKnife_equip(); });
    if (SPButton* close = popup->getCloseButton()) close->setVoidTouchDownCallback([this] { didSelect_NewKnife_close(); });
    _popupDelay = 0;
    return true;
  }
  return false;
}

void GameScene::didSelect_NewKnife_equip() {
  if (!_knifePopup) return;
  const SHOP_ITEM knife = _knifePopup->getKnife();
  Settings::setStateOn(SETTINGS_TYPE_RANDOM_KNIFE, false);
  Shop::set_last_knife_not_random(knife);
  ShopManager::getInstance()->set_item_selected(knife);
  SoundDirector::playSound(SOUND_SHOP_SELECT_ITEM_CONFIRM);
  didSelect_NewKnife_close();
}

void GameScene::didSelect_NewKnife_close() {
  if (!_knifePopup) return;
  _knifePopup->removeFromParent();
  _knifePopup = nullptr;
  if (game_check_for_boss_completion_popup()) return;
  // The game over this popup interrupted goes on where it stopped: the continue and the extra
  // continue were decided for this loss already.
  if (_gameOverInterrupted && _gameplay && _gameplay->is_started && _gameplay->is_game_over) {
    _gameOverInterrupted = false;
    showGameOverScreen();
  }
}
