/*
 * Centres a picture in a surface without distortion: the smaller ratio wins, so 800 x 600 in 1000
 * x 600 leaves bars 100 wide at the sides.
 */
#include "engine/app/Letterbox.h"

#include <algorithm>

namespace engine {

Rect letterboxRect(const Size& picture, const Size& surface) {
  if (picture.width <= 0 || picture.height <= 0 || surface.width <= 0 || surface.height <= 0) return Rect{};
  const float scale = std::min(surface.width / picture.width, surface.height / picture.height);
  const Size shown(picture.width * scale, picture.height * scale);
  return Rect((surface.width - shown.width) / 2, (surface.height - shown.height) / 2, shown.width,
              shown.height);
}

}  // namespace engine
