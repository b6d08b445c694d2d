/*
 * Stretches an image as a panel of nine cells, keeping the corners at their own size while the
 * edges and centre fill the content box. The cap insets, in points within the texture rectangle
 * with y down, name the centre cell. draw() computes the column and row edges once for the image
 * and once for the box, then emits one rectangle for each cell that has an area.
 */
#include "engine/nodes/Scale9Sprite.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create(const std::string& path, const Rect& capInsets) {
  Texture2D* texture = TextureCache::getInstance()->addImage(path);
  auto* sprite = new Scale9Sprite();
  // A missing file still yields a sprite, marked so that it draws nothing.
  if (!sprite->initWithTexture(texture, capInsets, texture == nullptr)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

Scale9Sprite* Scale9Sprite::createWithTexture(Texture2D* texture, const Rect& capInsets) {
  auto* sprite = new Scale9Sprite();
  if (!sprite->initWithTexture(texture, capInsets, false)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

bool Scale9Sprite::initWithTexture(Texture2D* texture, const Rect& capInsets, bool missingImage) {
  if (!Sprite::initWithTexture(texture)) return false;
  _capInsets = capInsets;
  // Set after the base init, which resets the flag to false.
  _missingImage = missingImage;
  return true;
}

Rect Scale9Sprite::effectiveInsets() const {
  const Size original = _textureRect.size;
  // Without usable insets the image is cut into thirds: 90 x 60 gives a centre cell at (30, 20) of
  // size 30 x 20.
  if (_capInsets.size.width <= 0 || _capInsets.size.height <= 0)
    return Rect(original.width / 3, original.height / 3, original.width / 3, original.height / 3);
  return _capInsets.intersection(Rect(Vec2::ZERO, original));
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) {
  // The base class decides what a sprite without a texture looks like.
  if (!_texture) {
    Sprite::draw(renderer, transform, flags);
    return;
  }
  if (_missingImage || _contentSize.width <= 0 || _contentSize.height <= 0) return;
  const Color4B color = getDisplayedColor4B();
  if (color.a == 0) return;
  const Size original = _textureRect.size;
  const Rect insets = effectiveInsets();
  // Edges of the three columns and rows in the image (points, y down) ...
  const float srcX[4] = {0, insets.getMinX(), insets.getMaxX(), original.width};
  const float srcY[4] = {0, insets.getMinY(), insets.getMaxY(), original.height};
  // ... and in the content box (y up). When the box is smaller than both caps, the caps
  // shrink in proportion and the centre vanishes.
  const float capsW = srcX[1] + (srcX[3] - srcX[2]);
  const float capsH = srcY[1] + (srcY[3] - srcY[2]);
  // Caps of 20 and 20 in a box 30 wide shrink by 0.75, which puts the edges at 0, 15, 15 and 30.
  // In a box 100 wide they keep their size, with edges at 0, 20, 80 and 100.
  const float shrinkX = capsW > _contentSize.width && capsW > 0 ? _contentSize.width / capsW : 1;
  const float shrinkY = capsH > _contentSize.height && capsH > 0 ? _contentSize.height / capsH : 1;
  const float dstX[4] = {0, srcX[1] * shrinkX, _contentSize.width - (srcX[3] - srcX[2]) * shrinkX,
                         _contentSize.width};
  const float dstTop[4] = {0, srcY[1] * shrinkY, _contentSize.height - (srcY[3] - srcY[2]) * shrinkY,
                           _contentSize.height};
  const float scale = Director::getInstance()->getContentScaleFactor();
  const float pw = float(_texture->getPixelsWide());
  const float ph = float(_texture->getPixelsHigh());
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const float w = dstX[col + 1] - dstX[col];
      const float h = dstTop[row + 1] - dstTop[row];
      if (w <= 0 || h <= 0) continue;
      // dstTop counts from the top, so it is turned over here: in a box 100 high, a top row of 20
      // starts at y = 80.
      Rect dst(dstX[col], _contentSize.height - dstTop[row + 1], w, h);
      // A flip mirrors the whole panel: each cell moves to the mirrored place as well.
      if (_flippedX) dst.origin.x = _contentSize.width - dst.getMaxX();
      if (_flippedY) dst.origin.y = _contentSize.height - dst.getMaxY();
      // The rectangle's origin is added for an image that is part of a larger texture. The scale
      // turns points into pixels, and the division turns pixels into 0..1.
      float u0 = (_textureRect.getMinX() + srcX[col]) * scale / pw;
      float u1 = (_textureRect.getMinX() + srcX[col + 1]) * scale / pw;
      float v0 = (_textureRect.getMinY() + srcY[row]) * scale / ph;
      float v1 = (_textureRect.getMinY() + srcY[row + 1]) * scale / ph;
      // Moving the cell mirrors only its place; swapping the coordinates mirrors the picture
      // within it.
      if (_flippedX) std::swap(u0, u1);
      if (_flippedY) std::swap(v0, v1);
      renderer->addRect(_texture.get(), dst, transform, color, u0, v0, u1, v1, _blend);
    }
  }
}

}  // namespace engine
