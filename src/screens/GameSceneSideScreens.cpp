// The side screens the menu and the game over screen open: settings, power-ups, challenges.
// Each opens once (a second tap while it is shown does nothing), closes through its back
// button or the back key, and is forgotten when closed.
//
// Rewards of the social buttons are paid and stored the moment they are granted; only the
// counter and the show wait for the screen's delay, so nothing a player earned hangs on an
// animation or on the scene surviving it.
#include "app/Game.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "gameplay/HudLayer.h"
#include "progression/Powerups.h"
#include "progression/Settings.h"
#include "screens/ChallengesSelectLayer.h"
#include "screens/GameScene.h"
#include "screens/PowerupsLayer.h"
#include "screens/SettingsLayer.h"
#include "toolkit/SPButton.h"

namespace {
/// The header's counter catches up with a reward this long after its show starts.
constexpr float kRewardCounterDelay = 2.5f;
constexpr int kRewardBurstApples = 35;
constexpr float kRewardBurstY = 0.55f;  ///< of H

void onBack(GameLayer* screen, std::function<void()> handler) {
  if (SPButton* back = screen->getBackButton()) back->setVoidTouchDownCallback(std::move(handler));
}

/// Removes a screen with clean-up and forgets it.
template <class Screen>
void closeScreen(Screen*& screen) {
  if (!screen) return;
  Screen* closing = screen;
  screen = nullptr;
  closing->removeFromParentAndCleanup(true);
}
}  // namespace

void GameScene::didSelect_settings() {
  if (_settings) return;
  _settings = SettingsLayer::create();
  if (!_settings) return;
  addChild(_settings, kSettingsZ);
  _settings->setDelegate(this);
  _settings->setRewardCallback([this](int apples, float delay) { give_apple_from_settings(apples, delay); });
  _settings->animateOnEnter(true);
  onBack(_settings, [this] { didSelect_back_settings(); });
}

void GameScene::didSelect_back_settings() { closeScreen(_settings); }

void GameScene::didSelect_menu_powerups() {
  if (!_powerups) {
    _powerups = PowerupsLayer::create();
    if (_powerups) {
      addChild(_powerups, kPowerupsZ);
      _powerups->animateOnEnter();
      onBack(_powerups, [this] { didSelect_back_powerups(); });
    }
  }
  // Seeing the screen once is what the menu button's flashing asks for.
  if (Powerups::get_unlocked_poweups_count() > 0 && !Powerups::get_powerup_button_stop_blikning())
    Powerups::set_powerup_button_stop_blikning(true);
  game_check_for_powerups_opened();
}

void GameScene::didSelect_back_powerups() { closeScreen(_powerups); }

void GameScene::didSelect_menu_challenges() {
  if (_challenges) return;
  _challenges = ChallengesSelectLayer::create();
  if (!_challenges) return;
  addChild(_challenges, kChallengesZ);
  _challenges->setRewardCallback(
      [this](int apples, float delay) { give_apple_from_settings(apples, delay); });
  onBack(_challenges, [this] { didSelect_back_challenges(); });
}

void GameScene::didSelect_back_challenges() { closeScreen(_challenges); }

void GameScene::give_apple_from_settings(int amount, float delay) {
  Game::addCoins(amount);
  runAction(engine::Sequence::create({
      engine::DelayTime::create(delay),
      engine::CallFunc::create([this, amount] {
        if (_hud) _hud->refresh_coins(kRewardCounterDelay, 0);
        game_check_for_customize_buy_new_item();
        const engine::Size size = getContentSize();
        coins_effect(kRewardBurstApples, amount, engine::Vec2(size.width * 0.5f, kRewardBurstY * size.height));
      }),
  }));
}

void GameScene::settings_did_change(settings_type type) {
  Settings::setStateOn(type, !Settings::getStateOn(type));
}
