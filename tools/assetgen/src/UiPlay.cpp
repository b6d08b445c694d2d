// The play field: background, apples and their halves, obstacle, flashes and particles.
#include "Catalog.hpp"
#include "Rng.hpp"
#include "UiCommon.hpp"

#include <cmath>

namespace assetgen {

namespace {

// The radius stops one pixel short of the canvas edge, so a 256 canvas gets radius 127 and the
// antialiased rim isn't cut off. The caller must pass the same s as the canvas size it registers.
void whiteDisc(cairo_t* cr, double s) {
  setColor(cr, pal::white);
  circlePath(cr, s / 2, s / 2, s / 2 - 1);
  cairo_fill(cr);
}

// Half an apple, cut face towards the viewer; left or right half.
void appleHalf(cairo_t* cr, bool golden, bool left) {
  const double s = 160, cx = 80, cy = 86, r = 64;
  const Rgb skin = golden ? hex(0xffc83a) : pal::appleRed;
  const Rgb flesh = golden ? hex(0xfff1b0) : hex(0xfff4d6);
  cairo_save(cr);
  // Only the left half is outlined below. The right half flips x to 160 - x, so the cut edge at x
  // = 86 lands at 74.
  if (!left) {
    cairo_translate(cr, s, 0);
    cairo_scale(cr, -1, 1);
  }
  // The outline runs down the rounded side, and closing it draws the straight cut at x = 86. It is
  // shared by the skin and the clip, so flesh and skin cannot drift apart.
  auto path = [&](cairo_t* k) {
    cairo_move_to(k, cx + 6, cy - r * 0.85);
    cairo_curve_to(k, cx - r * 0.6, cy - r * 1.15, cx - r * 1.1, cy - r * 0.5, cx - r * 1.0, cy + r * 0.15);
    cairo_curve_to(k, cx - r * 0.9, cy + r * 0.85, cx - r * 0.3, cy + r * 1.05, cx + 6, cy + r * 0.95);
    cairo_close_path(k);
  };
  paintShape(cr, path, skin, ShapeStyle{5, 0.15, 0.0, 0.25, 0.3});
  // Cut face.
  cairo_save(cr);
  // The current path is not part of what cairo_save keeps, so leftovers from the skin pass would
  // otherwise join the clip.
  cairo_new_path(cr);
  path(cr);
  cairo_clip(cr);
  setColor(cr, flesh);
  // The scale is undone before the fill. Cairo stores points already transformed, so the ellipse
  // keeps its squeezed shape. It reaches x of about 113, and the clip trims it to the cut at 86.
  cairo_save(cr);
  cairo_translate(cr, cx - 8, cy + 4);
  cairo_scale(cr, 0.78, 1);
  circlePath(cr, 0, 0, r * 0.82);
  cairo_restore(cr);
  cairo_fill(cr);
  setColor(cr, hex(0x5a3418));
  // Seeds sit at y 78 and 104, tilted 0.4 and -0.4. The single fill after the loop relies on
  // circlePath adding to the current path.
  for (int i = 0; i < 2; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx - 10, cy - 8 + i * 26);
    cairo_rotate(cr, 0.4 - i * 0.8);
    cairo_scale(cr, 0.55, 1);
    circlePath(cr, 0, 0, 9);
    cairo_restore(cr);
  }
  cairo_fill(cr);
  // The inner restore lifts the clip, the outer one the mirroring.
  cairo_restore(cr);
  cairo_restore(cr);
}

}  // namespace

// Nothing is drawn here. Each entry pairs a canvas size with a drawing function that repeats that
// size in its own constants, so a resize must change both.
void registerUiPlay(UiRegistry& r) {
  r["circle_big.png"] = {256, 256, [](cairo_t* cr) { whiteDisc(cr, 256); }};
  r["circle_0.png"] = {64, 64, [](cairo_t* cr) { whiteDisc(cr, 64); }};
  r["circle_0_small.png"] = {32, 32, [](cairo_t* cr) { whiteDisc(cr, 32); }};

  r["bg/bg0.png"] = {1536, 2730, [](cairo_t* cr) {
    const double w = 1536, h = 2730;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    const Rgb top = hex(0x1d4257), mid = hex(0x15303f), bot = hex(0x0c1a25);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bot.r, bot.g, bot.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Soft light behind the target area.
    radialGlow(cr, w / 2, h * 0.42, w * 0.75, pal::tealLight, 0.14);
    // Faint diagonal bands and floating motes give depth without competing with play.
    cairo_save(cr);
    // The turn is about the top left corner. Seen from the turned axes the canvas spans x from
    // about -936 to 1443, which is why the bands start at a negative index and above y = 0.
    cairo_rotate(cr, -0.35);
    for (int i = -4; i < 12; ++i) {
      setColor(cr, pal::white, 0.018);
      cairo_rectangle(cr, i * 320.0 - 400, -400, 140, h * 1.6);
      cairo_fill(cr);
    }
    cairo_restore(cr);
    // The fixed seed keeps the motes the same from run to run. Adding or reordering draws from rng
    // moves the motes that follow.
    Rng rng(77);
    for (int i = 0; i < 90; ++i) {
      // Separate declarators are evaluated left to right, so x, y and rr take three successive
      // draws. As arguments of one call their order would be unspecified.
      const double x = rng.range(0, w), y = rng.range(0, h), rr = rng.range(3, 10);
      setColor(cr, i % 3 == 0 ? pal::goldLight : pal::tealLight, rng.range(0.05, 0.16));
      circlePath(cr, x, y, rr);
      cairo_fill(cr);
    }
    // Vignette.
    cairo_pattern_t* v = cairo_pattern_create_radial(w / 2, h * 0.45, w * 0.4, w / 2, h * 0.45, h * 0.75);
    // Clear out to the inner radius of about 614, then darkening. The bottom corners lie about
    // 1687 from the centre, three quarters of the way to the outer radius, so they get an alpha
    // near 0.41.
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.01, 0.03, 0.06, 0.55);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
  }};

  r["ui/apple.png"] = {160, 160, [](cairo_t* cr) { iconApple(cr, 80, 86, 148, false); }};
  r["ui/golden_apple.png"] = {160, 160, [](cairo_t* cr) {
    // The glow goes first so that it stays behind the apple, and the star last so that it lies on
    // top.
    radialGlow(cr, 80, 86, 80, pal::goldLight, 0.5);
    iconApple(cr, 80, 86, 140, true);
    setColor(cr, pal::white, 0.9);
    starPath(cr, 118, 52, 14, 5, 4);
    cairo_fill(cr);
  }};
  // The flags are golden, then left. The halves share the whole apple's centre of 80, 86.
  r["ui/half_1.png"] = {160, 160, [](cairo_t* cr) { appleHalf(cr, false, true); }};
  r["ui/half_2.png"] = {160, 160, [](cairo_t* cr) { appleHalf(cr, false, false); }};
  r["ui/golden_half1.png"] = {160, 160, [](cairo_t* cr) { appleHalf(cr, true, true); }};
  r["ui/golden_half2.png"] = {160, 160, [](cairo_t* cr) { appleHalf(cr, true, false); }};

  r["ui/knife_obstacle.png"] = {96, 320, [](cairo_t* cr) {
    // A steel spike standing out of the rim; its lower half hides behind the target.
    const double cx = 48;
    auto blade = [&](cairo_t* k) {
      cairo_move_to(k, cx, 8);
      cairo_curve_to(k, cx + 18, 60, cx + 30, 120, cx + 30, 170);
      cairo_line_to(k, cx + 30, 312);
      cairo_line_to(k, cx - 30, 312);
      cairo_line_to(k, cx - 30, 170);
      cairo_curve_to(k, cx - 30, 120, cx - 18, 60, cx, 8);
      cairo_close_path(k);
    };
    paintShape(cr, blade, hex(0x8596a3), hex(0x26323c), ShapeStyle{5, 0.0, 0.0, 0, 0});
    setColor(cr, pal::white, 0.35);
    // Repeats the blade's right-hand profile but closes along the centre line, so only the right
    // half is lightened. A change to the blade's curve must be made here too.
    cairo_move_to(cr, cx, 8);
    cairo_curve_to(cr, cx + 18, 60, cx + 30, 120, cx + 30, 170);
    cairo_line_to(cr, cx + 30, 312);
    cairo_line_to(cr, cx, 312);
    cairo_close_path(cr);
    cairo_fill(cr);
    setColor(cr, hex(0x26323c));
    for (int i = 0; i < 3; ++i) {
      circlePath(cr, cx, 190 + i * 36, 6);
    }
    cairo_fill(cr);
  }};

  r["coins/coin_blur.png"] = {160, 160, [](cairo_t* cr) {
    radialGlow(cr, 80, 80, 80, pal::goldLight, 0.9);
    radialGlow(cr, 80, 80, 40, pal::white, 0.7);
  }};

  // Returns a drawing function. It must capture alpha by value, because the registry keeps the
  // function after this call has ended.
  auto beams = [](double alpha) {
    return [=](cairo_t* cr) {
      const double c = 256, n = 14;
      cairo_save(cr);
      cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
      cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.98, 0.85, alpha);
      cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 0.95, 0.75, alpha * 0.4);
      // Fading to zero at radius 256, where the canvas ends, avoids a hard edge on the rays.
      cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.75, 0);
      for (int i = 0; i < n; ++i) {
        const double a = i * 2 * M_PI / n;
        cairo_move_to(cr, c, c);
        // The arc is joined by a line to the current point at the centre, which makes a wedge.
        // Each is 0.18 radians wide, about 10 degrees, at steps of about 26.
        cairo_arc(cr, c, c, c, a - 0.09, a + 0.09);
        cairo_close_path(cr);
      }
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      cairo_restore(cr);
      radialGlow(cr, c, c, c * 0.5, pal::white, alpha * 0.6);
    };
  };
  r["shop/beams.png"] = {512, 512, beams(0.55)};
  r["shop/beams_bright.png"] = {512, 512, beams(1.0)};
}

}  // namespace assetgen
