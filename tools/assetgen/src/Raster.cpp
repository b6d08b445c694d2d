/*
 * Runs drawing callbacks into pixel surfaces and derives white masks, grey copies and PNG bytes
 * from them. render returns a surface the caller owns; silhouette and desaturate both go through
 * mapPixels, which writes a new surface of the same size and leaves the source pixels alone.
 * mapPixels reads its source as 32-bit premultiplied ARGB.
 */
#include "Raster.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

int scaledSize(double reference, double scale) {
  return std::max(1, static_cast<int>(std::lround(reference * scale)));
}

Surface render(double width, double height, double scale, const DrawFn& draw) {
  const int w = scaledSize(width, scale);
  const int h = scaledSize(height, scale);
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  cairo_t* cr = cairo_create(s.get());
  // Uses the rounded pixel size and not `scale`, so the drawing reaches the edges exactly: 101 at
  // 0.25 becomes 25 pixels, a factor of 25/101. The two axes may differ slightly.
  cairo_scale(cr, w / width, h / height);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s.get());
  return s;
}

namespace {

Surface mapPixels(cairo_surface_t* src, bool white) {
  const int w = cairo_image_surface_get_width(src);
  const int h = cairo_image_surface_get_height(src);
  Surface out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  // Cairo wants a flush before its pixels are read directly, and mark_dirty after they are
  // written.
  cairo_surface_flush(src);
  const unsigned char* in = cairo_image_surface_get_data(src);
  unsigned char* o = cairo_image_surface_get_data(out.get());
  const int sin = cairo_image_surface_get_stride(src);
  const int sout = cairo_image_surface_get_stride(out.get());
  for (int y = 0; y < h; ++y) {
    // Rows are found by stride, in bytes, which may be larger than 4 * w.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(in + y * sin);
    uint32_t* orow = reinterpret_cast<uint32_t*>(o + y * sout);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      if (white) {
        orow[x] = (a << 24) | (a << 16) | (a << 8) | a;  // premultiplied white
      } else {
        const uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        // Premultiplied values stay premultiplied under a weighted sum.
        uint32_t l = (r * 77 + g * 151 + b * 28) >> 8;
        // Lightens the grey towards the alpha: with a = 255, 100 becomes 141. 255 would become
        // 280, and the cap holds it at 255, since a premultiplied channel may not exceed its
        // alpha.
        l = std::min(a, (l * 9 + a * 2) / 10);
        orow[x] = (a << 24) | (l << 16) | (l << 8) | l;
      }
    }
  }
  cairo_surface_mark_dirty(out.get());
  return out;
}

// Cairo calls this repeatedly with pieces of the file, so each is added at the end.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* v = static_cast<std::vector<unsigned char>*>(closure);
  v->insert(v->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Surface silhouette(cairo_surface_t* src) { return mapPixels(src, true); }
Surface desaturate(cairo_surface_t* src) { return mapPixels(src, false); }

std::vector<unsigned char> encodePng(cairo_surface_t* s) {
  std::vector<unsigned char> bytes;
  cairo_surface_write_to_png_stream(s, appendBytes, &bytes);
  return bytes;
}

}  // namespace assetgen
