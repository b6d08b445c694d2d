// Boss faces 29..45, with the changed second-phase looks of the legendary ones.
#include "BossCommon.hpp"

namespace assetgen {

using namespace boss;

namespace {

// Geometry is given as multiples of r around the origin, so the caller must already have moved the
// origin to the middle of the face. Layers paint back to front: dark wrapper, rice, grains, then
// the fillings on top of any grains beneath them.
void sushi(cairo_t* cr, double r) {
  disc(cr, r, hex(0x1f3326));
  fillCircle(cr, 0, 0, r * 0.86, hex(0xfaf6ee));
  // The seed is a constant, so the scatter does not depend on anything the caller passes in.
  Rng rng(29);
  for (int i = 0; i < 70; ++i) {
    const double a = rng.range(0, 2 * M_PI), d = r * rng.range(0.35, 0.82);
    cairo_save(cr);
    cairo_translate(cr, d * std::cos(a), d * std::sin(a));
    cairo_rotate(cr, rng.range(0, M_PI));
    setColor(cr, hex(0xe6dfd0));
    cairo_scale(cr, 1, 0.5);
    circlePath(cr, 0, 0, r * 0.05);
    cairo_restore(cr);
    cairo_fill(cr);
  }
  // Filling: salmon, cucumber, avocado.
  paintShape(cr, [&](cairo_t* k) { roundedRect(k, -r * 0.3, -r * 0.3, r * 0.34, r * 0.34, r * 0.08); }, hex(0xff8a5c),
             ShapeStyle{r * 0.015, 0.15, 0.2, 0.2, 0.3});
  // This piece starts at x = 0.02 r while the previous one ends at -0.3 + 0.34 = 0.04 r, so they
  // overlap slightly and the later call ends up in front.
  paintShape(cr, [&](cairo_t* k) { roundedRect(k, r * 0.02, -r * 0.26, r * 0.26, r * 0.26, r * 0.06); }, hex(0x7be23d),
             ShapeStyle{r * 0.015, 0.15, 0.2, 0.2, 0.3});
  paintShape(cr, [&](cairo_t* k) { roundedRect(k, -r * 0.18, r * 0.04, r * 0.34, r * 0.22, r * 0.08); }, hex(0xc9e06a),
             ShapeStyle{r * 0.015, 0.15, 0.2, 0.2, 0.3});
  // Drawn after the grains because a grain centred at up to 0.82 r with a half-length of 0.05 r
  // can reach 0.87 r, just past the rice edge at 0.86 r. This ring covers that seam.
  ringStroke(cr, r * 0.87, r * 0.02, darker(hex(0x1f3326), 0.4));
  sphereShade(cr, r, 0.5);
}

void tire(cairo_t* cr, double r) {
  const Rgb rubber = hex(0x2b2f36);
  disc(cr, r, rubber);
  // One tread lug every 15 degrees. The context is rotated for each lug, so a single set of corner
  // points serves all 24.
  for (int i = 0; i < 24; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, i * M_PI / 12);
    setColor(cr, hex(0x1a1d22));
    // Points are x, y pairs. The inner edge spans -0.06 to 0.07 r and the outer one -0.1 to 0.03
    // r, so the lug keeps its 0.13 r width but leans by 0.04 r.
    const double t[] = {r * 0.78, -r * 0.06, r * 0.97, -r * 0.1, r * 0.97, r * 0.03, r * 0.78, r * 0.07};
    polygonPath(cr, t, 4);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  ringStroke(cr, r * 0.72, r * 0.04, hex(0x454b54));
  fillCircle(cr, 0, 0, r * 0.55, hex(0xb8c2cc));
  fillCircle(cr, 0, 0, r * 0.48, hex(0x9aa8b2));
  for (int i = 0; i < 5; ++i) {
    // Subtracting a quarter turn puts the first spoke straight up, since y grows downwards.
    const double a = i * 2 * M_PI / 5 - M_PI / 2;
    setColor(cr, hex(0x6f7d88));
    // The colour is set before the save because cairo_restore also brings back the old source. The
    // path is not part of the saved state, so the rotated rectangle survives the restore and can
    // be filled afterwards.
    cairo_save(cr);
    cairo_rotate(cr, a);
    roundedRect(cr, r * 0.12, -r * 0.07, r * 0.32, r * 0.14, r * 0.05);
    cairo_restore(cr);
    cairo_fill(cr);
    // 0.63 is about half of the 2 * pi / 5 = 1.257 step between spokes, which centres each bolt in
    // the gap between two of them.
    fillCircle(cr, std::cos(a + 0.63) * r * 0.22, std::sin(a + 0.63) * r * 0.22, r * 0.035, hex(0xe8edf2));
  }
  fillCircle(cr, 0, 0, r * 0.12, hex(0xe8edf2));
  sphereShade(cr, r, 0.7);
}

void tomato(cairo_t* cr, double r) {
  disc(cr, r, hex(0xe8413a));
  cairo_save(cr);
  // The creases end at (1.0 r, 0.3 r), about 1.04 r from the centre, so without this clip they
  // would stick out past the fruit. It is undone before the calyx is drawn.
  circlePath(cr, 0, 0, r * 0.97);
  cairo_clip(cr);
  for (int i = 0; i < 5; ++i) {
    setColor(cr, hex(0xc42e28), 0.5);
    cairo_set_line_width(cr, r * 0.03);
    cairo_save(cr);
    cairo_rotate(cr, i * 2 * M_PI / 5);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, r * 0.4, r * 0.2, r * 0.6, r * 0.4, r * 1.0, r * 0.3);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  // Calyx.
  paintShape(cr, [&](cairo_t* k) { starPath(k, 0, 0, r * 0.36, r * 0.1, 6, -90); }, hex(0x4caf3a),
             ShapeStyle{r * 0.02, 0.15, 0.2, 0.2, 0.3});
  fillCircle(cr, 0, 0, r * 0.06, hex(0x3a8a2a));
  sphereShade(cr, r, 1.1);
}

void vinyl(cairo_t* cr, double r) {
  disc(cr, r, hex(0x17191d));
  // Groove radii run from 0.42 r to 0.42 + 13 * 0.038 = 0.914 r, which keeps them outside the 0.36
  // r label and inside the rim.
  for (int i = 0; i < 14; ++i) ringStroke(cr, r * (0.42 + i * 0.038), r * 0.008, hex(0x2e3238));
  // Light catching the grooves.
  setColor(cr, pal::white, 0.12);
  // Starting at the centre makes cairo_arc add a straight line to the start of the arc, giving a
  // wedge. The two wedges lie almost opposite each other, upper left and lower right, and share
  // one fill. The label painted next covers their tips.
  cairo_move_to(cr, 0, 0);
  cairo_arc(cr, 0, 0, r * 0.95, -2.4, -1.9);
  cairo_close_path(cr);
  cairo_move_to(cr, 0, 0);
  cairo_arc(cr, 0, 0, r * 0.95, 0.7, 1.2);
  cairo_close_path(cr);
  cairo_fill(cr);
  fillCircle(cr, 0, 0, r * 0.36, hex(0xf0624d));
  ringStroke(cr, r * 0.3, r * 0.01, pal::white, 0.6);
  TextStyle ts;
  ts.size = r * 0.09;
  ts.fill = pal::white;
  drawText(cr, "TARVIX", 0, -r * 0.17, ts);
  fillCircle(cr, 0, 0, r * 0.05, hex(0x0b1826));
}

// Suggests wound yarn with three crossing sets of flattened arcs, then a few lighter strands on
// top. The arcs are deliberately wider than the ball, so the clip has to stay active until both
// groups are stroked.
void woolBall(cairo_t* cr, double r) {
  const Rgb wool = hex(0xff7eb6);
  disc(cr, r, wool);
  cairo_save(cr);
  circlePath(cr, 0, 0, r * 0.97);
  cairo_clip(cr);
  setColor(cr, darker(wool, 0.25));
  cairo_set_line_width(cr, r * 0.025);
  for (int band = 0; band < 3; ++band) {
    cairo_save(cr);
    cairo_rotate(cr, band * 1.1);
    for (int i = -6; i <= 6; ++i) {
      cairo_save(cr);
      // Squashes the circle into an ellipse, more strongly for the first set (0.35) than the last
      // (0.55). The offset below is squashed too: in the first set, neighbouring strands are 0.18
      // * 0.35 = 0.063 r apart.
      cairo_scale(cr, 1, 0.35 + band * 0.1);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, i * r * 0.18, r * 1.2, 0, M_PI);
      // Restoring before the stroke matters: cairo shapes the pen with the matrix in force at
      // stroke time, so stroking under the squash would make the strands thick in one direction
      // and thin in the other.
      cairo_restore(cr);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  }
  setColor(cr, lighter(wool, 0.3), 0.7);
  cairo_set_line_width(cr, r * 0.015);
  // Seven upper half-ellipses whose radius grows from 0.5 r to 0.92 r while each turns 0.12
  // radians further, so they fan out instead of nesting.
  for (int i = 0; i < 7; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, 0.4 + i * 0.12);
    cairo_scale(cr, 1, 0.4);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, r * (0.5 + i * 0.07), M_PI, 2 * M_PI);
    cairo_restore(cr);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  sphereShade(cr, r, 1.2);
}

void doll(cairo_t* cr, double r) {
  const Rgb red = hex(0xd83a3a);
  disc(cr, r, red);
  // Scarf flowers around the face.
  for (int i = 0; i < 10; ++i) {
    const double a = i * M_PI / 5;
    const double x = std::cos(a) * r * 0.8, y = std::sin(a) * r * 0.8;
    for (int p = 0; p < 5; ++p) {
      const double pa = p * 2 * M_PI / 5;
      // Petals reach 0.05 + 0.04 = 0.09 r from the flower centre, so a flower covers radii 0.71 to
      // 0.89 r. The face circle goes no further than 0.66 r and therefore does not cut into them.
      fillCircle(cr, x + std::cos(pa) * r * 0.05, y + std::sin(pa) * r * 0.05, r * 0.04, hex(0xffd23f));
    }
    fillCircle(cr, x, y, r * 0.03, hex(0x58c45a));
  }
  fillCircle(cr, 0, r * 0.02, r * 0.64, hex(0xffe0c4));
  // Hair.
  setColor(cr, hex(0x5a3418));
  // Follows the top of the face circle with the same centre and radius, so the hair has no gap
  // along the edge. The curve then returns from right to left, rising to about -0.19 r in the
  // middle to leave the forehead bare.
  cairo_arc(cr, 0, r * 0.02, r * 0.64, M_PI * 1.02, M_PI * 1.98);
  cairo_curve_to(cr, r * 0.3, -r * 0.25, -r * 0.3, -r * 0.25, -r * 0.63, -r * 0.02);
  cairo_close_path(cr);
  cairo_fill(cr);
  // Face.
  fillCircle(cr, -r * 0.22, r * 0.08, r * 0.06, hex(0x1d2025));
  fillCircle(cr, r * 0.22, r * 0.08, r * 0.06, hex(0x1d2025));
  // Both glints are shifted by the same +0.02 r and -0.02 r from their eye, not mirrored, so the
  // light seems to come from one side.
  fillCircle(cr, -r * 0.2, r * 0.06, r * 0.02, pal::white);
  fillCircle(cr, r * 0.24, r * 0.06, r * 0.02, pal::white);
  fillCircle(cr, -r * 0.34, r * 0.28, r * 0.1, hex(0xff7e8a), 0.8);
  fillCircle(cr, r * 0.34, r * 0.28, r * 0.1, hex(0xff7e8a), 0.8);
  setColor(cr, hex(0xd83a3a));
  cairo_save(cr);
  cairo_translate(cr, 0, r * 0.38);
  // Stretches the small circle into a mouth 0.07 r to each side. The translation has to come
  // first, or the stretch would apply to the offset as well.
  cairo_scale(cr, 1.4, 1);
  circlePath(cr, 0, 0, r * 0.05);
  cairo_restore(cr);
  cairo_fill(cr);
  sphereShade(cr, r, 0.6);
}

void waffle(cairo_t* cr, double r) {
  const Rgb w = hex(0xf2b05e);
  disc(cr, r, w);
  cairo_save(cr);
  circlePath(cr, 0, 0, r * 0.9);
  // The grid runs from -1.2 r to beyond 1.2 r, well past the waffle, and relies on this clip to
  // cut the outer pockets to a circle. The ring drawn after the restore covers the cut edge.
  cairo_clip(cr);
  const double cell = r * 0.2;
  for (int i = -6; i <= 6; ++i)
    for (int j = -6; j <= 6; ++j) {
      const double x = i * cell, y = j * cell;
      setColor(cr, hex(0xc98238));
      // An inset of 0.18 and a side of 0.64 leave 0.18 of a cell free on both sides, so the ridge
      // between neighbouring pockets is 0.36 of a cell, or 0.072 r.
      roundedRect(cr, x + cell * 0.18, y + cell * 0.18, cell * 0.64, cell * 0.64, cell * 0.1);
      cairo_fill(cr);
      setColor(cr, hex(0xa8652a));
      // A darker strip along the top of the pocket only, which reads as the shadow of its upper
      // wall and gives the pocket depth.
      roundedRect(cr, x + cell * 0.18, y + cell * 0.18, cell * 0.64, cell * 0.2, cell * 0.08);
      cairo_fill(cr);
    }
  cairo_restore(cr);
  ringStroke(cr, r * 0.9, r * 0.03, darker(w, 0.3));
  // Butter and a syrup drip.
  paintShape(cr, [&](cairo_t* k) { roundedRect(k, -r * 0.16, -r * 0.16, r * 0.32, r * 0.28, r * 0.06); }, hex(0xfff1a8),
             ShapeStyle{r * 0.015, 0.2, 0.25, 0.2, 0.4});
  sphereShade(cr, r, 0.6);
}

void basket(cairo_t* cr, double r) {
  const Rgb a = hex(0xd9a45b), b = hex(0xb07a36);
  disc(cr, r, b);
  cairo_save(cr);
  circlePath(cr, 0, 0, r * 0.86);
  cairo_clip(cr);
  // Woven over-under: spokes and rings.
  for (int ring = 0; ring < 9; ++ring) {
    // Nine rings of 0.1 r reach 0.9 r, so the clip at 0.86 r trims the last one. Each patch is
    // inset by 0.01 r at both radii, leaving a 0.02 r line of the darker base visible between
    // rings.
    const double r0 = r * 0.1 * ring, r1 = r0 + r * 0.1;
    const int spokes = 16;
    for (int s = 0; s < spokes; ++s) {
      // Adding the ring index shifts the pattern by one patch per ring, giving a checkerboard. The
      // spoke count must stay even, otherwise the last and first patches of a ring would get the
      // same tone.
      setColor(cr, ((s + ring) % 2) ? a : darker(a, 0.15));
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, r1 - r * 0.01, s * 2 * M_PI / spokes, (s + 1) * 2 * M_PI / spokes);
      // Runs the inner arc backwards so that the outline goes round the patch once. A forward arc
      // from the end angle would sweep almost a full turn instead.
      cairo_arc_negative(cr, 0, 0, r0 + r * 0.01, (s + 1) * 2 * M_PI / spokes, s * 2 * M_PI / spokes);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
  // Braided rim.
  for (int i = 0; i < 28; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, i * 2 * M_PI / 28);
    cairo_translate(cr, r * 0.92, 0);
    cairo_rotate(cr, 0.6);
    setColor(cr, i % 2 ? a : lighter(a, 0.1));
    cairo_scale(cr, 1, 0.55);
    circlePath(cr, 0, 0, r * 0.08);
    cairo_restore(cr);
    cairo_fill(cr);
  }
  sphereShade(cr, r, 0.7);
}

void lifeBelt(cairo_t* cr, double r) {
  disc(cr, r, pal::white);
  for (int i = 0; i < 4; ++i) {
    setColor(cr, hex(0xf0624d));
    // The extra pi / 4 puts the coloured bands on the diagonals, leaving the four main directions
    // to the rope.
    const double a = i * M_PI / 2 + M_PI / 4;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, r * 0.96, a - 0.32, a + 0.32);
    cairo_arc_negative(cr, 0, 0, r * 0.46, a + 0.32, a - 0.32);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  // Rope loops.
  setColor(cr, hex(0xe0c28a));
  cairo_set_line_width(cr, r * 0.035);
  for (int i = 0; i < 4; ++i) {
    const double a = i * M_PI / 2;
    cairo_new_sub_path(cr);
    // A rope ends 0.45 radians from its axis, while the nearest band begins at pi / 4 - 0.32 =
    // 0.465, so the loops stop just short of the coloured bands.
    cairo_arc(cr, 0, 0, r * 0.72, a - 0.45, a + 0.45);
    cairo_stroke(cr);
  }
  fillCircle(cr, 0, 0, r * 0.44, darker(pal::white, 0.5));
  // The water is smaller than the dark circle and sits 0.02 r lower. That leaves a dark edge 0.06
  // r thick at the top and 0.02 r at the bottom, like the shadow of the belt's inner wall.
  fillCircle(cr, 0, r * 0.02, r * 0.4, hex(0x1d6e9a));
  ringStroke(cr, r * 0.2, r * 0.02, pal::white, 0.4);
  sphereShade(cr, r, 0.9);
}

// No base disc is drawn here: the toothed outline is itself the body, so the spaces between the
// teeth stay unpainted.
void saw(cairo_t* cr, double r) {
  const Rgb steel = hex(0xd3dde5);
  const int teeth = 24;
  auto path = [&](cairo_t* k) {
    cairo_new_sub_path(k);
    for (int i = 0; i < teeth; ++i) {
      const double a = i * 2 * M_PI / teeth;
      // Each tooth rises from 0.84 r to a tip at 0.98 r after 0.1 radians, then slopes to 0.9 r at
      // the next tooth's angle. The next tooth starts at that same angle but at 0.84 r, which
      // makes the straight notch. With no current point, the first call acts as a move.
      cairo_line_to(k, r * 0.84 * std::cos(a), r * 0.84 * std::sin(a));
      cairo_line_to(k, r * 0.98 * std::cos(a + 0.1), r * 0.98 * std::sin(a + 0.1));
      cairo_line_to(k, r * 0.9 * std::cos(a + 2 * M_PI / teeth), r * 0.9 * std::sin(a + 2 * M_PI / teeth));
    }
    cairo_close_path(k);
  };
  paintShape(cr, path, steel, ShapeStyle{r * 0.02, 0.1, 0.1, 0.25, 0.25, false});
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, i * M_PI / 2);
    setColor(cr, darker(steel, 0.3));
    cairo_set_line_width(cr, r * 0.03);
    cairo_move_to(cr, r * 0.3, 0);
    cairo_curve_to(cr, r * 0.45, r * 0.05, r * 0.55, r * 0.15, r * 0.6, r * 0.3);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  fillCircle(cr, 0, 0, r * 0.24, hex(0xf0624d));
  fillCircle(cr, 0, 0, r * 0.09, hex(0x2b2f36));
  sphereShade(cr, r, 0.8);
}

void balloon(cairo_t* cr, double r) {
  const Rgb red = hex(0xff3f5e);
  disc(cr, r, red);
  // Knot peeking in at the bottom, and a long shine.
  setColor(cr, darker(red, 0.25));
  const double k[] = {0, r * 0.78, r * 0.1, r * 0.95, -r * 0.1, r * 0.95};
  polygonPath(cr, k, 3);
  cairo_fill(cr);
  // Shading comes before the highlights so that they stay at full brightness, while the knot is
  // shaded along with the body.
  sphereShade(cr, r, 1.3);
  setColor(cr, pal::white, 0.75);
  cairo_save(cr);
  cairo_translate(cr, -r * 0.4, -r * 0.38);
  cairo_rotate(cr, -0.7);
  cairo_scale(cr, 1, 0.42);
  circlePath(cr, 0, 0, r * 0.22);
  cairo_restore(cr);
  cairo_fill(cr);
  fillCircle(cr, -r * 0.12, -r * 0.6, r * 0.05, pal::white, 0.7);
}

void discoBall(cairo_t* cr, double r, TargetLook look) {
  disc(cr, r, hex(0x9aa8c8));
  cairo_save(cr);
  circlePath(cr, 0, 0, r * 0.97);
  cairo_clip(cr);
  Rng rng(40);
  const int rows = 14;
  for (int i = 0; i < rows; ++i) {
    // Rows have equal latitude steps, so sin() makes them thin at the poles and tall in the
    // middle: about 0.025 r for the first row and 0.22 r next to the equator. This is what makes
    // flat rectangles look wrapped round a ball.
    const double lat0 = -M_PI / 2 + i * M_PI / rows, lat1 = lat0 + M_PI / rows;
    const double y0 = r * std::sin(lat0), y1 = r * std::sin(lat1);
    const double w = r * std::cos((lat0 + lat1) / 2);
    // Tile count follows the row's half-width, with a floor of 4. Near the equator 0.99 / 0.13
    // truncates to 7, while at the pole 0.11 / 0.13 gives 0, and the floor prevents a division by
    // zero below.
    const int cols = std::max(4, int(w / (r * 0.13)));
    for (int j = 0; j < cols; ++j) {
      const double x0 = -w + j * 2 * w / cols;
      const double tone = rng.uniform();
      Rgb c = mix(hex(0x5a6a8a), hex(0xf0f4ff), tone);
      // The second draw happens only in Phase2 because of the short circuit. It advances the
      // generator, so the grey tones after the first tile also differ between the two looks.
      if (look == TargetLook::Phase2 && rng.uniform() < 0.3) {
        const Rgb lights[] = {pal::coralLight, pal::goldLight, pal::tealLight, hex(0xd0a8ff)};
        c = lights[rng.below(4)];
      }
      setColor(cr, c);
      // The inset leaves a 0.016 r joint between tiles. It must stay below the thinnest row, about
      // 0.025 r, or the height would turn negative.
      cairo_rectangle(cr, x0 + r * 0.008, y0 + r * 0.008, 2 * w / cols - r * 0.016, y1 - y0 - r * 0.016);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
  sphereShade(cr, r, 1.0);
  setColor(cr, pal::white, 0.95);
  starPath(cr, -r * 0.35, -r * 0.4, r * 0.16, r * 0.03, 4, 0);
  starPath(cr, r * 0.3, -r * 0.1, r * 0.08, r * 0.02, 4, 0);
  // These stars join the path already begun above, so the single fill at the end paints two
  // sparkles or four in the same colour.
  if (look == TargetLook::Phase2) {
    starPath(cr, r * 0.1, r * 0.45, r * 0.12, r * 0.025, 4, 0);
    starPath(cr, -r * 0.5, r * 0.2, r * 0.1, r * 0.02, 4, 0);
  }
  cairo_fill(cr);
}

void grill(cairo_t* cr, double r, TargetLook look) {
  const bool hot = look == TargetLook::Phase2;
  disc(cr, r, hex(0x2b2f36));
  fillCircle(cr, 0, 0, r * 0.86, hot ? hex(0x5a1a0a) : hex(0x1a1d22));
  if (hot) {
    Rng rng(41);
    for (int i = 0; i < 26; ++i) {
      // The square root spreads the coals evenly over the area. With a plain uniform radius they
      // would crowd the centre; with it, a draw of 0.25 gives half the radius, so a quarter of the
      // coals fall in the inner quarter of the area.
      const double a = rng.range(0, 2 * M_PI), d = r * std::sqrt(rng.uniform()) * 0.78;
      fillCircle(cr, d * std::cos(a), d * std::sin(a), r * rng.range(0.06, 0.12),
                 i % 2 ? hex(0xff7a1a) : hex(0xffd23f), 0.9);
    }
  }
  setColor(cr, hex(0xa8b5bf));
  cairo_set_line_width(cr, r * 0.035);
  cairo_save(cr);
  circlePath(cr, 0, 0, r * 0.86);
  cairo_clip(cr);
  for (int i = -8; i <= 8; ++i) {
    cairo_move_to(cr, i * r * 0.1, -r);
    cairo_line_to(cr, i * r * 0.1, r);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  ringStroke(cr, r * 0.86, r * 0.04, hex(0xc9d3da));
  // Sausages with grill marks.
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    // The three sausages step right and down while their angle goes 0.3, 0, -0.3 radians. Marks
    // are drawn in the same rotated frame, so they stay aligned with their sausage.
    cairo_translate(cr, -r * 0.3 + i * r * 0.3, (i - 1) * r * 0.12);
    cairo_rotate(cr, 0.3 - i * 0.3);
    // The corner radius is half the 0.2 r width, which turns the rectangle into a capsule.
    paintShape(cr, [&](cairo_t* k) { roundedRect(k, -r * 0.1, -r * 0.36, r * 0.2, r * 0.72, r * 0.1); },
               hot ? hex(0xa8401e) : hex(0xd86a48), ShapeStyle{r * 0.015, 0.1, 0.2, 0.25, 0.3});
    setColor(cr, hex(0x3a1408), 0.7);
    cairo_set_line_width(cr, r * 0.025);
    for (int m = -2; m <= 2; ++m) {
      cairo_move_to(cr, -r * 0.08, m * r * 0.12 - r * 0.03);
      cairo_line_to(cr, r * 0.08, m * r * 0.12 + r * 0.03);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  sphereShade(cr, r, 0.6);
}

void knightHelmet(cairo_t* cr, double r, TargetLook look) {
  const Rgb steel = hex(0xb8c5cf);
  disc(cr, r, steel);
  cairo_save(cr);
  circlePath(cr, 0, 0, r * 0.97);
  cairo_clip(cr);
  // Central ridge and visor.
  setColor(cr, lighter(steel, 0.3));
  cairo_rectangle(cr, -r * 0.05, -r, r * 0.1, 2 * r);
  cairo_fill(cr);
  const bool open = look == TargetLook::Phase2;
  // Opening moves the visor up from -0.3 r to -0.62 r. The eye slit below shifts by the same 0.32
  // r, so it stays 0.2 r under the visor's top edge; change both together.
  paintShape(cr, [&](cairo_t* k) { roundedRect(k, -r * 0.75, -r * (open ? 0.62 : 0.3), r * 1.5, r * 0.52, r * 0.2); },
             darker(steel, 0.12), ShapeStyle{r * 0.02, 0.15, 0.2, 0.25, 0.3});
  setColor(cr, hex(0x0b1826));
  roundedRect(cr, -r * 0.6, -r * (open ? 0.42 : 0.1), r * 1.2, r * 0.09, r * 0.04);
  cairo_fill(cr);
  if (open) {
    // Visor up: glowing eyes stare out.
    fillCircle(cr, 0, r * 0.02, r * 0.5, hex(0x0b1826));
    fillCircle(cr, -r * 0.18, 0, r * 0.08, hex(0xff4f4f));
    fillCircle(cr, r * 0.18, 0, r * 0.08, hex(0xff4f4f));
    // The halo can be laid over the eye because it has the same colour: the core looks unchanged
    // and only the surrounding area is tinted.
    fillCircle(cr, -r * 0.18, 0, r * 0.16, hex(0xff4f4f), 0.25);
    fillCircle(cr, r * 0.18, 0, r * 0.16, hex(0xff4f4f), 0.25);
  }
  // Breathing holes.
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 2; ++j)
      fillCircle(cr, -r * 0.2 + i * r * 0.1 + (j ? r * 0.05 : 0), r * (0.45 + j * 0.1), r * 0.022, hex(0x0b1826));
  cairo_restore(cr);
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    fillCircle(cr, std::cos(a) * r * 0.9, std::sin(a) * r * 0.9, r * 0.03, pal::gold);
  }
  ringStroke(cr, r * 0.9, r * 0.012, pal::goldDark);
  sphereShade(cr, r, 1.0);
}

void fan(cairo_t* cr, double r, TargetLook look) {
  const bool fast = look == TargetLook::Phase2;
  disc(cr, r, hex(0x2b3945));
  fillCircle(cr, 0, 0, r * 0.88, hex(0x1a2530));
  const Rgb blade = fast ? hex(0xf0624d) : hex(0x4fd6c4);
  if (fast) {
    // Spinning: a blur disc behind sharper blades.
    fillCircle(cr, 0, 0, r * 0.82, blade, 0.35);
  }
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    // The fast look turns the blades by a further 0.4 radians, so the two phases differ in pose as
    // well as colour.
    cairo_rotate(cr, i * M_PI / 2 + (fast ? 0.4 : 0));
    paintShape(cr, [&](cairo_t* k) {
      cairo_move_to(k, 0, 0);
      cairo_curve_to(k, r * 0.2, -r * 0.2, r * 0.75, -r * 0.35, r * 0.8, -r * 0.05);
      cairo_curve_to(k, r * 0.78, r * 0.15, r * 0.4, r * 0.15, 0, 0);
      cairo_close_path(k);
    }, blade, ShapeStyle{r * 0.015, 0.15, 0.2, 0.25, 0.3});
    cairo_restore(cr);
  }
  // Cage.
  setColor(cr, hex(0xc9d3da), 0.8);
  cairo_set_line_width(cr, r * 0.014);
  for (int i = 0; i < 4; ++i) {
    circlePath(cr, 0, 0, r * (0.28 + i * 0.19));
    cairo_stroke(cr);
  }
  for (int i = 0; i < 16; ++i) {
    // Bars are collected into one path and stroked once. The colour is translucent, so separate
    // strokes would add up wherever they overlapped.
    cairo_move_to(cr, std::cos(i * M_PI / 8) * r * 0.2, std::sin(i * M_PI / 8) * r * 0.2);
    cairo_line_to(cr, std::cos(i * M_PI / 8) * r * 0.86, std::sin(i * M_PI / 8) * r * 0.86);
  }
  cairo_stroke(cr);
  fillCircle(cr, 0, 0, r * 0.16, hex(0xe8edf2));
  fillCircle(cr, 0, 0, r * 0.07, fast ? hex(0xf0624d) : pal::teal);
  sphereShade(cr, r, 0.6);
}

void camera(cairo_t* cr, double r, TargetLook look) {
  disc(cr, r, hex(0x2b2f36));
  for (int i = 0; i < 36; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, i * M_PI / 18);
    setColor(cr, hex(0x1a1d22));
    cairo_rectangle(cr, r * 0.86, -r * 0.02, r * 0.1, r * 0.04);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  ringStroke(cr, r * 0.78, r * 0.06, hex(0x454b54));
  TextStyle ts;
  ts.size = r * 0.07;
  ts.fill = hex(0xc9d3da);
  drawText(cr, "50MM  1:1.4", 0, -r * 0.68, ts);
  fillCircle(cr, 0, 0, r * 0.6, hex(0x0b1018));
  ringStroke(cr, r * 0.58, r * 0.015, hex(0x6f7d88));
  if (look == TargetLook::Phase2) {
    // Aperture closed down, recording light on.
    for (int i = 0; i < 6; ++i) {
      cairo_save(cr);
      cairo_rotate(cr, i * M_PI / 3);
      setColor(cr, i % 2 ? hex(0x3a404a) : hex(0x2b3038));
      // Each blade's inner corner is 0.12 r from the centre, and the six together leave a small
      // hexagonal opening. The 0.13 r circle drawn afterwards covers that opening and the corners.
      // Alternating greys keep neighbouring blades distinguishable.
      cairo_move_to(cr, 0, -r * 0.12);
      cairo_line_to(cr, r * 0.58, -r * 0.2);
      cairo_line_to(cr, r * 0.45, r * 0.35);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    fillCircle(cr, 0, 0, r * 0.13, hex(0x1d4a8a));
    fillCircle(cr, r * 0.55, -r * 0.55, r * 0.07, hex(0xff3f3f));
    fillCircle(cr, r * 0.55, -r * 0.55, r * 0.13, hex(0xff3f3f), 0.3);
  } else {
    // The gradient starts at a point up and left of the centre but ends on the centred 0.45 r
    // circle, the same one filled below. The bright spot is off-centre while the darkest stop
    // still meets the edge evenly.
    cairo_pattern_t* g = cairo_pattern_create_radial(-r * 0.1, -r * 0.1, 0, 0, 0, r * 0.45);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.35, 0.55, 0.9);
    cairo_pattern_add_color_stop_rgb(g, 0.6, 0.12, 0.2, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.04, 0.06, 0.12);
    cairo_set_source(cr, g);
    circlePath(cr, 0, 0, r * 0.45);
    cairo_fill(cr);
    // The context holds its own reference once the pattern is its source, so this releases only
    // the one from creation; leaving it out would leak a pattern per call.
    cairo_pattern_destroy(g);
    ringStroke(cr, r * 0.3, r * 0.012, hex(0x8a5ae6), 0.6);
  }
  fillCircle(cr, -r * 0.18, -r * 0.2, r * 0.09, pal::white, 0.7);
  fillCircle(cr, -r * 0.05, -r * 0.3, r * 0.035, pal::white, 0.6);
}

void applePie(cairo_t* cr, double r, TargetLook look) {
  const Rgb crust = hex(0xe8a85a);
  disc(cr, r, darker(crust, 0.1));
  fillCircle(cr, 0, 0, r * 0.84, hex(0xc8402a));
  Rng rng(45);
  for (int i = 0; i < 14; ++i) {
    const double a = rng.range(0, 2 * M_PI), d = r * rng.range(0.1, 0.75);
    fillCircle(cr, d * std::cos(a), d * std::sin(a), r * 0.07, hex(0xf6d28a), 0.8);
  }
  // Lattice.
  cairo_save(cr);
  circlePath(cr, 0, 0, r * 0.84);
  cairo_clip(cr);
  // The second direction is painted entirely over the first, so the strips cross without weaving.
  // They run the full -r to r and depend on the clip to end at the filling's edge.
  for (int dir = 0; dir < 2; ++dir)
    for (int i = -3; i <= 3; ++i) {
      cairo_save(cr);
      if (dir) cairo_rotate(cr, M_PI / 2);
      paintShape(cr, [&](cairo_t* k) { roundedRect(k, i * r * 0.26 - r * 0.07, -r, r * 0.14, 2 * r, r * 0.06); },
                 crust, ShapeStyle{r * 0.012, 0.0, 0.0, 0, 0});
      cairo_restore(cr);
    }
  cairo_restore(cr);
  // Crimped rim.
  for (int i = 0; i < 30; ++i) {
    const double a = i * 2 * M_PI / 30;
    // Neighbouring crimps are about 0.18 r apart and 0.2 r wide, so they overlap into a closed
    // rim. Their inner edge at 0.78 r also hides the cut ends of the lattice at 0.84 r.
    fillCircle(cr, std::cos(a) * r * 0.88, std::sin(a) * r * 0.88, r * 0.1, i % 2 ? crust : lighter(crust, 0.12));
  }
  if (look == TargetLook::Phase2) {
    // A slice taken out, steaming.
    setColor(cr, hex(0x7a2a1a));
    cairo_move_to(cr, 0, 0);
    // Centred on -pi / 2, so the gap points straight up. The darker wedge that follows is narrower
    // and shorter, which leaves a strip of the first colour visible as the cut edge.
    cairo_arc(cr, 0, 0, r * 0.96, -M_PI / 2 - 0.45, -M_PI / 2 + 0.45);
    cairo_close_path(cr);
    cairo_fill(cr);
    setColor(cr, hex(0x3a1408));
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, r * 0.9, -M_PI / 2 - 0.4, -M_PI / 2 + 0.4);
    cairo_close_path(cr);
    cairo_fill(cr);
    setColor(cr, pal::white, 0.6);
    cairo_set_line_width(cr, r * 0.03);
    for (int i = -1; i <= 1; ++i) {
      cairo_move_to(cr, i * r * 0.15, -r * 0.1);
      cairo_curve_to(cr, i * r * 0.15 + r * 0.08, -r * 0.25, i * r * 0.15 - r * 0.08, -r * 0.35, i * r * 0.15, -r * 0.5);
    }
    cairo_stroke(cr);
  }
  sphereShade(cr, r, 0.6);
}

}  // namespace

// Faces 29 to 39 ignore look, while 40 to 45 receive it and change when it is Phase2. A number
// outside 29 to 45 draws nothing and reports nothing, so a new face needs a case here as well as
// its function.
void drawBossB(cairo_t* cr, int n, double r, TargetLook look) {
  switch (n) {
    case 29: sushi(cr, r); break;
    case 30: tire(cr, r); break;
    case 31: tomato(cr, r); break;
    case 32: vinyl(cr, r); break;
    case 33: woolBall(cr, r); break;
    case 34: doll(cr, r); break;
    case 35: waffle(cr, r); break;
    case 36: basket(cr, r); break;
    case 37: lifeBelt(cr, r); break;
    case 38: saw(cr, r); break;
    case 39: balloon(cr, r); break;
    case 40: discoBall(cr, r, look); break;
    case 41: grill(cr, r, look); break;
    case 42: knightHelmet(cr, r, look); break;
    case 43: fan(cr, r, look); break;
    case 44: camera(cr, r, look); break;
    case 45: applePie(cr, r, look); break;
    default: break;
  }
}

}  // namespace assetgen
