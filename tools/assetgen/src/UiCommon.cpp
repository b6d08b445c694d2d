/*
 * Draws the shared button, panel and bar shapes and the icons on a cairo context, as flat layers
 * painted from back to front. labelButton builds on buttonBody and adds text; iconShop is made of
 * two iconKnife calls. The icons take a centre and a nominal size s, and their offsets are
 * fractions of s with y pointing down, so they scale freely. Unless a save and restore pair
 * encloses a drawing, the colour, line width, cap or join it sets stays on the context for
 * whatever is drawn next.
 */
#include "UiCommon.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Stacks three rounded shapes over a shadow: a dark full-size one that shows as the outline, a
// mid-dark one that shows as the lip, and the base colour, which stops short of the bottom. A
// negative radius asks for the default of 0.32 h.
void buttonBody(cairo_t* cr, double x, double y, double w, double h, Rgb base, double radius) {
  const double r = radius < 0 ? h * 0.32 : radius;
  const double lip = h * 0.09;
  auto outer = [&](cairo_t* c) { roundedRect(c, x, y, w, h, r); };
  dropShadow(cr, outer, h * 0.04, 0.35);
  // Dark outline, lip, body.
  setColor(cr, darker(base, 0.62));
  roundedRect(cr, x, y, w, h, r);
  cairo_fill(cr);
  // The outline is never thinner than 4 units: h = 100 would give 3.5 and gets 4, while h = 200
  // gets 7.
  const double o = std::max(4.0, h * 0.035);
  setColor(cr, darker(base, 0.3));
  roundedRect(cr, x + o, y + o, w - 2 * o, h - 2 * o, r - o);
  cairo_fill(cr);
  setColor(cr, base);
  // Shorter than the layer beneath by lip, so a strip 0.09 h tall stays visible at the bottom. The
  // radius shrinks by the inset o to keep the corners parallel to the outline.
  roundedRect(cr, x + o, y + o, w - 2 * o, h - 2 * o - lip, r - o);
  cairo_fill(cr);
  // Soft highlight across the upper part.
  cairo_save(cr);
  // The path is built again because the fill above consumed it; the clip then holds both the
  // gradient and the glint inside the face.
  roundedRect(cr, x + o, y + o, w - 2 * o, h - 2 * o - lip, r - o);
  cairo_clip(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.32);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.06);
  // Placed just after the 0.5 stop, this ends the highlight almost sharply at half height instead
  // of fading it further down.
  cairo_pattern_add_color_stop_rgba(g, 0.51, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.08);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  setColor(cr, pal::white, 0.45);
  // A small pill near the top left corner, moved in by 0.45 r to stay clear of the curve.
  roundedRect(cr, x + o + r * 0.45, y + o + h * 0.09, w * 0.22, h * 0.08, h * 0.04);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Only neutral colours, without outline or shadow. The grey shape is full height and the white one
// 0.08 h shorter, so h = 100 leaves a grey lip of 8. A negative radius means 0.3 h.
void whiteButtonBody(cairo_t* cr, double x, double y, double w, double h, double radius) {
  const double r = radius < 0 ? h * 0.3 : radius;
  const double lip = h * 0.08;
  setColor(cr, Rgb{0.62, 0.62, 0.62});
  roundedRect(cr, x, y, w, h, r);
  cairo_fill(cr);
  setColor(cr, pal::white);
  roundedRect(cr, x, y, w, h - lip, r);
  cairo_fill(cr);
}

// iconSpace is the width kept free left of the label for an icon that the caller draws afterwards;
// zero centres the label.
void labelButton(cairo_t* cr, double w, double h, Rgb base, const std::string& label,
                 double iconSpace) {
  const double m = h * 0.06;
  buttonBody(cr, m, m, w - 2 * m, h - 2 * m * 1.5, base);
  TextStyle ts;
  ts.size = h * 0.36;
  ts.fill = pal::white;
  ts.outline = darker(base, 0.6);
  ts.outlineWidth = h * 0.03;
  ts.shadowDy = h * 0.03;
  // The label may use 80 percent of the body less the icon space: 616 by 220 with 110 kept free
  // gives 589.6 * 0.8 - 110, about 362.
  ts.maxWidth = (w - 2 * m) * 0.8 - iconSpace;
  // Moving right by half the icon space centres icon and label together. The text sits at 0.45 h,
  // above the picture's middle, because the larger bottom margin and the lip push the visible face
  // upwards.
  drawText(cr, label, w / 2 + iconSpace / 2, h * 0.45, ts);
}

// Nested layers at insets of 7, 22.4, 36.4 and 42 units, all derived from b = 14. They do not
// scale with the panel, so it must be well over 84 units wide, and a radius below 36.4 would turn
// negative for the gold line.
void panelBody(cairo_t* cr, double x, double y, double w, double h, double radius) {
  auto outer = [&](cairo_t* c) { roundedRect(c, x, y, w, h, radius); };
  dropShadow(cr, outer, 16, 0.4);
  setColor(cr, pal::navyDeep);
  roundedRect(cr, x, y, w, h, radius);
  cairo_fill(cr);
  const double b = 14;
  setColor(cr, pal::teal);
  roundedRect(cr, x + b * 0.5, y + b * 0.5, w - b, h - b, radius - b * 0.5);
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(g, 0, pal::navyLight.r, pal::navyLight.g, pal::navyLight.b);
  cairo_pattern_add_color_stop_rgb(g, 1, pal::navy.r, pal::navy.g, pal::navy.b);
  cairo_set_source(cr, g);
  roundedRect(cr, x + b * 1.6, y + b * 1.6, w - b * 3.2, h - b * 3.2, radius - b * 1.6);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  setColor(cr, pal::gold, 0.55);
  cairo_set_line_width(cr, 4);
  roundedRect(cr, x + b * 2.6, y + b * 2.6, w - b * 5.2, h - b * 5.2, radius - b * 2.6);
  cairo_stroke(cr);
  // A lit sheen along the top edge.
  setColor(cr, pal::white, 0.07);
  roundedRect(cr, x + b * 3, y + b * 3, w - b * 6, h * 0.18, radius * 0.6);
  cairo_fill(cr);
}

// The window rectangle is given in the frame's own coordinates, whose origin is the frame's top
// left corner.
void barFrame(cairo_t* cr, double w, double h, double winX, double winY, double winW, double winH,
              Rgb rim) {
  cairo_save(cr);
  // Under the even-odd rule an area covered by two shapes of one path stays unpainted, which is
  // how the window is left open. With the default winding rule the window could be filled over.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  const double r = h * 0.5;
  setColor(cr, pal::navyDeep);
  roundedRect(cr, 0, 0, w, h, r);
  roundedRect(cr, winX, winY, winW, winH, winH / 2);
  cairo_fill(cr);
  setColor(cr, rim);
  roundedRect(cr, 5, 5, w - 10, h - 10, r - 5);
  // This opening is 5 units larger on each side than the one before, so a dark ring remains
  // between the rim and the window.
  roundedRect(cr, winX - 5, winY - 5, winW + 10, winH + 10, winH / 2 + 5);
  cairo_fill(cr);
  setColor(cr, lighter(rim, 0.3));
  roundedRect(cr, 5, 5, w - 10, (h - 10) * 0.45, r - 5);
  roundedRect(cr, winX - 5, winY - 5, winW + 10, winH + 10, winH / 2 + 5);
  cairo_fill(cr);
  setColor(cr, pal::navyDeep);
  cairo_set_line_width(cr, 5);
  // The line is 5 wide and centred 2 units outside the window, so it covers from 0.5 inside the
  // edge to 4.5 outside.
  roundedRect(cr, winX - 2, winY - 2, winW + 4, winH + 4, winH / 2 + 2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The order does the layering: white outline, stem, fruit, leaf, shine. The fruit's curve is kept
// in a lambda because both the outline and the body need it. An outline of zero or less skips the
// white border.
void iconApple(cairo_t* cr, double cx, double cy, double s, bool golden, double outline) {
  const Rgb body = golden ? hex(0xffc83a) : pal::appleRed;
  const double r = s * 0.4;
  auto path = [&](cairo_t* c) {
    cairo_move_to(c, cx, cy - r * 0.62);
    cairo_curve_to(c, cx + r * 0.5, cy - r * 1.05, cx + r * 1.15, cy - r * 0.75, cx + r * 1.05, cy + r * 0.05);
    cairo_curve_to(c, cx + r * 0.98, cy + r * 0.75, cx + r * 0.5, cy + r * 1.1, cx + r * 0.2, cy + r * 1.02);
    cairo_curve_to(c, cx + r * 0.08, cy + r * 0.98, cx - r * 0.08, cy + r * 0.98, cx - r * 0.2, cy + r * 1.02);
    cairo_curve_to(c, cx - r * 0.5, cy + r * 1.1, cx - r * 0.98, cy + r * 0.75, cx - r * 1.05, cy + r * 0.05);
    cairo_curve_to(c, cx - r * 1.15, cy - r * 0.75, cx - r * 0.5, cy - r * 1.05, cx, cy - r * 0.62);
    cairo_close_path(c);
  };
  if (outline > 0) {
    // Drops anything left on the path, which the stroke would otherwise draw as well.
    cairo_new_path(cr);
    path(cr);
    setColor(cr, pal::white);
    // Half of the stroke lies outside the fruit: s = 60 and outline = 4 give a width of 11, so 5.5
    // units of white show around it, before the body's own edge is drawn.
    cairo_set_line_width(cr, outline * 2 + s * 0.05);
    cairo_stroke(cr);
    // Stem and leaf outline too.
    cairo_set_line_width(cr, outline * 2 + s * 0.05);
    cairo_move_to(cr, cx, cy - r * 0.6);
    cairo_line_to(cr, cx + r * 0.1, cy - r * 1.05);
    cairo_stroke(cr);
  }
  // Stem.
  setColor(cr, hex(0x6b3e1f));
  cairo_set_line_width(cr, s * 0.055);
  // Starts below the dip in the fruit's top edge, so the body painted next hides the stem's foot.
  cairo_move_to(cr, cx, cy - r * 0.55);
  cairo_curve_to(cr, cx, cy - r * 0.8, cx + r * 0.05, cy - r * 0.95, cx + r * 0.15, cy - r * 1.08);
  cairo_stroke(cr);
  paintShape(cr, path, body, ShapeStyle{s * 0.03, 0.2, 0.0, 0.25, 0.3});
  // Leaf.
  paintShape(cr, [&](cairo_t* c) {
    cairo_move_to(c, cx + r * 0.08, cy - r * 0.85);
    cairo_curve_to(c, cx + r * 0.3, cy - r * 1.35, cx + r * 0.85, cy - r * 1.3, cx + r * 0.95, cy - r * 1.2);
    cairo_curve_to(c, cx + r * 0.75, cy - r * 0.8, cx + r * 0.35, cy - r * 0.75, cx + r * 0.08, cy - r * 0.85);
    cairo_close_path(c);
  }, golden ? hex(0xa4d63a) : pal::leaf, ShapeStyle{s * 0.022, 0.2, 0.2, 0.2, 0.3});
  // Shine.
  setColor(cr, pal::white, 0.65);
  cairo_save(cr);
  cairo_translate(cr, cx - r * 0.55, cy - r * 0.25);
  cairo_rotate(cr, -0.5);
  // Stretches the circle into an ellipse twice as tall as wide, after it was tilted to follow the
  // fruit's side.
  cairo_scale(cr, 1, 2.0);
  circlePath(cr, 0, 0, r * 0.12);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A rounded camera body and a lens that widens to the right. The body ends at 0.17 s and the lens
// starts at 0.2 s, so a gap of 0.03 s separates them.
void iconVideo(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  setColor(cr, c);
  roundedRect(cr, cx - s * 0.45, cy - s * 0.28, s * 0.62, s * 0.56, s * 0.12);
  cairo_fill(cr);
  // polygonPath is given the number of points, not of values: eight numbers make four corners.
  const double pts[] = {cx + s * 0.2, cy - s * 0.05, cx + s * 0.48, cy - s * 0.25,
                        cx + s * 0.48, cy + s * 0.25, cx + s * 0.2, cy + s * 0.05};
  polygonPath(cr, pts, 4);
  cairo_fill(cr);
}

// The centre is painted in the hole colour rather than cut out, so pass the colour of the
// background if it should look open.
void iconCog(cairo_t* cr, double cx, double cy, double s, Rgb c, Rgb hole) {
  const int teeth = 8;
  const double ro = s * 0.47, ri = s * 0.36;
  auto path = [&](cairo_t* k) {
    cairo_new_sub_path(k);
    for (int i = 0; i < teeth; ++i) {
      const double a = i * 2 * M_PI / teeth;
      // Half angles derive from d, about 12.4 degrees: each tooth spans 15.5 degrees either side
      // at its foot and 8.7 at its tip, which gives sloping flanks.
      const double d = M_PI / teeth * 0.55;
      cairo_line_to(k, cx + ri * std::cos(a - d * 1.25), cy + ri * std::sin(a - d * 1.25));
      cairo_line_to(k, cx + ro * std::cos(a - d * 0.7), cy + ro * std::sin(a - d * 0.7));
      cairo_line_to(k, cx + ro * std::cos(a + d * 0.7), cy + ro * std::sin(a + d * 0.7));
      cairo_line_to(k, cx + ri * std::cos(a + d * 1.25), cy + ri * std::sin(a + d * 1.25));
      const double an = a + 2 * M_PI / teeth;
      // Follows the inner circle to the foot of the next tooth. With teeth 45 degrees apart, about
      // 14 degrees of arc remain between them.
      cairo_arc(k, cx, cy, ri, a + d * 1.25, an - d * 1.25);
    }
    cairo_close_path(k);
  };
  setColor(cr, c);
  path(cr);
  cairo_fill(cr);
  setColor(cr, hole);
  circlePath(cr, cx, cy, s * 0.15);
  cairo_fill(cr);
}

void iconStar(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  // With one point up, a five-pointed star reaches 0.5 s above its centre but only about 0.4 s
  // below, so it is moved down by 0.04 s to look centred.
  paintShape(cr, [&](cairo_t* k) { starPath(k, cx, cy + s * 0.04, s * 0.5, s * 0.22, 5); }, c,
             ShapeStyle{s * 0.03, 0.18, 0.25, 0.25, 0.35});
}

void iconHeart(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  paintShape(cr, [&](cairo_t* k) {
    // Starts at the bottom tip and returns to it; the two curves are mirror images that meet in
    // the notch at 0.2 s above the centre.
    cairo_move_to(k, cx, cy + s * 0.42);
    cairo_curve_to(k, cx - s * 0.6, cy + s * 0.0, cx - s * 0.5, cy - s * 0.5, cx, cy - s * 0.2);
    cairo_curve_to(k, cx + s * 0.5, cy - s * 0.5, cx + s * 0.6, cy + s * 0.0, cx, cy + s * 0.42);
    cairo_close_path(k);
  }, c, ShapeStyle{s * 0.03, 0.18, 0.25, 0.25, 0.35});
}

void iconGift(cairo_t* cr, double cx, double cy, double s, Rgb box, Rgb ribbon) {
  ShapeStyle st{s * 0.03, 0.15, 0.15, 0.25, 0.3};
  paintShape(cr, [&](cairo_t* k) { roundedRect(k, cx - s * 0.38, cy - s * 0.08, s * 0.76, s * 0.5, s * 0.05); }, box, st);
  // The lid goes on after the box and overlaps its top by 0.04 s, so no gap can show between them.
  paintShape(cr, [&](cairo_t* k) { roundedRect(k, cx - s * 0.45, cy - s * 0.24, s * 0.9, s * 0.2, s * 0.05); }, lighter(box, 0.15), st);
  setColor(cr, ribbon);
  // Runs from the top of the lid to the bottom of the box, both at offsets used above (-0.24 s and
  // 0.42 s); change them together.
  cairo_rectangle(cr, cx - s * 0.07, cy - s * 0.24, s * 0.14, s * 0.66);
  cairo_fill(cr);
  cairo_set_line_width(cr, s * 0.07);
  setColor(cr, ribbon);
  // Two open, mirrored loops leave from the same knot and are stroked as one path.
  cairo_move_to(cr, cx, cy - s * 0.25);
  cairo_curve_to(cr, cx - s * 0.1, cy - s * 0.5, cx - s * 0.35, cy - s * 0.45, cx - s * 0.22, cy - s * 0.28);
  cairo_move_to(cr, cx, cy - s * 0.25);
  cairo_curve_to(cr, cx + s * 0.1, cy - s * 0.5, cx + s * 0.35, cy - s * 0.45, cx + s * 0.22, cy - s * 0.28);
  cairo_stroke(cr);
}

void iconHome(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  setColor(cr, c);
  // Roof and walls are a single outline of seven corners. The eaves reach 0.48 s to each side and
  // the walls 0.34 s, which makes the overhang.
  const double roof[] = {cx, cy - s * 0.44, cx + s * 0.48, cy - s * 0.02, cx + s * 0.34, cy - s * 0.02,
                         cx + s * 0.34, cy + s * 0.4, cx - s * 0.34, cy + s * 0.4, cx - s * 0.34, cy - s * 0.02,
                         cx - s * 0.48, cy - s * 0.02};
  polygonPath(cr, roof, 7);
  cairo_fill(cr);
}

// The links are stroked before the three discs, so the discs cover the line ends.
void iconShare(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  setColor(cr, c);
  cairo_set_line_width(cr, s * 0.09);
  cairo_move_to(cr, cx - s * 0.25, cy);
  cairo_line_to(cr, cx + s * 0.22, cy - s * 0.26);
  cairo_move_to(cr, cx - s * 0.25, cy);
  cairo_line_to(cr, cx + s * 0.22, cy + s * 0.26);
  cairo_stroke(cr);
  circlePath(cr, cx - s * 0.25, cy, s * 0.14);
  circlePath(cr, cx + s * 0.24, cy - s * 0.27, s * 0.14);
  circlePath(cr, cx + s * 0.24, cy + s * 0.27, s * 0.14);
  cairo_fill(cr);
}

void iconSkull(cairo_t* cr, double cx, double cy, double s, Rgb c, Rgb eyes) {
  setColor(cr, c);
  cairo_save(cr);
  cairo_translate(cr, cx, cy - s * 0.08);
  cairo_scale(cr, 1, 0.92);
  circlePath(cr, 0, 0, s * 0.4);
  // The matrix is restored before filling, but the path keeps its flattened shape, so the cranium
  // is 8 percent lower than wide.
  cairo_restore(cr);
  cairo_fill(cr);
  roundedRect(cr, cx - s * 0.22, cy + s * 0.1, s * 0.44, s * 0.32, s * 0.08);
  cairo_fill(cr);
  // From here on, the eyes colour also draws the nose and the gaps between the teeth, so it should
  // contrast with c.
  setColor(cr, eyes);
  circlePath(cr, cx - s * 0.15, cy - s * 0.04, s * 0.1);
  circlePath(cr, cx + s * 0.15, cy - s * 0.04, s * 0.1);
  cairo_fill(cr);
  const double nose[] = {cx, cy + s * 0.08, cx + s * 0.05, cy + s * 0.17, cx - s * 0.05, cy + s * 0.17};
  polygonPath(cr, nose, 3);
  cairo_fill(cr);
  cairo_set_line_width(cr, s * 0.04);
  // Three lines at -0.08 s, 0 and 0.08 s, ending at 0.42 s, which is the lower edge of the jaw.
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, cx + i * s * 0.08, cy + s * 0.28);
    cairo_line_to(cr, cx + i * s * 0.08, cy + s * 0.42);
  }
  cairo_stroke(cr);
}

void iconLock(cairo_t* cr, double cx, double cy, double s) {
  setColor(cr, darker(pal::steel, 0.55));
  cairo_set_line_width(cr, s * 0.14);
  // With y pointing down, pi to 2 pi is the upper half circle. It ends on the right, so the right
  // leg simply continues it, while the left leg needs its own starting point.
  cairo_arc(cr, cx, cy - s * 0.1, s * 0.22, M_PI, 2 * M_PI);
  cairo_line_to(cr, cx + s * 0.22, cy + s * 0.02);
  cairo_move_to(cr, cx - s * 0.22, cy - s * 0.1);
  cairo_line_to(cr, cx - s * 0.22, cy + s * 0.02);
  cairo_stroke(cr);
  setColor(cr, pal::steel);
  // Half the width of the dark stroke beneath, so a border of 0.035 s stays visible on either side
  // of the steel.
  cairo_set_line_width(cr, s * 0.07);
  cairo_arc(cr, cx, cy - s * 0.1, s * 0.22, M_PI, 2 * M_PI);
  cairo_stroke(cr);
  // Painted after the shackle to cover the lower ends of its legs.
  paintShape(cr, [&](cairo_t* k) { roundedRect(k, cx - s * 0.36, cy - s * 0.04, s * 0.72, s * 0.5, s * 0.1); },
             pal::gold, ShapeStyle{s * 0.035, 0.2, 0.2, 0.25, 0.35});
  setColor(cr, darker(pal::gold, 0.6));
  circlePath(cr, cx, cy + s * 0.16, s * 0.07);
  cairo_fill(cr);
  cairo_rectangle(cr, cx - s * 0.03, cy + s * 0.18, s * 0.06, s * 0.14);
  cairo_fill(cr);
}

void iconArrowUp(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  setColor(cr, c);
  // Seven corners clockwise from the tip: a head 0.8 s wide on a shaft 0.32 s wide.
  const double pts[] = {cx, cy - s * 0.45, cx + s * 0.4, cy, cx + s * 0.16, cy, cx + s * 0.16, cy + s * 0.42,
                        cx - s * 0.16, cy + s * 0.42, cx - s * 0.16, cy, cx - s * 0.4, cy};
  polygonPath(cr, pts, 7);
  cairo_fill(cr);
}

// The handles come first so the cup hides their inner ends. Below it, cup, stem and base overlap
// slightly (0.12 s against 0.1 s, then 0.26 s against 0.25 s), which keeps seams from opening.
void iconTrophy(cairo_t* cr, double cx, double cy, double s) {
  ShapeStyle st{s * 0.03, 0.2, 0.2, 0.25, 0.4};
  setColor(cr, darker(pal::gold, 0.3));
  cairo_set_line_width(cr, s * 0.07);
  cairo_arc(cr, cx - s * 0.3, cy - s * 0.18, s * 0.13, M_PI * 0.5, M_PI * 1.5);
  cairo_stroke(cr);
  // Running backwards from pi / 2 to -pi / 2 passes through 0 and so draws the right half; a plain
  // cairo_arc between these angles would draw the left half.
  cairo_arc_negative(cr, cx + s * 0.3, cy - s * 0.18, s * 0.13, M_PI * 0.5, -M_PI * 0.5);
  cairo_stroke(cr);
  paintShape(cr, [&](cairo_t* k) {
    cairo_move_to(k, cx - s * 0.3, cy - s * 0.4);
    cairo_line_to(k, cx + s * 0.3, cy - s * 0.4);
    cairo_curve_to(k, cx + s * 0.3, cy, cx + s * 0.15, cy + s * 0.1, cx, cy + s * 0.12);
    cairo_curve_to(k, cx - s * 0.15, cy + s * 0.1, cx - s * 0.3, cy, cx - s * 0.3, cy - s * 0.4);
    cairo_close_path(k);
  }, pal::gold, st);
  paintShape(cr, [&](cairo_t* k) { cairo_rectangle(k, cx - s * 0.06, cy + s * 0.1, s * 0.12, s * 0.16); }, pal::goldDark, st);
  paintShape(cr, [&](cairo_t* k) { roundedRect(k, cx - s * 0.24, cy + s * 0.25, s * 0.48, s * 0.16, s * 0.04); }, pal::coral, st);
  setColor(cr, pal::white, 0.8);
  starPath(cr, cx, cy - s * 0.17, s * 0.12, s * 0.05, 5);
  cairo_fill(cr);
}

// The steps differ in height but share a base at 0.4 s: -0.2 + 0.6, -0.02 + 0.42 and 0.08 + 0.32.
// Keep these sums equal when changing one.
void iconPodium(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  setColor(cr, c);
  roundedRect(cr, cx - s * 0.14, cy - s * 0.2, s * 0.28, s * 0.6, s * 0.04);
  roundedRect(cr, cx - s * 0.44, cy - s * 0.02, s * 0.28, s * 0.42, s * 0.04);
  roundedRect(cr, cx + s * 0.16, cy + s * 0.08, s * 0.28, s * 0.32, s * 0.04);
  cairo_fill(cr);
  starPath(cr, cx, cy - s * 0.36, s * 0.13, s * 0.055, 5);
  cairo_fill(cr);
}

// Drawn point up around the centre, with a straight left side and a curved right one. Guard and
// grip overlap within one fill, which relies on the default winding rule; under even-odd the
// overlap would be left open.
void iconKnife(cairo_t* cr, double cx, double cy, double s, Rgb blade, Rgb handle) {
  setColor(cr, blade);
  cairo_move_to(cr, cx - s * 0.09, cy + s * 0.05);
  cairo_line_to(cr, cx - s * 0.09, cy - s * 0.3);
  cairo_curve_to(cr, cx - s * 0.09, cy - s * 0.4, cx - s * 0.05, cy - s * 0.46, cx - s * 0.02, cy - s * 0.5);
  cairo_curve_to(cr, cx + s * 0.08, cy - s * 0.4, cx + s * 0.12, cy - s * 0.28, cx + s * 0.12, cy - s * 0.18);
  cairo_line_to(cr, cx + s * 0.12, cy + s * 0.05);
  cairo_close_path(cr);
  cairo_fill(cr);
  setColor(cr, handle);
  roundedRect(cr, cx - s * 0.16, cy + s * 0.04, s * 0.32, s * 0.07, s * 0.03);
  roundedRect(cr, cx - s * 0.07, cy + s * 0.1, s * 0.14, s * 0.38, s * 0.06);
  cairo_fill(cr);
}

void iconFacebook(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  setColor(cr, c);
  // A bold lower-case f built from strokes, readable at any size.
  cairo_set_line_width(cr, s * 0.15);
  // Flat ends keep the strokes square at the foot and the crossbar. Round caps are set again at
  // the end, whatever the caller had before.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_move_to(cr, cx + s * 0.2, cy - s * 0.32);
  cairo_curve_to(cr, cx - s * 0.05, cy - s * 0.38, cx - s * 0.06, cy - s * 0.22, cx - s * 0.06, cy - s * 0.1);
  cairo_line_to(cr, cx - s * 0.06, cy + s * 0.45);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - s * 0.24, cy - s * 0.04);
  cairo_line_to(cr, cx + s * 0.18, cy - s * 0.04);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

// The frame and the ring are stroked and the small dot is filled; nothing is painted behind them,
// so the background shows through.
void iconInstagram(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  setColor(cr, c);
  cairo_set_line_width(cr, s * 0.09);
  roundedRect(cr, cx - s * 0.38, cy - s * 0.38, s * 0.76, s * 0.76, s * 0.22);
  cairo_stroke(cr);
  circlePath(cr, cx, cy, s * 0.17);
  cairo_stroke(cr);
  circlePath(cr, cx + s * 0.2, cy - s * 0.2, s * 0.05);
  cairo_fill(cr);
}

void iconPlay(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  setColor(cr, c);
  cairo_move_to(cr, cx - s * 0.3, cy - s * 0.4);
  cairo_line_to(cr, cx + s * 0.42, cy);
  cairo_line_to(cr, cx - s * 0.3, cy + s * 0.4);
  cairo_close_path(cr);
  cairo_set_line_width(cr, s * 0.1);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Stroking the triangle with round joins before filling it softens its corners and makes it
  // larger by 0.05 s on each side.
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
}

void iconRestart(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  setColor(cr, c);
  cairo_set_line_width(cr, s * 0.13);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Covers 1.8 pi, or 324 degrees, leaving a gap of 36 degrees near the top.
  cairo_arc(cr, cx, cy, s * 0.3, -M_PI * 0.35, M_PI * 1.45);
  cairo_stroke(cr);
  // Must equal the arc's starting angle above, since the arrowhead is built around that end. Its
  // tip points left into the gap.
  const double a = -M_PI * 0.35;
  const double ex = cx + s * 0.3 * std::cos(a), ey = cy + s * 0.3 * std::sin(a);
  const double pts[] = {ex - s * 0.2, ey - s * 0.08, ex + s * 0.12, ey - s * 0.22, ex + s * 0.06, ey + s * 0.16};
  polygonPath(cr, pts, 3);
  cairo_fill(cr);
}

void iconClose(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  setColor(cr, c);
  cairo_set_line_width(cr, s * 0.16);
  // Round caps lengthen each arm by half the line width, 0.08 s, which matters when fitting the
  // cross into a button.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, cx - s * 0.25, cy - s * 0.25);
  cairo_line_to(cr, cx + s * 0.25, cy + s * 0.25);
  cairo_move_to(cr, cx + s * 0.25, cy - s * 0.25);
  cairo_line_to(cr, cx - s * 0.25, cy + s * 0.25);
  cairo_stroke(cr);
}

// The sword is laid out upright around the origin and turned by 45 degrees, so its tip ends at the
// upper right. The save and restore pair keeps the rotation from reaching the caller.
void iconSword(cairo_t* cr, double cx, double cy, double s, bool outline) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, M_PI / 4);
  if (outline) {
    setColor(cr, pal::white);
    cairo_set_line_width(cr, s * 0.12);
    cairo_move_to(cr, 0, -s * 0.48);
    cairo_line_to(cr, 0, s * 0.44);
    cairo_move_to(cr, -s * 0.2, s * 0.16);
    cairo_line_to(cr, s * 0.2, s * 0.16);
    cairo_stroke(cr);
  }
  ShapeStyle st{s * 0.025, 0, 0, 0, 0};
  paintShape(cr, [&](cairo_t* k) {
    cairo_move_to(k, -s * 0.07, s * 0.13);
    cairo_line_to(k, -s * 0.07, -s * 0.36);
    cairo_line_to(k, 0, -s * 0.47);
    cairo_line_to(k, s * 0.07, -s * 0.36);
    cairo_line_to(k, s * 0.07, s * 0.13);
    cairo_close_path(k);
  }, pal::steel, st);
  setColor(cr, pal::white, 0.6);
  // Lightens a strip on one side of the blade's centre line, which gives it a ridge.
  cairo_rectangle(cr, 0, -s * 0.36, s * 0.05, s * 0.48);
  cairo_fill(cr);
  // Painted over the blade's lower end, which stops at 0.13 s, just inside the guard; the pommel
  // later covers the end of the grip in the same way.
  paintShape(cr, [&](cairo_t* k) { roundedRect(k, -s * 0.2, s * 0.12, s * 0.4, s * 0.07, s * 0.03); }, pal::gold, st);
  paintShape(cr, [&](cairo_t* k) { roundedRect(k, -s * 0.045, s * 0.19, s * 0.09, s * 0.2, s * 0.03); }, hex(0x8c5b30), st);
  paintShape(cr, [&](cairo_t* k) { circlePath(k, 0, s * 0.42, s * 0.05); }, pal::gold, st);
  cairo_restore(cr);
}

void iconShop(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  // Two crossed knives: the shop is where knives are chosen.
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Turns one knife 36 degrees left and the other 36 degrees right. Each needs its own save and
    // restore, or the second turn would only undo the first.
    cairo_rotate(cr, side * M_PI / 5);
    // One colour for blade and handle makes a plain silhouette.
    iconKnife(cr, 0, 0, s * 0.95, c, c);
    cairo_restore(cr);
  }
}

}  // namespace assetgen
