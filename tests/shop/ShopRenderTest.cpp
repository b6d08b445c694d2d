// One offscreen frame each of the shop's first page and of its preview in random-knife mode,
// opened from the real menu, kept as PNG for review, with pixel checks that the parts are
// drawn in their colours where they belong.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FrameCapture.h"
#include "ShopFixture.h"
#include "app/Game.h"
#include "engine/render/Image.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "progression/Settings.h"
#include "progression/ShopItemPreview.h"
#include "progression/ShopLayer.h"
#include "progression/ShopLayerCell.h"
#include "progression/ShopManager.h"
#include "toolkit/SPButton.h"
#include "toolkit/SPCollectionView.h"
#include "toolkit/SPPageControl.h"

namespace {

class ShopRenderTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    ASSERT_TRUE(capture.attach(static_cast<int>(kWidth), static_cast<int>(kHeight)));
  }
  void TearDown() override {
    capture.detach();
    ShopTest::TearDown();
  }
  FrameCapture capture;
};

/// A point inside a tile's background, clear of its knife (which runs corner to corner).
engine::Vec2 tileCorner(ShopLayerCellItem* tile) {
  const engine::Vec2 centre = tile->getWorldPosition();
  const float quarter = tile->getContentSize().width * 0.5f;
  return centre + engine::Vec2(-0.75f * quarter, -0.75f * quarter);
}

TEST_F(ShopRenderTest, FirstPage) {
  Game::addCoins(320);
  own({1003, 1007, 1010});
  ShopLayer* shop = openShopFromMenu();
  ASSERT_NE(shop, nullptr);
  frames(60);
  capture.frame();
  EXPECT_FALSE(capture.keep("screens", "shop.png").empty());

  EXPECT_TRUE(colourNear(capture.at(10, 300), {2, 27, 35, 255})) << "the screen's backdrop beside the grid";
  const engine::Vec2 owned = tileCorner(tileOf(shop, 1003));
  EXPECT_TRUE(colourNear(capture.at(owned.x, owned.y), {27, 99, 98, 255})) << "an owned tile";
  const engine::Vec2 locked = tileCorner(tileOf(shop, 1004));
  EXPECT_TRUE(colourNear(capture.at(locked.x, locked.y), {7, 10, 10, 255})) << "a locked tile";
  const engine::Vec2 dot = shop->getPageControl()->getIndocatorDotByIndex(0)->getWorldPosition();
  EXPECT_TRUE(colourNear(capture.at(dot.x, dot.y), {15, 147, 140, 255}, 8)) << "the first page's dot";
  const engine::Vec2 other = shop->getPageControl()->getIndocatorDotByIndex(4)->getWorldPosition();
  EXPECT_TRUE(colourNear(capture.at(other.x, other.y), {0, 0, 0, 255}, 8));
  // The header band in page 0's colour, left of its title.
  const engine::Vec2 header = shop->getHeaderSprite()->getWorldPosition();
  const engine::Color4B band = capture.at(header.x - 0.4f * 432 * 0.5f - 60, header.y + 4);
  EXPECT_TRUE(colourNear(band, {39, 78, 110, 255}, 12))
      << int(band.r) << "," << int(band.g) << "," << int(band.b);
  // The frame of the knife in use, somewhere on its tile's edge, in the owned gold.
  ShopLayerCellItem* used = tileOf(shop, SHOP_ITEM_DEFAULT_KNIFE);
  const engine::Vec2 centre = used->getWorldPosition();
  bool gold = false;
  for (float dx = 0; dx < used->getContentSize().width * 0.5f && !gold; dx += 1)
    gold = colourNear(capture.at(centre.x - dx, centre.y), {253, 178, 62, 255}, 30);
  EXPECT_TRUE(gold) << "the selected tile's frame";
}

TEST_F(ShopRenderTest, PreviewInRandomMode) {
  Settings::setStateOn(SETTINGS_TYPE_RANDOM_KNIFE, true);
  ShopManager::getInstance()->set_item_selected(SHOP_ITEM_RANDOM_KNIFE);
  ShopLayer* shop = openShopFromMenu();
  ASSERT_NE(shop, nullptr);
  frames(75);
  capture.frame();
  EXPECT_FALSE(capture.keep("screens", "shop_random.png").empty());

  // The knife shown is one the cycle took from the owned list, drawn over the beams.
  ShopItemPreview* preview = shop->getPreview();
  const std::vector<SHOP_ITEM> owned = ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_KNIFES);
  EXPECT_NE(std::find(owned.begin(), owned.end(), preview->getShownKnife()), owned.end());
  const engine::Vec2 knife = preview->getKnifeSprite()->getWorldPosition();
  const engine::Color4B middle = capture.at(knife.x, knife.y);
  EXPECT_FALSE(colourNear(middle, {2, 27, 35, 255}, 20)) << "something is drawn where the knife is";
  // The toggle is on: its blue track beside the "USE ALL" label.
  const engine::Vec2 toggle = preview->getToggle()->getWorldPosition();
  bool blue = false;
  for (float dx = -30; dx <= 30 && !blue; dx += 2) {
    const engine::Color4B c = capture.at(toggle.x + dx, toggle.y);
    blue = c.b > 180 && c.b > c.r + 80;
  }
  EXPECT_TRUE(blue) << "the switch shows on";
  EXPECT_FALSE(preview->getUnlockNowButton()->isVisible());
}

TEST_F(ShopRenderTest, SpinDimsAllButTheGrid) {
  Game::addCoins(250);
  ShopLayer* shop = openShopFromMenu();
  ASSERT_NE(shop, nullptr);
  frames(30);
  tapOn(shop->getRandomButton());
  frames(100);
  capture.frame();
  EXPECT_FALSE(capture.keep("screens", "shop_spin.png").empty());
  // Black at 200 of 255 over the backdrop above and below the grid; the grid is untouched.
  const engine::Color4B dimmed = capture.at(10, 60);
  EXPECT_TRUE(colourNear(dimmed, {2 * 55 / 255, 27 * 55 / 255, 35 * 55 / 255, 255}, 3));
  const engine::Vec2 locked = tileCorner(tileOf(shop, 1004));
  const engine::Color4B tile = capture.at(locked.x, locked.y);
  EXPECT_TRUE(colourNear(tile, {7, 10, 10, 255}) || colourNear(tile, {100, 100, 100, 255}))
      << "a locked tile, or the one the spin is on";
}

}  // namespace
