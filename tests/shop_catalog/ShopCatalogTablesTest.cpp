// The catalog's fixed tables: pages, counts, paths, colours, prices and bosses.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "progression/Shop.h"

namespace {

using engine::Color3B;

// Both ends are included, so range(1000, 1014) gives 15 ids and joining it to 1032 fills a page of
// 16. A first id above the last gives an empty list.
std::vector<SHOP_ITEM> range(SHOP_ITEM first, SHOP_ITEM last) {
  std::vector<SHOP_ITEM> ids;
  for (SHOP_ITEM id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

// Takes the first list by value, so the caller's own list is untouched and calls can be nested or
// assigned back to one of their arguments. Order and duplicates are kept, which the exact list
// comparisons below depend on.
std::vector<SHOP_ITEM> concat(std::vector<SHOP_ITEM> a, const std::vector<SHOP_ITEM>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One expected page, written out by hand so that the catalog is checked against something other
// than itself. The order of the knives matters, because the lists are compared element by element.
struct PageCase {
  SHOP_ITEM_KNIFE_CATEGORY category;
  const char* title;
  Color3B header;
  std::vector<SHOP_ITEM> knives;
};

// The table is a function-local static, built on first use, so it does not depend on the order in
// which other statics are initialised. The reference stays valid for the whole run, and both the
// parameterised suite and the plain tests read the same rows.
const std::vector<PageCase>& pages() {
  static const std::vector<PageCase> cases{
      {KNIFE_CATEGORY_APPLES_1, "GET FOR APPLES", {39, 78, 110}, concat({1032}, range(1000, 1014))},
      {KNIFE_CATEGORY_APPLES_2, "GET FOR APPLES", {54, 104, 136}, range(1055, 1070)},
      {KNIFE_CATEGORY_APPLES_3, "GET FOR APPLES", {54, 123, 178}, range(1071, 1086)},
      {KNIFE_CATEGORY_VIDEOS_1, "WATCH VIDEOS", {83, 70, 143},
       {1023, 1024, 1025, 1026, 1015, 1016, 1022, 1020, 1027, 1028, 1029, 1030, 1017, 1018, 1021,
        1019}},
      {KNIFE_CATEGORY_VIDEOS_2, "WATCH VIDEOS", {83, 70, 143}, range(1103, 1118)},
      {KNIFE_CATEGORY_BOSSES_1, "BOSS KNIVES", {228, 70, 45},
       {1045, 1034, 1035, 1052, 1051, 1053, 1037, 1048, 1047, 1044, 1049, 1054, 1050, 1033, 1046,
        1038}},
      {KNIFE_CATEGORY_BOSSES_2, "BOSS KNIVES", {228, 70, 45},
       {1502, 1505, 1707, 1705, 1503, 1506, 1700, 1704, 1500, 1501, 1702, 1706, 1504, 1507, 1703,
        1701}},
      {KNIFE_CATEGORY_PACKS_1, "KNIFE PACKS", {56, 73, 225}, range(1087, 1102)},
      {KNIFE_CATEGORY_PACKS_2, "KNIFE PACKS", {56, 73, 225}, range(1119, 1134)},
  };
  return cases;
}

class ShopPageTest : public ::testing::TestWithParam<PageCase> {};

// Checks the mapping in both directions: from the page to its knives, then from each knife back to
// its page. The size check guards the expected table itself, so a row that lost an id is noticed
// even if the catalog lost the same one.
TEST_P(ShopPageTest, HoldsItsSixteenKnivesInPageOrderWithTitleAndHeader) {
  const PageCase& page = GetParam();
  EXPECT_EQ(Shop::getKnifeItemsByCategory(page.category), page.knives);
  EXPECT_EQ(page.knives.size(), 16u);
  EXPECT_EQ(Shop::get_category_name(page.category), page.title);
  EXPECT_EQ(Shop::getHeaderColor(page.category), page.header);
  for (SHOP_ITEM knife : page.knives)
    EXPECT_EQ(Shop::getKnifeItemCategory(knife), page.category) << knife;
}

// Names each case by its page number. GoogleTest accepts only letters, digits and underscores in
// such names and requires them to be unique, so a negative or repeated category in the table would
// be rejected.
INSTANTIATE_TEST_SUITE_P(Pages, ShopPageTest, ::testing::ValuesIn(pages()),
                         [](const auto& testInfo) { return std::to_string(testInfo.param.category); });

// A value that is no page gives neutral results instead of failing: an empty list, an empty title
// and black. The number 5 is probed besides values below zero and from 10 upwards, so callers must
// not assume that every small number is a page.
TEST(ShopPages, ValuesThatAreNoPageHaveNoKnivesTitleOrColour) {
  for (int value : {5, -1, 10, 42}) {
    const auto category = static_cast<SHOP_ITEM_KNIFE_CATEGORY>(value);
    EXPECT_TRUE(Shop::getKnifeItemsByCategory(category).empty()) << value;
    EXPECT_EQ(Shop::get_category_name(category), "") << value;
    EXPECT_EQ(Shop::getHeaderColor(category), Color3B::BLACK) << value;
  }
}

// Because of this fallback, getKnifeItemCategory cannot tell whether an item is on a page at all:
// 1031 is on none, yet gets the same answer as 1000, which really is on the first page.
TEST(ShopPages, ItemsOnNoPageFallBackToTheFirstPage) {
  for (SHOP_ITEM item : {1031, 1036, 1039, 1043, 1135, 1499, 1999, 2012, 2000, 0})
    EXPECT_EQ(Shop::getKnifeItemCategory(item), KNIFE_CATEGORY_APPLES_1) << item;
}

// The running total counts repeats while the set drops them. A knife placed on two pages would
// therefore leave the total at 9 x 16 = 144 but make the set smaller than expected.
TEST(ShopCounts, TheNinePagesHold144DistinctKnivesExactlyTheNamedIds) {
  std::set<SHOP_ITEM> all;
  std::size_t total = 0;
  for (const PageCase& page : pages()) {
    const auto knives = Shop::getKnifeItemsByCategory(page.category);
    total += knives.size();
    all.insert(knives.begin(), knives.end());
  }
  // Ids 1000 to 1134 are 135 numbers. Leaving out 1031, 1036 and the five from 1039 to 1043 gives
  // 128, and the two groups of eight bring the set to 144.
  std::set<SHOP_ITEM> expected;
  for (SHOP_ITEM id = 1000; id <= 1134; ++id)
    if (id != 1031 && id != 1036 && (id < 1039 || id > 1043)) expected.insert(id);
  for (SHOP_ITEM id = 1500; id <= 1507; ++id) expected.insert(id);
  for (SHOP_ITEM id = 1700; id <= 1707; ++id) expected.insert(id);
  EXPECT_EQ(total, 144u);
  EXPECT_EQ(all, expected);
}

// The first six pages contribute their knives in page order, 6 x 16 = 96, and the last boss page
// adds 16 more, which makes 112.
TEST(ShopCounts, KnifeListIsPagesZeroToSixThenSecondBossPageAscendingWithoutPacks) {
  std::vector<SHOP_ITEM> expected;
  for (auto category : {KNIFE_CATEGORY_APPLES_1, KNIFE_CATEGORY_APPLES_2, KNIFE_CATEGORY_APPLES_3,
                        KNIFE_CATEGORY_VIDEOS_1, KNIFE_CATEGORY_VIDEOS_2, KNIFE_CATEGORY_BOSSES_1})
    expected = concat(expected, Shop::getKnifeItemsByCategory(category));
  // The second boss page is built from ranges because the full list holds it in ascending order,
  // while the page itself starts 1502, 1505, 1707. Asking for the page here would give the right
  // ids in the wrong order.
  expected = concat(expected, concat(range(1500, 1507), range(1700, 1707)));

  const auto knives = Shop::getItems(SHOP_ITEMS_KNIFES, 0);
  EXPECT_EQ(knives.size(), 112u);
  EXPECT_EQ(knives, expected);
  for (SHOP_ITEM pack : concat(range(1087, 1102), range(1119, 1134)))
    EXPECT_EQ(std::count(knives.begin(), knives.end(), pack), 0) << pack;
}

// Ids 2000 to 2045 are 46 numbers, and without 2018 there are 45. Item 2027 is checked by itself
// because it has neither a name nor a knife in the boss table below, yet still belongs to this
// list.
TEST(ShopCounts, TargetListIs2000To2045Without2018) {
  const auto targets = Shop::getItems(SHOP_ITEMS_TARGETS, 0);
  EXPECT_EQ(targets.size(), 45u);
  EXPECT_EQ(std::count(targets.begin(), targets.end(), 2018), 0);
  EXPECT_TRUE(std::is_sorted(targets.begin(), targets.end()));
  EXPECT_EQ(targets.front(), 2000);
  EXPECT_EQ(targets.back(), 2045);
  EXPECT_EQ(std::count(targets.begin(), targets.end(), 2027), 1);
}

// The second argument does not alter the result here: 7 for the whole list matches its parts
// fetched with 0, and leaving it out works too. The size is 112 knives plus 45 targets, 157.
TEST(ShopCounts, AllIsKnivesThenTargetsAndUnknownKindsAreEmpty) {
  EXPECT_EQ(Shop::getItems(SHOP_ITEMS_ALL, 7),
            concat(Shop::getItems(SHOP_ITEMS_KNIFES, 0), Shop::getItems(SHOP_ITEMS_TARGETS, 0)));
  EXPECT_EQ(Shop::getItems(SHOP_ITEMS_ALL).size(), 157u);
  EXPECT_TRUE(Shop::getItems(static_cast<SHOP_ITEMS_CATEGORY>(2)).empty());
  EXPECT_TRUE(Shop::getItems(static_cast<SHOP_ITEMS_CATEGORY>(-2)).empty());
}

// One lookup with its expected path. The shadow flag picks the silhouette folder and file prefix,
// but has no effect where there is no knife image.
struct PathCase {
  SHOP_ITEM item;
  bool shadow;
  const char* path;
};

class ShopImagePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ShopImagePathTest, NamesTheKnifeOrSilhouetteImage) {
  EXPECT_EQ(Shop::getItemImgPath(GetParam().item, GetParam().shadow), GetParam().path);
}

// The number in the file name is the id less 1000, so 1032 gives 32 and 1507 gives 507. The cases
// sit on both edges of the knife range: 1000 and 1999 still get a full path, 2000 gets an empty
// one, and 999 gets a bare extension.
INSTANTIATE_TEST_SUITE_P(
    Paths, ShopImagePathTest,
    ::testing::Values(PathCase{1032, false, "knifes/knife_32.png"},
                      PathCase{1032, true, "knifes/shadows/knife_shadow_32.png"},
                      PathCase{1000, false, "knifes/knife_0.png"},
                      PathCase{1507, false, "knifes/knife_507.png"},
                      PathCase{1707, true, "knifes/shadows/knife_shadow_707.png"},
                      PathCase{1999, false, "knifes/knife_999.png"},
                      PathCase{2000, false, ""}, PathCase{2045, true, ""},
                      PathCase{999, false, ".png"}, PathCase{0, true, ".png"}));

// The category is a plain int so that the table can also hold numbers that are no page; it is cast
// just before the call.
struct PriceCase {
  int category;
  int random;
  int now;
};

// Only values 1 and 2 have prices of their own. The rest, including 5 and -1, which are no pages,
// are expected to cost 250 and 500 like page 0.
TEST(ShopPrices, ApplePagesHaveTheirPricesAndEveryOtherPageThoseOfPageZero) {
  const PriceCase cases[] = {{0, 250, 500}, {1, 500, 1000}, {2, 1000, 1500}, {3, 250, 500},
                             {4, 250, 500}, {5, 250, 500},  {6, 250, 500},   {7, 250, 500},
                             {8, 250, 500}, {9, 250, 500},  {-1, 250, 500}};
  for (const PriceCase& c : cases) {
    const auto category = static_cast<SHOP_ITEM_KNIFE_CATEGORY>(c.category);
    EXPECT_EQ(Shop::getRandomUnlockPrice(category), c.random) << c.category;
    EXPECT_EQ(Shop::getUnlockNowPrice(category), c.now) << c.category;
  }
}

// The requirement follows the position within the page, 3 x ((id - 1103) % 4 + 1): 1103 needs 3
// videos, 1106 needs 12, and 1107 starts again at 3.
TEST(ShopVideos, SecondVideoPageCyclesThreeSixNineTwelveAndEveryOtherKnifeNeedsFour) {
  const std::vector<int> expected{3, 6, 9, 12, 3, 6, 9, 12, 3, 6, 9, 12, 3, 6, 9, 12};
  std::vector<int> actual;
  for (SHOP_ITEM knife : range(1103, 1118))
    actual.push_back(Shop::getKnifeUnlockVideoRequirement(knife));
  EXPECT_EQ(actual, expected);
  for (SHOP_ITEM knife : Shop::getKnifeItemsByCategory(KNIFE_CATEGORY_VIDEOS_1))
    EXPECT_EQ(Shop::getKnifeUnlockVideoRequirement(knife), 4) << knife;
  // Ids 1102 and 1119 lie directly on either side of the cycling page, so a range check that is
  // off by one at either end would show up here.
  for (SHOP_ITEM knife : {1032, 1102, 1119, 1500, 1700})
    EXPECT_EQ(Shop::getKnifeUnlockVideoRequirement(knife), 4) << knife;
}

TEST(ShopColours, KnivesOfApplesAndVideoPagesTakeTheirHeaderColour) {
  for (const PageCase& page : pages()) {
    // Relies on the numeric order of the page values: apple and video pages must not be above
    // KNIFE_CATEGORY_VIDEOS_2, and the others must be. The pack pages and the second boss page use
    // silhouette colours that differ from their headers, so letting them through would fail.
    if (page.category > KNIFE_CATEGORY_VIDEOS_2) continue;
    for (SHOP_ITEM knife : page.knives)
      EXPECT_EQ(Shop::getItemSiluetteColor(knife), page.header) << knife;
  }
}

// The colour follows the knife and not its page: the second boss page has one header colour, but
// its knives split into gold for the 1500s and violet for the 1700s. Red happens to equal the
// header colour of both boss pages.
TEST(ShopColours, BossKnivesTakeTheColourOfTheirClass) {
  const Color3B red{228, 70, 45}, gold{251, 227, 82}, violet{167, 80, 246};
  for (SHOP_ITEM knife : Shop::getKnifeItemsByCategory(KNIFE_CATEGORY_BOSSES_1))
    EXPECT_EQ(Shop::getItemSiluetteColor(knife), red) << knife;
  for (SHOP_ITEM knife : range(1500, 1507))
    EXPECT_EQ(Shop::getItemSiluetteColor(knife), gold) << knife;
  for (SHOP_ITEM knife : range(1700, 1707))
    EXPECT_EQ(Shop::getItemSiluetteColor(knife), violet) << knife;
}

// Slate is also the answer for ids on no page and for targets, so it does not identify a pack
// knife. It differs from the header colour of the pack pages, which the page table lists as {56,
// 73, 225}.
TEST(ShopColours, PackKnivesAndEverythingElseAreSlate) {
  const Color3B slate{42, 51, 51};
  for (SHOP_ITEM item : concat(range(1087, 1102), range(1119, 1134)))
    EXPECT_EQ(Shop::getItemSiluetteColor(item), slate) << item;
  for (SHOP_ITEM item : {1031, 1036, 1040, 1999, 2000, 2012, 2045, 999})
    EXPECT_EQ(Shop::getItemSiluetteColor(item), slate) << item;
}

// Links a boss to the knife it awards and to that knife's class. A knife of 0 goes with
// SHOP_BOSS_TYPE_NONE and means that there is no award.
struct BossCase {
  SHOP_ITEM boss;
  const char* name;
  SHOP_ITEM knife;
  SHOP_BOSS_TYPE type;
};

// The class follows the knife's id group: 1500s are rare, 1700s legendary, and the awarded knives
// from 1033 to 1054 normal. Two rows award nothing: 2018 has a name all the same, while 2027 has
// neither name nor knife.
const std::vector<BossCase>& bosses() {
  static const std::vector<BossCase> cases{
      {2012, "SHIRT BUTTON", 1500, SHOP_BOSS_TYPE_RARE},
      {2013, "THE CANDY", 1502, SHOP_BOSS_TYPE_RARE},
      {2014, "POKER CHIP", 1046, SHOP_BOSS_TYPE_NORMAL},
      {2015, "CHEESE", 1045, SHOP_BOSS_TYPE_NORMAL},
      {2016, "SODA CAN", 1503, SHOP_BOSS_TYPE_RARE},
      {2017, "THE COMPASS", 1049, SHOP_BOSS_TYPE_NORMAL},
      {2018, "DEATH STAR", 0, SHOP_BOSS_TYPE_NONE},
      {2019, "THE DIAMOND", 1038, SHOP_BOSS_TYPE_NORMAL},
      {2020, "AQUA SUIT", 1701, SHOP_BOSS_TYPE_LEGENDARY},
      {2021, "THE DONUT", 1053, SHOP_BOSS_TYPE_NORMAL},
      {2022, "FORTUNE WHEEL", 1051, SHOP_BOSS_TYPE_NORMAL},
      {2023, "THE GEAR", 1044, SHOP_BOSS_TYPE_NORMAL},
      {2024, "LEMON", 1035, SHOP_BOSS_TYPE_NORMAL},
      {2025, "THE MOON", 1033, SHOP_BOSS_TYPE_NORMAL},
      {2026, "BAT BADGE", 1050, SHOP_BOSS_TYPE_NORMAL},
      {2027, "", 0, SHOP_BOSS_TYPE_NONE},
      {2028, "VIKING SHIELD", 1048, SHOP_BOSS_TYPE_NORMAL},
      {2029, "SUSHI ROLL", 1052, SHOP_BOSS_TYPE_NORMAL},
      {2030, "THE TIRE", 1037, SHOP_BOSS_TYPE_NORMAL},
      {2031, "TOMATO", 1034, SHOP_BOSS_TYPE_NORMAL},
      {2032, "THE VINYL", 1047, SHOP_BOSS_TYPE_NORMAL},
      {2033, "WOOL BALL", 1501, SHOP_BOSS_TYPE_RARE},
      {2034, "THE DOLL", 1054, SHOP_BOSS_TYPE_NORMAL},
      {2035, "THE WAFFLE", 1504, SHOP_BOSS_TYPE_RARE},
      {2036, "BASKORB", 1505, SHOP_BOSS_TYPE_RARE},
      {2037, "LIFE BELT", 1506, SHOP_BOSS_TYPE_RARE},
      {2038, "THE SAW", 1507, SHOP_BOSS_TYPE_RARE},
      {2039, "THE BALOON", 1700, SHOP_BOSS_TYPE_LEGENDARY},
      {2040, "DISCO DISCO", 1702, SHOP_BOSS_TYPE_LEGENDARY},
      {2041, "THE GRILL", 1703, SHOP_BOSS_TYPE_LEGENDARY},
      {2042, "KNIGHT ARMOR", 1704, SHOP_BOSS_TYPE_LEGENDARY},
      {2043, "THE FAN", 1705, SHOP_BOSS_TYPE_LEGENDARY},
      {2044, "THE CAMERA", 1706, SHOP_BOSS_TYPE_LEGENDARY},
      {2045, "APPLE PIE", 1707, SHOP_BOSS_TYPE_LEGENDARY},
  };
  return cases;
}

class ShopBossTest : public ::testing::TestWithParam<BossCase> {};

TEST_P(ShopBossTest, NameKnifeAndClassAgreeBothWays) {
  const BossCase& c = GetParam();
  EXPECT_EQ(Shop::getBossName(c.boss), c.name);
  EXPECT_EQ(Shop::getBossKnife(c.boss), c.knife);
  // Rows without a knife skip the reverse lookups, since 0 does not identify a boss. Boss 2018
  // shows why: it has a name, but looking up a name by knife 0 is expected to give an empty one.
  if (c.knife != 0) {
    EXPECT_EQ(Shop::getBossNameByKnife(c.knife), c.name);
    EXPECT_EQ(Shop::getKnifeBossType(c.knife), c.type);
  }
}

INSTANTIATE_TEST_SUITE_P(Bosses, ShopBossTest, ::testing::ValuesIn(bosses()),
                         [](const auto& testInfo) { return std::to_string(testInfo.param.boss); });

// The table has 34 bosses, and two award no knife, which leaves 32. Since a set drops repeats, the
// size also proves that no two bosses award the same knife.
TEST(ShopBosses, TheBossKnivesAreExactlyTheTwoBossPages) {
  std::set<SHOP_ITEM> awarded;
  for (const BossCase& c : bosses())
    if (c.knife != 0) awarded.insert(c.knife);
  std::set<SHOP_ITEM> pagesKnives;
  for (auto category : {KNIFE_CATEGORY_BOSSES_1, KNIFE_CATEGORY_BOSSES_2})
    for (SHOP_ITEM knife : Shop::getKnifeItemsByCategory(category)) pagesKnives.insert(knife);
  EXPECT_EQ(awarded, pagesKnives);
  EXPECT_EQ(awarded.size(), 32u);
}

TEST(ShopBosses, OtherItemsHaveNoNameKnifeOrClass) {
  for (SHOP_ITEM item : {1032, 1000, 1087, 1999, 0}) {
    EXPECT_EQ(Shop::getBossNameByKnife(item), "") << item;
    EXPECT_EQ(Shop::getKnifeBossType(item), SHOP_BOSS_TYPE_NONE) << item;
  }
  // Probes the ids just outside the boss range, 2011 and 2046, and also 1500, which is a boss's
  // knife: the lookup by boss must not accept an id that is valid only in the other direction.
  for (SHOP_ITEM item : {2000, 2011, 2046, 1500, 0}) {
    EXPECT_EQ(Shop::getBossName(item), "") << item;
    EXPECT_EQ(Shop::getBossKnife(item), 0) << item;
  }
  EXPECT_EQ(Shop::getBossNameByKnife(1700), "THE BALOON");
}

}  // namespace
