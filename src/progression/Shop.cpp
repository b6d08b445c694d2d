// The catalog's tables. Page order matters: the shop grid, the random unlock and the
// knife list all walk the pages in the order written here.
#include "progression/Shop.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <optional>

#include "app/Game.h"
#include "progression/SPUserDefault.h"
#include "progression/ShopManager.h"
#include "engine/base/Log.h"

namespace {

using engine::Color3B;

// One row ties a boss to its name and its knife, and is searched from either end by findBoss and
// findBossByKnife. Of the 33 rows, 16 award normal knives, 8 rare, 8 legendary and one none. A new
// boss knife also needs its id in getKnifeBossType and in a boss page.
struct BossEntry {
  SHOP_ITEM boss;
  const char* name;
  SHOP_ITEM knife;  // 0: defeating it awards no knife
};

// Every named boss. 2027 has no name and no knife, so it is absent.
constexpr std::array<BossEntry, 33> kBosses{{
    {2012, "SHIRT BUTTON", 1500},  {2013, "THE CANDY", 1502},    {2014, "POKER CHIP", 1046},
    {2015, "CHEESE", 1045},        {2016, "SODA CAN", 1503},     {2017, "THE COMPASS", 1049},
    {2018, "DEATH STAR", 0},       {2019, "THE DIAMOND", 1038},  {2020, "AQUA SUIT", 1701},
    {2021, "THE DONUT", 1053},     {2022, "FORTUNE WHEEL", 1051}, {2023, "THE GEAR", 1044},
    {2024, "LEMON", 1035},         {2025, "THE MOON", 1033},     {2026, "BAT BADGE", 1050},
    {2028, "VIKING SHIELD", 1048}, {2029, "SUSHI ROLL", 1052},   {2030, "THE TIRE", 1037},
    {2031, "TOMATO", 1034},        {2032, "THE VINYL", 1047},    {2033, "WOOL BALL", 1501},
    {2034, "THE DOLL", 1054},      {2035, "THE WAFFLE", 1504},   {2036, "BASKORB", 1505},
    {2037, "LIFE BELT", 1506},     {2038, "THE SAW", 1507},      {2039, "THE BALOON", 1700},
    {2040, "DISCO DISCO", 1702},   {2041, "THE GRILL", 1703},    {2042, "KNIGHT ARMOR", 1704},
    {2043, "THE FAN", 1705},       {2044, "THE CAMERA", 1706},   {2045, "APPLE PIE", 1707},
}};

// The pages in the order getKnifeItemCategory searches them.
constexpr std::array<SHOP_ITEM_KNIFE_CATEGORY, 9> kPages{
    KNIFE_CATEGORY_APPLES_1, KNIFE_CATEGORY_APPLES_2, KNIFE_CATEGORY_APPLES_3,
    KNIFE_CATEGORY_VIDEOS_1, KNIFE_CATEGORY_VIDEOS_2, KNIFE_CATEGORY_BOSSES_1,
    KNIFE_CATEGORY_BOSSES_2, KNIFE_CATEGORY_PACKS_1,  KNIFE_CATEGORY_PACKS_2};

constexpr Color3B kSilhouetteDefault{42, 51, 51};
constexpr Color3B kBossRed{228, 70, 45};
constexpr Color3B kRareGold{251, 227, 82};
constexpr Color3B kLegendaryViolet{167, 80, 246};

// Both ends are included, so idRange(1055, 1070) gives 16 ids; a first above last gives an empty
// list.
std::vector<SHOP_ITEM> idRange(SHOP_ITEM first, SHOP_ITEM last) {
  std::vector<SHOP_ITEM> ids;
  for (SHOP_ITEM id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

// The pointer leads into the constant table, so it stays valid for the whole run; null means the
// id has no row, as with 2027.
const BossEntry* findBoss(SHOP_ITEM boss) {
  for (const BossEntry& entry : kBosses)
    if (entry.boss == boss) return &entry;
  return nullptr;
}

const BossEntry* findBossByKnife(SHOP_ITEM knife) {
  // Row 2018 stores 0 for "no knife". Without this check, asking for knife 0 would match that row
  // and return its boss.
  if (knife == 0) return nullptr;
  for (const BossEntry& entry : kBosses)
    if (entry.knife == knife) return &entry;
  return nullptr;
}

// The page that really holds the item, unlike getKnifeItemCategory's 0 for "none".
std::optional<SHOP_ITEM_KNIFE_CATEGORY> pageHolding(SHOP_ITEM item) {
  // The first page that lists the item wins. Each page's list is built anew for the search, so a
  // caller that looks up many items pays for this every time.
  for (SHOP_ITEM_KNIFE_CATEGORY page : kPages) {
    const std::vector<SHOP_ITEM> knives = Shop::getKnifeItemsByCategory(page);
    if (std::find(knives.begin(), knives.end(), item) != knives.end()) return page;
  }
  return std::nullopt;
}

std::string videoCounterKey(SHOP_ITEM knife) {
  // The prefix has 13 characters and an int prints as at most 11, so with the terminator 25 of the
  // 32 bytes are the most that can be used.
  char key[32];
  std::snprintf(key, sizeof key, "kn_vid_watch_%i", knife);
  return key;
}

constexpr const char* kLastKnifeNotRandomKey = "last_used_knife_not_random";

// Holding the function in a local static makes it ready on first use, whichever code asks first.
// It is empty until setLockedKnivesProvider fills it.
std::function<std::vector<SHOP_ITEM>()>& lockedKnivesProvider() {
  static std::function<std::vector<SHOP_ITEM>()> provider;
  return provider;
}

}  // namespace

// Image numbers are the id less 1000: 1054 gives "knifes/knife_54.png" and 1500 gives
// "knifes/knife_500.png". Ids from 2000 up, which include the bosses, get an empty path.
std::string Shop::getItemImgPath(SHOP_ITEM item, bool shadow) {
  if (item >= 2000) return "";
  if (item < 1000) return ".png";
  char path[64];
  if (shadow)
    std::snprintf(path, sizeof path, "knifes/shadows/knife_shadow_%i.png", item - 1000);
  else
    std::snprintf(path, sizeof path, "knifes/knife_%i.png", item - 1000);
  return path;
}

std::string Shop::getBossName(SHOP_ITEM boss) {
  const BossEntry* entry = findBoss(boss);
  return entry ? entry->name : "";
}

std::string Shop::getBossNameByKnife(SHOP_ITEM knife) {
  const BossEntry* entry = findBossByKnife(knife);
  return entry ? entry->name : "";
}

// A result of 0 has two causes: the boss has no row, or its row awards no knife, as with 2018.
SHOP_ITEM Shop::getBossKnife(SHOP_ITEM boss) {
  const BossEntry* entry = findBoss(boss);
  return entry ? entry->knife : 0;
}

// The type is decided from id ranges alone, without looking at kBosses. The ranges have gaps: 1036
// and 1039 to 1043 lie between normal boss knives but give SHOP_BOSS_TYPE_NONE.
SHOP_BOSS_TYPE Shop::getKnifeBossType(SHOP_ITEM knife) {
  if (knife >= 1500 && knife <= 1507) return SHOP_BOSS_TYPE_RARE;
  if (knife >= 1700 && knife <= 1707) return SHOP_BOSS_TYPE_LEGENDARY;
  if ((knife >= 1033 && knife <= 1035) || knife == 1037 || knife == 1038 ||
      (knife >= 1044 && knife <= 1054))
    return SHOP_BOSS_TYPE_NORMAL;
  return SHOP_BOSS_TYPE_NONE;
}

std::string Shop::get_category_name(SHOP_ITEM_KNIFE_CATEGORY category) {
  switch (category) {
    case KNIFE_CATEGORY_APPLES_1:
    case KNIFE_CATEGORY_APPLES_2:
    case KNIFE_CATEGORY_APPLES_3: return "GET FOR APPLES";
    case KNIFE_CATEGORY_VIDEOS_1:
    case KNIFE_CATEGORY_VIDEOS_2: return "WATCH VIDEOS";
    case KNIFE_CATEGORY_BOSSES_1:
    case KNIFE_CATEGORY_BOSSES_2: return "BOSS KNIVES";
    case KNIFE_CATEGORY_PACKS_1:
    case KNIFE_CATEGORY_PACKS_2: return "KNIFE PACKS";
  }
  // Reached by a value that is none of the nine pages, for example a number cast to the enum. The
  // switch has no default, which lets a compiler warn when a new page is left out.
  return "";
}

engine::Color3B Shop::getHeaderColor(SHOP_ITEM_KNIFE_CATEGORY category) {
  switch (category) {
    case KNIFE_CATEGORY_APPLES_1: return {39, 78, 110};
    case KNIFE_CATEGORY_APPLES_2: return {54, 104, 136};
    case KNIFE_CATEGORY_APPLES_3: return {54, 123, 178};
    case KNIFE_CATEGORY_VIDEOS_1:
    case KNIFE_CATEGORY_VIDEOS_2: return {83, 70, 143};
    case KNIFE_CATEGORY_BOSSES_1:
    case KNIFE_CATEGORY_BOSSES_2: return kBossRed;
    case KNIFE_CATEGORY_PACKS_1:
    case KNIFE_CATEGORY_PACKS_2: return {56, 73, 225};
  }
  return engine::Color3B::BLACK;
}

engine::Color3B Shop::getItemSiluetteColor(SHOP_ITEM item) {
  // pageHolding is used here because getKnifeItemCategory answers KNIFE_CATEGORY_APPLES_1 for an
  // unknown item, which would then get that page's blue and not the default colour.
  const std::optional<SHOP_ITEM_KNIFE_CATEGORY> page = pageHolding(item);
  if (!page) return kSilhouetteDefault;
  switch (*page) {
    case KNIFE_CATEGORY_APPLES_1:
    case KNIFE_CATEGORY_APPLES_2:
    case KNIFE_CATEGORY_APPLES_3:
    case KNIFE_CATEGORY_VIDEOS_1:
    case KNIFE_CATEGORY_VIDEOS_2: return getHeaderColor(*page);
    case KNIFE_CATEGORY_BOSSES_1:
    case KNIFE_CATEGORY_BOSSES_2:
      // Both boss pages take the colour from the knife's type and not from the page header, so a
      // rare knife such as 1502 turns gold although its page header is red.
      switch (getKnifeBossType(item)) {
        case SHOP_BOSS_TYPE_NORMAL: return kBossRed;
        case SHOP_BOSS_TYPE_RARE: return kRareGold;
        case SHOP_BOSS_TYPE_LEGENDARY: return kLegendaryViolet;
        case SHOP_BOSS_TYPE_NONE: break;
      }
      return kSilhouetteDefault;
    case KNIFE_CATEGORY_PACKS_1:
    case KNIFE_CATEGORY_PACKS_2: break;
  }
  return kSilhouetteDefault;
}

// Each of the nine pages yields 16 knives. The order inside a list is the order callers walk, so
// moving an id changes what they see even when the set of ids stays the same.
std::vector<SHOP_ITEM> Shop::getKnifeItemsByCategory(SHOP_ITEM_KNIFE_CATEGORY category) {
  switch (category) {
    case KNIFE_CATEGORY_APPLES_1: {
      std::vector<SHOP_ITEM> knives{SHOP_ITEM_DEFAULT_KNIFE};
      // The default knife takes the first place and these 15 ids complete the page's 16.
      for (SHOP_ITEM id = 1000; id <= 1014; ++id) knives.push_back(id);
      return knives;
    }
    case KNIFE_CATEGORY_APPLES_2: return idRange(1055, 1070);
    case KNIFE_CATEGORY_APPLES_3: return idRange(1071, 1086);
    case KNIFE_CATEGORY_VIDEOS_1:
      // The same ids as 1015 to 1030, each once, in an order of their own, which is why idRange is
      // not used.
      return {1023, 1024, 1025, 1026, 1015, 1016, 1022, 1020,
              1027, 1028, 1029, 1030, 1017, 1018, 1021, 1019};
    case KNIFE_CATEGORY_VIDEOS_2: return idRange(1103, 1118);
    case KNIFE_CATEGORY_BOSSES_1:
      return {1045, 1034, 1035, 1052, 1051, 1053, 1037, 1048,
              1047, 1044, 1049, 1054, 1050, 1033, 1046, 1038};
    case KNIFE_CATEGORY_BOSSES_2:
      return {1502, 1505, 1707, 1705, 1503, 1506, 1700, 1704,
              1500, 1501, 1702, 1706, 1504, 1507, 1703, 1701};
    case KNIFE_CATEGORY_PACKS_1: return idRange(1087, 1102);
    case KNIFE_CATEGORY_PACKS_2: return idRange(1119, 1134);
  }
  return {};
}

// An item on no page also answers KNIFE_CATEGORY_APPLES_1, so the result alone does not prove that
// the item is on that page.
SHOP_ITEM_KNIFE_CATEGORY Shop::getKnifeItemCategory(SHOP_ITEM item) {
  return pageHolding(item).value_or(KNIFE_CATEGORY_APPLES_1);
}

// The unnamed second argument has no effect. The two pack pages are not walked, so the knife list
// holds 7 pages of 16, or 112 entries, and an id such as 1087 is not among them.
std::vector<SHOP_ITEM> Shop::getItems(SHOP_ITEMS_CATEGORY category, int) {
  std::vector<SHOP_ITEM> knives;
  for (SHOP_ITEM_KNIFE_CATEGORY page :
       {KNIFE_CATEGORY_APPLES_1, KNIFE_CATEGORY_APPLES_2, KNIFE_CATEGORY_APPLES_3,
        KNIFE_CATEGORY_VIDEOS_1, KNIFE_CATEGORY_VIDEOS_2, KNIFE_CATEGORY_BOSSES_1}) {
    const std::vector<SHOP_ITEM> pageKnives = getKnifeItemsByCategory(page);
    knives.insert(knives.end(), pageKnives.begin(), pageKnives.end());
  }
  // The second boss page is listed by id, not in its page order.
  std::vector<SHOP_ITEM> bossKnives = getKnifeItemsByCategory(KNIFE_CATEGORY_BOSSES_2);
  // After sorting, 1500 to 1507 come first and 1700 to 1707 follow, so the rare knives precede the
  // legendary ones. Only this local copy is sorted; the page keeps its own order.
  std::sort(bossKnives.begin(), bossKnives.end());
  knives.insert(knives.end(), bossKnives.begin(), bossKnives.end());

  std::vector<SHOP_ITEM> targets;
  for (SHOP_ITEM id = SHOP_ITEM_FIRST_TARGET; id <= SHOP_ITEM_LAST_BOSS; ++id)
    if (id != 2018) targets.push_back(id);  // named, but never met in play

  switch (category) {
    case SHOP_ITEMS_KNIFES: return knives;
    case SHOP_ITEMS_TARGETS: return targets;
    case SHOP_ITEMS_ALL:
      // Knives stay in front and targets are appended, so the start of this list matches what
      // SHOP_ITEMS_KNIFES returns.
      knives.insert(knives.end(), targets.begin(), targets.end());
      return knives;
  }
  return {};
}

// The default branch covers the first apple page and also the video, boss and pack pages, so a
// price comes back even for pages outside the apple group.
int Shop::getRandomUnlockPrice(SHOP_ITEM_KNIFE_CATEGORY category) {
  switch (category) {
    case KNIFE_CATEGORY_APPLES_2: return 500;
    case KNIFE_CATEGORY_APPLES_3: return 1000;
    default: return 250;
  }
}

// For the same page this is higher than the random price: 500 against 250, 1000 against 500 and
// 1500 against 1000.
int Shop::getUnlockNowPrice(SHOP_ITEM_KNIFE_CATEGORY category) {
  switch (category) {
    case KNIFE_CATEGORY_APPLES_2: return 1000;
    case KNIFE_CATEGORY_APPLES_3: return 1500;
    default: return 500;
  }
}

int Shop::getKnifeUnlockVideoRequirement(SHOP_ITEM knife) {
  // The need climbs in steps of 3 and starts over after four knives: 1103 needs 3, 1104 needs 6,
  // 1105 needs 9, 1106 needs 12, and 1107 needs 3 again. Knives outside this range need 4.
  if (knife >= 1103 && knife <= 1118) return 3 * ((knife - 1103) % 4 + 1);
  return 4;
}

int Shop::getKnifeUnlockVideoWatchedCount(SHOP_ITEM knife) {
  return SPUserDefault::getInstance()->getIntegerForKey(videoCounterKey(knife).c_str(), 0);
}

int Shop::getKnfieUnlockVideoWatchLeft(SHOP_ITEM knife) {
  // The counter is not capped, so it can pass the requirement: 5 videos watched for knife 1103
  // would give 3 - 5 = -2, which becomes 0.
  return std::max(0, getKnifeUnlockVideoRequirement(knife) - getKnifeUnlockVideoWatchedCount(knife));
}

void Shop::setKnifeUnlockVideoDidwatchAdd(SHOP_ITEM knife) {
  SPUserDefault::getInstance()->setIntegerForKey(videoCounterKey(knife).c_str(),
                                                 getKnifeUnlockVideoWatchedCount(knife) + 1);
}

bool Shop::has_enought_coins_to_buy_knife(SHOP_ITEM_KNIFE_CATEGORY category) {
  // The shop state installs its list when it is first created; create it if nobody has.
  if (!lockedKnivesProvider()) ShopManager::getInstance();
  std::vector<SHOP_ITEM> locked;
  // Asked a second time because the call above may still have left no provider, and calling an
  // empty std::function throws.
  if (lockedKnivesProvider()) {
    locked = lockedKnivesProvider()();
  } else {
    ENGINE_LOG_WARN("SHOP", "no shop state to ask for owned knives; counting all as locked");
    locked = getItems(SHOP_ITEMS_KNIFES);
  }
  const std::vector<SHOP_ITEM> page = getKnifeItemsByCategory(category);
  const bool anyLocked = std::any_of(page.begin(), page.end(), [&](SHOP_ITEM knife) {
    return std::find(locked.begin(), locked.end(), knife) != locked.end();
  });
  // Both conditions must hold. With a locked knife on the second apple page, 500 coins are enough
  // and 499 are not; with nothing locked there, the coins are not even read.
  return anyLocked && Game::getCoins() >= getRandomUnlockPrice(category);
}

void Shop::setLockedKnivesProvider(std::function<std::vector<SHOP_ITEM>()> provider) {
  // The function is kept until it is replaced, so whatever it captures must live as long. Passing
  // an empty one uninstalls it, and the next coin check then turns to ShopManager again.
  lockedKnivesProvider() = std::move(provider);
}

void Shop::set_last_knife_not_random(SHOP_ITEM knife) {
  SPUserDefault::getInstance()->setIntegerForKey(kLastKnifeNotRandomKey, knife);
}

SHOP_ITEM Shop::get_last_knife_not_random() {
  // Until a knife has been stored, the default knife is the answer, so callers need no case for a
  // missing entry.
  return SPUserDefault::getInstance()->getIntegerForKey(kLastKnifeNotRandomKey,
                                                        SHOP_ITEM_DEFAULT_KNIFE);
}
