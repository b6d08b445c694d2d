// Loading the shop state: a first launch, a damaged document, and a damaged selection.
#include <fstream>
#include <string>
#include <vector>

#include "ShopStateFixture.h"
#include "engine/platform/UserDefault.h"
#include "progression/SPEncryption.h"
#include "progression/SPUserDefault.h"

namespace {

// The expected purchases after a first launch: the default knife, then the 32 pack knives, 33 ids
// in all.
std::vector<int> firstLaunchItems() {
  std::vector<int> items{1032};
  const std::vector<int> packs = packKnives();
  items.insert(items.end(), packs.begin(), packs.end());
  return items;
}

// The members of a new document in the order they are written. Comparisons against it are
// order-sensitive, so adding or moving a stored list means changing this too.
const std::vector<std::string> kStoredShape{"puritems",      "purisnotnew", "itemskills",
                                            "itemmodes",     "bosses_showed", "last_boss",
                                            "bosses_completed"};

}  // namespace

// Owning an item and having it marked as not new are separate: the pack knives are owned at once,
// but only 1032 starts out marked, so 1087 still counts as new.
TEST_F(ShopStateTest, FirstLaunchOwnsAndSelectsTheDefaultKnifeAndOwnsThePackKnives) {
  ShopManager& manager = shop();

  EXPECT_EQ(storedKeys(), kStoredShape);
  EXPECT_EQ(storedList("puritems"), firstLaunchItems());
  EXPECT_EQ(storedList("purisnotnew"), std::vector<int>{1032});
  for (const char* key : {"itemskills", "itemmodes", "bosses_showed", "last_boss", "bosses_completed"})
    EXPECT_TRUE(storedList(key).empty()) << key;
  EXPECT_EQ(storedSelection(), 1032);

  EXPECT_EQ(manager.get_item_selected(SHOP_ITEMS_KNIFES), 1032);
  EXPECT_EQ(manager.get_items_purchased(SHOP_ITEMS_KNIFES).size(), 33u);
  EXPECT_TRUE(manager.is_item_not_new(1032));
  EXPECT_FALSE(manager.is_item_not_new(1087));
  // The file on disk is the letter form, not readable JSON.
  EXPECT_EQ(rawDocument().find('{'), std::string::npos);
}

// Loading an existing document must not add the starting items again: the expected list holds each
// of them once, with 1005 after them.
TEST_F(ShopStateTest, SecondLaunchKeepsWhatTheFirstStored) {
  shop().set_item_purchase(1005);
  shop().set_item_selected(1005);
  shop().set_boss_completed(2015);

  ShopManager& again = reload();
  EXPECT_EQ(again.get_item_selected(SHOP_ITEMS_KNIFES), 1005);
  EXPECT_TRUE(again.is_item_purchased(1005));
  EXPECT_TRUE(again.is_boss_completed(2015));
  std::vector<int> expected = firstLaunchItems();
  expected.push_back(1005);
  EXPECT_EQ(storedList("puritems"), expected);
  EXPECT_EQ(storedList("purisnotnew"), std::vector<int>{1032});
}

// The bytes are written to the file exactly as given, so a case can be damaged before deciphering
// or only in the text that comes out of it.
struct DamagedCase {
  const char* name;
  std::string bytes;
};

// Uses WithParamInterface because ShopStateTest already derives from ::testing::Test;
// TestWithParam would bring in a second copy of that base.
class ShopDamagedDocumentTest : public ShopStateTest,
                                public ::testing::WithParamInterface<DamagedCase> {};

// Each save keeps the version it replaces; a damaged document comes back as it was one save
// before the last.
TEST_P(ShopDamagedDocumentTest, IsRepairedFromItsPreviousVersion) {
  // The order of these saves matters. The one kept as the previous version must already contain
  // 1005 and boss 2015, and lack only the mark on 1087.
  shop().set_item_purchase(1005);
  shop().set_item_selected(1005);
  shop().set_boss_showed(2015);
  shop().set_item_not_new(1087);  // the last save: not in the previous version
  // The manager holds the state in memory, so it has to go before the file is damaged; otherwise
  // the next call would not load at all.
  ShopManager::destroyInstance();

  writeDocument(GetParam().bytes);
  ShopManager& manager = shop();

  EXPECT_EQ(logged("invalida data"), 1);
  EXPECT_EQ(logged("knifedsaljdnz1 was damaged; repaired from its previous version"), 1);
  EXPECT_EQ(storedKeys(), kStoredShape);
  EXPECT_TRUE(manager.is_item_purchased(1005));
  EXPECT_TRUE(manager.is_boss_showed(2015));
  EXPECT_FALSE(manager.is_item_not_new(1087));
  // The selection survives because it is kept in the settings store and not in the damaged
  // document, and the repaired document still owns 1005.
  EXPECT_EQ(manager.get_item_selected(SHOP_ITEMS_KNIFES), 1005);
  // Repaired on disk too.
  ShopManager& again = reload();
  EXPECT_TRUE(again.is_item_purchased(1005));
  // Log lines pile up over the whole test, so a count that is still 1 means the second load found
  // nothing to complain about.
  EXPECT_EQ(logged("invalida data"), 1);
}

TEST_P(ShopDamagedDocumentTest, IsRebuiltAsOnAFirstLaunchWhenItsPreviousVersionIsDamagedToo) {
  shop().set_item_purchase(1005);
  shop().set_item_selected(1005);
  shop().set_boss_showed(2015);
  ShopManager::destroyInstance();

  writeDocument(GetParam().bytes);
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the manager loads it.
  std::ofstream(dataDir + ShopDataModel::kFileName + ".prev", std::ios::binary | std::ios::trunc)
      << GetParam().bytes;
  ShopManager& manager = shop();

  EXPECT_EQ(logged("invalida data"), 1);
  EXPECT_EQ(logged("knifedsaljdnz1 is damaged and so is its previous version"), 1);
  EXPECT_EQ(storedKeys(), kStoredShape);
  EXPECT_EQ(storedList("puritems"), firstLaunchItems());
  EXPECT_EQ(storedList("purisnotnew"), std::vector<int>{1032});
  EXPECT_FALSE(manager.is_item_purchased(1005));
  EXPECT_FALSE(manager.is_boss_showed(2015));
  // The rebuild runs the first-launch selection again.
  EXPECT_EQ(manager.get_item_selected(SHOP_ITEMS_KNIFES), 1032);
  // The stored selection was 1005, which the rebuilt document no longer owns, so it must be
  // replaced in the settings store as well.
  EXPECT_EQ(storedSelection(), 1032);
}

// The last three cases decipher correctly and fail later: an array is valid JSON but not an
// object, the second stops in the middle of a number, and the third is not JSON at all.
INSTANTIATE_TEST_SUITE_P(
    Damage, ShopDamagedDocumentTest,
    ::testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"NotLetters", "hello, world!!!!"},
                      DamagedCase{"Array", SPEncryption::encryptString("[1032,1005]")},
                      DamagedCase{"CutShort", SPEncryption::encryptString("{\"puritems\":[1032,10")},
                      DamagedCase{"NotJson", SPEncryption::encryptString("puritems 1032")}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ShopStateTest, ListsOfTheWrongKindAreEmptiedAndStrayElementsSkipped) {
  // Written before the first call to shop(), so this is the document that the manager loads. The
  // number 5 in place of the purchases leads to the first-launch items, while the string and the
  // fraction are dropped without losing 2024 behind them.
  writeDocument(SPEncryption::encryptString(
      "{\"puritems\":5,\"bosses_showed\":[2015,\"2031\",2030.5,2024],\"bosses_completed\":{}}"));
  ShopManager& manager = shop();

  EXPECT_EQ(storedList("puritems"), firstLaunchItems());
  EXPECT_TRUE(manager.is_boss_showed(2015));
  EXPECT_TRUE(manager.is_boss_showed(2024));
  EXPECT_FALSE(manager.is_boss_showed(2031));  // a string, not an id
  EXPECT_FALSE(manager.is_boss_completed(2015));
  // Stored members keep their place; the missing ones follow in the usual order.
  EXPECT_EQ(storedKeys(), (std::vector<std::string>{"puritems", "bosses_showed", "bosses_completed",
                                                    "purisnotnew", "itemskills", "itemmodes",
                                                    "last_boss"}));
}

// The stored selection is mended only when it names no owned knife; the mend selects the
// default knife, which loading has just made sure is owned, and stores it.
struct SelectionCase {
  const char* name;
  bool ownsKnife1005;
  int stored;          // ignored when `damaged`
  bool damaged;        // the entry's letters do not decipher
  int expected;
};

class ShopStoredSelectionTest : public ShopStateTest,
                                public ::testing::WithParamInterface<SelectionCase> {};

// A first launch runs beforehand so that a valid document exists. The selection is then changed
// behind the manager's back, with the manager destroyed so that the next call reads the new value.
TEST_P(ShopStoredSelectionTest, LoadsAsAnOwnedKnifeOrRandomMode) {
  const SelectionCase& c = GetParam();
  ShopManager& firstLaunch = shop();
  if (c.ownsKnife1005) firstLaunch.set_item_purchase(1005);
  ShopManager::destroyInstance();
  if (c.damaged) {
    // Entry names are enciphered in the settings store, so writing past SPUserDefault needs the
    // enciphered name to reach the same entry. The value goes in as it is, which is what makes it
    // undecipherable.
    engine::UserDefault::getInstance()->setStringForKey(
        SPEncryption::encryptString("pknife").c_str(), "ZZZZZZZZZZZZZZZZ");
  } else {
    SPUserDefault::getInstance()->setIntegerForKey("pknife", c.stored);
  }

  ShopManager& manager = shop();
  EXPECT_EQ(manager.get_item_selected(SHOP_ITEMS_KNIFES), c.expected);
  EXPECT_EQ(storedSelection(), c.expected);
  // A mend is recognised by the result differing from the stored value. The damaged case therefore
  // keeps stored at 0: with 1032 there, this line would expect no message although a mend takes
  // place.
  EXPECT_EQ(logged("is not an owned knife"), c.expected == c.stored ? 0 : 1);
}

// Random mode, 1999, is accepted although nobody owns it, and 1100 needs no purchase because packs
// are owned from the first launch. Boss 2012 is refused for not being a knife, and 1005 only while
// it is not owned.
INSTANTIATE_TEST_SUITE_P(
    Selections, ShopStoredSelectionTest,
    ::testing::Values(SelectionCase{"DamagedEntry", false, 0, true, 1032},
                      SelectionCase{"Zero", true, 0, false, 1032},
                      SelectionCase{"KnifeNotOwned", false, 1005, false, 1032},
                      SelectionCase{"OwnedKnife", true, 1005, false, 1005},
                      SelectionCase{"PackKnife", false, 1100, false, 1100},
                      SelectionCase{"RandomMode", false, 1999, false, 1999},
                      SelectionCase{"Boss", false, 2012, false, 1032},
                      SelectionCase{"Negative", false, -7, false, 1032}),
    [](const auto& p) { return std::string(p.param.name); });
