/*
 * Turns UTF-8 text into cairo outlines one code point at a time, so that tracking can go between
 * letters. drawText fits the size with textWidth, then calls textPath for the shadow and again for
 * the text itself, painting each path. Measuring and drawing both go through selectFace and
 * advance, so they use the same font settings.
 */
#include "Text.hpp"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <mutex>

namespace assetgen {

const char* fontSourcePath(Face face) {
  switch (face) {
    case Face::Bold: return "/usr/share/fonts/opentype/urw-base35/URWGothic-Demi.otf";
    case Face::Regular: return "/usr/share/fonts/opentype/urw-base35/URWGothic-Book.otf";
    case Face::Button: return "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf";
  }
  return "";
}

namespace {

cairo_font_face_t* faceFor(Face face) {
  // Created once; cairo's font backend is safe to share across threads after creation.
  static std::once_flag once;
  static cairo_font_face_t* faces[3] = {};
  // call_once stops two threads from building the faces together. The loop casts 0 to 2 to Face,
  // so the array follows the enum's order.
  std::call_once(once, [] {
    for (int i = 0; i < 3; ++i) {
      FcPattern* p = FcPatternCreate();
      FcPatternAddString(p, FC_FILE, reinterpret_cast<const FcChar8*>(fontSourcePath(Face(i))));
      FcPatternAddInteger(p, FC_INDEX, 0);
      FcPatternAddBool(p, FC_HINTING, FcFalse);
      faces[i] = cairo_ft_font_face_create_for_pattern(p);
      FcPatternDestroy(p);
    }
  });
  return faces[static_cast<int>(face)];
}

void selectFace(cairo_t* cr, Face face, double size) {
  cairo_set_font_face(cr, faceFor(face));
  cairo_set_font_size(cr, size);
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  // Unrounded metrics let widths scale with the size, which the shrinking in drawText relies on.
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

// Expects the font to be selected already. Tracking counts only between letters: three letters at
// size 40 and tracking 0.05 add 2 * 2 = 4 units.
double advance(cairo_t* cr, const std::string& text, double size, double tracking) {
  double w = 0;
  const double extra = tracking * size;
  // Measure per UTF-8 code point so tracking applies between letters.
  size_t i = 0;
  int n = 0;
  while (i < text.size()) {
    size_t len = 1;
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length; textPath must split the same way, or its centring
    // would drift from this width.
    if (c >= 0xf0) len = 4; else if (c >= 0xe0) len = 3; else if (c >= 0xc0) len = 2;
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.substr(i, len).c_str(), &e);
    w += e.x_advance;
    i += len;
    ++n;
  }
  return w + extra * std::max(0, n - 1);
}

}  // namespace

double textWidth(cairo_t* cr, const std::string& text, Face face, double size, double tracking) {
  cairo_save(cr);
  selectFace(cr, face, size);
  const double w = advance(cr, text, size, tracking);
  cairo_restore(cr);
  return w;
}

double textPath(cairo_t* cr, const std::string& text, double cx, double cy, Face face, double size,
                double tracking) {
  selectFace(cr, face, size);
  const double w = advance(cr, text, size, tracking);
  cairo_text_extents_t cap;
  // Centring on a capital H gives the same baseline whatever letters the text has.
  cairo_text_extents(cr, "H", &cap);
  double x = cx - w / 2;
  const double y = cy + cap.height / 2;
  size_t i = 0;
  while (i < text.size()) {
    size_t len = 1;
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0xf0) len = 4; else if (c >= 0xe0) len = 3; else if (c >= 0xc0) len = 2;
    const std::string g = text.substr(i, len);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, g.c_str());
    cairo_text_extents_t e;
    cairo_text_extents(cr, g.c_str(), &e);
    x += e.x_advance + tracking * size;
    i += len;
  }
  return w;
}

void drawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& s) {
  double size = s.size;
  if (s.maxWidth > 0) {
    const double w = textWidth(cr, text, s.face, size, s.tracking) + 2 * s.outlineWidth;
    // Text measuring 250 against a maxWidth of 200 drops from size 40 to 32.
    if (w > s.maxWidth) size *= s.maxWidth / w;
  }
  cairo_save(cr);
  // cairo_save does not cover the path, so leftovers are dropped here or they would be painted
  // too.
  cairo_new_path(cr);
  if (s.shadowDy > 0) {
    textPath(cr, text, cx, cy + s.shadowDy, s.face, size, s.tracking);
    cairo_set_source_rgba(cr, 0.02, 0.06, 0.1, 0.45);
    if (s.outlineWidth > 0) {
      cairo_set_line_width(cr, s.outlineWidth * 2);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
  }
  textPath(cr, text, cx, cy, s.face, size, s.tracking);
  if (s.outlineWidth > 0) {
    setColor(cr, s.outline);
    // The stroke is centred on the letter edge and the fill covers its inner half, leaving
    // outlineWidth visible outside.
    cairo_set_line_width(cr, s.outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  setColor(cr, s.fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace assetgen
