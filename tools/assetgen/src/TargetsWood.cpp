// Wooden logs seen end-on: bark, growth rings, cracks and knots in twelve woods.
#include "Rng.hpp"
#include "Targets.hpp"

#include <cmath>

namespace assetgen {

namespace {

struct Wood {
  uint32_t face, ring, bark;
  bool birch = false;
};

const Wood kWoods[12] = {
    {0xf2c48d, 0xc98a4b, 0x6b3e1f},        {0xf7e3c0, 0xd9b98a, 0xe8e2d4, true},
    {0xe79a6a, 0xb8643c, 0x5a2a1a},        {0xc89262, 0x8c5b30, 0x3e2414},
    {0xffd98a, 0xe0a54a, 0x7a4a22},        {0xd07a52, 0x9c4a2c, 0x4a1e12},
    {0xe8d6b8, 0xb8a078, 0x6e6258},        {0x8a6650, 0x5a4030, 0x2a1a14},
    {0xf6d6a8, 0xd8a868, 0x8a6a4a},        {0xf0a060, 0xc06a30, 0x6a3018},
    {0xe2cf94, 0xa8935a, 0x5a5030},        {0xd86a48, 0xa8402a, 0x4a1a10},
};

void wobblyCircle(cairo_t* cr, double r, Rng& rng, double wobble, double cx = 0, double cy = 0) {
  const int n = 60;
  double phase[3] = {rng.range(0, 6.28), rng.range(0, 6.28), rng.range(0, 6.28)};
  cairo_new_sub_path(cr);
  for (int i = 0; i <= n; ++i) {
    const double a = i * 2 * M_PI / n;
    const double rr = r * (1 + wobble * (0.5 * std::sin(3 * a + phase[0]) + 0.3 * std::sin(5 * a + phase[1]) +
                                         0.2 * std::sin(2 * a + phase[2])));
    cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
}

}  // namespace

void drawWoodLog(cairo_t* cr, int variety, double r) {
  // The double modulo also brings negative numbers into range: -1 picks entry 11.
  const Wood& w = kWoods[((variety % 12) + 12) % 12];
  // Seeding by variety gives each log its own repeatable pattern. Values are drawn in sequence, so
  // an extra rng call changes everything random after it.
  Rng rng(1000 + variety);
  const Rgb face = hex(w.face), ring = hex(w.ring), bark = hex(w.bark);
  // Bark.
  setColor(cr, darker(bark, 0.5));
  circlePath(cr, 0, 0, r);
  cairo_fill(cr);
  setColor(cr, bark);
  circlePath(cr, 0, 0, r * 0.965);
  cairo_fill(cr);
  // Bark texture: short arcs around the rim.
  cairo_set_line_width(cr, r * 0.022);
  for (int i = 0; i < 46; ++i) {
    const double a = rng.range(0, 2 * M_PI), len = rng.range(0.08, 0.22);
    const double rr = r * rng.range(0.9, 0.95);
    setColor(cr, w.birch ? hex(0x2a2a2a) : darker(bark, 0.35), w.birch ? 0.8 : 0.7);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, rr, a, a + len);
    cairo_stroke(cr);
  }
  // Cambium line and face.
  const double fr = r * 0.86;
  setColor(cr, darker(ring, 0.25));
  circlePath(cr, 0, 0, fr + r * 0.02);
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(-fr * 0.2, -fr * 0.25, fr * 0.1, 0, 0, fr);
  const Rgb hi = lighter(face, 0.18), lo = mix(face, ring, 0.35);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, g);
  circlePath(cr, 0, 0, fr);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The clip set here keeps rings, cracks, knot and shading off the bark until the matching
  // restore.
  cairo_save(cr);
  circlePath(cr, 0, 0, fr);
  cairo_clip(cr);
  // Growth rings, a little off-centre like a real trunk.
  const double ox = rng.range(-0.06, 0.06) * r, oy = rng.range(-0.06, 0.06) * r;
  const int rings = 6 + variety % 4;
  for (int i = 1; i <= rings; ++i) {
    // The extra 0.6 keeps the outermost ring inside the face: with 6 rings it lies at 6 / 6.6,
    // about 0.91 of fr.
    const double rr = fr * (i / double(rings + 0.6));
    setColor(cr, ring, 0.55);
    cairo_set_line_width(cr, r * rng.range(0.012, 0.024));
    // The centre offset shrinks outwards: ring 1 of 6 is shifted by 5/6 of it, and the last ring
    // is centred on the log.
    wobblyCircle(cr, rr, rng, 0.035, ox * (1 - i / double(rings)), oy * (1 - i / double(rings)));
    cairo_stroke(cr);
  }
  // Pith.
  setColor(cr, darker(ring, 0.2));
  circlePath(cr, ox, oy, r * 0.035);
  cairo_fill(cr);
  // Radial cracks.
  setColor(cr, darker(ring, 0.45), 0.8);
  cairo_set_line_width(cr, r * 0.018);
  const int cracks = 2 + variety % 2;
  for (int i = 0; i < cracks; ++i) {
    const double a = rng.range(0, 2 * M_PI);
    // Starting just outside the clip lets the crack meet the edge without a gap.
    double rr = fr * 1.02;
    double x = rr * std::cos(a), y = rr * std::sin(a);
    cairo_move_to(cr, x, y);
    const double stop = fr * rng.range(0.45, 0.7);
    while (rr > stop) {
      rr -= fr * 0.08;
      // The jitter is around the fixed angle a, not the previous one, so the crack stays nearly
      // radial.
      const double aa = a + rng.range(-0.05, 0.05);
      x = rr * std::cos(aa);
      y = rr * std::sin(aa);
      cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
  }
  // A knot.
  if (variety % 3 != 1) {
    const double a = rng.range(0, 2 * M_PI), d = fr * rng.range(0.45, 0.65);
    const double kx = d * std::cos(a), ky = d * std::sin(a);
    // Largest first, so that each smaller ellipse stays visible on top: radii 0.105, 0.07 and
    // 0.035 of r.
    for (int i = 3; i >= 1; --i) {
      setColor(cr, i == 1 ? darker(ring, 0.35) : mix(face, ring, 0.3 + 0.2 * (3 - i)));
      cairo_save(cr);
      cairo_translate(cr, kx, ky);
      cairo_rotate(cr, a);
      cairo_scale(cr, 1, 0.65);
      circlePath(cr, 0, 0, r * 0.035 * i);
      // The path keeps the shape it was given under the squashed matrix, so the ellipse survives
      // the restore that follows; its long axis lies along the log's radius.
      cairo_restore(cr);
      cairo_fill(cr);
    }
  }
  // Volume: lit top-left, shaded bottom-right.
  cairo_pattern_t* v = cairo_pattern_create_linear(-fr, -fr, fr, fr);
  cairo_pattern_add_color_stop_rgba(v, 0, 1, 1, 1, 0.18);
  cairo_pattern_add_color_stop_rgba(v, 0.5, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0.1, 0.05, 0.0, 0.18);
  cairo_set_source(cr, v);
  cairo_paint(cr);
  cairo_pattern_destroy(v);
  cairo_restore(cr);
  // Rim highlight.
  setColor(cr, pal::white, 0.18);
  cairo_set_line_width(cr, r * 0.03);
  cairo_arc(cr, 0, 0, r * 0.93, M_PI * 1.05, M_PI * 1.45);
  cairo_stroke(cr);
}

}  // namespace assetgen
