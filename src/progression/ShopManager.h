#pragma once
// The shop state as the rest of the game sees it: owned knives, the selected knife, and the
// bosses met and beaten. The lists live in the stored document (ShopDataModel); the selection
// lives in the settings store under "pknife" (through SPUserDefault).
//
// Loading guarantees a usable state whatever the files hold: the default knife 1032 and the
// 32 pack knives are owned, and the selection is 1999 (random mode) or an owned knife.
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "progression/ShopDataModel.h"
#include "progression/ShopManagerDelegate.h"
#include "progression/ShopTypes.h"

class ShopManager : public engine::Ref {
 public:
  /// The shared instance, created and loaded on first use.
  static const std::shared_ptr<ShopManager>& getInstance();
  /// Drops the shared instance so that the next getInstance loads again from the writable
  /// directory as it is then. For tests; the game never calls it.
  static void destroyInstance();

  ~ShopManager() override;
  virtual ShopManagerDelegate* getDelegate() const;
  /// Not owned; the main scene sets itself when it is created.
  virtual void setDelegate(ShopManagerDelegate* delegate);

  /// Loads the document, makes the default and pack knives owned, reads the selection.
  void preload();

  void set_item_purchase(SHOP_ITEM item);
  bool is_item_purchased(SHOP_ITEM item) const;
  void set_item_not_new(SHOP_ITEM item);
  bool is_item_not_new(SHOP_ITEM item) const;
  void set_boss_showed(SHOP_ITEM boss);
  bool is_boss_showed(SHOP_ITEM boss) const;
  void set_boss_completed(SHOP_ITEM boss);
  bool is_boss_completed(SHOP_ITEM boss) const;

  /// The id with its image path (knives, ids below 2000); targets have no image.
  ShopItem get_item(SHOP_ITEM item) const;
  /// The catalog's list (Shop::getItems); the int is unused.
  std::vector<SHOP_ITEM> get_items(SHOP_ITEMS_CATEGORY category, int limit = -1) const;
  /// Owned ids in the order obtained: all of them, the knives (1000..1999) or the targets
  /// (2000 and up). The int is unused.
  std::vector<SHOP_ITEM> get_items_purchased(SHOP_ITEMS_CATEGORY category, int limit = -1) const;
  /// The catalog's list for the category without the owned ids, catalog order kept.
  std::vector<SHOP_ITEM> get_items_locked(SHOP_ITEMS_CATEGORY category, int limit = -1) const;

  /// The selected knife for SHOP_ITEMS_KNIFES and SHOP_ITEMS_TARGETS; 0 for SHOP_ITEMS_ALL.
  SHOP_ITEM get_item_selected(SHOP_ITEMS_CATEGORY category) const;
  /// Selects and stores a knife id (1000..1999, 1999 being random mode); other ids leave the
  /// selection alone. The delegate hears of every request either way.
  void set_item_selected(SHOP_ITEM item);

 private:
  ShopManager();

  /// The stored selection when it is usable, else the default knife (stored back).
  SHOP_ITEM mendedSelection(SHOP_ITEM stored);

  SHOP_ITEM item_selected = SHOP_ITEM_DEFAULT_KNIFE;
  engine::RefPtr<ShopDataModel> dataModel;
  ShopManagerDelegate* delegate = nullptr;
};
