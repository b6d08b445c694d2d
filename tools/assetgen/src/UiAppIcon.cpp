// The program's icon: the game's log with a knife in it, on a rounded tile.
#include <cmath>

#include "Catalog.hpp"
#include "Knife.hpp"
#include "Targets.hpp"
#include "UiCommon.hpp"

namespace assetgen {

namespace {

void appIcon(cairo_t* cr) {
  const double s = 256, radius = 58;
  auto tile = [&](cairo_t* k) { roundedRect(k, 6, 6, s - 12, s - 12, radius); };
  setColor(cr, pal::navyDeep);
  tile(cr);
  cairo_fill(cr);
  cairo_save(cr);
  roundedRect(cr, 14, 14, s - 28, s - 28, radius - 8);
  cairo_clip(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 14, 0, s - 14);
  cairo_pattern_add_color_stop_rgb(g, 0, pal::tealLight.r, pal::tealLight.g, pal::tealLight.b);
  cairo_pattern_add_color_stop_rgb(g, 1, pal::tealDark.r, pal::tealDark.g, pal::tealDark.b);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  radialGlow(cr, 128, 110, 120, pal::white, 0.25);
  cairo_restore(cr);

  // As in play: the log above, a knife thrown up into it from below, tip in the wood.
  const double cx = 128, cy = 90, r = 72;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  drawWoodLog(cr, 0, r);
  cairo_restore(cr);
  cairo_save(cr);
  roundedRect(cr, 14, 14, s - 28, s - 28, radius - 8);
  circlePath(cr, cx, cy, r - 2);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  // Drawn broader than in play, so that it still reads at 32 pixels.
  const double length = 140, breadth = 1.8, tip = cy + r - 62;
  const double k = length / kKnifeHeight;
  cairo_translate(cr, cx - k * breadth * kKnifeWidth / 2, tip);
  cairo_scale(cr, k * breadth, k);
  drawKnife(cr, knifeDesign(1032, 0, 0));
  cairo_restore(cr);
  iconApple(cr, 184, 42, 60, false, 4);
}

}  // namespace

void registerUiAppIcon(UiRegistry& r) { r["app_icon.png"] = {256, 256, appIcon}; }

}  // namespace assetgen
