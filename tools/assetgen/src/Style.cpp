/*
 * Does the colour arithmetic and draws the shapes on a cairo context. Shapes arrive as functions
 * that build a path; paintShape runs its function several times, because clipping and filling use
 * the path up, so the function must build the same outline on each run. The path helpers add a
 * closed sub-path and leave painting to the caller. The painting functions save and restore the
 * context around their clips and shifts, while setColor changes the source and leaves it so.
 */
#include "Style.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {

Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb darker(Rgb c, double amount) { return mix(c, Rgb{0.02, 0.05, 0.09}, amount); }
Rgb lighter(Rgb c, double amount) { return mix(c, Rgb{1, 1, 1}, amount); }
// Squeezes brightness into 0.25 to 0.85, so black and white both turn into a visible grey.
Rgb greyed(Rgb c) {
  const double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
  const double v = 0.25 + 0.6 * l;
  return {v, v, v};
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void paintShape(cairo_t* cr, const PathFn& path, Rgb base, const ShapeStyle& style) {
  paintShape(cr, path, base, darker(base, 0.55), style);
}

void paintShape(cairo_t* cr, const PathFn& path, Rgb base, Rgb outline, const ShapeStyle& style) {
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  double x1, y1, x2, y2;
  cairo_path_extents(cr, &x1, &y1, &x2, &y2);
  const double h = std::max(1.0, y2 - y1);
  // The fill then hides the inner half of the stroke, so it is drawn twice as wide: 12 units leave
  // 6 showing.
  if (style.outline > 0 && style.outlineOutside) {
    setColor(cr, outline);
    cairo_set_line_width(cr, style.outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  setColor(cr, base);
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  // Shade: whatever of the shape is not covered by the shape lifted up by the band height.
  if (style.shade > 0) {
    // Under the even-odd rule the rectangle minus the lifted shape is filled, and the clip keeps
    // only the part inside the original. A shape 100 high with shade 0.18 gets a band of 18 at its
    // foot.
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, x1 - 10, y1 - 10, x2 - x1 + 20, y2 - y1 + 20);
    cairo_save(cr);
    cairo_translate(cr, 0, -h * style.shade);
    path(cr);
    cairo_restore(cr);
    setColor(cr, darker(base, 0.6), style.shadeAmount);
    cairo_fill(cr);
  }
  if (style.highlight > 0) {
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, x1 - 10, y1 - 10, x2 - x1 + 20, y2 - y1 + 20);
    cairo_save(cr);
    cairo_translate(cr, 0, h * style.highlight);
    path(cr);
    cairo_restore(cr);
    setColor(cr, Rgb{1, 1, 1}, style.highlightAlpha);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // Drawn after the restore, since the clip would cut off the outer half of this centred stroke.
  if (style.outline > 0 && !style.outlineOutside) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    setColor(cr, outline);
    cairo_set_line_width(cr, style.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  cairo_new_path(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Larger radii would make the corners overlap: a 40 by 20 box takes at most 10.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points,
              double rotationDeg) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Outer and inner corners alternate at equal angles, every 36 degrees for five points.
    const double a = rotationDeg * M_PI / 180 + i * M_PI / points;
    const double r = (i % 2 == 0) ? rOuter : rInner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, const double* xy, int count) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < count; ++i) cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
  cairo_close_path(cr);
}

void radialGlow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_save(cr);
  cairo_set_source(cr, p);
  cairo_new_path(cr);
  circlePath(cr, cx, cy, r);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(p);
}

void dropShadow(cairo_t* cr, const PathFn& path, double dy, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, 0, dy);
  cairo_new_path(cr);
  path(cr);
  cairo_set_source_rgba(cr, 0.02, 0.06, 0.1, alpha);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace assetgen
