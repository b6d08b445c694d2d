// Drawing a knife from its parts. Canvas: 160 x 480 reference pixels, tip at the top.
#include "Catalog.hpp"
#include "Knife.hpp"
#include "Rng.hpp"

#include <cmath>
#include <vector>

namespace assetgen {

namespace {

// On the 160-wide canvas this is 80. Shapes are placed as offsets from it, which is why most left
// and right coordinates come in pairs around cx.
constexpr double cx = kKnifeWidth / 2;
constexpr double y0 = 14;     // tip
constexpr double yb = 282;    // blade base
// The 18 units between the blade base at 282 and this line are where the guard and the handle's
// collar are painted over the joint.
constexpr double yh0 = 300;   // handle top
constexpr double yh1 = 446;   // handle bottom

// Appends one blade outline to the current path and paints nothing, so drawBlade can use the same
// shape for glow, outline, fill and clip. The caller must clear the path first, since leftovers
// would become part of the blade. w is a half-width scale, not a limit: Chef spans cx - 0.6w to cx
// + w, while the Axe curves use control points as far out as cx + 2w.
void bladePath(cairo_t* cr, Blade b, double w) {
  cairo_new_sub_path(cr);
  switch (b) {
    case Blade::Chef:
    case Blade::Hook:
      cairo_move_to(cr, cx - w * 0.6, yb);
      cairo_line_to(cr, cx - w * 0.6, y0 + 70);
      cairo_curve_to(cr, cx - w * 0.6, y0 + 35, cx - w * 0.5, y0 + 12, cx - w * 0.35, y0);
      cairo_curve_to(cr, cx + w * 0.25, y0 + 25, cx + w, y0 + 80, cx + w, y0 + 150);
      cairo_line_to(cr, cx + w, yb);
      cairo_close_path(cr);
      if (b == Blade::Hook) {
        cairo_new_sub_path(cr);
        // The half circle runs from its bottom through its right side to its top, against the
        // direction of the blade outline. Under cairo's default winding rule the two cancel, so
        // this bites a notch out of the left edge. With cairo_arc the half circle would bulge to
        // the left instead.
        cairo_arc_negative(cr, cx - w * 0.6, y0 + 105, w * 0.32, M_PI / 2, -M_PI / 2);
        cairo_close_path(cr);
      }
      break;
    case Blade::Dagger: {
      // Height of the widest point, 60% of the way down: 14 + 268 * 0.6 = 174.8. Both sides meet
      // their full width w here.
      const double ym = y0 + (yb - y0) * 0.6;
      cairo_move_to(cr, cx, y0);
      cairo_curve_to(cr, cx + w * 0.35, y0 + 40, cx + w, ym - 70, cx + w, ym);
      cairo_curve_to(cr, cx + w, ym + 40, cx + w * 0.75, yb - 30, cx + w * 0.7, yb);
      cairo_line_to(cr, cx - w * 0.7, yb);
      cairo_curve_to(cr, cx - w * 0.75, yb - 30, cx - w, ym + 40, cx - w, ym);
      cairo_curve_to(cr, cx - w, ym - 70, cx - w * 0.35, y0 + 40, cx, y0);
      cairo_close_path(cr);
      break;
    }
    case Blade::Scimitar:
      cairo_move_to(cr, cx + w * 0.5, y0);
      // This side bows far out to the right while the returning side also leans right, so the
      // whole blade curves instead of swelling evenly around cx.
      cairo_curve_to(cr, cx + w * 1.6, y0 + 90, cx + w * 1.3, yb - 100, cx + w * 0.85, yb);
      cairo_line_to(cr, cx - w * 0.7, yb);
      cairo_curve_to(cr, cx - w * 0.6, yb - 120, cx + w * 0.1, y0 + 90, cx + w * 0.5, y0);
      cairo_close_path(cr);
      break;
    case Blade::Serrated: {
      cairo_move_to(cr, cx - w * 0.6, yb);
      cairo_line_to(cr, cx - w * 0.6, y0 + 60);
      cairo_curve_to(cr, cx - w * 0.6, y0 + 30, cx - w * 0.45, y0 + 10, cx - w * 0.3, y0);
      cairo_curve_to(cr, cx + w * 0.3, y0 + 25, cx + w * 0.9, y0 + 70, cx + w * 0.9, y0 + 120);
      const int teeth = 9;
      // The teeth fill the edge from y0 + 120 to yb - 20, so step is (262 - 134) / 9, about 14.2.
      // The last 20 units above the base stay straight.
      const double step = (yb - 20 - (y0 + 120)) / teeth;
      for (int i = 0; i < teeth; ++i) {
        const double y = y0 + 120 + i * step;
        // Each tooth goes out to 1.12w just past its middle and returns to 0.9w at the start of
        // the next one, so the edge stays continuous whatever the tooth count.
        cairo_line_to(cr, cx + w * 1.12, y + step * 0.55);
        cairo_line_to(cr, cx + w * 0.9, y + step);
      }
      cairo_line_to(cr, cx + w * 0.9, yb);
      cairo_close_path(cr);
      break;
    }
    case Blade::Cleaver:
      cairo_move_to(cr, cx - w * 0.55, yb);
      cairo_line_to(cr, cx - w * 0.55, y0 + 50);
      cairo_line_to(cr, cx + w * 0.8, y0 + 16);
      cairo_curve_to(cr, cx + w * 1.05, y0 + 10, cx + w * 1.12, y0 + 25, cx + w * 1.12, y0 + 45);
      cairo_line_to(cr, cx + w * 1.12, yb);
      cairo_close_path(cr);
      cairo_new_sub_path(cr);
      // The round hole near the top corner. It is traced backwards against the outer outline so
      // the winding rule leaves it empty, and the new sub-path keeps a line from being drawn to it
      // from the blade edge.
      cairo_arc_negative(cr, cx + w * 0.55, y0 + 60, w * 0.2, 2 * M_PI, 0);
      cairo_close_path(cr);
      break;
    case Blade::Katana:
      cairo_move_to(cr, cx + w * 0.2, y0);
      cairo_line_to(cr, cx + w * 1.0, y0 + 45);
      cairo_curve_to(cr, cx + w * 1.25, y0 + 130, cx + w * 0.9, yb - 60, cx + w * 0.7, yb);
      cairo_line_to(cr, cx - w * 0.8, yb);
      cairo_curve_to(cr, cx - w * 0.6, yb - 80, cx - w * 0.3, y0 + 120, cx + w * 0.2, y0);
      cairo_close_path(cr);
      break;
    case Blade::Axe:
      cairo_move_to(cr, cx - w * 0.3, yb);
      cairo_line_to(cr, cx - w * 0.3, y0 + 30);
      cairo_line_to(cr, cx, y0);
      cairo_line_to(cr, cx + w * 0.3, y0 + 30);
      cairo_line_to(cr, cx + w * 0.3, yb);
      cairo_close_path(cr);
      cairo_new_sub_path(cr);
      cairo_move_to(cr, cx + w * 0.2, y0 + 50);
      cairo_curve_to(cr, cx + w * 0.8, y0 + 45, cx + w * 1.1, y0 + 25, cx + w * 1.45, y0 + 12);
      cairo_curve_to(cr, cx + w * 2.0, y0 + 70, cx + w * 2.0, y0 + 150, cx + w * 1.45, y0 + 205);
      cairo_curve_to(cr, cx + w * 1.1, y0 + 180, cx + w * 0.8, y0 + 160, cx + w * 0.2, y0 + 155);
      cairo_close_path(cr);
      cairo_new_sub_path(cr);
      cairo_move_to(cr, cx - w * 0.2, y0 + 60);
      cairo_curve_to(cr, cx - w * 0.7, y0 + 60, cx - w * 1.0, y0 + 45, cx - w * 1.15, y0 + 35);
      cairo_curve_to(cr, cx - w * 1.25, y0 + 90, cx - w * 1.25, y0 + 110, cx - w * 1.15, y0 + 165);
      cairo_curve_to(cr, cx - w * 1.0, y0 + 150, cx - w * 0.7, y0 + 140, cx - w * 0.2, y0 + 140);
      cairo_close_path(cr);
      break;
    // The wavy blade is sampled at 49 heights. Each sample stores a right and a left point at the
    // same y, and the outline then goes down the right list and back up the left one.
    case Blade::Kris: {
      std::vector<std::pair<double, double>> right, left;
      const int n = 48;
      for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        const double y = y0 + t * (yb - y0);
        // The first factor grows from 0 at the tip to 1 at t = 1 / 2.6, about 0.38, which makes
        // the point. The second widens the blade slowly, so the half-width at the base is 0.8w.
        const double half = w * std::min(1.0, t * 2.6) * (0.55 + 0.25 * t);
        // The centre line swings by up to 10 units near the tip and fades to 3 at the base. At t =
        // 1 the sine is -1, so the base is centred at cx - 3.
        const double mid = cx + 10 * std::sin(t * 3.5 * M_PI) * (1 - t * 0.7);
        right.push_back({mid + half, y});
        left.push_back({mid - half, y});
      }
      cairo_move_to(cr, right[0].first, right[0].second);
      for (auto& p : right) cairo_line_to(cr, p.first, p.second);
      // Reverse order matters: going through the left side from the tip again would make the
      // outline cross itself.
      for (auto it = left.rbegin(); it != left.rend(); ++it) cairo_line_to(cr, it->first, it->second);
      cairo_close_path(cr);
      break;
    }
    case Blade::Tanto:
      cairo_move_to(cr, cx - w * 0.75, yb);
      cairo_line_to(cr, cx - w * 0.75, y0 + 20);
      cairo_line_to(cr, cx - w * 0.55, y0);
      cairo_line_to(cr, cx + w * 0.75, y0 + 60);
      cairo_line_to(cr, cx + w * 0.75, yb);
      cairo_close_path(cr);
      break;
    case Blade::Bowie:
      cairo_move_to(cr, cx - w * 0.7, yb);
      cairo_line_to(cr, cx - w * 0.7, y0 + 120);
      // The second control point lies to the right of the tip, so the back of the blade hollows
      // inwards before it comes out to the point at cx - 0.45w.
      cairo_curve_to(cr, cx - w * 0.45, y0 + 80, cx - w * 0.3, y0 + 40, cx - w * 0.45, y0);
      cairo_curve_to(cr, cx + w * 0.6, y0 + 30, cx + w * 1.05, y0 + 100, cx + w * 1.05, y0 + 170);
      cairo_line_to(cr, cx + w * 1.05, yb);
      cairo_close_path(cr);
      break;
    case Blade::Leaf:
      cairo_move_to(cr, cx - w * 0.22, yb);
      // Below y0 + 175 only a narrow neck of 0.22w on each side runs down to the base; the curves
      // above it form the leaf.
      cairo_line_to(cr, cx - w * 0.22, y0 + 175);
      cairo_curve_to(cr, cx - w * 1.1, y0 + 150, cx - w * 0.9, y0 + 60, cx, y0);
      cairo_curve_to(cr, cx + w * 0.9, y0 + 60, cx + w * 1.1, y0 + 150, cx + w * 0.22, y0 + 175);
      cairo_line_to(cr, cx + w * 0.22, yb);
      cairo_close_path(cr);
      break;
    case Blade::Claw:
      cairo_move_to(cr, cx + w * 0.7, yb);
      // The tip lands at cx - 1.2w, well left of the base, and both long edges bend towards it.
      cairo_curve_to(cr, cx + w * 0.9, yb - 120, cx + w * 0.6, y0 + 40, cx - w * 1.2, y0 + 20);
      cairo_curve_to(cr, cx - w * 0.5, y0 + 60, cx - w * 0.2, y0 + 120, cx - w * 0.65, yb);
      cairo_close_path(cr);
      break;
    case Blade::Needle:
      cairo_move_to(cr, cx, y0);
      cairo_curve_to(cr, cx + w * 0.2, y0 + 80, cx + w * 0.45, yb - 60, cx + w * 0.5, yb);
      cairo_line_to(cr, cx - w * 0.5, yb);
      cairo_curve_to(cr, cx - w * 0.45, yb - 60, cx - w * 0.2, y0 + 80, cx, y0);
      cairo_close_path(cr);
      break;
    case Blade::Sword:
      cairo_move_to(cr, cx - w * 0.62, yb);
      cairo_line_to(cr, cx - w * 0.62, y0 + 55);
      cairo_line_to(cr, cx, y0);
      cairo_line_to(cr, cx + w * 0.62, y0 + 55);
      cairo_line_to(cr, cx + w * 0.62, yb);
      cairo_close_path(cr);
      break;
    case Blade::Saw: {
      cairo_move_to(cr, cx - w * 0.7, yb);
      cairo_line_to(cr, cx - w * 0.7, y0 + 30);
      cairo_curve_to(cr, cx - w * 0.7, y0 + 5, cx + w * 0.7, y0 + 5, cx + w * 0.7, y0 + 30);
      const int teeth = 12;
      // Twelve teeth of (282 - 14 - 40) / 12 = 19 units start at y0 + 30 and end at y = 272,
      // leaving 10 straight units above the base.
      const double step = (yb - y0 - 40) / teeth;
      for (int i = 0; i < teeth; ++i) {
        const double y = y0 + 30 + i * step;
        // The peak sits at 30% of the step, so each tooth has a short upper flank and a long lower
        // one.
        cairo_line_to(cr, cx + w * 1.0, y + step * 0.3);
        cairo_line_to(cr, cx + w * 0.7, y + step);
      }
      cairo_line_to(cr, cx + w * 0.7, yb);
      cairo_close_path(cr);
      break;
    }
    case Blade::Double:
      cairo_move_to(cr, cx - w * 0.25, yb);
      cairo_line_to(cr, cx - w * 0.25, y0 + 30);
      cairo_line_to(cr, cx, y0);
      cairo_line_to(cr, cx + w * 0.25, y0 + 30);
      cairo_line_to(cr, cx + w * 0.25, yb);
      cairo_close_path(cr);
      // s is -1 and then 1, which mirrors the side prong by flipping the sign of its x offsets.
      for (int s = -1; s <= 1; s += 2) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx + s * w * 0.2, yb);
        cairo_curve_to(cr, cx + s * w * 1.3, yb - 10, cx + s * w * 1.3, yb - 60, cx + s * w * 1.1, yb - 120);
        cairo_line_to(cr, cx + s * w * 0.95, yb - 112);
        cairo_curve_to(cr, cx + s * w * 1.0, yb - 60, cx + s * w * 0.9, yb - 35, cx + s * w * 0.2, yb - 30);
        cairo_close_path(cr);
      }
      break;
  }
}

// Paints the surface decoration and relies on drawBlade having already clipped to the blade. Many
// patterns deliberately run out to cx - 80 and cx + 80 or past the base, and the clip trims them.
// Line width, cap and colour are left changed; the restore in drawBlade undoes that.
void bladePatternPaint(cairo_t* cr, const KnifeDesign& d) {
  const double w = d.bladeWidth;
  // Seeded from the design, with other constants than drawHandle uses, so the blade and the handle
  // draw from separately seeded generators. Adding or removing a draw inside a pattern shifts the
  // ones after it and changes how existing knives look.
  Rng rng(d.seed * 31 + 7);
  const Rgb pc = d.patternColor;
  switch (d.pattern) {
    case Pattern::None: break;
    case Pattern::Fuller:
      cairo_set_line_width(cr, 7);
      setColor(cr, darker(d.bladeColor, 0.35), 0.7);
      cairo_move_to(cr, cx - 2, yb - 16);
      cairo_line_to(cr, cx - 2, y0 + 90);
      cairo_stroke(cr);
      cairo_set_line_width(cr, 3);
      setColor(cr, pal::white, 0.5);
      cairo_move_to(cr, cx + 4, yb - 16);
      cairo_line_to(cr, cx + 4, y0 + 90);
      cairo_stroke(cr);
      break;
    case Pattern::Holes:
      for (int i = 0; i < 9; ++i) {
        // The three draws are separate statements, which fixes their order as x, y, r.
        const double x = cx + rng.range(-w, w);
        const double y = rng.range(y0 + 40, yb - 10);
        const double r = rng.range(5, 11);
        setColor(cr, pc);
        circlePath(cr, x, y, r);
        cairo_fill(cr);
        setColor(cr, darker(pc, 0.3));
        // With y pointing down, these angles trace the lower part of the rim, so the hole gets a
        // dark lower lip.
        cairo_arc(cr, x, y, r, M_PI * 0.1, M_PI * 0.9);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
      }
      break;
    case Pattern::Stripes:
    case Pattern::Spiral: {
      const double gap = d.pattern == Pattern::Spiral ? 34 : 24;
      const double thick = d.pattern == Pattern::Spiral ? 14 : 8;
      setColor(cr, pc, 0.85);
      cairo_set_line_width(cr, thick);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
      // Each line climbs 80 units from left to right, 40 on either side of y. Starting 100 above
      // the tip and ending 100 below the base keeps the corners of the blade covered.
      for (double y = y0 - 100; y < yb + 100; y += gap) {
        cairo_move_to(cr, cx - 80, y + 40);
        cairo_line_to(cr, cx + 80, y - 40);
      }
      // One stroke for the whole set, as in the other line patterns here: with a translucent
      // colour, separate strokes would darken wherever lines touch.
      cairo_stroke(cr);
      break;
    }
    case Pattern::Dots:
      for (int i = 0; i < 16; ++i) {
        setColor(cr, pc, 0.9);
        circlePath(cr, cx + rng.range(-w, w), rng.range(y0 + 20, yb), rng.range(3, 6));
        cairo_fill(cr);
      }
      break;
    case Pattern::Sprinkles: {
      const Rgb cols[] = {pal::coral, pal::goldLight, pal::tealLight, pal::white, hex(0x8d5ae6)};
      for (int i = 0; i < 22; ++i) {
        cairo_save(cr);
        // Moving and turning the canvas lets each sprinkle be drawn as the same small bar centred
        // on the origin. The save and restore around it stop the turns from adding up.
        cairo_translate(cr, cx + rng.range(-w, w), rng.range(y0 + 25, yb - 6));
        cairo_rotate(cr, rng.range(0, M_PI));
        // The 5 has to match the number of colours in cols.
        setColor(cr, cols[rng.below(5)]);
        roundedRect(cr, -7, -2.5, 14, 5, 2.5);
        cairo_fill(cr);
        cairo_restore(cr);
      }
      break;
    }
    case Pattern::Grooves:
      setColor(cr, pc, 0.55);
      cairo_set_line_width(cr, 2.5);
      for (double y = y0 + 30; y < yb; y += 12) {
        cairo_move_to(cr, cx - 80, y);
        cairo_line_to(cr, cx + 80, y);
      }
      cairo_stroke(cr);
      break;
    case Pattern::Hex: {
      setColor(cr, pc, 0.7);
      cairo_set_line_width(cr, 2.5);
      const double r = 12;
      for (int row = 0; row < 26; ++row)
        for (int col = -4; col < 5; ++col) {
          // Columns are 21 apart and rows 18. Odd rows shift by 10.44, close to half a column, so
          // the cells interlock like a honeycomb.
          const double x = cx + col * r * 1.75 + (row % 2) * r * 0.87;
          const double y = y0 + row * r * 1.5;
          // Without a fresh sub-path the first cairo_line_to would draw a line from the previous
          // cell; with one it acts as a move.
          cairo_new_sub_path(cr);
          for (int k = 0; k < 6; ++k) {
            const double a = M_PI / 6 + k * M_PI / 3;
            cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
          }
          cairo_close_path(cr);
        }
      cairo_stroke(cr);
      break;
    }
    case Pattern::Flames:
      // The back layer uses the pattern colour with tips between y = 84 and 134. The front layer
      // is lighter and shorter, with tips between 154 and 204, so the taller one shows behind it.
      for (int layer = 0; layer < 2; ++layer) {
        setColor(cr, layer == 0 ? pc : lighter(pc, 0.5), 0.9);
        const double base = yb + 10;
        const double top = layer == 0 ? y0 + 70 : y0 + 140;
        cairo_move_to(cr, cx - 60, base);
        for (int k = 0; k < 5; ++k) {
          const double x = cx - 48 + k * 24;
          const double h = top + rng.range(0, 50);
          cairo_curve_to(cr, x - 8, base - 60, x - 12, h + 40, x, h);
          // Each tongue ends at x + 12, which is where the next one starts, since tongues are 24
          // apart. The fifth ends at cx + 60, directly above the closing corner.
          cairo_curve_to(cr, x + 4, h + 50, x + 10, base - 80, x + 12, base - 40);
        }
        cairo_line_to(cr, cx + 60, base);
        cairo_close_path(cr);
        cairo_fill(cr);
      }
      break;
    case Pattern::Waves:
      setColor(cr, pc, 0.5);
      cairo_set_line_width(cr, 3);
      for (double y = y0; y < yb + 20; y += 14) {
        cairo_move_to(cr, cx - 70, y);
        for (double x = cx - 70; x <= cx + 70; x += 6)
          cairo_line_to(cr, x, y + 6 * std::sin((x + y * 0.7) * 0.12));
      }
      cairo_stroke(cr);
      break;
    case Pattern::Checker:
      setColor(cr, pc, 0.9);
      for (int r = 0; r < 30; ++r)
        for (int c = -5; c < 5; ++c)
          if ((r + c) % 2 == 0) cairo_rectangle(cr, cx + c * 14, y0 + r * 14, 14, 14);
      cairo_fill(cr);
      break;
    case Pattern::Glow: {
      cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, yb);
      cairo_pattern_add_color_stop_rgba(g, 0, pc.r, pc.g, pc.b, 0.9);
      cairo_pattern_add_color_stop_rgba(g, 1, pc.r, pc.g, pc.b, 0.0);
      cairo_set_source(cr, g);
      // Paints the whole clip area, so the tint follows the blade shape, strong at the tip and
      // gone at the base.
      cairo_paint(cr);
      cairo_pattern_destroy(g);
      break;
    }
    case Pattern::Segments:
      for (int i = 0; i < 8; ++i) {
        // The blade is cut into 8 bands of 33.5 units. Bands 0, 2, 4 and 6 are filled, so the one
        // at the base keeps the blade colour.
        if (i % 2) continue;
        const double ya = y0 + i * (yb - y0) / 8, yz = y0 + (i + 1) * (yb - y0) / 8;
        setColor(cr, pc, 0.85);
        cairo_rectangle(cr, cx - 80, ya, 160, yz - ya);
        cairo_fill(cr);
      }
      break;
    case Pattern::Stars:
      for (int i = 0; i < 8; ++i) {
        setColor(cr, pc, 0.95);
        starPath(cr, cx + rng.range(-w * 0.8, w * 0.8), rng.range(y0 + 30, yb - 10), 9, 4, 5);
        cairo_fill(cr);
      }
      break;
    case Pattern::Cracks:
      setColor(cr, pc, 0.9);
      cairo_set_line_width(cr, 3);
      for (int i = 0; i < 5; ++i) {
        double x = cx + rng.range(-w, w), y = rng.range(y0 + 20, yb - 20);
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 5; ++k) {
          x += rng.range(-14, 14);
          // Each crack only moves downwards, by 8 to 22 units per piece, while x wanders either
          // way. One that runs past the base is trimmed by the clip.
          y += rng.range(8, 22);
          cairo_line_to(cr, x, y);
        }
      }
      cairo_stroke(cr);
      break;
    case Pattern::Frost:
      setColor(cr, pc, 0.8);
      cairo_set_line_width(cr, 2.5);
      for (int i = 0; i < 6; ++i) {
        const double x = cx + rng.range(-w * 0.7, w * 0.7), y = rng.range(y0 + 40, yb - 10);
        // Three full lines through the centre, 60 degrees apart, give six arms of 11 units.
        for (int k = 0; k < 3; ++k) {
          const double a = k * M_PI / 3;
          cairo_move_to(cr, x - 11 * std::cos(a), y - 11 * std::sin(a));
          cairo_line_to(cr, x + 11 * std::cos(a), y + 11 * std::sin(a));
        }
      }
      cairo_stroke(cr);
      break;
    case Pattern::Teeth:
      setColor(cr, pc, 0.9);
      for (double y = y0 + 40; y < yb; y += 26) {
        cairo_move_to(cr, cx - 80, y);
        cairo_line_to(cr, cx, y + 13);
        cairo_line_to(cr, cx - 80, y + 26);
      }
      // cairo_fill closes the open triangles by itself. Their bases are 26 tall, the same as the
      // step, so they form an unbroken row along the left with points at cx.
      cairo_fill(cr);
      break;
    case Pattern::Grid:
      setColor(cr, pc, 0.75);
      cairo_set_line_width(cr, 4);
      for (double y = y0; y < yb + 20; y += 20) {
        cairo_move_to(cr, cx - 80, y);
        cairo_line_to(cr, cx + 80, y);
      }
      for (double x = cx - 80; x < cx + 80; x += 20) {
        cairo_move_to(cr, x, y0);
        cairo_line_to(cr, x, yb);
      }
      cairo_stroke(cr);
      break;
  }
}

// Paints the blade from back to front: optional halo, outline, flat colour, then pattern and
// lighting inside a clip. The lighting comes after the pattern and is translucent, so it shades
// the decoration as well as the metal.
void drawBlade(cairo_t* cr, const KnifeDesign& d) {
  const double w = d.bladeWidth;
  const Rgb edge = darker(d.bladeColor, 0.62);
  auto path = [&](cairo_t* c) { bladePath(c, d.blade, w); };
  if (d.glow) {
    // Widths shrink from 30 to 6, so the strokes pile up near the edge: the outermost ring gets
    // one 7% layer, while next to the blade five layers add up to about 30%. The path is rebuilt
    // on every pass because cairo_stroke consumes it.
    for (int i = 5; i >= 1; --i) {
      cairo_new_path(cr);
      path(cr);
      setColor(cr, d.patternColor, 0.07);
      cairo_set_line_width(cr, i * 6.0);
      cairo_stroke(cr);
    }
  }
  // Outline behind, flat fill, lit bevel on the cutting side, pattern, highlight line.
  cairo_new_path(cr);
  path(cr);
  setColor(cr, edge);
  cairo_set_line_width(cr, 9);
  // The path is kept for the fill and then for the clip. The fill covers the inner half of the
  // 9-unit stroke, leaving 4.5 units of outline outside the blade.
  cairo_stroke_preserve(cr);
  setColor(cr, d.bladeColor);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  bladePatternPaint(cr, d);
  // Bevel: the right side catches the light, the left stays in shade.
  setColor(cr, pal::white, 0.22);
  // The light starts at cx + 0.15w and the shade stops at cx - 0.35w, so a strip between them
  // keeps its plain colour and reads as the ridge.
  cairo_rectangle(cr, cx + w * 0.15, 0, 100, yb + 10);
  cairo_fill(cr);
  setColor(cr, darker(d.bladeColor, 0.5), 0.16);
  cairo_rectangle(cr, 0, 0, cx - w * 0.35, yb + 10);
  cairo_fill(cr);
  // Soft shade towards the guard.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, yb - 60, 0, yb);
  cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.02, 0.05, 0.1, 0.25);
  cairo_set_source(cr, g);
  // Above yb - 60 the gradient stays at its transparent first stop, so painting the whole clip
  // area darkens only the last 60 units.
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // Glint.
  setColor(cr, pal::white, 0.75);
  cairo_set_line_width(cr, 4);
  cairo_move_to(cr, cx + w * 0.45, y0 + 80);
  cairo_line_to(cr, cx + w * 0.45, y0 + 130);
  cairo_stroke(cr);
  circlePath(cr, cx + w * 0.45, y0 + 62, 3);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
}

void drawGuard(cairo_t* cr, const KnifeDesign& d) {
  const Rgb c = d.guardColor;
  ShapeStyle st;
  st.outline = 4;
  // Starts the guard 2 units above the blade base, so the two overlap and no gap shows.
  const double gy = yb - 2;
  switch (d.guard) {
    case Guard::None: break;
    case Guard::Bar:
      paintShape(cr, [&](cairo_t* k) { roundedRect(k, cx - 46, gy, 92, 20, 9); }, c, st);
      break;
    case Guard::Bolster:
      paintShape(cr, [&](cairo_t* k) { roundedRect(k, cx - 26, gy - 6, 52, 28, 8); }, c, st);
      break;
    case Guard::Disc:
      paintShape(cr, [&](cairo_t* k) {
        cairo_save(k);
        cairo_translate(k, cx, gy + 10);
        cairo_scale(k, 1, 0.32);
        circlePath(k, 0, 0, 44);
        // The squash turns the circle into an ellipse 88 wide and about 28 tall. It is undone
        // before paintShape continues, so that it applies to the path and not to whatever is
        // painted with it.
        cairo_restore(k);
      }, c, st);
      break;
    case Guard::Cross:
      paintShape(cr, [&](cairo_t* k) {
        roundedRect(k, cx - 54, gy + 2, 108, 16, 8);
        circlePath(k, cx - 58, gy + 10, 11);
        circlePath(k, cx + 58, gy + 10, 11);
      }, c, st);
      break;
    case Guard::Wings:
      paintShape(cr, [&](cairo_t* k) {
        cairo_move_to(k, cx, gy + 22);
        cairo_curve_to(k, cx - 30, gy + 22, cx - 55, gy + 5, cx - 68, gy - 34);
        cairo_curve_to(k, cx - 45, gy - 14, cx - 25, gy - 4, cx, gy - 4);
        cairo_curve_to(k, cx + 25, gy - 4, cx + 45, gy - 14, cx + 68, gy - 34);
        cairo_curve_to(k, cx + 55, gy + 5, cx + 30, gy + 22, cx, gy + 22);
        cairo_close_path(k);
      }, c, st);
      break;
    case Guard::Spikes:
      paintShape(cr, [&](cairo_t* k) {
        const double pts[] = {cx - 66, gy - 8, cx - 30, gy,      cx, gy - 12, cx + 30, gy,
                              cx + 66, gy - 8, cx + 40, gy + 22, cx - 40, gy + 22};
        // The 7 counts points, not numbers: pts holds 14 values as x, y pairs.
        polygonPath(k, pts, 7);
      }, c, st);
      break;
    case Guard::Ring:
      paintShape(cr, [&](cairo_t* k) {
        roundedRect(k, cx - 40, gy + 2, 80, 16, 8);
        cairo_new_sub_path(k);
        cairo_arc(k, cx, gy + 10, 24, 0, 2 * M_PI);
        cairo_new_sub_path(k);
        // The inner circle runs the opposite way to the outer one, so their windings cancel. Each
        // gets its own sub-path, or a line would join them.
        cairo_arc_negative(k, cx, gy + 10, 12, 2 * M_PI, 0);
      }, c, st);
      break;
  }
  // These three guards also carry a gem at the centre, painted after the guard so it lies on top.
  if (d.guard == Guard::Cross || d.guard == Guard::Wings || d.guard == Guard::Spikes) {
    paintShape(cr, [&](cairo_t* k) { circlePath(k, cx, gy + 9, 8); }, d.gem,
               ShapeStyle{3, 0.2, 0.3, 0.3, 0.5});
  }
}

// Paints the handle body, then its decoration and rounding inside a clip of the same outline, and
// last the collar.
void drawHandle(cairo_t* cr, const KnifeDesign& d) {
  // Grip starts 2 units wider because its right side is scooped out.
  const double hw = (d.handle == Handle::Grip) ? 19 : 17;
  auto path = [&](cairo_t* k) {
    if (d.handle == Handle::Grip) {
      cairo_new_sub_path(k);
      cairo_move_to(k, cx - hw, yh0);
      cairo_line_to(k, cx + hw, yh0);
      for (int i = 0; i < 4; ++i) {
        const double y = yh0 + i * (yh1 - yh0) / 4;
        // Four scoops of 36.5 units each. Control points 7 units in pull the curve about 5.25
        // units inwards at its deepest, and each scoop returns to the full width.
        cairo_curve_to(k, cx + hw - 7, y + 12, cx + hw - 7, y + 24, cx + hw, y + (yh1 - yh0) / 4);
      }
      cairo_line_to(k, cx - hw, yh1);
      cairo_close_path(k);
    } else {
      roundedRect(k, cx - hw, yh0 - 6, hw * 2, yh1 - yh0 + 10, 12);
    }
  };
  ShapeStyle st;
  st.outline = 4.5;
  // Shading is switched off here because the gradient further down adds it after the decoration,
  // which would otherwise look flat on a rounded handle.
  st.shade = 0;
  st.highlight = 0;
  paintShape(cr, path, d.handleColor, st);
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  cairo_clip(cr);
  Rng rng(d.seed * 13 + 5);
  const Rgb a = d.accent;
  switch (d.handle) {
    case Handle::Plain:
      setColor(cr, darker(d.handleColor, 0.4), 0.5);
      cairo_set_line_width(cr, 3);
      for (int i = 0; i < 4; ++i) {
        const double x = cx + rng.range(-10, 10);
        cairo_move_to(cr, x, yh0);
        cairo_curve_to(cr, x + 6, yh0 + 50, x - 6, yh0 + 100, x, yh1);
      }
      cairo_stroke(cr);
      break;
    case Handle::Wrap:
      setColor(cr, a);
      cairo_set_line_width(cr, 9);
      for (double y = yh0 - 20; y < yh1 + 20; y += 22) {
        cairo_move_to(cr, cx - 30, y);
        cairo_line_to(cr, cx + 30, y + 18);
      }
      cairo_stroke(cr);
      setColor(cr, darker(a, 0.5), 0.5);
      cairo_set_line_width(cr, 2);
      // Must step exactly like the loop above: the thin dark line belongs 6 units below the middle
      // of each band, and it is stroked after the bands so none of them covers it.
      for (double y = yh0 - 20; y < yh1 + 20; y += 22) {
        cairo_move_to(cr, cx - 30, y + 6);
        cairo_line_to(cr, cx + 30, y + 24);
      }
      cairo_stroke(cr);
      break;
    case Handle::Rings:
      // Rings fall at y = 314, 342, 370, 398 and 426. The last 2 of their 9 units are darkened as
      // a lower edge.
      for (double y = yh0 + 14; y < yh1; y += 28) {
        setColor(cr, a);
        cairo_rectangle(cr, cx - 30, y, 60, 9);
        cairo_fill(cr);
        setColor(cr, darker(a, 0.5));
        cairo_rectangle(cr, cx - 30, y + 7, 60, 2);
        cairo_fill(cr);
      }
      break;
    case Handle::Rivets:
      for (int i = 0; i < 3; ++i) {
        const double y = yh0 + 24 + i * 48;
        setColor(cr, darker(a, 0.45));
        circlePath(cr, cx, y, 7.5);
        cairo_fill(cr);
        setColor(cr, a);
        // The lighter disc is smaller and shifted up and left, which leaves more of the dark disc
        // showing at the lower right as a shadow.
        circlePath(cr, cx - 1, y - 1, 5.5);
        cairo_fill(cr);
        setColor(cr, pal::white, 0.7);
        circlePath(cr, cx - 2.5, y - 2.5, 2);
        cairo_fill(cr);
      }
      break;
    case Handle::Grip:
      setColor(cr, a, 0.9);
      cairo_rectangle(cr, cx - 4, yh0, 8, yh1 - yh0);
      cairo_fill(cr);
      break;
    case Handle::Scales:
      setColor(cr, a, 0.8);
      cairo_set_line_width(cr, 3);
      for (double y = yh0; y < yh1 + 10; y += 14)
        for (double x = cx - 28; x < cx + 28; x += 14) {
          // Odd rows move by 7, half a scale, so each arc hangs below the joint of two arcs above
          // it.
          const double off = (int((y - yh0) / 14) % 2) * 7;
          cairo_new_sub_path(cr);
          cairo_arc(cr, x + off, y, 7, 0, M_PI);
        }
      cairo_stroke(cr);
      break;
    case Handle::Twist:
      setColor(cr, a);
      cairo_set_line_width(cr, 7);
      // Strands drop 20 units across the handle, so the loop starts 30 above the top to keep the
      // upper right corner covered.
      for (double y = yh0 - 30; y < yh1 + 30; y += 16) {
        cairo_move_to(cr, cx - 30, y);
        cairo_curve_to(cr, cx - 10, y + 4, cx + 10, y + 14, cx + 30, y + 20);
      }
      cairo_stroke(cr);
      break;
  }
  // Round the handle: light on the left edge, shade on the right.
  cairo_pattern_t* g = cairo_pattern_create_linear(cx - hw, 0, cx + hw, 0);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.0);
  // The brightest point is a quarter of the way across, at cx - hw / 2, or 71.5 for the usual
  // half-width of 17.
  cairo_pattern_add_color_stop_rgba(g, 0.25, 1, 1, 1, 0.28);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.02, 0.05, 0.1, 0.32);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  cairo_new_path(cr);
  // Collar at the top of the handle.
  ShapeStyle st2;
  st2.outline = 3.5;
  // Drawn after the restore because it sticks out 2 units on each side and the handle clip would
  // cut it off. It takes the guard's colour and covers the top edge of the handle.
  paintShape(cr, [&](cairo_t* k) { roundedRect(k, cx - hw - 2, yh0 - 10, hw * 2 + 4, 12, 5); },
             d.guardColor, st2);
}

void drawPommel(cairo_t* cr, const KnifeDesign& d) {
  ShapeStyle st;
  st.outline = 4;
  // Sits 10 below yh1, so the caps that begin at py - 8 = 448 overlap the rounded handles, which
  // end at 450.
  const double py = yh1 + 10;
  switch (d.pommel) {
    case Pommel::None:
      break;
    case Pommel::Ball:
      paintShape(cr, [&](cairo_t* k) { circlePath(k, cx, py + 6, 15); }, d.guardColor, st);
      break;
    case Pommel::Ring:
      paintShape(cr, [&](cairo_t* k) {
        circlePath(k, cx, py + 8, 17);
        cairo_new_sub_path(k);
        cairo_arc_negative(k, cx, py + 8, 8, 2 * M_PI, 0);
      }, d.guardColor, st);
      break;
    case Pommel::Cap:
      paintShape(cr, [&](cairo_t* k) { roundedRect(k, cx - 21, py - 8, 42, 20, 9); }, d.guardColor, st);
      break;
    case Pommel::Gem:
      // The setting goes first and the stone second, so the stone's top point overlaps the metal.
      paintShape(cr, [&](cairo_t* k) { roundedRect(k, cx - 20, py - 8, 40, 14, 6); }, d.guardColor, st);
      paintShape(cr, [&](cairo_t* k) {
        const double pts[] = {cx, py + 2, cx + 13, py + 12, cx, py + 26, cx - 13, py + 12};
        polygonPath(k, pts, 4);
      }, d.gem, ShapeStyle{3.5, 0.25, 0.3, 0.3, 0.55});
      break;
    case Pommel::Spike:
      paintShape(cr, [&](cairo_t* k) {
        const double pts[] = {cx - 18, py - 8, cx + 18, py - 8, cx + 8, py + 10, cx, py + 24, cx - 8, py + 10};
        polygonPath(k, pts, 5);
      }, d.guardColor, st);
      break;
  }
}

}  // namespace

// The order decides what hides what: the pommel covers the end of the handle, and the guard comes
// last to cover both the blade base and the collar. The path must be empty when a part starts, so
// each part leaves none behind.
void drawKnife(cairo_t* cr, const KnifeDesign& d) {
  drawHandle(cr, d);
  drawPommel(cr, d);
  drawBlade(cr, d);
  drawGuard(cr, d);
}

}  // namespace assetgen
