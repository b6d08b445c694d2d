#pragma once
// The picture a shared result carries: a sprite of the size it is asked for with the game's
// share artwork across its width, centred. Its own quad stays transparent, so the picture
// rendered from it is the artwork alone.
#include <string>

#include "engine/nodes/Sprite.h"

class ShareSquare : public engine::Sprite {
 public:
  static constexpr const char* kPictureImage = "share/tarvix_share.png";

  /// A square of `size` with its picture; null when the sprite cannot be initialised.
  static ShareSquare* createWithSize(const engine::Size& size);

  /// Adds the picture, scaled to the square's width, at the square's centre.
  void prepare();

  /// The picture (a child), or null before prepare().
  engine::Sprite* getPicture() const { return _picture; }

 private:
  engine::Sprite* _picture = nullptr;  // a child, owned by the tree
};
