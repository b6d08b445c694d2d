// The flashing hints of the menu and the game over screen: the customize button while the
// apples cover a random unlock and the gift is not itself calling (its timer runs), and the
// power-ups button until the player has looked at an unlocked power-up.
#include "app/Game.h"
#include "progression/Gift.h"
#include "progression/Powerups.h"
#include "progression/SPWorldTime.h"
#include "progression/Shop.h"
#include "screens/GameOverLayer.h"
#include "screens/GameScene.h"
#include "screens/MenuLayer.h"
#include "toolkit/SPButton.h"

namespace {
/// The resting colour of the bottom-row buttons, which the flashing returns to.
constexpr engine::Color3B kButtonColour{25, 134, 163};
constexpr SHOP_ITEM_KNIFE_CATEGORY kHintPages[] = {KNIFE_CATEGORY_APPLES_1, KNIFE_CATEGORY_APPLES_2,
                                                   KNIFE_CATEGORY_APPLES_3};

void flash(SPButton* button, bool on) {
  if (button) Game::ui_button_flash_set(button->getContentSprite(), kButtonColour, on, 0);
}
}  // namespace

bool GameScene::game_check_for_customize_buy_new_item() {
  SPButton* button = nullptr;
  if (_menu)
    button = _menu->getCustomizeButton();
  else if (_gameOver)
    button = _gameOver->getCustomizeButton();
  const bool giftRunning =
      SPWorldTime::get_timer_state(Gift::kTimerKey, Gift::get_gift_interval()) == SPTIMER_STATE_RUNNING;
  for (SHOP_ITEM_KNIFE_CATEGORY page : kHintPages) {
    if (giftRunning && Shop::has_enought_coins_to_buy_knife(page)) {
      flash(button, true);
      return true;
    }
    flash(button, false);
  }
  return false;
}

bool GameScene::game_check_for_powerups_opened() {
  SPButton* button = _menu ? _menu->getPowerupsButton() : nullptr;
  const bool call =
      Powerups::get_unlocked_poweups_count() > 0 && !Powerups::get_powerup_button_stop_blikning();
  flash(button, call);
  return call;
}
