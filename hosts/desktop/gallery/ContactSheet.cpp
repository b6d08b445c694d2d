/*
 * Lays out pictures as a captioned grid on one image. makeContactSheet() first shrinks each
 * picture with scaleDown(), because the row heights, and from them the size of the sheet, depend
 * on the results. It then draws in a second pass with fill(), blit() and drawText(), stepping by
 * the same gaps and line heights it used to work out the size.
 */
#include "ContactSheet.h"

#include <algorithm>

#include "SheetFont.h"

namespace tarvix::gallery {
namespace {

const engine::Color4B kGround{28, 30, 36, 255};
const engine::Color4B kCaption{230, 232, 238, 255};
const engine::Color4B kFrame{70, 74, 84, 255};

// Cuts the rectangle to the image, so one that lies partly or wholly outside is fine.
void fill(engine::Image& image, int x, int y, int w, int h, const engine::Color4B& colour) {
  for (int row = std::max(0, y); row < std::min(image.height, y + h); ++row)
    for (int col = std::max(0, x); col < std::min(image.width, x + w); ++col)
      image.setPixel(col, row, colour);
}

// Does no clipping of its own: the caller has to leave room for the whole source.
void blit(engine::Image& target, const engine::Image& source, int x, int y) {
  for (int row = 0; row < source.height; ++row)
    for (int col = 0; col < source.width; ++col) {
      engine::Color4B pixel = source.getPixel(col, row);
      pixel.a = 255;  // screens are opaque; a transparent corner shows as its colour
      target.setPixel(x + col, y + row, pixel);
    }
}

}  // namespace

// Averages the block of source pixels behind each output pixel. It does not enlarge: a width above
// the source's is cut to it. An empty source or a width of 0 or less gives an empty image.
engine::Image scaleDown(const engine::Image& source, int width) {
  if (source.empty() || width <= 0) return {};
  width = std::min(width, source.width);
  // The product is taken in long long so that it cannot overflow int, and a very flat picture
  // keeps at least one row. 1080x1920 at width 270 becomes 480 high.
  const int height =
      std::max(1, static_cast<int>(static_cast<long long>(source.height) * width / source.width));
  engine::Image out(width, height);
  for (int y = 0; y < height; ++y) {
    const int y0 = y * source.height / height;
    const int y1 = std::max(y0 + 1, (y + 1) * source.height / height);
    for (int x = 0; x < width; ++x) {
      // Blocks meet without gap or overlap even when the sizes do not divide: 10 pixels to 3 gives
      // 0-3, 3-6 and 6-10, each end excluded.
      const int x0 = x * source.width / width;
      const int x1 = std::max(x0 + 1, (x + 1) * source.width / width);
      unsigned long sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const engine::Color4B p = source.getPixel(sx, sy);
          sum[0] += p.r;
          sum[1] += p.g;
          sum[2] += p.b;
          sum[3] += p.a;
        }
      const unsigned long n = static_cast<unsigned long>((y1 - y0) * (x1 - x0));
      out.setPixel(x, y,
                   {static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n),
                    static_cast<uint8_t>(sum[2] / n), static_cast<uint8_t>(sum[3] / n)});
    }
  }
  return out;
}

void drawText(engine::Image& image, int x, int y, const std::string& text, int scale,
              const engine::Color4B& colour, int maxWidth) {
  const int advance = (kGlyphWidth + 1) * scale;
  // The last glyph needs no space after it, hence the added scale. For glyphs 5 wide at scale 2
  // the advance is 12, and a maxWidth of 70 fits 72 / 12 = 6. A maxWidth of 0 sets no limit.
  const int fits = maxWidth > 0 ? (maxWidth + scale) / advance : static_cast<int>(text.size());
  std::string shown = text;
  // The dot takes the last place: with room for 6, a name of 8 characters keeps 5 and the dot.
  if (static_cast<int>(shown.size()) > fits) shown = shown.substr(0, std::max(0, fits - 1)) + ".";
  for (const char c : shown) {
    const uint8_t* rows = sheetGlyph(c);
    // Bit 0x10 of a row is its leftmost column, and each set bit becomes a square of scale by
    // scale pixels.
    for (int row = 0; row < kGlyphHeight; ++row)
      for (int col = 0; col < kGlyphWidth; ++col)
        if (rows[row] & (0x10 >> col)) fill(image, x + col * scale, y + row * scale, scale, scale, colour);
    x += advance;
  }
}

engine::Image makeContactSheet(const std::string& title, const std::vector<SheetEntry>& entries,
                               const SheetSettings& settings) {
  // Between 1 and the number of entries, so the divisions below hold and a short list leaves no
  // empty columns. Without entries the sheet has its title alone.
  const int columns = std::max(1, std::min<int>(settings.columns, std::max<std::size_t>(1, entries.size())));
  const int lineHeight = (kGlyphHeight + 4) * settings.fontScale;
  std::vector<engine::Image> thumbs;
  for (const SheetEntry& entry : entries) thumbs.push_back(scaleDown(entry.picture, settings.thumbWidth));

  // Rounds up: 7 pictures in 3 columns need 3 rows.
  const int rows = (static_cast<int>(thumbs.size()) + columns - 1) / columns;
  std::vector<int> rowHeights(rows, 0);
  for (std::size_t i = 0; i < thumbs.size(); ++i)
    rowHeights[i / columns] = std::max(rowHeights[i / columns], thumbs[i].height);

  const int width = settings.gap + columns * (settings.thumbWidth + settings.gap);
  // Has to add up exactly what the drawing loop steps over in y, or the last row would not fit.
  int height = settings.gap + lineHeight + settings.gap;
  for (const int h : rowHeights) height += h + lineHeight + settings.gap;
  engine::Image sheet(width, height, kGround);
  drawText(sheet, settings.gap, settings.gap, title, settings.fontScale, kCaption);

  int y = settings.gap + lineHeight + settings.gap;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < columns; ++col) {
      const std::size_t i = static_cast<std::size_t>(row * columns + col);
      if (i >= thumbs.size()) break;
      const int x = settings.gap + col * (settings.thumbWidth + settings.gap);
      const engine::Image& thumb = thumbs[i];
      // One pixel larger on each side, and drawn first, so that the picture leaves just a thin
      // border of it.
      fill(sheet, x - 1, y - 1, thumb.width + 2, thumb.height + 2, kFrame);
      blit(sheet, thumb, x, y);
      // Placed below the tallest picture of the row, so the names of a row stand on one line.
      drawText(sheet, x, y + rowHeights[row] + settings.fontScale * 2, entries[i].name, settings.fontScale,
               kCaption, settings.thumbWidth);
    }
    y += rowHeights[row] + lineHeight + settings.gap;
  }
  return sheet;
}

}  // namespace tarvix::gallery
