// The contact sheet: pictures scaled by area and placed in a grid with their names, drawn
// with the engine's image code only.
#include <gtest/gtest.h>

#include <algorithm>

#include "ContactSheet.h"

namespace tarvix::gallery {
namespace {

engine::Image solid(int w, int h, engine::Color4B colour) { return engine::Image(w, h, colour); }

// Each pixel of the half-width picture covers a 2 x 2 block of the source: two pixels of {200, 0,
// 0} and two of {0, 100, 0}, which average to {100, 50, 0}. A scaler that picked the nearest pixel
// would give pure red or pure green instead.
TEST(ContactSheet, ScalingDownAveragesTheAreaEachPixelCovers) {
  engine::Image stripes(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      stripes.setPixel(x, y, x % 2 == 0 ? engine::Color4B{200, 0, 0, 255} : engine::Color4B{0, 100, 0, 255});
  const engine::Image half = scaleDown(stripes, 2);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  EXPECT_EQ(half.getPixel(0, 0), (engine::Color4B{100, 50, 0, 255}));
  EXPECT_EQ(half.getPixel(1, 0), (engine::Color4B{100, 50, 0, 255}));
  EXPECT_EQ(scaleDown(stripes, 10).width, 4) << "never scaled up";
  EXPECT_TRUE(scaleDown(engine::Image(), 10).empty());
}

TEST(ContactSheet, PicturesSitInAGridWithTheirNamesBelow) {
  SheetSettings settings;
  settings.columns = 2;
  settings.thumbWidth = 20;
  settings.gap = 10;
  settings.fontScale = 1;
  // Both 40 x 80 pictures shrink to 20 x 40 and the 80 x 80 one to 20 x 20, so the two rows get
  // different heights and a layout with one fixed row height would fail.
  const engine::Color4B red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255};
  const std::vector<SheetEntry> entries = {
      {"a", solid(40, 80, red)}, {"b", solid(40, 80, blue)}, {"c", solid(80, 80, green)}};
  const engine::Image sheet = makeContactSheet("t", entries, settings);

  const int line = 11;  // (7 + 4) x 1
  EXPECT_EQ(sheet.width, 10 + 2 * (20 + 10));
  // A row is as tall as its tallest picture plus a caption line and a gap. Here that is 10 + 11 +
  // 10 for the title, 61 for the first row and 41 for the second, 133 in all.
  EXPECT_EQ(sheet.height, 10 + line + 10 + (40 + line + 10) + (20 + line + 10));
  const int top = 10 + line + 10;
  EXPECT_EQ(sheet.getPixel(10 + 10, top + 20), red) << "first picture, first column";
  EXPECT_EQ(sheet.getPixel(40 + 10, top + 20), blue) << "second picture, second column";
  EXPECT_EQ(sheet.getPixel(10 + 10, top + 40 + line + 10 + 10), green) << "third picture, next row";

  // Each caption leaves lit dots under its picture; the title's above the first row.
  auto litIn = [&sheet](int x0, int y0, int w, int h) {
    // Counts pixels with both red and green above 200. None of the three plain pictures has both,
    // so only light text is counted.
    int lit = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) lit += sheet.getPixel(x, y).r > 200 && sheet.getPixel(x, y).g > 200;
    return lit;
  };
  EXPECT_GT(litIn(10, top + 40, 20, line), 3) << "caption a";
  EXPECT_GT(litIn(40, top + 40, 20, line), 3) << "caption b";
  EXPECT_GT(litIn(10, 10, 10, line), 3) << "title";
  EXPECT_EQ(litIn(40, top + 40 + line + 10, 20, 20), 0) << "no fourth picture";
}

TEST(ContactSheet, ALongCaptionStopsAtItsPicturesEdge) {
  engine::Image line(120, 10, engine::Color4B{0, 0, 0, 255});
  const engine::Color4B white{255, 255, 255, 255};
  drawText(line, 0, 0, "abcdefghijklmnopqrstuvwxyz", 1, white, 40);
  // Starting at -1 makes a caption that drew nothing fail the lower bound. The upper bound proves
  // that the limit of 40 holds although the image itself is 120 wide.
  int rightmost = -1;
  for (int y = 0; y < line.height; ++y)
    for (int x = 0; x < line.width; ++x)
      if (line.getPixel(x, y) == white) rightmost = std::max(rightmost, x);
  EXPECT_GE(rightmost, 30);
  EXPECT_LT(rightmost, 40);
}

}  // namespace
}  // namespace tarvix::gallery
