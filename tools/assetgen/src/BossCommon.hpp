// Small shared helpers for the boss faces.
#pragma once

#include "Rng.hpp"
#include "Style.hpp"
#include "Targets.hpp"
#include "Text.hpp"

#include <cmath>

namespace assetgen::boss {

inline void disc(cairo_t* cr, double r, Rgb c, double outline = -1) {
  ShapeStyle st;
  // A negative outline asks for the default, 2.5 for a radius of 100, while 0 is taken as given.
  // The path itself lies at 0.985 r, which leaves room for the outline near the edge.
  st.outline = outline < 0 ? r * 0.025 : outline;
  st.shade = 0.1;
  st.highlight = 0.1;
  st.shadeAmount = 0.25;
  st.highlightAlpha = 0.2;
  st.outlineOutside = false;
  paintShape(cr, [r](cairo_t* k) { circlePath(k, 0, 0, r * 0.985); }, c, st);
}

inline void fillCircle(cairo_t* cr, double x, double y, double r, Rgb c, double a = 1) {
  setColor(cr, c, a);
  circlePath(cr, x, y, r);
  cairo_fill(cr);
}

// The stroke spreads half its width to each side: a radius of 0.8 r with a width of 0.2 r covers
// 0.7 r to 0.9 r.
inline void ringStroke(cairo_t* cr, double r, double width, Rgb c, double a = 1) {
  setColor(cr, c, a);
  cairo_set_line_width(cr, width);
  circlePath(cr, 0, 0, r);
  cairo_stroke(cr);
}

// A lit sheen and a soft shade over the whole disc, for roundness.
inline void sphereShade(cairo_t* cr, double r, double strength = 1) {
  // The paint below covers the whole clip region, so the clip keeps the shading on the disc and
  // the restore frees later drawing from it.
  cairo_save(cr);
  circlePath(cr, 0, 0, r * 0.98);
  cairo_clip(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(-r * 0.35, -r * 0.4, r * 0.05, 0, 0, r * 1.05);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.32 * strength);
  cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 0.8, 0, 0, 0, 0.08 * strength);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.3 * strength);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

// s is the full size: s = 100 gives tips at 50, notches at 22 and a centre 4 below y.
inline void iconStarAt(cairo_t* cr, double x, double y, double s) {
  paintShape(cr, [=](cairo_t* k) { starPath(k, x, y + s * 0.04, s * 0.5, s * 0.22, 5); }, pal::white,
             ShapeStyle{s * 0.02, 0.15, 0.2, 0.2, 0.3});
}

// Covers 0.97 r to 1.0 r, so the rim ends exactly at the face's edge.
inline void outlineRim(cairo_t* cr, double r, Rgb c) { ringStroke(cr, r * 0.985, r * 0.03, c); }

}  // namespace assetgen::boss
