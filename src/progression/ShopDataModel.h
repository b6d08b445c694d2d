#pragma once
// The stored shop state: what the player owns and which bosses were met and beaten.
//
// File "knifedsaljdnz1", enciphered. The root holds seven arrays, created empty in this order
// when missing: "puritems" (owned items, in the order obtained), "purisnotnew", "itemskills",
// "itemmodes", "bosses_showed", "last_boss", "bosses_completed". "itemskills", "itemmodes" and
// "last_boss" are always empty; they are kept so that the file keeps its known shape.
//
// Every list holds an id at most once. Elements that are not integers are skipped when a list
// is searched or read. Each mutator saves the whole document, and only when it changed it.
#include <vector>

#include "progression/SPFileModel.h"
#include "progression/ShopTypes.h"

class ShopDataModel : public SPFileModel {
 public:
  static constexpr const char* kFileName = "knifedsaljdnz1";

  /// Loads (or creates) the file and fills in the missing lists.
  ShopDataModel();

  /// SPFileModel::preload, then adds each missing list as an empty array (a member that is
  /// there but not an array is replaced by one) and saves when anything was added.
  void preload() override;

  bool isPurchased(SHOP_ITEM item) const;
  bool is_not_new(SHOP_ITEM item) const;
  bool isBoss_showed(SHOP_ITEM boss) const;
  bool isBoss_completed(SHOP_ITEM boss) const;

  void purchase(SHOP_ITEM item);
  void set_as_not_new(SHOP_ITEM item);
  void boss_showed(SHOP_ITEM boss);
  void boss_completed(SHOP_ITEM boss);
  /// Appends every item of `items` that is not owned yet, in order, and saves once.
  void purchase_all(const std::vector<SHOP_ITEM>& items);

  /// The integers of "puritems", in stored order.
  std::vector<SHOP_ITEM> get_items() const;

 private:
  bool contains(const char* list, SHOP_ITEM item) const;
  /// Appends `item` to `list` unless it is there; true when it appended. Does not save.
  bool append(const char* list, SHOP_ITEM item);
  void appendAndSave(const char* list, SHOP_ITEM item);
};
