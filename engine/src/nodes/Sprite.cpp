/*
 * Shows a texture, or a rectangle cut from one, as a node whose content size follows that
 * rectangle. The factories and init variants end in initWithTexture(texture, rect), and later
 * changes go through setTextureRect(), which keeps rectangle and size together. draw() turns the
 * rectangle into texture coordinates and issues one quad. _missingImage separates a failed load,
 * which draws nothing, from a sprite deliberately left without a texture.
 */
#include "engine/nodes/Sprite.h"

#include <utility>

#include "engine/base/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& path) {
  auto* sprite = new Sprite();
  if (!sprite->initWithFile(path)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

Sprite* Sprite::create(const std::string& path, const Rect& rect) {
  Sprite* sprite = create(path);
  // Without a texture the rectangle is ignored, and the sprite keeps the zero size of a missing
  // image.
  if (sprite && sprite->getTexture()) sprite->setTextureRect(rect);
  return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  auto* sprite = new Sprite();
  if (!sprite->initWithTexture(texture)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
  auto* sprite = new Sprite();
  if (!sprite->initWithTexture(texture, rect)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

bool Sprite::init() { return initWithTexture(nullptr, Rect::ZERO); }

bool Sprite::initWithFile(const std::string& path) {
  // A missing image is a data error: the sprite still exists (callers keep working) and the
  // cache has logged it.
  Texture2D* texture = TextureCache::getInstance()->addImage(path);
  if (!initWithTexture(texture)) return false;
  // This has to follow initWithTexture(), which clears the flag.
  _missingImage = texture == nullptr;
  return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
  const Rect rect = texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
  return initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  _texture = texture;
  _missingImage = false;
  setTextureRect(rect);
  return true;
}

void Sprite::setTexture(Texture2D* texture) {
  _texture = texture;
  _missingImage = false;
  // Removing the texture keeps the current content size, so the node's layout does not collapse.
  setTextureRect(texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect(Vec2::ZERO, _contentSize));
}

void Sprite::setTexture(const std::string& path) {
  Texture2D* texture = TextureCache::getInstance()->addImage(path);
  setTexture(texture);
  _missingImage = texture == nullptr;
}

void Sprite::setTextureRect(const Rect& rect) {
  _textureRect = rect;
  // This overwrites a content size set earlier, so a custom size must be set after the texture or
  // rectangle.
  setContentSize(rect.size);
}

TextureCoords Sprite::getTextureCoords() const {
  TextureCoords coords;
  if (_texture) {
    const float scale = Director::getInstance()->getContentScaleFactor();
    const float w = float(_texture->getPixelsWide());
    const float h = float(_texture->getPixelsHigh());
    // The rectangle is in points and the texture in pixels. With x from 32 to 64, a scale of 2 and
    // a texture 256 pixels wide, u runs from 0.25 to 0.5.
    coords.u0 = _textureRect.getMinX() * scale / w;
    coords.u1 = _textureRect.getMaxX() * scale / w;
    coords.v0 = _textureRect.getMinY() * scale / h;
    coords.v1 = _textureRect.getMaxY() * scale / h;
  }
  // A flip swaps only the coordinates, so the quad and its position stay the same.
  if (_flippedX) std::swap(coords.u0, coords.u1);
  if (_flippedY) std::swap(coords.v0, coords.v1);
  return coords;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
  if (_missingImage || _contentSize.width <= 0 || _contentSize.height <= 0) return;
  const Color4B color = getDisplayedColor4B();
  if (color.a == 0) return;
  const TextureCoords c = getTextureCoords();
  // The texture may be null here, for a sprite that was given a size but no image.
  renderer->addRect(_texture.get(), Rect(Vec2::ZERO, _contentSize), transform, color, c.u0, c.v0,
                    c.u1, c.v1, _blend);
}

}  // namespace engine
