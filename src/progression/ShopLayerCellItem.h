#pragma once
// One knife tile of a shop page: a square background, the knife (or, when it is not owned,
// only its silhouette in the page's colour) turned 45 degrees, and a frame on the tile that is
// selected. The tile shows what its fields say; the page and the shop set them and call
// updateContent().
#include <string>

#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"
#include "progression/CellItem.h"

class ShopLayerCellItem : public engine::Sprite {
 public:
  /// A tile of `size` for `data`; null on failure.
  static ShopLayerCellItem* create(const engine::Size& size, const CellItem& data);

  bool init(const engine::Size& size, const CellItem& data);

  /// Redraws the tile from its fields.
  void updateContent();

  SHOP_ITEM item = -1;
  std::string image;
  bool selected = false;
  bool purchased = false;
  /// The random unlock's cursor is on this tile: green frame, grey background.
  bool highlighted = false;

  engine::Sprite* getBackground() const { return _background.get(); }
  engine::Sprite* getKnife() const { return _knife.get(); }
  engine::Sprite* getSilhouette() const { return _silhouette.get(); }
  engine::Sprite* getFrame() const { return _frame.get(); }

 private:
  engine::RefPtr<engine::Sprite> _background;
  engine::RefPtr<engine::Sprite> _knife;
  engine::RefPtr<engine::Sprite> _silhouette;
  engine::RefPtr<engine::Sprite> _frame;
};
