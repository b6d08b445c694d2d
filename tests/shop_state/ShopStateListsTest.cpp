// What the shop state stores: each id once, in the order obtained, written only on a change.
#include <algorithm>
#include <vector>

#include "ShopStateFixture.h"
#include "app/Game.h"
#include "progression/Shop.h"

// Items 1032 and 1100 are both owned from the first launch, as the default knife and a pack knife,
// and 1032 is already marked as not new. None of the three calls changes anything, so none may
// save.
TEST_F(ShopStateTest, OwningAnOwnedItemNeitherDuplicatesItNorRewritesTheFile) {
  ShopManager& manager = shop();
  const std::vector<int> before = storedList("puritems");

  // With the file gone, any save would bring it back.
  removeDocument();
  manager.set_item_purchase(1032);
  manager.set_item_purchase(1100);
  manager.set_item_not_new(1032);
  EXPECT_FALSE(documentExists());
  EXPECT_EQ(manager.get_items_purchased(SHOP_ITEMS_ALL), before);

  // A real change writes the whole document again, so the earlier items must reappear in the new
  // file with 1005 at the end.
  manager.set_item_purchase(1005);
  ASSERT_TRUE(documentExists());
  std::vector<int> expected = before;
  expected.push_back(1005);
  EXPECT_EQ(storedList("puritems"), expected);
}

// Showing 2015 a second time leaves it in first place instead of moving it to the end. The two
// lists end up in opposite orders, which proves that each keeps its own, and recording a boss does
// not make the item owned.
TEST_F(ShopStateTest, BossListsRecordEachBossOnceAndOnlyInTheirOwnList) {
  ShopManager& manager = shop();
  manager.set_boss_showed(2015);
  manager.set_boss_showed(2031);
  manager.set_boss_showed(2015);
  manager.set_boss_completed(2031);

  removeDocument();
  manager.set_boss_completed(2031);
  manager.set_boss_showed(2031);
  EXPECT_FALSE(documentExists());

  manager.set_boss_completed(2015);
  EXPECT_EQ(storedList("bosses_showed"), (std::vector<int>{2015, 2031}));
  EXPECT_EQ(storedList("bosses_completed"), (std::vector<int>{2031, 2015}));
  EXPECT_TRUE(manager.is_boss_showed(2031));
  EXPECT_FALSE(manager.is_boss_showed(2024));
  EXPECT_FALSE(manager.is_boss_completed(2024));
  EXPECT_FALSE(manager.is_item_purchased(2015));
  EXPECT_TRUE(storedList("last_boss").empty());
}

TEST_F(ShopStateTest, PurchasedListsSplitByKindAndKeepTheOrderObtained) {
  ShopManager& manager = shop();
  // Item 500 is neither a knife nor a target, so it appears only in the full list. The mixed order
  // shows that filtering by kind keeps the order of purchase: 1700 stays ahead of 1005, and 2013
  // ahead of 2000.
  for (SHOP_ITEM item : {2013, 1700, 500, 1005, 2000}) manager.set_item_purchase(item);

  std::vector<int> knives{1032};
  const std::vector<int> packs = packKnives();
  knives.insert(knives.end(), packs.begin(), packs.end());
  std::vector<int> all = knives;
  all.insert(all.end(), {2013, 1700, 500, 1005, 2000});
  knives.insert(knives.end(), {1700, 1005});

  EXPECT_EQ(manager.get_items_purchased(SHOP_ITEMS_ALL, 0), all);
  EXPECT_EQ(manager.get_items_purchased(SHOP_ITEMS_KNIFES, 7), knives);
  EXPECT_EQ(manager.get_items_purchased(SHOP_ITEMS_TARGETS, 0), (std::vector<int>{2013, 2000}));
}

TEST_F(ShopStateTest, LockedListsAreTheCatalogWithoutOwnedItemsInCatalogOrder) {
  ShopManager& manager = shop();
  manager.set_item_purchase(1005);
  manager.set_item_purchase(2013);

  for (SHOP_ITEMS_CATEGORY category : {SHOP_ITEMS_ALL, SHOP_ITEMS_KNIFES, SHOP_ITEMS_TARGETS}) {
    std::vector<SHOP_ITEM> expected = Shop::getItems(category, 0);
    // Only three ids need removing although the pack knives are owned too, because the catalog's
    // lists do not contain packs. For knives that leaves 112 - 2 = 110, with 1032 and 1005 gone.
    std::erase_if(expected, [](SHOP_ITEM item) { return item == 1032 || item == 1005 || item == 2013; });
    EXPECT_EQ(manager.get_items_locked(category, 0), expected) << category;
    EXPECT_EQ(manager.get_items(category, 0), Shop::getItems(category, 0)) << category;
  }
  EXPECT_EQ(manager.get_items_locked(SHOP_ITEMS_KNIFES).size(), 110u);
}

TEST_F(ShopStateTest, TheCatalogLearnsFromTheStateWhichKnivesAreLocked) {
  ShopManager& manager = shop();
  // Enough coins for the dearest page, whose price is 1500, so the later false can only come from
  // the page having no locked knife left.
  Game::addCoins(10000);
  EXPECT_TRUE(Shop::has_enought_coins_to_buy_knife(KNIFE_CATEGORY_APPLES_2));
  for (SHOP_ITEM knife : Shop::getKnifeItemsByCategory(KNIFE_CATEGORY_APPLES_2))
    manager.set_item_purchase(knife);
  EXPECT_FALSE(Shop::has_enought_coins_to_buy_knife(KNIFE_CATEGORY_APPLES_2));
  EXPECT_TRUE(Shop::has_enought_coins_to_buy_knife(KNIFE_CATEGORY_APPLES_3));
}

TEST_F(ShopStateTest, ItemRecordsCarryAnImageForKnivesOnly) {
  struct Case {
    SHOP_ITEM item;
    const char* image;
  };
  // The image depends on the id range alone: 1999 is on no page and still gets a path, while 2000
  // and above get none.
  for (const Case& c : {Case{1005, "knifes/knife_5.png"}, Case{1032, "knifes/knife_32.png"},
                        Case{1999, "knifes/knife_999.png"}, Case{2000, ""}, Case{2012, ""}}) {
    const ShopItem record = shop().get_item(c.item);
    EXPECT_EQ(record.item, c.item);
    EXPECT_EQ(record.image, c.image) << c.item;
  }
}
