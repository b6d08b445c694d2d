// The shop's videos and its direct unlock, as the main scene answers them.
//
// A knife video is counted for the knife previewed when it was asked for, the moment it is
// reported watched, whether the shop is still open or not; the last video the knife needs
// makes it owned and equipped then too. Only the show waits the reward's 0.25 s: the preview,
// the "-1" and the sounds.
#include "app/Game.h"
#include "app/SoundDirector.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/base/Log.h"
#include "gameplay/HudLayer.h"
#include "platform/AdManager.h"
#include "progression/Settings.h"
#include "progression/Shop.h"
#include "progression/ShopItemPreview.h"
#include "progression/ShopLayer.h"
#include "progression/ShopManager.h"
#include "screens/GameScene.h"
#include "toolkit/SPButton.h"

namespace {
constexpr const char* kTag = "SCENE";
constexpr float kRewardEffectDelay = 0.25f;  ///< s, as for every watched video
constexpr float kVideoLeftScale = 1.25f;
constexpr float kNotEnoughScale = 0.7f;
constexpr SHOP_ITEM kFirstKnife = 1000;

bool isKnife(SHOP_ITEM item) { return item >= kFirstKnife && item < SHOP_ITEM_RANDOM_KNIFE; }

/// Where a floating notice starts for a button: its world position, half its width to the right.
engine::Vec2 noticeAt(SPButton* button) {
  if (!button) return engine::Vec2::ZERO;
  return button->getWorldPosition() + engine::Vec2(button->getBoundingBox().size.width * 0.5f, 0);
}
}  // namespace

void GameScene::didSelect_shop_video() {
  const auto& ads = AdManager::getInstance();
  if (!ads->is_available_VideoAd()) return;
  if (_shop) _shop->refresh_video_button_animation(true);
  ads->show_VideoAd(WATCH_VIDEO_TYPE_SHOP);
}

void GameScene::didSelect_shop_knifepreview_video() {
  const auto& ads = AdManager::getInstance();
  if (!ads->is_available_VideoAd() || !_shop || !_shop->getPreview()) return;
  _videoKnife = _shop->getPreview()->getItem();
  ads->show_VideoAd(WATCH_VIDEO_TYPE_KNIFE_PREVIEW);
}

void GameScene::giveKnifeVideo(SHOP_ITEM knife) {
  if (!isKnife(knife)) {
    ENGINE_LOG_WARN(kTag, "a knife video ended with no knife to count it for");
    return;
  }
  Shop::setKnifeUnlockVideoDidwatchAdd(knife);
  const bool unlocked = Shop::getKnfieUnlockVideoWatchLeft(knife) <= 0;
  if (unlocked) {
    ShopManager::getInstance()->set_item_purchase(knife);
    equipUnlockedKnife(knife);
  }
  ENGINE_LOG_INFO(kTag, "a watched video counted for knife %d%s", knife, unlocked ? ", now owned" : "");
  runAction(engine::Sequence::create({
      engine::DelayTime::create(kRewardEffectDelay),
      engine::CallFunc::create([this, knife, unlocked] { showKnifeVideo(knife, unlocked); }),
  }));
}

void GameScene::showKnifeVideo(SHOP_ITEM knife, bool unlocked) {
  if (!_shop) return;
  _shop->refresh_video_reward_button(-1);
  ShopItemPreview* preview = _shop->getPreview();
  if (!unlocked) {
    if (preview) {
      preview->setItemType(knife, false);
      Game::show_text_label_info(noticeAt(preview->getVideoButton()), "-1", kVideoLeftScale);
    }
    SoundDirector::playSound(SOUND_VIDEO_WATCHED);
    return;
  }
  SoundDirector::playSound(SOUND_SHOP_RANDOM_UNLOCK);
  if (preview) preview->setItemType(knife, true);
  _shop->update_video_knifes_progress(true);
  _shop->reload_items();
}

void GameScene::equipUnlockedKnife(SHOP_ITEM knife) {
  if (_shop) {
    if (_shop->select_owned_knife(knife) && _shop->getPreview()) _shop->getPreview()->changeState(true);
    return;
  }
  ShopManager::getInstance()->set_item_selected(knife);
  Shop::set_last_knife_not_random(knife);
  Settings::setStateOn(SETTINGS_TYPE_RANDOM_KNIFE, false);
}

void GameScene::didSelect_shop_knifepreview_unlock_now(SHOP_ITEM_KNIFE_CATEGORY page) {
  if (!_shop || !_shop->getPreview()) return;
  ShopItemPreview* preview = _shop->getPreview();
  const int price = Shop::getUnlockNowPrice(page);
  if (Game::getCoins() < price) {
    Game::show_text_label_info(noticeAt(preview->getUnlockNowButton()), "NOT ENOUGH\nAPPLES",
                               kNotEnoughScale);
    return;
  }
  const SHOP_ITEM knife = preview->getItem();
  const auto& shop = ShopManager::getInstance();
  if (!isKnife(knife) || shop->is_item_purchased(knife)) return;
  // The knife and the price are stored together, before anything is shown.
  shop->set_item_purchase(knife);
  Game::addCoins(-price);
  equipUnlockedKnife(knife);
  preview->setItemType(knife, true);
  _shop->reload_items();
  if (_hud) _hud->refresh_coins(0, 0);
  SoundDirector::playSound(SOUND_SHOP_RANDOM_UNLOCK);
  _shop->refres_unlock_new_random_item_button(false);
  _shop->refresh_random_knifes_button_visibility();
}
