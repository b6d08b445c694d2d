#pragma once
// One page of the shop: the 16 knives of a category as 4 x 4 tiles, a quarter of the page each,
// filled column by column from the top left (tile i in column i / 4, row i mod 4). Each tile is
// registered with the collection view as a touchable sprite, so a tap on it reaches the shop.
#include <vector>

#include "engine/base/Ref.h"
#include "progression/CellItem.h"
#include "progression/ShopLayerCellItem.h"
#include "progression/ShopTypes.h"
#include "toolkit/SPCollectionViewCell.h"

class SPCollectionView;

class ShopLayerCell : public SPCollectionViewCell {
 public:
  static ShopLayerCell* create();

  /// The page's category and knives; the tiles are rebuilt on the next updateContent.
  void setData(SHOP_ITEM_KNIFE_CATEGORY category, std::vector<CellItem> items, SPCollectionView* view);
  /// Lays the tiles out for the cell's size (built when the data changed).
  void updateContent() override;

  SHOP_ITEM_KNIFE_CATEGORY getCategory() const { return _category; }
  const std::vector<CellItem>& getItems() const { return _items; }
  const std::vector<engine::RefPtr<ShopLayerCellItem>>& getTiles() const { return _tiles; }
  /// The tile of a knife, or null.
  ShopLayerCellItem* getTile(SHOP_ITEM item) const;

 private:
  void buildTiles();

  SHOP_ITEM_KNIFE_CATEGORY _category = KNIFE_CATEGORY_APPLES_1;
  std::vector<CellItem> _items;
  std::vector<engine::RefPtr<ShopLayerCellItem>> _tiles;
  SPCollectionView* _view = nullptr;  // the cell's owner
  bool _dirty = true;
};
