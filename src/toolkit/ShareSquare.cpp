/*
 * Sizes a transparent sprite before adding its artwork, because the artwork's scale and centre
 * come from that size; a repeated prepare() changes nothing.
 */
#include "toolkit/ShareSquare.h"

ShareSquare* ShareSquare::createWithSize(const engine::Size& size) {
  auto* square = new ShareSquare();
  if (!square->init()) {
    delete square;
    return nullptr;
  }
  square->setTextureRect(engine::Rect(0, 0, size.width, size.height));
  square->setOpacity(0);
  square->prepare();
  square->autorelease();
  return square;
}

void ShareSquare::prepare() {
  if (_picture) return;
  const engine::Size size = getContentSize();
  _picture = engine::Sprite::create(kPictureImage);
  const float own = _picture->getContentSize().width;
  // Artwork 1200 wide in a square 600 wide gets scale 0.5.
  if (own > 0) _picture->setScale(size.width / own);
  _picture->setPosition(size.width * 0.5f, size.height * 0.5f);
  addChild(_picture);
}
