// The main scene's side of the shop: opening and closing it, paying for a random unlock, the
// return to the game by a second tap on the knife in use, and the knife skin following the
// selection. The shop screen itself decides nothing about apples (progression/ShopLayer.h).
//
// Paying for a random unlock: the shop first draws and stores the knife; only when it reports
// that a spin has started is the price taken, at once, so the stored apples and knives always
// agree, also when the program is killed during the spin.
#include "app/Game.h"
#include "app/SoundDirector.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionsMotion.h"
#include "engine/base/Log.h"
#include "gameplay/Gameplayb2d.h"
#include "gameplay/HudLayer.h"
#include "gameplay/Knife.h"
#include "progression/Shop.h"
#include "progression/ShopItemPreview.h"
#include "progression/ShopLayer.h"
#include "screens/GameScene.h"
#include "toolkit/SPButton.h"

namespace {
constexpr const char* kTag = "SCENE";
constexpr float kNotEnoughScale = 1.0f;
constexpr int kKnifePopTag = 7002;
constexpr float kKnifePopFrom = 0.5f;  ///< of the knife's scale
constexpr float kKnifePopSeconds = 0.35f;
constexpr float kKnifePopPeriod = 0.75f;
}  // namespace

void GameScene::didSelect_menu_customize() {
  if (_shop) return;
  _shop = ShopLayer::create();
  if (!_shop) {
    ENGINE_LOG_ERROR(kTag, "the shop could not be made");
    return;
  }
  addChild(_shop, kShopZ);
  if (SPButton* back = _shop->getBackButton())
    back->setVoidTouchDownCallback([this] { didSelect_back_shop(); });
  if (ShopItemPreview* preview = _shop->getPreview()) {
    if (SPButton* video = preview->getVideoButton())
      video->setVoidTouchDownCallback([this] { didSelect_shop_knifepreview_video(); });
    preview->unlockNowCallback = [this](SHOP_ITEM_KNIFE_CATEGORY page) {
      didSelect_shop_knifepreview_unlock_now(page);
    };
  }
  _shop->unlockRandomCallback = [this](SHOP_ITEM_KNIFE_CATEGORY page) { didSelect_shop_unlock_random(page); };
  _shop->doubleSelectCallback = [this] { didSelect_shop_item_double_select(); };
  _shop->videoCallback = [this] { didSelect_shop_video(); };
}

void GameScene::didSelect_back_shop() {
  if (!_shop) return;
  _shop->removeFromParentAndCleanup(true);
  _shop = nullptr;
  game_check_for_customize_buy_new_item();
}

void GameScene::didSelect_shop_unlock_random(SHOP_ITEM_KNIFE_CATEGORY page) {
  if (!_shop) return;
  const int price = Shop::getRandomUnlockPrice(page);
  if (Game::getCoins() < price) {
    SPButton* button = _shop->getRandomButton();
    const engine::Vec2 at =
        button ? button->getWorldPosition() : engine::Vec2(getContentSize().width * 0.5f, 0);
    Game::show_text_label_info(at, "NOT ENOUGH APPLES", kNotEnoughScale);
    return;
  }
  const SHOP_ITEM knife = _shop->unlockNewRandomItem(page);
  if (knife == 0) return;  // no spin, no charge
  Game::addCoins(-price);
  if (_hud) _hud->refresh_coins(0, 0);
}

void GameScene::didSelect_shop_item_double_select() {
  didSelect_back_shop();
  SoundDirector::playSound(SOUND_SHOP_SELECT_ITEM_CONFIRM);
  if (!_gameplay || _gameplay->is_game_over) return;
  for (const auto& knife : _gameplay->knifes) {
    if (knife->getActionByTag(kKnifePopTag)) continue;  // already growing back to its scale
    const float scale = knife->getScale();
    knife->setScale(scale * kKnifePopFrom);
    engine::Action* pop =
        engine::EaseElasticOut::create(engine::ScaleTo::create(kKnifePopSeconds, scale), kKnifePopPeriod);
    pop->setTag(kKnifePopTag);
    knife->runAction(pop);
  }
}

void GameScene::shop_item_selected_didchange(SHOP_ITEM) {
  if (_gameplay && !_gameplay->is_game_over) _gameplay->refresh_skin_knife();
}
