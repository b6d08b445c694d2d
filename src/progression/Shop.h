#pragma once
// The fixed catalog: every knife skin, target and boss, with its image, page, colours, boss
// name and unlock rule. All static; the tables are constant data, nothing is cached.
//
// The only state it touches lives in the settings store (through SPUserDefault): the
// rewarded videos watched toward each video knife, and the knife used before random mode.
// Ownership and selection belong to the shop state (ShopManager).
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "progression/ShopTypes.h"

class Shop {
 public:
  Shop() = delete;

  /// "knifes/knife_N.png" (N = id - 1000) for 1000..1999, or the silhouette
  /// "knifes/shadows/knife_shadow_N.png" with `shadow`; empty for 2000 and above.
  static std::string getItemImgPath(SHOP_ITEM item, bool shadow);

  /// The boss's name ("THE SAW"), or empty for anything that is not a named boss.
  static std::string getBossName(SHOP_ITEM boss);
  /// The name of the boss that awards this knife, or empty.
  static std::string getBossNameByKnife(SHOP_ITEM knife);
  /// The knife that defeating this boss unlocks, or 0 when it awards none.
  static SHOP_ITEM getBossKnife(SHOP_ITEM boss);
  /// The class of the boss behind a boss knife; SHOP_BOSS_TYPE_NONE for other items.
  static SHOP_BOSS_TYPE getKnifeBossType(SHOP_ITEM knife);

  /// The page title, empty for 5 and values that are no page.
  static std::string get_category_name(SHOP_ITEM_KNIFE_CATEGORY category);
  /// The page's header colour; black for values that are no page.
  static engine::Color3B getHeaderColor(SHOP_ITEM_KNIFE_CATEGORY category);
  /// The tint of a locked knife's silhouette.
  static engine::Color3B getItemSiluetteColor(SHOP_ITEM item);

  /// The page's 16 knives in page order; empty for 5 and values that are no page.
  static std::vector<SHOP_ITEM> getKnifeItemsByCategory(SHOP_ITEM_KNIFE_CATEGORY category);
  /// The first page (0, 1, 2, 3, 4, 6, 7, 8, 9) holding the item; 0 when none does.
  static SHOP_ITEM_KNIFE_CATEGORY getKnifeItemCategory(SHOP_ITEM item);
  /// Knives: pages 0-4 and 6 in page order, then page 7 ascending (112, no pack knives).
  /// Targets: 2000..2045 without 2018 (45). All: knives then targets. The int is unused.
  static std::vector<SHOP_ITEM> getItems(SHOP_ITEMS_CATEGORY category, int limit = -1);

  /// Apples for a random unlock on the page (250, 500, 1000; other pages as page 0).
  static int getRandomUnlockPrice(SHOP_ITEM_KNIFE_CATEGORY category);
  /// Apples for unlocking the previewed knife at once (500, 1000, 1500; others as page 0).
  static int getUnlockNowPrice(SHOP_ITEM_KNIFE_CATEGORY category);

  /// Rewarded videos that unlock the knife: 3, 6, 9, 12 repeating over 1103..1118, else 4.
  static int getKnifeUnlockVideoRequirement(SHOP_ITEM knife);
  static int getKnifeUnlockVideoWatchedCount(SHOP_ITEM knife);
  /// Requirement minus watched, never below 0.
  static int getKnfieUnlockVideoWatchLeft(SHOP_ITEM knife);
  static void setKnifeUnlockVideoDidwatchAdd(SHOP_ITEM knife);

  /// True when the page still has an unowned knife and the apples cover a random unlock.
  static bool has_enought_coins_to_buy_knife(SHOP_ITEM_KNIFE_CATEGORY category);
  /// Where has_enought_coins_to_buy_knife learns which knives are not owned. The shop state
  /// installs its locked-knives list when it is created (and is created on demand when
  /// nothing is installed); tests may install their own.
  static void setLockedKnivesProvider(std::function<std::vector<SHOP_ITEM>()> provider);

  static void set_last_knife_not_random(SHOP_ITEM knife);
  /// The knife stored by set_last_knife_not_random; 1032 when none was.
  static SHOP_ITEM get_last_knife_not_random();
};
