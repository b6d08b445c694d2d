#pragma once
// A textured rectangle, or a plain one in its colour when it has no texture.
//
// The texture rectangle (points, y down from the image's top-left, as in the image) picks the
// part of the texture shown and is the content size. On an untextured sprite it only sets the
// size, and the sprite draws a solid rectangle of its displayed colour and opacity. A sprite
// whose image could not be loaded draws nothing at all. Anchor: the centre.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"  // subclasses destroy the texture handle inline
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

/// Texture coordinates of a sprite's corners (0..1, v down), flips applied.
struct TextureCoords {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // u0/v0 belong to the left/top edge of the content
};

class Sprite : public Node {
 public:
  /// The image `path` (through the texture cache). When it cannot be loaded the log says so
  /// and the sprite exists but draws nothing.
  static Sprite* create(const std::string& path);
  static Sprite* create(const std::string& path, const Rect& rect);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
  /// An untextured sprite of size zero: give it a size with setTextureRect.
  static Sprite* create();

  bool init() override;
  virtual bool initWithFile(const std::string& path);
  virtual bool initWithTexture(Texture2D* texture);
  virtual bool initWithTexture(Texture2D* texture, const Rect& rect);

  /// Shows `texture` whole (null: untextured).
  virtual void setTexture(Texture2D* texture);
  virtual void setTexture(const std::string& path);
  Texture2D* getTexture() const { return _texture.get(); }

  /// The part of the texture shown, in points; also the content size.
  virtual void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return _textureRect; }

  void setFlippedX(bool flipped) { _flippedX = flipped; }
  void setFlippedY(bool flipped) { _flippedY = flipped; }
  bool isFlippedX() const { return _flippedX; }
  bool isFlippedY() const { return _flippedY; }

  void setBlendMode(BlendMode mode) { _blend = mode; }
  BlendMode getBlendMode() const { return _blend; }

  /// False for a sprite whose image failed to load: it draws nothing.
  bool hasContent() const { return !_missingImage; }
  TextureCoords getTextureCoords() const;
  /// The displayed colour and opacity as one vertex colour.
  Color4B getDisplayedColor4B() const { return Color4B(getDisplayedColor(), getDisplayedOpacity()); }

  void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

 protected:
  RefPtr<Texture2D> _texture;
  Rect _textureRect;
  bool _flippedX = false;
  bool _flippedY = false;
  bool _missingImage = false;
  BlendMode _blend = BlendMode::Alpha;
};

}  // namespace engine
