#pragma once
// One picture of many: the gallery's screens of one size as small copies in a grid, each
// with its name below, on a dark ground, with a title line on top. Drawn with the engine's
// image code alone (engine/render/Image.h): area-averaged scaling and a built-in pixel font.
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace tarvix::gallery {

struct SheetSettings {
  int columns = 5;
  int thumbWidth = 216;  ///< pixels; the height keeps each picture's proportions
  int gap = 16;
  int fontScale = 2;  ///< pixels per font dot
};

struct SheetEntry {
  std::string name;
  engine::Image picture;
};

/// A copy of `source` `width` pixels wide (proportional height), each pixel the average of
/// the area it covers.
engine::Image scaleDown(const engine::Image& source, int width);

/// The sheet. Pictures of different sizes are each scaled to the thumbnail width; rows are
/// as high as their tallest picture.
engine::Image makeContactSheet(const std::string& title, const std::vector<SheetEntry>& entries,
                               const SheetSettings& settings = {});

/// Draws `text` with its top-left corner at (x, y); a text wider than `maxWidth` pixels (when
/// positive) is cut short and ends in a '.'.
void drawText(engine::Image& image, int x, int y, const std::string& text, int scale,
              const engine::Color4B& colour, int maxWidth = 0);

}  // namespace tarvix::gallery
