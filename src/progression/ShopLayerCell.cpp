/*
 * Turns a list of items into a page of tiles that the collection view knows about. setData just
 * stores the list and marks it dirty; the next updateContent has buildTiles replace the old tiles,
 * so several setData calls in between cost one rebuild.
 */
#include "progression/ShopLayerCell.h"

#include "toolkit/SPCollectionView.h"

namespace {
constexpr int kTilesPerColumn = 4;
}  // namespace

ShopLayerCell* ShopLayerCell::create() { return engine::createAutoreleased<ShopLayerCell>(); }

void ShopLayerCell::setData(SHOP_ITEM_KNIFE_CATEGORY category, std::vector<CellItem> items,
                            SPCollectionView* view) {
  _category = category;
  _items = std::move(items);
  _view = view;
  _dirty = true;
}

void ShopLayerCell::updateContent() {
  SPCollectionViewCell::updateContent();
  if (_dirty) buildTiles();
}

void ShopLayerCell::buildTiles() {
  _dirty = false;
  for (const auto& tile : _tiles) {
    // Unregistered while _tiles still holds a reference, so the view gets a live pointer.
    if (_view) _view->removeInteligentSprite(tile.get());
    tile->removeFromParent();
  }
  _tiles.clear();
  const engine::Size page = getContentSize();
  const engine::Size size(page.width / kTilesPerColumn, page.height / kTilesPerColumn);
  for (std::size_t i = 0; i < _items.size(); ++i) {
    ShopLayerCellItem* tile = ShopLayerCellItem::create(size, _items[i]);
    // Positions come from i, so a failed tile leaves a gap.
    if (!tile) continue;
    const int column = static_cast<int>(i) / kTilesPerColumn;
    const int row = static_cast<int>(i) % kTilesPerColumn;
    // Item 6 falls in column 1, row 2: its centre is 1.5 tile widths from the left and 2.5 heights
    // below the top.
    tile->setPosition(size.width * (static_cast<float>(column) + 0.5f),
                      page.height - size.height * (static_cast<float>(row) + 0.5f));
    addChild(tile);
    _tiles.emplace_back(tile);
    if (_view) _view->addInteligentSprite(tile);
  }
}

ShopLayerCellItem* ShopLayerCell::getTile(SHOP_ITEM item) const {
  for (const auto& tile : _tiles)
    if (tile->item == item) return tile.get();
  return nullptr;
}
