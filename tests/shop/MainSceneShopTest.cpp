// The shop in the real main scene: opened from the menu and the game over screen, closed by its
// back button, the back key and a second tap on the knife in use; apples spent on a random
// unlock, stored together with the knife so that both survive the program being restarted,
// even in the middle of the spin.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "app/Game.h"
#include "engine/nodes/Label.h"
#include "engine/platform/UserDefault.h"
#include "gameplay/Gameplayb2d.h"
#include "gameplay/HudLayer.h"
#include "gameplay/Knife.h"
#include "platform/AdManager.h"
#include "progression/Shop.h"
#include "progression/ShopLayer.h"
#include "progression/ShopLayerCell.h"
#include "progression/ShopManager.h"
#include "screens/ContinueLayer.h"
#include "screens/GameOverLayer.h"
#include "screens/GameScene.h"
#include "screens/MenuLayer.h"
#include "toolkit/CoinsAmmountSprite.h"
#include "toolkit/SPButton.h"

namespace {

constexpr int kPageTurnFrames = 25;

class MainSceneShopTest : public ShopTest {
 protected:
  /// What a new process reads: the settings store closed and opened again, the shop state
  /// loaded afresh from its document.
  static void restartTheProgram() {
    ShopManager::destroyInstance();
    engine::UserDefault::destroyInstance();
  }
  static int ownedKnives() {
    return static_cast<int>(ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_KNIFES).size());
  }
  /// Whether a floating notice with `text` is up on the main scene.
  bool noticeShown(const std::string& text) const {
    for (engine::Node* child : running()->getChildren())
      if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == text) return true;
    return false;
  }
};

TEST_F(MainSceneShopTest, TheMenuOpensOneShopAndItsBackButtonClosesIt) {
  ShopLayer* shop = openShopFromMenu();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getParent(), running());
  EXPECT_EQ(shop->getLocalZOrder(), GameScene::kShopZ);
  running()->didSelect_menu_customize();  // already open: nothing new
  EXPECT_EQ(running()->getShop(), shop);
  tapOn(shop->getBackButton());
  EXPECT_EQ(running()->getShop(), nullptr);
  EXPECT_NE(running()->getMenu(), nullptr) << "the menu is still there beneath";
}

TEST_F(MainSceneShopTest, TheGameOverScreenOpensTheShopToo) {
  startMainScene();
  playFromMenu();
  GameScene* game = running();
  loseOnce();
  ASSERT_NE(game->getContinue(), nullptr);
  frames(40);
  tap(centreOf(game->getContinue()->getNoThanksButton()));
  ASSERT_NE(game->getGameOver(), nullptr);
  frames(60);
  ASSERT_NE(game->getGameOver()->getCustomizeButton(), nullptr);
  tapOn(game->getGameOver()->getCustomizeButton());
  ASSERT_NE(game->getShop(), nullptr);
  backKey();
  EXPECT_EQ(game->getShop(), nullptr) << "the first page closes";
  EXPECT_NE(game->getGameOver(), nullptr) << "the back key went to the shop, not home";
}

TEST_F(MainSceneShopTest, TheBackKeyTurnsBackToTheFirstPageThenCloses) {
  own({1080});
  ShopManager::getInstance()->set_item_selected(1080);
  ShopLayer* shop = openShopFromMenu();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->getCurrentPage(), 2);
  backKey();
  frames(kPageTurnFrames);
  EXPECT_EQ(shop->getCurrentPage(), 1);
  backKey();
  frames(kPageTurnFrames);
  EXPECT_EQ(shop->getCurrentPage(), 0);
  EXPECT_EQ(running()->getShop(), shop);
  backKey();
  EXPECT_EQ(running()->getShop(), nullptr);
  EXPECT_EQ(running()->getExitPopup(), nullptr) << "the menu's quit question is not asked";
}

TEST_F(MainSceneShopTest, ARandomUnlockPaysOnceOwnsOneKnifeAndSurvivesARestartMidSpin) {
  Game::addCoins(250);  // exactly the price of page 0
  ShopLayer* shop = openShopFromMenu();
  ASSERT_NE(shop, nullptr);
  const int before = ownedKnives();
  tapOn(shop->getRandomButton());
  ASSERT_TRUE(shop->isUnlockingRandom());
  EXPECT_EQ(Game::getCoins(), 0);
  EXPECT_EQ(ownedKnives(), before + 1);
  const SHOP_ITEM knife = ShopManager::getInstance()->get_item_selected(SHOP_ITEMS_KNIFES);
  EXPECT_EQ(Shop::getKnifeItemCategory(knife), KNIFE_CATEGORY_APPLES_1);
  EXPECT_NE(knife, SHOP_ITEM_DEFAULT_KNIFE);
  EXPECT_EQ(running()->getHud()->coins_sprite->getCoinsLabel()->getString(), "0") << "the counter shows it";

  frames(90);  // the spin is running: the program dies here
  ASSERT_TRUE(shop->isUnlockingRandom());
  restartTheProgram();
  EXPECT_EQ(Game::getCoins(), 0) << "the apples stay spent";
  EXPECT_TRUE(ShopManager::getInstance()->is_item_purchased(knife)) << "and the knife stays owned";
  EXPECT_EQ(ShopManager::getInstance()->get_item_selected(SHOP_ITEMS_KNIFES), knife);
  EXPECT_EQ(ownedKnives(), before + 1);

  runUntil([&] { return !shop->isUnlockingRandom(); }, 400);
  EXPECT_EQ(Game::getCoins(), 0) << "charged once";
  restartTheProgram();
  EXPECT_EQ(ownedKnives(), before + 1);
  EXPECT_TRUE(ShopManager::getInstance()->is_item_purchased(knife));
}

TEST_F(MainSceneShopTest, TooFewApplesChangeNothingButShowTheNotice) {
  Game::addCoins(249);
  ShopLayer* shop = openShopFromMenu();
  ASSERT_NE(shop, nullptr);
  const int before = ownedKnives();
  running()->didSelect_shop_unlock_random(KNIFE_CATEGORY_APPLES_1);  // the button is there but not pulsing
  EXPECT_TRUE(noticeShown("NOT ENOUGH APPLES"));
  EXPECT_FALSE(shop->isUnlockingRandom());
  EXPECT_TRUE(inputOn());
  EXPECT_EQ(Game::getCoins(), 249);
  restartTheProgram();
  EXPECT_EQ(Game::getCoins(), 249);
  EXPECT_EQ(ownedKnives(), before);
}

TEST_F(MainSceneShopTest, NothingIsChargedWhereNoSpinCanStart) {
  Game::addCoins(5000);
  ownPageBut(KNIFE_CATEGORY_APPLES_1, {});
  ShopLayer* shop = openShopFromMenu();
  ASSERT_NE(shop, nullptr);
  for (int page : {0, 3, 6, 8, 5}) {
    SCOPED_TRACE(page);
    running()->didSelect_shop_unlock_random(static_cast<SHOP_ITEM_KNIFE_CATEGORY>(page));
    EXPECT_EQ(Game::getCoins(), 5000);
    EXPECT_TRUE(inputOn());
  }
}

TEST_F(MainSceneShopTest, AVideoEndingDuringTheSpinLeavesInputToTheSpin) {
  Game::addCoins(500);
  ShopLayer* shop = openShopFromMenu();
  ASSERT_NE(shop, nullptr);
  tapOn(shop->getRandomButton());
  ASSERT_TRUE(shop->isUnlockingRandom());
  // A video shown and closed meanwhile (its report can come at any time).
  const auto& video = AdManager::getInstance();
  video->show_VideoAd(WATCH_VIDEO_TYPE_SHOP);
  video->callback_ad_video("", WATCH_VIDEO_STATE_CLOSED);
  EXPECT_FALSE(inputOn()) << "the spin still has the screen";
  runUntil([&] { return !shop->isUnlockingRandom(); }, 400);
  EXPECT_TRUE(inputOn());
}

TEST_F(MainSceneShopTest, ASecondTapOnTheKnifeInUseReturnsToTheGameWithItsKnivesPopping) {
  own({1003});
  ShopLayer* shop = openShopFromMenu();
  ASSERT_NE(shop, nullptr);
  Gameplayb2d* gameplay = running()->getGameplay();
  ASSERT_FALSE(gameplay->knifes.empty());
  const float scale = gameplay->knifes.front()->getScale();
  tapOn(tileOf(shop, 1003));  // equips it: the knife in play takes its skin
  EXPECT_EQ(gameplay->knifes.front()->getSkin(), 1003);
  EXPECT_EQ(running()->getShop(), shop);
  tapOn(tileOf(shop, 1003));
  EXPECT_EQ(running()->getShop(), nullptr);
  EXPECT_EQ(playCount(SOUND_SHOP_SELECT_ITEM_CONFIRM), 1);
  EXPECT_FLOAT_EQ(gameplay->knifes.front()->getScale(), scale * 0.5f);
  frames(25);
  EXPECT_NEAR(gameplay->knifes.front()->getScale(), scale, 1e-3f);
}

}  // namespace
