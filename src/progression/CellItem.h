#pragma once
// One knife as a shop page shows it.
#include <string>

#include "progression/ShopTypes.h"

struct CellItem {
  SHOP_ITEM item = -1;
  /// The knife's image path.
  std::string image;
  /// The knife is the shop state's selected knife.
  bool selected = false;
  /// The knife is owned.
  bool purchased = false;
};
