// Boss knives: each completed boss whose knife is not owned yet is announced by a popup, when
// a scene is prepared and at a game over; the popups follow one another, and the last one to
// close finishes the game over it interrupted.
#include <gtest/gtest.h>

#include "MainSceneFixture.h"
#include "gameplay/Gameplayb2d.h"
#include "progression/Settings.h"
#include "progression/Shop.h"
#include "progression/ShopManager.h"
#include "screens/ContinueLayer.h"
#include "screens/GameOverLayer.h"
#include "screens/GameScene.h"
#include "screens/KnifeUnlockedPopup.h"
#include "toolkit/SPButton.h"

namespace {
constexpr SHOP_ITEM kCheese = 2015;  // its knife: 1045
constexpr SHOP_ITEM kLemon = 2024;   // its knife: 1035
}  // namespace

class BossRewardTest : public MainSceneTest {};

TEST_F(BossRewardTest, TwoCompletedBossesAreAnnouncedOneAfterTheOtherAtPreparation) {
  const auto& shop = ShopManager::getInstance();
  shop->set_boss_completed(kCheese);
  shop->set_boss_completed(kLemon);
  GameScene* game = startMainScene();
  ASSERT_NE(game->getKnifePopup(), nullptr);
  EXPECT_EQ(game->getKnifePopup()->getLocalZOrder(), GameScene::kKnifePopupZ);
  EXPECT_EQ(game->getKnifePopup()->getKnife(), Shop::getBossKnife(kCheese)) << "the catalog's order";
  EXPECT_TRUE(shop->is_item_purchased(Shop::getBossKnife(kCheese))) << "owned when announced";
  EXPECT_FALSE(shop->is_item_purchased(Shop::getBossKnife(kLemon)));
  EXPECT_FLOAT_EQ(game->getPopupDelay(), 0);

  frames(60);
  tap(centreOf(game->getKnifePopup()->getCloseButton()));
  ASSERT_NE(game->getKnifePopup(), nullptr) << "the second boss follows at once";
  EXPECT_EQ(game->getKnifePopup()->getKnife(), Shop::getBossKnife(kLemon));
  EXPECT_TRUE(shop->is_item_purchased(Shop::getBossKnife(kLemon)));

  backKey();  // the back key closes a knife popup
  EXPECT_EQ(game->getKnifePopup(), nullptr);
  EXPECT_NE(game->getMenu(), nullptr);
  EXPECT_EQ(game->getGameOver(), nullptr) << "no game was lost";
}

TEST_F(BossRewardTest, EquipSwitchesRandomModeOffAndSelectsTheKnife) {
  Settings::setStateOn(SETTINGS_TYPE_RANDOM_KNIFE, true);
  ShopManager::getInstance()->set_boss_completed(kCheese);
  GameScene* game = startMainScene();
  ASSERT_NE(game->getKnifePopup(), nullptr);
  frames(60);
  tap(centreOf(game->getKnifePopup()->getEquipButton()));
  EXPECT_EQ(game->getKnifePopup(), nullptr);
  EXPECT_FALSE(Settings::getStateOn(SETTINGS_TYPE_RANDOM_KNIFE));
  EXPECT_EQ(ShopManager::getInstance()->get_item_selected(SHOP_ITEMS_KNIFES), Shop::getBossKnife(kCheese));
  EXPECT_EQ(Shop::get_last_knife_not_random(), Shop::getBossKnife(kCheese));
}

TEST_F(BossRewardTest, APopupAtAGameOverIsClosedBeforeTheGameOverScreenComes) {
  startMainScene();
  playFromMenu();
  GameScene* game = running();
  loseOnce();
  ShopManager::getInstance()->set_boss_completed(kCheese);  // as a boss fight would have
  tap(centreOf(game->getContinue()->getNoThanksButton()));
  ASSERT_NE(game->getKnifePopup(), nullptr);
  EXPECT_EQ(game->getGameOver(), nullptr) << "the popup comes first";

  game->gameplay_gameover(true);  // a stray loss report meanwhile changes nothing
  EXPECT_EQ(game->getGameOver(), nullptr);

  frames(60);
  tap(centreOf(game->getKnifePopup()->getCloseButton()));
  EXPECT_EQ(game->getKnifePopup(), nullptr);
  EXPECT_NE(game->getGameOver(), nullptr) << "closing resumes the game over";
  EXPECT_EQ(game->getPowerupAnimation(), nullptr) << "without another roll of the extra continue";
}
