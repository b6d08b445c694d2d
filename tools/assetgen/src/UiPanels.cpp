// Panels, ribbons, bars and frames.
#include "Catalog.hpp"
#include "UiCommon.hpp"

#include <cmath>

namespace assetgen {

namespace {

DrawFn panel(double w, double h) {
  // The sizes are captured by value because the closure outlives this call. The card is inset by
  // 20 at the sides, 16 at the top and 32 at the bottom: a 1076 by 640 image holds a card of 1036
  // by 592.
  return [=](cairo_t* cr) { panelBody(cr, 20, 16, w - 40, h - 48); };
}

// Bar frame with a badge on the left (XP bar) or none (shop progress bars).
void progressFrame(cairo_t* cr, double w, double h, Rgb rim) {
  // Margins depend on the height alone, so the rim keeps its thickness at any width. At 1232 by
  // 110 they are 27.5 and 24.2, which leaves a window of 1177 by 61.6.
  const double wx = h * 0.25, wy = h * 0.22;
  barFrame(cr, w, h, wx, wy, w - 2 * wx, h - 2 * wy, rim);
}

void whiteBand(cairo_t* cr, double w, double h) {
  // A ribbon band: lighter face, folded grey ends (tinted to the page colour).
  const double fold = h * 0.35;
  // The ends are painted first so that the band covers their inner parts. At 1232 by 160 the fold
  // is 56: each end reaches 89.6 inwards and the band starts at 56, an overlap of 33.6.
  setColor(cr, Rgb{0.62, 0.62, 0.62});
  // The fifth point is pulled inwards halfway up the end and cuts the V-shaped notch.
  const double left[] = {0, h * 0.2, fold * 1.6, h * 0.2, fold * 1.6, h, 0, h, fold * 0.7, h * 0.6};
  polygonPath(cr, left, 5);
  const double right[] = {w, h * 0.2, w - fold * 1.6, h * 0.2, w - fold * 1.6, h, w, h, w - fold * 0.7, h * 0.6};
  polygonPath(cr, right, 5);
  cairo_fill(cr);
  setColor(cr, Rgb{0.78, 0.78, 0.78});
  roundedRect(cr, fold, 0, w - 2 * fold, h * 0.84, h * 0.14);
  cairo_fill(cr);
  setColor(cr, pal::white);
  // The white face has the same top and width as the grey band beneath but is a tenth of the
  // height shorter, so a grey lip stays visible below it, 16 units at a height of 160.
  roundedRect(cr, fold, 0, w - 2 * fold, h * 0.74, h * 0.14);
  cairo_fill(cr);
}

}  // namespace

void registerUiPanels(UiRegistry& r) {
  r["exit/popup.png"] = {1076, 640, panel(1076, 640)};
  r["knife_unlock_popup/bigger_popup.png"] = {1076, 1300, panel(1076, 1300)};
  r["knife_unlock_popup/popup.png"] = {1076, 800, panel(1076, 800)};
  // Wide enough for the longest title and description at the sizes the popup sets.
  r["powerups/popup.png"] = {1076, 900, panel(1076, 900)};

  r["gameover/game_over_ribbon.png"] = {1152, 700, [](cairo_t* cr) {
    const double w = 1152, h = 700;
    // Card with a ribbon across its top; the score sits in the middle of the card.
    panelBody(cr, 60, 90, w - 120, h - 170, 70);
    // The ribbon runs from y 50 to 220 and so crosses the card's top edge at 90. The tails hang 40
    // lower, from 90 to 260.
    const double ry = 50, rh = 170;
    setColor(cr, darker(pal::coral, 0.45));
    // The tails reach 150 inwards while the ribbon starts at 100, so 50 units of each are tucked
    // under it. That only works if they are painted before the ribbon.
    const double tl[] = {0, ry + 40, 150, ry + 40, 150, ry + rh + 40, 0, ry + rh + 40, 55, ry + rh / 2 + 40};
    const double tr[] = {w, ry + 40, w - 150, ry + 40, w - 150, ry + rh + 40, w, ry + rh + 40, w - 55, ry + rh / 2 + 40};
    polygonPath(cr, tl, 5);
    polygonPath(cr, tr, 5);
    cairo_fill(cr);
    paintShape(cr, [&](cairo_t* k) { roundedRect(k, 100, ry, w - 200, rh, 24); }, pal::coral,
               ShapeStyle{7, 0.16, 0.2, 0.25, 0.25});
    setColor(cr, pal::white, 0.35);
    cairo_set_line_width(cr, 4);
    const double dash[] = {14, 10};
    cairo_set_dash(cr, dash, 2, 0);
    roundedRect(cr, 120, ry + 18, w - 240, rh - 36, 16);
    cairo_stroke(cr);
    // The dash pattern is part of the context's state; without this reset, later strokes on the
    // context, such as any made for the stars, would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    for (int i = 0; i < 2; ++i)
      iconStar(cr, i == 0 ? 190 : w - 190, ry + rh / 2, 70, pal::goldLight);
  }};

  r["challenges/blur.png"] = {1232, 720, [](cairo_t* cr) {
    // A frosted sheet: soft edges built from stacked translucent layers.
    for (int i = 0; i < 12; ++i) {
      // Each layer is smaller and more opaque than the last, from an alpha of 0.08 up to 0.30. The
      // outer rim gets one faint layer, while the middle lies under all twelve and builds up to
      // roughly 0.92.
      const double inset = i * 6;
      setColor(cr, pal::navyLight, 0.08 + i * 0.02);
      // The top edge moves in by 0.6 of the inset and the bottom edge by all of it, so the fade is
      // longer below. The radius drops by 3 per layer, to 37 at the last; beyond 24 layers it
      // would turn negative.
      roundedRect(cr, inset, inset * 0.6, 1232 - 2 * inset, 720 - inset * 1.6, 70 - i * 3);
      cairo_fill(cr);
    }
    setColor(cr, pal::white, 0.06);
    roundedRect(cr, 80, 60, 1072, 120, 40);
    cairo_fill(cr);
  }};

  r["customize/top_part.png"] = {848, 200, [](cairo_t* cr) {
    whiteBand(cr, 848, 200);
    cairo_save(cr);
    // ATOP colours only pixels that the band already covers, so the gradient takes on the band's
    // outline and the rest stays transparent. With the default operator the paint call would fill
    // the whole canvas.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 200);
    cairo_pattern_add_color_stop_rgb(g, 0, pal::tealLight.r, pal::tealLight.g, pal::tealLight.b);
    cairo_pattern_add_color_stop_rgb(g, 1, pal::tealDark.r, pal::tealDark.g, pal::tealDark.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this releases only the one held here.
    // Leaving it out would leak the pattern.
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    setColor(cr, pal::gold);
    cairo_set_line_width(cr, 6);
    // The line keeps 110 units from both sides (848 - 738) and lies just above the lower edge of
    // the band's white face, which is at y 148.
    cairo_move_to(cr, 110, 140);
    cairo_line_to(cr, 738, 140);
    cairo_stroke(cr);
  }};

  r["powerups/xp_bar.png"] = {720, 120, [](cairo_t* cr) {
    const double w = 720, h = 120;
    const double fillH = h * 0.801, cxw = w * 0.573;
    // The window is centred on cxw and reaches to 8 units from the right edge. Here cxw is 412.56,
    // so the width is 307.44 * 2 - 16 = 598.88 and the window runs from 113.12 to 712.
    const double winW = (w - cxw) * 2 - 16;
    // The frame comes before the badge because the badge, which spans x 6 to 118, overlaps the
    // window's left end.
    barFrame(cr, w, h, cxw - winW / 2, (h - fillH) / 2 + 4, winW, fillH - 8, pal::teal);
    // Level badge on the left.
    paintShape(cr, [&](cairo_t* k) { circlePath(k, 62, h / 2, 56); }, pal::gold,
               ShapeStyle{6, 0.2, 0.2, 0.25, 0.3});
    iconStar(cr, 62, h / 2, 72, pal::goldLight);
  }};
  r["powerups/xp_bar_fill.png"] = {560, 96, [](cairo_t* cr) {
    setColor(cr, pal::white);
    roundedRect(cr, 0, 0, 560, 96, 48);
    cairo_fill(cr);
    setColor(cr, Rgb{0.86, 0.86, 0.86});
    roundedRect(cr, 0, 58, 560, 38, 19);
    cairo_fill(cr);
  }};
  r["powerups/bar.png"] = {1168, 180, [](cairo_t* cr) {
    setColor(cr, pal::white);
    roundedRect(cr, 0, 0, 1168, 180, 50);
    cairo_fill(cr);
  }};
  r["shop/header.png"] = {1232, 160, [](cairo_t* cr) { whiteBand(cr, 1232, 160); }};
  r["shop/frame.png"] = {256, 256, [](cairo_t* cr) {
    setColor(cr, pal::white);
    // Even-odd turns the inner rectangle into a transparent hole, leaving a border 16 wide. The
    // inner radius is smaller, 28 against 40, to suit the inner edge.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, 2, 2, 252, 252, 40);
    roundedRect(cr, 18, 18, 220, 220, 28);
    cairo_fill(cr);
  }};
  r["shop/frame_random.png"] = {480, 140, [](cairo_t* cr) {
    setColor(cr, pal::navyDeep, 0.6);
    roundedRect(cr, 4, 4, 472, 132, 40);
    cairo_fill(cr);
    setColor(cr, pal::grey);
    cairo_set_line_width(cr, 8);
    // A stroke is centred on its path, so at a width of 8 it covers 2 to 10 units from the canvas
    // edge and hides the edge of the fill at 4.
    roundedRect(cr, 6, 6, 468, 128, 38);
    cairo_stroke(cr);
  }};
  r["shop/bar1.png"] = {1232, 110, [](cairo_t* cr) { progressFrame(cr, 1232, 110, pal::coral); }};
  r["shop/bar3.png"] = {1232, 110, [](cairo_t* cr) { progressFrame(cr, 1232, 110, pal::purple); }};
  r["shop/bar4.png"] = {1232, 110, [](cairo_t* cr) { progressFrame(cr, 1232, 110, pal::blue); }};
  r["shop/bar_fill.png"] = {1180, 64, [](cairo_t* cr) {
    setColor(cr, pal::white);
    // The fill is 1180 by 64, slightly more than the 1177 by 61.6 window that progressFrame leaves
    // in the 1232 by 110 bars.
    roundedRect(cr, 0, 0, 1180, 64, 32);
    cairo_fill(cr);
    setColor(cr, Rgb{0.85, 0.85, 0.85});
    roundedRect(cr, 0, 40, 1180, 24, 12);
    cairo_fill(cr);
  }};
  r["settings/blue_field.png"] = {256, 256, [](cairo_t* cr) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 256);
    const Rgb a = hex(0x1b5f8a), b = hex(0x123e5e);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // The strip is painted after the gradient, which covers the full canvas and would otherwise
    // hide it.
    setColor(cr, pal::tealLight, 0.5);
    cairo_rectangle(cr, 0, 0, 256, 6);
    cairo_fill(cr);
  }};
  r["settings/slider_bg.png"] = {200, 100, [](cairo_t* cr) {
    setColor(cr, pal::navyDeep);
    // A radius of half the height makes both ends full semicircles.
    roundedRect(cr, 0, 0, 200, 100, 50);
    cairo_fill(cr);
  }};
  r["scroll_indicator.png"] = {24, 96, [](cairo_t* cr) {
    setColor(cr, pal::white);
    roundedRect(cr, 0, 0, 24, 96, 12);
    cairo_fill(cr);
  }};
  r["coins/bubble.png"] = {172, 160, [](cairo_t* cr) {
    // Bubble body with its tail pointing left towards the apple icon.
    auto path = [](cairo_t* k) {
      // The body spans x 26 to 164. Two corners of the tail lie inside it and the third reaches
      // out to x 4, so moving the body means moving the tail's points as well.
      roundedRect(k, 26, 12, 138, 128, 48);
      cairo_new_sub_path(k);
      cairo_move_to(k, 40, 90);
      cairo_line_to(k, 4, 118);
      cairo_line_to(k, 56, 118);
      cairo_close_path(k);
    };
    paintShape(cr, path, pal::cream, hex(0x9a8a6a), ShapeStyle{4, 0.12, 0.0, 0.15, 0.0});
  }};
  auto line = [](double w, double h) {
    // Copies w and h, since they are parameters of the outer lambda and are gone by the time the
    // drawing runs.
    return [=](cairo_t* cr) {
      cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
      const Rgb c = pal::gold;
      // All three stops use the same gold and differ only in alpha, so the line fades out towards
      // both ends without changing hue. The gradient spans w, which puts the opaque point in the
      // middle at either length: 120 for the short line, 500 for the long one.
      cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0);
      cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, 1);
      cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
      cairo_set_source(cr, g);
      roundedRect(cr, 0, 0, w, h, h / 2);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
    };
  };
  r["shop/short_line.png"] = {240, 12, line(240, 12)};
  r["shop/long_line.png"] = {1000, 12, line(1000, 12)};
}

}  // namespace assetgen
