// The continue screen: ring, knife and holder (plain and gold).
#include "Catalog.hpp"
#include "UiCommon.hpp"

#include <cmath>

namespace assetgen {

namespace {

// Draws the knife point up in a fixed space 100 wide and 300 high. The flag picks colours and
// nothing else, so the plain and gold images share one silhouette. Parts are painted from the tip
// down, and later ones cover the ends of earlier ones.
void continueKnife(cairo_t* cr, bool gold) {
  const double w = 100, cx = w / 2;
  const Rgb blade = gold ? pal::goldLight : pal::steel;
  const Rgb handle = gold ? pal::goldDark : pal::teal;
  auto b = [&](cairo_t* k) {
    cairo_move_to(k, cx - 18, 190);
    cairo_line_to(k, cx - 18, 40);
    cairo_curve_to(k, cx - 18, 20, cx - 10, 10, cx - 4, 6);
    cairo_curve_to(k, cx + 14, 24, cx + 22, 50, cx + 22, 80);
    cairo_line_to(k, cx + 22, 190);
    cairo_close_path(k);
  };
  paintShape(cr, b, blade, ShapeStyle{5, 0, 0, 0, 0});
  setColor(cr, pal::white, 0.35);
  cairo_rectangle(cr, cx + 4, 40, 18, 150);
  cairo_fill(cr);
  // The guard has to follow the blade and its highlight: both end flat at y 190, and the guard,
  // from 186 to 204, hides those ends. The handle then starts at 204.
  paintShape(cr, [&](cairo_t* k) { roundedRect(k, cx - 32, 186, 64, 18, 8); }, gold ? pal::gold : pal::steelDark,
             ShapeStyle{4, 0.2, 0.2, 0.2, 0.3});
  paintShape(cr, [&](cairo_t* k) { roundedRect(k, cx - 14, 204, 28, 86, 12); }, handle,
             ShapeStyle{4, 0.15, 0.2, 0.2, 0.25});
}

// The body tapers from 60 wide at the top to 52 at y 190, then curves in to a tip at y 236, just
// inside the 240 high image.
void holder(cairo_t* cr, bool gold) {
  const double w = 80, cx = w / 2;
  const Rgb body = gold ? pal::gold : hex(0x6b3e1f);
  const Rgb trim = gold ? pal::goldLight : pal::gold;
  auto path = [&](cairo_t* k) {
    cairo_move_to(k, cx - 30, 6);
    cairo_line_to(k, cx + 30, 6);
    cairo_line_to(k, cx + 26, 190);
    cairo_curve_to(k, cx + 24, 220, cx + 8, 234, cx, 236);
    cairo_curve_to(k, cx - 8, 234, cx - 24, 220, cx - 26, 190);
    cairo_close_path(k);
  };
  paintShape(cr, path, body, ShapeStyle{5, 0.1, 0.1, 0.25, 0.25});
  // The collar is 68 wide against the body's 60, so it overhangs by 4 on each side and covers the
  // body's top edge at y 6.
  paintShape(cr, [&](cairo_t* k) { roundedRect(k, cx - 34, 2, 68, 22, 8); }, trim, ShapeStyle{4, 0.2, 0.2, 0.2, 0.3});
  setColor(cr, trim);
  cairo_set_line_width(cr, 5);
  // Two separate segments share one stroke; the lower is 36 long instead of 40, following the
  // taper.
  cairo_move_to(cr, cx - 20, 80);
  cairo_line_to(cr, cx + 20, 80);
  cairo_move_to(cr, cx - 18, 150);
  cairo_line_to(cr, cx + 18, 150);
  cairo_stroke(cr);
  paintShape(cr, [&](cairo_t* k) { circlePath(k, cx, 206, 9); }, trim, ShapeStyle{3, 0.2, 0.2, 0.2, 0.3});
}

}  // namespace

void registerUiContinue(UiRegistry& r) {
  r["continue/ring.png"] = {768, 768, [](cairo_t* cr) {
    setColor(cr, pal::white);
    // With the even-odd rule the area inside both circles counts as outside, which leaves a
    // transparent centre and a band 50 wide (380 - 330). Under the default rule, two circles
    // traced the same way would fill as a solid disc.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    circlePath(cr, 384, 384, 380);
    circlePath(cr, 384, 384, 330);
    cairo_fill(cr);
  }};
  // The drawing functions take no size, so the canvas sizes here must agree with the widths of 100
  // and 80 fixed inside them.
  r["continue/knife.png"] = {100, 300, [](cairo_t* cr) { continueKnife(cr, false); }};
  r["continue/knife_extra_continue.png"] = {100, 300, [](cairo_t* cr) { continueKnife(cr, true); }};
  r["continue/holder.png"] = {80, 240, [](cairo_t* cr) { holder(cr, false); }};
  r["continue/knife_holder_extra_continue.png"] = {80, 240, [](cairo_t* cr) { holder(cr, true); }};
  r["continue/continue.png"] = {640, 180, [](cairo_t* cr) {
    TextStyle ts;
    ts.size = 120;
    ts.fill = pal::goldLight;
    ts.outline = pal::navyDeep;
    ts.outlineWidth = 10;
    ts.shadowDy = 10;
    ts.maxWidth = 620;
    drawText(cr, "CONTINUE?", 320, 86, ts);
  }};
}

}  // namespace assetgen
