#pragma once
// A nine-slice sprite: the corners keep their size, the edges stretch along one axis and the
// centre along both, so that a panel or a bar can take any content size.
//
// Cap insets (points, in the image, y down from the top-left) mark the centre part. Zero
// insets take the middle third of each side.
#include <string>

#include "engine/nodes/Sprite.h"

namespace engine {

class Scale9Sprite : public Sprite {
 public:
  static Scale9Sprite* create(const std::string& path, const Rect& capInsets = Rect::ZERO);
  static Scale9Sprite* createWithTexture(Texture2D* texture, const Rect& capInsets = Rect::ZERO);

  virtual bool initWithTexture(Texture2D* texture, const Rect& capInsets, bool missingImage);

  void setCapInsets(const Rect& capInsets) { _capInsets = capInsets; }
  const Rect& getCapInsets() const { return _capInsets; }
  /// The image's own size, in points.
  Size getOriginalSize() const { return _textureRect.size; }
  void setPreferredSize(const Size& size) { setContentSize(size); }
  const Size& getPreferredSize() const { return getContentSize(); }

  void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

 private:
  Rect effectiveInsets() const;
  Rect _capInsets;
};

}  // namespace engine
