/*
 * Builds one knife tile from layered sprites and recolours it on demand. init creates every layer
 * once, for both the owned and the locked look, and updateContent then just switches visibility
 * and colours, so a state change loads no images.
 */
#include "progression/ShopLayerCellItem.h"

#include "progression/Shop.h"
#include "progression/ShopScreenTuning.h"
#include "screens/NodeScaling.h"

ShopLayerCellItem* ShopLayerCellItem::create(const engine::Size& size, const CellItem& data) {
  return engine::createAutoreleased<ShopLayerCellItem>(size, data);
}

bool ShopLayerCellItem::init(const engine::Size& size, const CellItem& data) {
  if (!engine::Sprite::init()) return false;
  setTextureRect(engine::Rect(0, 0, size.width, size.height));
  setOpacity(0);  // the tile's own quad is its touch area only
  item = data.item;
  image = data.image;
  selected = data.selected;
  purchased = data.purchased;

  const float side = size.width * shop_tile::kBackground;
  const engine::Vec2 centre(size.width * 0.5f, size.height * 0.5f);
  // Has no image of its own: the rectangle gives it a size and updateContent its colour.
  _background = engine::Sprite::create();
  _background->setTextureRect(engine::Rect(0, 0, side, size.height * shop_tile::kBackground));
  _background->setPosition(centre);
  addChild(_background.get(), 0);

  const float knifeHeight = _background->getContentSize().height * shop_tile::kKnifeHeight;
  _knife = engine::Sprite::create(image);
  _silhouette = engine::Sprite::create(Shop::getItemImgPath(item, true));
  for (engine::Sprite* knife : {_knife.get(), _silhouette.get()}) {
    scaleToHeight(knife, knifeHeight);
    knife->setRotation(shop_tile::kKnifeRotation);
    knife->setPosition(centre);
    addChild(knife, 1);
  }
  _silhouette->setColor(Shop::getItemSiluetteColor(item));

  _frame = engine::Sprite::create("shop/frame.png");
  scaleToWidth(_frame.get(), side);
  _frame->setPosition(centre);
  addChild(_frame.get(), 2);
  updateContent();
  return true;
}

void ShopLayerCellItem::updateContent() {
  using namespace shop_screen;
  _knife->setVisible(purchased);
  _silhouette->setVisible(!purchased);
  // The highlight wins over the selection, but on unowned tiles only. purchased is the tile's own
  // copy, which redrawTiles does not touch, so a knife already stored as owned can still be
  // highlighted during the spin.
  if (highlighted && !purchased) {
    _frame->setVisible(true);
    _frame->setColor(kSpinFrame);
    _background->setColor(kSpinBackground);
    // Returning here keeps the normal colours below from replacing the highlight.
    return;
  }
  _frame->setVisible(selected);
  _frame->setColor(purchased ? kTileFrameOwned : kTileFrameLocked);
  _background->setColor(purchased ? kTileBackgroundOwned : kTileBackgroundLocked);
}
