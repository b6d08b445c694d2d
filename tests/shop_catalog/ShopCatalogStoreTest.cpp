// The catalog's entries in the settings store: video counters, the knife used before random
// mode, and whether a page can be bought into. Each test gets its own writable directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "progression/SPEncryption.h"
#include "progression/SPUserDefault.h"
#include "progression/Shop.h"
#include "progression/ShopManager.h"

namespace {

// Runs the catalog's functions against a real settings store in a fresh temporary directory and
// reads the results back, sometimes through the store itself. The buying tests set the coins and
// either install a list of locked knives or let ShopManager supply it. That list, the ShopManager
// instance and the store are shared by the whole process, so TearDown resets them to keep one test
// from changing the next.
class ShopStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/tarvix-shop-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dataDir = std::string(pattern) + "/";
    engine::FileUtils::getInstance()->setWritablePath(dataDir);
    // Has to follow the new path: the store is opened again so that it works in this test's
    // directory.
    engine::UserDefault::getInstance()->reopen();
  }
  void TearDown() override {
    Shop::setLockedKnivesProvider({});
    ShopManager::destroyInstance();
    // The store is closed before its directory is deleted.
    engine::UserDefault::getInstance()->close();
    // With an error code, a failed deletion does not throw out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
  }
  void setCoins(int coins) { SPUserDefault::getInstance()->setIntegerForKey("coins", coins); }

  std::string dataDir;
};

TEST_F(ShopStoreTest, VideosLeftCountDownToZeroAndStayThere) {
  EXPECT_EQ(Shop::getKnfieUnlockVideoWatchLeft(1106), 12);
  EXPECT_EQ(Shop::getKnifeUnlockVideoWatchedCount(1106), 0);
  // Goes one past the 12 videos needed: at 13 the watched count still grows, while the number left
  // stays at 0 and not -1.
  for (int watched = 1; watched <= 13; ++watched) {
    Shop::setKnifeUnlockVideoDidwatchAdd(1106);
    EXPECT_EQ(Shop::getKnifeUnlockVideoWatchedCount(1106), watched);
    EXPECT_EQ(Shop::getKnfieUnlockVideoWatchLeft(1106), std::max(0, 12 - watched));
  }
  // Each knife counts on its own.
  EXPECT_EQ(Shop::getKnfieUnlockVideoWatchLeft(1103), 3);
  EXPECT_EQ(Shop::getKnfieUnlockVideoWatchLeft(1023), 4);
}

TEST_F(ShopStoreTest, VideoCountersAreStoredEncipheredUnderTheKnifesKey) {
  Shop::setKnifeUnlockVideoDidwatchAdd(1015);
  Shop::setKnifeUnlockVideoDidwatchAdd(1015);
  auto store = engine::UserDefault::getInstance();
  // The lookup depends on encryptString giving the same text for the same key each time.
  const std::string stored = store->getStringForKey(SPEncryption::encryptString("kn_vid_watch_1015").c_str());
  EXPECT_EQ(SPEncryption::decryptString(stored), "2");
  EXPECT_FALSE(store->hasKey("kn_vid_watch_1015"));
}

TEST_F(ShopStoreTest, LastKnifeBeforeRandomModeDefaultsToTheDefaultKnife) {
  EXPECT_EQ(Shop::get_last_knife_not_random(), SHOP_ITEM_DEFAULT_KNIFE);
  Shop::set_last_knife_not_random(1057);
  EXPECT_EQ(Shop::get_last_knife_not_random(), 1057);
  // Reads the key directly with 0 as the fallback, so a missing entry would show.
  EXPECT_EQ(SPUserDefault::getInstance()->getIntegerForKey("last_used_knife_not_random", 0), 1057);
}

struct BuyCase {
  // Becomes part of the test's name, so it must be unique and use only letters, digits and
  // underscores.
  const char* name;
  int category;
  int coins;
  // Takes the page's knives off the locked list, so that the coins alone cannot make the answer
  // true.
  bool pageFullyOwned;
  bool expected;
};

class ShopBuyTest : public ShopStoreTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(ShopBuyTest, NeedsAnUnownedKnifeOnThePageAndTheRandomUnlockPrice) {
  const BuyCase& c = GetParam();
  const auto category = static_cast<SHOP_ITEM_KNIFE_CATEGORY>(c.category);
  const std::vector<SHOP_ITEM> page = Shop::getKnifeItemsByCategory(category);
  // The lambda holds references to c and page, which end with this test body; TearDown replaces it
  // before another test can call it.
  Shop::setLockedKnivesProvider([&] {
    // Every catalog knife is locked except, when asked, all of this page's.
    std::vector<SHOP_ITEM> locked = Shop::getItems(SHOP_ITEMS_KNIFES);
    if (c.pageFullyOwned)
      locked.erase(std::remove_if(locked.begin(), locked.end(),
                                  [&](SHOP_ITEM k) {
                                    return std::find(page.begin(), page.end(), k) != page.end();
                                  }),
                   locked.end());
    return locked;
  });
  setCoins(c.coins);
  EXPECT_EQ(Shop::has_enought_coins_to_buy_knife(category), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShopBuyTest,
    ::testing::Values(BuyCase{"FirstPageExactPrice", 0, 250, false, true},
                      BuyCase{"FirstPageShort", 0, 249, false, false},
                      BuyCase{"SecondPageExactPrice", 1, 500, false, true},
                      BuyCase{"SecondPageShort", 1, 499, false, false},
                      BuyCase{"SecondPageAllOwnedIsFalseWhateverTheCoins", 1, 1000000, true, false},
                      BuyCase{"ThirdPageExactPrice", 2, 1000, false, true},
                      BuyCase{"ThirdPageShort", 2, 999, false, false},
                      BuyCase{"PageFiveHasNoKnives", 5, 1000000, false, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ShopStoreTest, OneLockedKnifeIsEnoughToBuyIntoAPage) {
  // One knife of the second page is locked. 500 coins are exactly that page's price and also cover
  // the first page's 250, yet the first page is refused because none of its knives is on the list.
  Shop::setLockedKnivesProvider([] { return std::vector<SHOP_ITEM>{1070}; });
  setCoins(500);
  EXPECT_TRUE(Shop::has_enought_coins_to_buy_knife(KNIFE_CATEGORY_APPLES_2));
  EXPECT_FALSE(Shop::has_enought_coins_to_buy_knife(KNIFE_CATEGORY_APPLES_1));
}

TEST_F(ShopStoreTest, WithoutAnInstalledListTheShopStateIsAsked) {
  // Dropping the instance makes the next getInstance start from this test's empty store.
  ShopManager::destroyInstance();
  // An empty provider sends the question to ShopManager.
  Shop::setLockedKnivesProvider({});
  setCoins(250);
  // A first launch owns both pack pages and the default knife, nothing else.
  EXPECT_FALSE(Shop::has_enought_coins_to_buy_knife(KNIFE_CATEGORY_PACKS_1));
  // 250 is exactly this page's price, so the answer rests on its knives: true while some are
  // locked, false once the loop below has marked them all owned.
  EXPECT_TRUE(Shop::has_enought_coins_to_buy_knife(KNIFE_CATEGORY_APPLES_1));
  for (SHOP_ITEM knife : Shop::getKnifeItemsByCategory(KNIFE_CATEGORY_APPLES_1))
    ShopManager::getInstance()->set_item_purchase(knife);
  EXPECT_FALSE(Shop::has_enought_coins_to_buy_knife(KNIFE_CATEGORY_APPLES_1));
}

}  // namespace
