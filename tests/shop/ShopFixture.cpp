/*
 * Opens the shop either alone on the bare scene or through the real menu, and lets tests own
 * knives, find a tile and swipe the pages. Ownership goes into the shared ShopManager, so knives
 * granted before opening are there when the screen is built. Swipes pass through the touch
 * dispatcher with frames run between the moves.
 */
#include "ShopFixture.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/render/Texture2D.h"
#include "progression/Shop.h"
#include "progression/ShopLayer.h"
#include "progression/ShopLayerCell.h"
#include "progression/ShopManager.h"
#include "screens/GameScene.h"
#include "screens/MenuLayer.h"
#include "toolkit/SPButton.h"
#include "toolkit/SPCollectionView.h"

std::string shownImage(const engine::Sprite* sprite) {
  if (!sprite || !sprite->getTexture()) return {};
  const std::string& path = sprite->getTexture()->getPath();
  const std::string set = "/HD/";
  // Cuts after the last "/HD/": ".../HD/knifes/knife_32.png" gives "knifes/knife_32.png". A path
  // without it comes back whole.
  const std::size_t at = path.rfind(set);
  return at == std::string::npos ? path : path.substr(at + set.size());
}

void ShopTest::SetUp() { MainSceneTest::SetUp(); }

ShopLayer* ShopTest::openShopAlone() {
  ShopLayer* shop = ShopLayer::create();
  // ASSERT_NE returns without a value and cannot be used in a function that returns one, so the
  // failure is recorded here and null is returned by hand.
  EXPECT_NE(shop, nullptr);
  if (!shop) return nullptr;
  scene->addChild(shop, GameScene::kShopZ);
  frames(1);
  return shop;
}

ShopLayer* ShopTest::openShopFromMenu() {
  GameScene* main = startMainScene();
  if (!main) return nullptr;
  frames(60);  // the menu is built 0.5 s after the scene and wired
  EXPECT_NE(main->getMenu(), nullptr);
  if (!main->getMenu() || !main->getMenu()->getCustomizeButton()) return nullptr;
  frames(60);  // its entrance is over
  tapOn(main->getMenu()->getCustomizeButton());
  frames(1);
  return main->getShop();
}

void ShopTest::own(std::initializer_list<SHOP_ITEM> knives) {
  for (SHOP_ITEM knife : knives) ShopManager::getInstance()->set_item_purchase(knife);
}

void ShopTest::ownPageBut(SHOP_ITEM_KNIFE_CATEGORY page, std::initializer_list<SHOP_ITEM> except) {
  for (SHOP_ITEM knife : Shop::getKnifeItemsByCategory(page))
    if (std::find(except.begin(), except.end(), knife) == except.end())
      ShopManager::getInstance()->set_item_purchase(knife);
}

ShopLayerCellItem* ShopTest::tileOf(ShopLayer* shop, SHOP_ITEM knife) {
  ShopLayerCell* page = shop->get_cell_by_type(Shop::getKnifeItemCategory(knife));
  return page ? page->getTile(knife) : nullptr;
}

void ShopTest::swipe(ShopLayer* shop, float dx) {
  const engine::Vec2 start = shop->getCollectionView()->getWorldPosition();
  input()->dispatchTouchBegan(1, start);
  for (int i = 1; i <= 6; ++i) {
    frames(1);
    // With dx = -150 the finger moves 25 points a frame, from -25 to -150, under one touch id so
    // that it counts as a single gesture.
    input()->dispatchTouchMoved(1, start + engine::Vec2(dx * static_cast<float>(i) / 6, 0));
  }
  input()->dispatchTouchEnded(1, start + engine::Vec2(dx, 0));
}

bool ShopTest::inputOn() { return engine::Director::getInstance()->getEventDispatcher()->isEnabled(); }
