#pragma once
// The one numbering of everything the player can own or meet, and the kinds the catalog
// sorts it into.
//
//   1000..1998  knife skins (image number = id - 1000; not every id names a knife)
//   1999        random-knife mode marker, never owned
//   2000..2011  ordinary wooden targets (image number = id - 2000)
//   2012..2045  bosses
#include <string>

/// A plain integer so that ids can be stored in documents and settings as they are.
using SHOP_ITEM = int;

inline constexpr SHOP_ITEM SHOP_ITEM_DEFAULT_KNIFE = 1032;
inline constexpr SHOP_ITEM SHOP_ITEM_RANDOM_KNIFE = 1999;
inline constexpr SHOP_ITEM SHOP_ITEM_FIRST_TARGET = 2000;
inline constexpr SHOP_ITEM SHOP_ITEM_FIRST_BOSS = 2012;
inline constexpr SHOP_ITEM SHOP_ITEM_LAST_BOSS = 2045;

/// The shop's pages. Value 5 is a gap: no page, no knives.
enum SHOP_ITEM_KNIFE_CATEGORY : int {
  KNIFE_CATEGORY_APPLES_1 = 0,
  KNIFE_CATEGORY_APPLES_2 = 1,
  KNIFE_CATEGORY_APPLES_3 = 2,
  KNIFE_CATEGORY_VIDEOS_1 = 3,
  KNIFE_CATEGORY_VIDEOS_2 = 4,
  KNIFE_CATEGORY_BOSSES_1 = 6,
  KNIFE_CATEGORY_BOSSES_2 = 7,
  KNIFE_CATEGORY_PACKS_1 = 8,
  KNIFE_CATEGORY_PACKS_2 = 9,
};

/// Which kind of item a list asks for.
enum SHOP_ITEMS_CATEGORY : int {
  SHOP_ITEMS_ALL = -1,
  SHOP_ITEMS_KNIFES = 0,
  SHOP_ITEMS_TARGETS = 1,
};

/// The class of a boss; NONE for items that are not boss knives.
enum SHOP_BOSS_TYPE : int {
  SHOP_BOSS_TYPE_NONE = -1,
  SHOP_BOSS_TYPE_NORMAL = 1,
  SHOP_BOSS_TYPE_RARE = 2,
  SHOP_BOSS_TYPE_LEGENDARY = 3,
};

/// One item as the shop's cells show it.
struct ShopItem {
  SHOP_ITEM item = -1;
  /// The image path, knives only; empty for targets and bosses.
  std::string image;
};
