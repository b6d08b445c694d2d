#pragma once
// The shop on the main scene's fixture (services, preloads, recorded sounds, a fresh shop state
// in a private writable directory): either the shop screen alone over an empty scene, or the
// real main scene with the shop opened from its menu. Touches go through the dispatcher;
// time passes in fixed 1/60 s frames.
#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "engine/nodes/Sprite.h"
#include "progression/ShopTypes.h"

class ShopItemPreview;
class ShopLayer;
class ShopLayerCell;
class ShopLayerCellItem;

/// The resource a sprite shows ("knifes/knife_32.png"); empty for none.
std::string shownImage(const engine::Sprite* sprite);

class ShopTest : public MainSceneTest {
 protected:
  void SetUp() override;

  /// The shop screen alone, added to the scene at its z-order, one frame run.
  ShopLayer* openShopAlone();
  /// The main scene, its menu built, the shop opened by the menu's customize button.
  ShopLayer* openShopFromMenu();

  /// Owns the knives (stored at once).
  static void own(std::initializer_list<SHOP_ITEM> knives);
  /// Owns every knife of a page but `except`.
  static void ownPageBut(SHOP_ITEM_KNIFE_CATEGORY page, std::initializer_list<SHOP_ITEM> except);
  /// The tile of a knife on its page.
  static ShopLayerCellItem* tileOf(ShopLayer* shop, SHOP_ITEM knife);
  /// A quick horizontal swipe across the grid by `dx` points (negative: to the next page) over
  /// six frames; the page turn runs in the frames after it.
  void swipe(ShopLayer* shop, float dx);
  /// A tap on a node's centre.
  void tapOn(const engine::Node* node) { tap(centreOf(node)); }

  static bool inputOn();
};
