// Checks a headless splash frame: the red background everywhere outside the titles, and
// title pixels (white or gold, not red) on the two title rows at 60 % and 40 % of the height.
#include <cstdio>
#include <cstdlib>

#include "engine/render/Image.h"

namespace {
bool isSplashRed(const engine::Color4B& c) { return c.r > 190 && c.g < 30 && c.b < 30; }

int titlePixelsOnRow(const engine::Image& image, int row) {
  int count = 0;
  for (int x = 0; x < image.width; ++x)
    if (!isSplashRed(image.getPixel(x, row))) ++count;
  return count;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  engine::Image image;
  if (!engine::Image::loadFile(argv[1], image)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const int w = image.width;
  const int h = image.height;
  // Corners and the bands between and around the titles are plain red.
  const int plainRows[] = {h / 20, h / 2, h - h / 20};
  for (int row : plainRows) {
    if (titlePixelsOnRow(image, row) != 0) {
      std::fprintf(stderr, "row %d is not plain red\n", row);
      return 1;
    }
  }
  // Rows are counted from the top in the image; y = 0.6 h from the bottom is row 0.4 h.
  const int upperTitleRow = static_cast<int>(0.4f * h);
  const int lowerTitleRow = static_cast<int>(0.6f * h);
  if (titlePixelsOnRow(image, upperTitleRow) < w / 20 || titlePixelsOnRow(image, lowerTitleRow) < w / 20) {
    std::fprintf(stderr, "a title is missing from its row\n");
    return 1;
  }
  return 0;
}
