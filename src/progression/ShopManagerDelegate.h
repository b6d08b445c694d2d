#pragma once
// What the shop state tells its one listener (the main scene, which re-skins the knife in play).
#include "progression/ShopTypes.h"

class ShopManagerDelegate {
 public:
  virtual ~ShopManagerDelegate() = default;

  /// A selection was asked for. Called for every request, also for ids that are no knife and
  /// so leave the selection as it was.
  virtual void shop_item_selected_didchange(SHOP_ITEM item) {}
  /// The shop chose an item for the player by itself (a limited-time offer).
  virtual void shop_did_select_automaticaly_limmited_time_item(SHOP_ITEM item) {}
};
