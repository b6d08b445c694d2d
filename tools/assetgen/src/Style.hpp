// The shared look of every generated picture: palette, colour maths and the one
// shape treatment (outline, inner shade, highlight) that makes the set read as one game.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>

namespace assetgen {

struct Rgb {
  double r = 1, g = 1, b = 1;
};

constexpr Rgb rgb8(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
constexpr Rgb hex(uint32_t v) { return rgb8((v >> 16) & 255, (v >> 8) & 255, v & 255); }

namespace pal {
inline constexpr Rgb navy = hex(0x14263a);
inline constexpr Rgb navyDeep = hex(0x0b1826);
inline constexpr Rgb navyLight = hex(0x23425c);
inline constexpr Rgb teal = hex(0x17a398);
inline constexpr Rgb tealLight = hex(0x4fd6c4);
inline constexpr Rgb tealDark = hex(0x0d6e69);
inline constexpr Rgb gold = hex(0xf6b83c);
inline constexpr Rgb goldLight = hex(0xffdc73);
inline constexpr Rgb goldDark = hex(0xc0801e);
inline constexpr Rgb coral = hex(0xf0624d);
inline constexpr Rgb coralLight = hex(0xff8f74);
inline constexpr Rgb coralDark = hex(0xb83a2e);
inline constexpr Rgb green = hex(0x58c45a);
inline constexpr Rgb greenDark = hex(0x2f8a3b);
inline constexpr Rgb purple = hex(0x8d5ae6);
inline constexpr Rgb blue = hex(0x3b8ee8);
inline constexpr Rgb white = hex(0xffffff);
inline constexpr Rgb cream = hex(0xfff4dc);
inline constexpr Rgb steel = hex(0xc9d6de);
inline constexpr Rgb steelDark = hex(0x7f939f);
inline constexpr Rgb ink = hex(0x0e1a24);
inline constexpr Rgb appleRed = hex(0xe8413a);
inline constexpr Rgb leaf = hex(0x5cbf3e);
inline constexpr Rgb wood = hex(0xc98a4b);
inline constexpr Rgb grey = hex(0x9aa3a8);
}  // namespace pal

Rgb mix(Rgb a, Rgb b, double t);
Rgb darker(Rgb c, double amount = 0.35);
Rgb lighter(Rgb c, double amount = 0.35);
Rgb greyed(Rgb c);  // the desaturated twin used by the "_g" images

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

using PathFn = std::function<void(cairo_t*)>;

struct ShapeStyle {
  double outline = 6;      // stroke width in reference pixels; 0 for none
  double shade = 0.18;     // fraction of the shape height darkened at its bottom
  double highlight = 0.22; // fraction of the height lit at its top
  double shadeAmount = 0.22;
  double highlightAlpha = 0.28;
  bool outlineOutside = true;  // stroke behind the fill so the outline doesn't eat the shape
};

// Fills the path with the flat colour, a soft darker band along its lower side, a lighter
// band along its top and a darker outline, the treatment every generated shape shares.
void paintShape(cairo_t* cr, const PathFn& path, Rgb base, const ShapeStyle& style = {});
void paintShape(cairo_t* cr, const PathFn& path, Rgb base, Rgb outline, const ShapeStyle& style);

// Path helpers (they only build paths).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circlePath(cairo_t* cr, double cx, double cy, double r);
void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points,
              double rotationDeg = -90);
void polygonPath(cairo_t* cr, const double* xy, int count);

// Soft radial glow, transparent at the rim.
void radialGlow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);

// The reference drop shadow under buttons and panels.
void dropShadow(cairo_t* cr, const PathFn& path, double dy, double alpha);

}  // namespace assetgen
