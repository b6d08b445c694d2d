// Boss faces 12..28.
#include "BossCommon.hpp"

#include <array>

namespace assetgen {

using namespace boss;

namespace {

// Like the other faces here, it is drawn round the origin with each length a fraction of r, so the
// caller places it by translating and it scales with r alone.
void shirtButton(cairo_t* cr, double r) {
  const Rgb c = hex(0x6c9be0);
  disc(cr, r, c);
  ringStroke(cr, r * 0.78, r * 0.06, darker(c, 0.25));
  fillCircle(cr, 0, 0, r * 0.74, lighter(c, 0.08));
  cairo_save(cr);
  // The shifted darker disc reaches past the inner plate at the lower right. The clip cuts it
  // there, and what stays uncovered at the upper left reads as a lit edge.
  circlePath(cr, 0, 0, r * 0.74);
  cairo_clip(cr);
  fillCircle(cr, r * 0.08, r * 0.1, r * 0.74, darker(c, 0.12), 0.5);
  cairo_restore(cr);
  // Four holes and the thread crossing them.
  const double d = r * 0.22;
  setColor(cr, hex(0xfff4dc));
  cairo_set_line_width(cr, r * 0.07);
  cairo_move_to(cr, -d, -d);
  cairo_line_to(cr, d, d);
  cairo_move_to(cr, d, -d);
  cairo_line_to(cr, -d, d);
  cairo_stroke(cr);
  // The thread is stroked first, so the holes cover its ends. The two low bits of i choose the
  // signs: i = 1 gives (d, -d) and i = 2 gives (-d, d).
  for (int i = 0; i < 4; ++i) {
    const double x = (i % 2 ? d : -d), y = (i / 2 ? d : -d);
    fillCircle(cr, x, y, r * 0.1, darker(c, 0.6));
    fillCircle(cr, x + r * 0.015, y + r * 0.02, r * 0.07, hex(0x0b1826));
  }
  sphereShade(cr, r, 0.7);
}

void candy(cairo_t* cr, double r) {
  disc(cr, r, pal::white);
  cairo_save(cr);
  circlePath(cr, 0, 0, r * 0.96);
  cairo_clip(cr);
  const Rgb stripes[] = {hex(0xff4f8b), hex(0x4fd6c4), hex(0xffd23f)};
  // Six arms in three colours, 60 degrees apart, so arms 0 and 3 share a colour and face each
  // other. Each arm is 0.45 rad wide, and the white disc shows in the remaining 0.6 rad.
  for (int s = 0; s < 6; ++s) {
    setColor(cr, stripes[s % 3]);
    cairo_new_sub_path(cr);
    const double a0 = s * M_PI / 3;
    // Runs along one edge from the centre outward, turning 2.6 rad on the way. After the new
    // sub-path the first line_to only sets the start point.
    for (int i = 0; i <= 40; ++i) {
      const double t = i / 40.0;
      const double a = a0 + t * 2.6, rr = r * t;
      cairo_line_to(cr, rr * std::cos(a), rr * std::sin(a));
    }
    // Comes back along the same spiral turned by 0.45 rad, so the two edges enclose one arm.
    for (int i = 40; i >= 0; --i) {
      const double t = i / 40.0;
      const double a = a0 + 0.45 + t * 2.6, rr = r * t;
      cairo_line_to(cr, rr * std::cos(a), rr * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  outlineRim(cr, r, hex(0xb8335f));
  sphereShade(cr, r, 1.2);
  setColor(cr, pal::white, 0.7);
  // The circle is built in a squashed, tilted space and filled after the restore. Cairo keeps the
  // current path across a restore, so the ellipse stays and only the transform is undone.
  cairo_save(cr);
  cairo_translate(cr, -r * 0.42, -r * 0.45);
  cairo_rotate(cr, -0.7);
  cairo_scale(cr, 1, 0.45);
  circlePath(cr, 0, 0, r * 0.18);
  cairo_restore(cr);
  cairo_fill(cr);
}

void pokerChip(cairo_t* cr, double r) {
  const Rgb red = hex(0xd83a3a);
  disc(cr, r, red);
  // Eight edge marks, 45 degrees apart. The half width grows from 0.14 r at 0.7 r to 0.19 r at
  // 0.96 r, nearly in proportion to the distance, so the sides run almost radially.
  for (int i = 0; i < 8; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, i * M_PI / 4);
    setColor(cr, pal::white);
    cairo_move_to(cr, r * 0.7, -r * 0.14);
    cairo_line_to(cr, r * 0.96, -r * 0.19);
    cairo_line_to(cr, r * 0.96, r * 0.19);
    cairo_line_to(cr, r * 0.7, r * 0.14);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  ringStroke(cr, r * 0.66, r * 0.035, pal::white);
  setColor(cr, pal::white);
  // The temporary array lives until the end of this statement, which is enough because cairo
  // copies the dash pattern.
  cairo_set_dash(cr, std::array<double, 2>{r * 0.08, r * 0.06}.data(), 2, 0);
  cairo_set_line_width(cr, r * 0.03);
  circlePath(cr, 0, 0, r * 0.57);
  cairo_stroke(cr);
  // Dashes are part of the cairo state, so without this reset later strokes on this context would
  // be dashed too.
  cairo_set_dash(cr, nullptr, 0, 0);
  fillCircle(cr, 0, 0, r * 0.48, darker(red, 0.15));
  iconStarAt(cr, 0, 0, r * 0.62);
  sphereShade(cr, r, 0.6);
}

void cheese(cairo_t* cr, double r) {
  const Rgb rind = hex(0xf2a93b), body = hex(0xffd75e);
  disc(cr, r, rind);
  fillCircle(cr, 0, 0, r * 0.86, body);
  // The constant seed keeps the holes in place from one drawing to the next. Adding, removing or
  // reordering draws from rng moves the holes that follow.
  Rng rng(15);
  cairo_save(cr);
  // A hole can lie 0.78 r out and be 0.13 r wide, so it may reach 0.91 r. The clip stops it at the
  // edge of the body, 0.86 r.
  circlePath(cr, 0, 0, r * 0.86);
  cairo_clip(cr);
  for (int i = 0; i < 16; ++i) {
    // The square root spreads the holes evenly over the area. A plain uniform distance would crowd
    // them at the centre; here a draw of 0.25 already lands half way out.
    const double a = rng.range(0, 2 * M_PI), d = r * std::sqrt(rng.uniform()) * 0.78;
    const double hr = r * rng.range(0.05, 0.13);
    const double x = d * std::cos(a), y = d * std::sin(a);
    fillCircle(cr, x, y, hr, hex(0xe0a526));
    fillCircle(cr, x + hr * 0.2, y + hr * 0.25, hr * 0.8, hex(0xc98a1e));
  }
  cairo_restore(cr);
  ringStroke(cr, r * 0.86, r * 0.02, hex(0xd18a22));
  sphereShade(cr, r, 0.6);
}

void sodaCan(cairo_t* cr, double r) {
  const Rgb metal = hex(0xc9d3da);
  disc(cr, r, hex(0xd8343a));
  fillCircle(cr, 0, 0, r * 0.86, darker(metal, 0.2));
  fillCircle(cr, 0, 0, r * 0.8, metal);
  ringStroke(cr, r * 0.68, r * 0.02, darker(metal, 0.3));
  // Opening and pull tab.
  setColor(cr, hex(0x2b2f36));
  roundedRect(cr, -r * 0.22, -r * 0.6, r * 0.44, r * 0.3, r * 0.12);
  cairo_fill(cr);
  setColor(cr, darker(metal, 0.35));
  // Three nested shapes form the tab: a dark one, a light one 0.03 r smaller on each side as its
  // face, and a dark slot. Their order matters, since each covers the middle of the one before.
  roundedRect(cr, -r * 0.17, -r * 0.3, r * 0.34, r * 0.52, r * 0.15);
  cairo_fill(cr);
  setColor(cr, lighter(metal, 0.3));
  roundedRect(cr, -r * 0.14, -r * 0.27, r * 0.28, r * 0.46, r * 0.12);
  cairo_fill(cr);
  setColor(cr, darker(metal, 0.35));
  roundedRect(cr, -r * 0.08, -r * 0.1, r * 0.16, r * 0.2, r * 0.07);
  cairo_fill(cr);
  // The rivet lies below the tab, whose lower end is at 0.22 r, while this dot starts at 0.25 r.
  fillCircle(cr, 0, r * 0.3, r * 0.05, darker(metal, 0.5));
  sphereShade(cr, r, 0.8);
}

void compass(cairo_t* cr, double r) {
  const Rgb brass = hex(0xd9a441);
  disc(cr, r, brass);
  ringStroke(cr, r * 0.88, r * 0.03, darker(brass, 0.4));
  fillCircle(cr, 0, 0, r * 0.84, hex(0xfff4dc));
  setColor(cr, hex(0x5a4a30));
  // A tick every 10 degrees. Each ninth one falls on a quarter turn and is longer and thicker,
  // which marks the four main directions.
  for (int i = 0; i < 36; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, i * M_PI / 18);
    cairo_set_line_width(cr, i % 9 == 0 ? r * 0.025 : r * 0.012);
    cairo_move_to(cr, 0, -r * 0.82);
    cairo_line_to(cr, 0, -r * (i % 9 == 0 ? 0.68 : 0.74));
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  const char* dirs[] = {"N", "E", "S", "W"};
  for (int i = 0; i < 4; ++i) {
    // Cairo's y axis points down, so -90 degrees is the top and growing angles turn clockwise.
    // That puts N, E, S, W in their usual places.
    const double a = -M_PI / 2 + i * M_PI / 2;
    TextStyle ts;
    ts.size = r * 0.2;
    ts.fill = i == 0 ? hex(0xd83a3a) : hex(0x3a3020);
    drawText(cr, dirs[i], std::cos(a) * r * 0.55, std::sin(a) * r * 0.55, ts);
  }
  // Needle.
  setColor(cr, hex(0xd83a3a));
  // Each half is a triangle of three x, y pairs, and the count passed to polygonPath is points,
  // not numbers. Both halves share the base from -0.09 r to 0.09 r, which the brass pin then
  // covers.
  const double n[] = {0, -r * 0.5, r * 0.09, 0, -r * 0.09, 0};
  polygonPath(cr, n, 3);
  cairo_fill(cr);
  setColor(cr, hex(0xe8edf2));
  const double s[] = {0, r * 0.5, r * 0.09, 0, -r * 0.09, 0};
  polygonPath(cr, s, 3);
  cairo_fill(cr);
  fillCircle(cr, 0, 0, r * 0.06, brass);
  sphereShade(cr, r, 0.7);
}

// A wheel-shaped orbital station seen from above: a ring of lit cabins on spokes round a hub
// with its docking port, solar wings between the spokes, deep space behind.
void spaceStation(cairo_t* cr, double r) {
  disc(cr, r, hex(0x1b1f4a));
  cairo_save(cr);
  // The sky paint fills the whole clip region, so the clip is what keeps it and the stars off the
  // rim.
  circlePath(cr, 0, 0, r * 0.97);
  cairo_clip(cr);
  cairo_pattern_t* sky = cairo_pattern_create_radial(0, 0, r * 0.1, 0, 0, r);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.22, 0.2, 0.5);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.07, 0.08, 0.22);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  Rng rng(18);
  for (int i = 0; i < 36; ++i) {
    const double a = rng.range(0, 2 * M_PI), d = r * std::sqrt(rng.uniform()) * 0.95;
    fillCircle(cr, d * std::cos(a), d * std::sin(a), r * rng.range(0.006, 0.016), pal::white, rng.range(0.4, 0.9));
  }
  cairo_restore(cr);

  const Rgb hull = hex(0xe9eef2), hullShade = hex(0xa9b6c2), accent = hex(0xf28a24);
  // Solar wings: blue cells in a gold frame on a mast from the hub, between the spokes.
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    // The extra 45 degrees puts the wings between the spokes, which stand at multiples of 90
    // degrees.
    cairo_rotate(cr, M_PI / 4 + i * M_PI / 2);
    // The panel ends at 0.64 r and its frame at 0.65 r, short of the wheel's inner edge at 0.7 r.
    // The mast starts at 0.2 r, under the hub drawn later.
    const double x0 = r * 0.3, len = r * 0.34, half = r * 0.09;
    setColor(cr, hullShade);
    cairo_rectangle(cr, r * 0.2, -r * 0.012, x0 - r * 0.2, r * 0.024);
    cairo_fill(cr);
    setColor(cr, hex(0xb8891e));
    roundedRect(cr, x0 - r * 0.01, -half - r * 0.012, len + r * 0.02, 2 * half + r * 0.024, r * 0.02);
    cairo_fill(cr);
    for (int c = 0; c < 4; ++c) {
      setColor(cr, c % 2 ? hex(0x2f6fd0) : hex(0x3b86e8));
      cairo_rectangle(cr, x0 + c * len / 4 + r * 0.006, -half, len / 4 - r * 0.012, 2 * half);
      cairo_fill(cr);
    }
    setColor(cr, pal::white, 0.25);
    cairo_rectangle(cr, x0, -half, len, half * 0.5);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Spokes.
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, i * M_PI / 2);
    setColor(cr, hullShade);
    // A spoke runs from 0.18 r to 0.73 r. The hub (0.24 r) and the wheel (from 0.7 r) are drawn
    // later and hide both ends, so the spokes have to come first.
    roundedRect(cr, r * 0.18, -r * 0.06, r * 0.55, r * 0.12, r * 0.04);
    cairo_fill(cr);
    setColor(cr, hull);
    roundedRect(cr, r * 0.18, -r * 0.06, r * 0.55, r * 0.08, r * 0.04);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // The wheel: a broad hull ring with a window band and orange markings.
  ringStroke(cr, r * 0.8, r * 0.2, darker(hullShade, 0.25));
  ringStroke(cr, r * 0.8, r * 0.17, hull);
  ringStroke(cr, r * 0.74, r * 0.05, hullShade, 0.6);
  for (int i = 0; i < 32; ++i) {
    const double a = i * 2 * M_PI / 32;
    // Every eighth of the 32 places holds a marking instead of a window: 28 windows and 4
    // markings, the latter in line with the spokes.
    if (i % 8 == 0) {
      cairo_save(cr);
      cairo_rotate(cr, a);
      setColor(cr, accent);
      roundedRect(cr, r * 0.71, -r * 0.05, r * 0.18, r * 0.1, r * 0.025);
      cairo_fill(cr);
      cairo_restore(cr);
      continue;
    }
    fillCircle(cr, std::cos(a) * r * 0.83, std::sin(a) * r * 0.83, r * 0.028, hex(0xffe27a));
  }
  // The hub and its docking port.
  fillCircle(cr, 0, 0, r * 0.24, darker(hullShade, 0.25));
  fillCircle(cr, 0, 0, r * 0.21, hull);
  ringStroke(cr, r * 0.15, r * 0.03, accent);
  fillCircle(cr, 0, 0, r * 0.09, hex(0x2b3142));
  fillCircle(cr, -r * 0.02, -r * 0.025, r * 0.035, hex(0x7fe0ff));
  sphereShade(cr, r, 0.6);
}

// The one face here that ends with a rim and no sphereShade, so its facets keep their flat tones.
void diamond(cairo_t* cr, double r) {
  const Rgb c = hex(0x7fdcf5);
  disc(cr, r, c, r * 0.03);
  // Round brilliant seen from above: table, star facets, kite facets.
  const int n = 8;
  const double table = r * 0.45;
  for (int i = 0; i < n; ++i) {
    const double a0 = i * 2 * M_PI / n, a1 = (i + 1) * 2 * M_PI / n, am = (a0 + a1) / 2;
    // Varies the brightness from facet to facet without random numbers. The tone stays between
    // 0.15 and 0.5; i = 0 gives 0.15 + 0.35 * 0.5 = 0.325.
    const double tone = 0.15 + 0.35 * (0.5 + 0.5 * std::sin(i * 1.7));
    setColor(cr, mix(lighter(c, 0.5), darker(c, 0.3), tone));
    cairo_move_to(cr, table * std::cos(a0), table * std::sin(a0));
    cairo_line_to(cr, r * 0.96 * std::cos(a0), r * 0.96 * std::sin(a0));
    cairo_line_to(cr, r * 0.96 * std::cos(am), r * 0.96 * std::sin(am));
    cairo_close_path(cr);
    cairo_fill(cr);
    // Uses 1 - tone, so the second facet gets dark where the first is light and the edge between
    // them stays visible.
    setColor(cr, mix(lighter(c, 0.6), darker(c, 0.2), 1 - tone));
    cairo_move_to(cr, table * std::cos(a0), table * std::sin(a0));
    cairo_line_to(cr, r * 0.96 * std::cos(am), r * 0.96 * std::sin(am));
    cairo_line_to(cr, table * std::cos(a1), table * std::sin(a1));
    cairo_close_path(cr);
    cairo_fill(cr);
    // Drawn over the two outer facets of this sector. Its base is one side of the table and its
    // tip reaches 0.7 r half way between the corners.
    setColor(cr, mix(c, pal::white, 0.3 + 0.3 * tone));
    cairo_move_to(cr, table * std::cos(a0), table * std::sin(a0));
    cairo_line_to(cr, table * std::cos(a1), table * std::sin(a1));
    cairo_line_to(cr, r * 0.7 * std::cos(am), r * 0.7 * std::sin(am));
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  setColor(cr, lighter(c, 0.45));
  cairo_new_sub_path(cr);
  // The corners lie at the same angles and radius as the facets' inner corners, so the table meets
  // them without a gap.
  for (int i = 0; i < n; ++i) cairo_line_to(cr, table * std::cos(i * 2 * M_PI / n), table * std::sin(i * 2 * M_PI / n));
  cairo_close_path(cr);
  cairo_fill(cr);
  setColor(cr, darker(c, 0.5), 0.7);
  cairo_set_line_width(cr, r * 0.012);
  for (int i = 0; i < n; ++i) {
    const double a = i * 2 * M_PI / n;
    cairo_move_to(cr, table * std::cos(a), table * std::sin(a));
    cairo_line_to(cr, r * 0.96 * std::cos(a), r * 0.96 * std::sin(a));
  }
  cairo_stroke(cr);
  setColor(cr, pal::white, 0.9);
  starPath(cr, -r * 0.2, -r * 0.22, r * 0.14, r * 0.03, 4, 0);
  starPath(cr, r * 0.45, r * 0.35, r * 0.08, r * 0.02, 4, 0);
  cairo_fill(cr);
  outlineRim(cr, r, darker(c, 0.55));
}

// Only Phase2 changes the picture: brighter glass, the water with bubbles and the jagged line. Any
// other look gives the plain dark porthole.
void diverHelmet(cairo_t* cr, double r, TargetLook look) {
  const Rgb brass = hex(0xd9963a);
  disc(cr, r, brass);
  ringStroke(cr, r * 0.62, r * 0.12, darker(brass, 0.25));
  for (int i = 0; i < 8; ++i) {
    // The half step of 22.5 degrees keeps the bolts off the axes, with two on each side of the
    // top.
    const double a = i * M_PI / 4 + M_PI / 8;
    fillCircle(cr, std::cos(a) * r * 0.62, std::sin(a) * r * 0.62, r * 0.05, hex(0xf6d28a));
    fillCircle(cr, std::cos(a) * r * 0.62 + r * 0.01, std::sin(a) * r * 0.62 + r * 0.01, r * 0.025, darker(brass, 0.4));
  }
  // Porthole glass.
  const Rgb glass = look == TargetLook::Phase2 ? hex(0x2a8fc0) : hex(0x1d4257);
  fillCircle(cr, 0, 0, r * 0.52, glass);
  if (look == TargetLook::Phase2) {
    // Flooded: water line and bubbles.
    cairo_save(cr);
    // The water rectangle is far wider than the glass. The clip shapes it to the porthole and
    // leaves a straight water line at -0.1 r.
    circlePath(cr, 0, 0, r * 0.52);
    cairo_clip(cr);
    setColor(cr, hex(0x7fdcf5), 0.6);
    cairo_rectangle(cr, -r, -r * 0.1, 2 * r, r);
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
      setColor(cr, pal::white, 0.8);
      cairo_set_line_width(cr, r * 0.015);
      // The remainder of i sets both height and size, so higher bubbles are larger: i = 4 sits at
      // (0.18 r, 0.15 r) with radius 0.04 r.
      circlePath(cr, -r * 0.3 + i * r * 0.12, r * 0.3 - (i % 3) * r * 0.15, r * (0.03 + 0.01 * (i % 3)));
      cairo_stroke(cr);
    }
    cairo_restore(cr);
    setColor(cr, pal::white, 0.85);
    cairo_set_line_width(cr, r * 0.015);
    // A zigzag down the glass, drawn after the clip is gone. Its top point is about 0.51 r from
    // the centre, just inside the glass radius of 0.52 r.
    cairo_move_to(cr, -r * 0.1, -r * 0.5);
    cairo_line_to(cr, r * 0.05, -r * 0.2);
    cairo_line_to(cr, -r * 0.05, 0);
    cairo_line_to(cr, r * 0.12, r * 0.2);
    cairo_stroke(cr);
  }
  // Grille.
  setColor(cr, darker(brass, 0.35));
  cairo_set_line_width(cr, r * 0.05);
  // The bars end at 0.5 r up and down. The outer two reach about 0.55 r from the centre, past the
  // glass but short of the ring that starts at 0.56 r.
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, i * r * 0.22, -r * 0.5);
    cairo_line_to(cr, i * r * 0.22, r * 0.5);
  }
  cairo_stroke(cr);
  setColor(cr, pal::white, 0.35);
  cairo_save(cr);
  // Filled after the restore, like the highlight on the candy, so the transform shapes only the
  // path.
  cairo_translate(cr, -r * 0.22, -r * 0.22);
  cairo_rotate(cr, -0.8);
  cairo_scale(cr, 1, 0.35);
  circlePath(cr, 0, 0, r * 0.25);
  cairo_restore(cr);
  cairo_fill(cr);
  sphereShade(cr, r, 0.9);
}

void donut(cairo_t* cr, double r) {
  const Rgb dough = hex(0xe0a25a), glaze = hex(0xff7eb6);
  disc(cr, r, dough);
  // Glaze with a drippy edge.
  setColor(cr, glaze);
  cairo_new_sub_path(cr);
  for (int i = 0; i <= 96; ++i) {
    const double a = i * 2 * M_PI / 96;
    // Two waves with 7 and 13 whole periods keep the radius between 0.76 r and 0.92 r. Whole
    // numbers are needed for the edge to meet itself after a full turn.
    const double rr = r * (0.84 + 0.05 * std::sin(a * 7) + 0.03 * std::sin(a * 13 + 1));
    cairo_line_to(cr, rr * std::cos(a), rr * std::sin(a));
  }
  cairo_close_path(cr);
  cairo_fill(cr);
  Rng rng(21);
  const Rgb sprinkle[] = {pal::white, pal::goldLight, pal::tealLight, hex(0x8d5ae6), pal::coral};
  for (int i = 0; i < 46; ++i) {
    // The nearest sprinkle is centred at 0.38 r and is 0.045 r long to each side, so it stays
    // clear of the hole at 0.3 r.
    const double a = rng.range(0, 2 * M_PI), d = r * rng.range(0.38, 0.78);
    cairo_save(cr);
    cairo_translate(cr, d * std::cos(a), d * std::sin(a));
    // Half a turn is enough, because a sprinkle looks the same when turned by 180 degrees.
    cairo_rotate(cr, rng.range(0, M_PI));
    // The bound must match the number of colours in sprinkle.
    setColor(cr, sprinkle[rng.below(5)]);
    roundedRect(cr, -r * 0.045, -r * 0.014, r * 0.09, r * 0.028, r * 0.014);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Hole.
  fillCircle(cr, 0, 0, r * 0.3, darker(dough, 0.4));
  fillCircle(cr, 0, r * 0.02, r * 0.26, hex(0x5a3418));
  sphereShade(cr, r, 0.8);
}

void fortuneWheel(cairo_t* cr, double r) {
  const Rgb cols[] = {hex(0xf0624d), hex(0xf6b83c), hex(0x17a398), hex(0x8d5ae6), hex(0x3b8ee8), hex(0x58c45a)};
  disc(cr, r, hex(0xc0801e));
  // Twelve sectors of 30 degrees use six colours twice, so opposite sectors match and neighbours
  // differ. The arc joins to the centre set by move_to, which makes a pie slice.
  for (int i = 0; i < 12; ++i) {
    setColor(cr, cols[i % 6]);
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, r * 0.82, i * M_PI / 6, (i + 1) * M_PI / 6);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  setColor(cr, pal::white, 0.8);
  cairo_set_line_width(cr, r * 0.015);
  // Separate from the sectors, so that no later sector covers half of a line already drawn.
  for (int i = 0; i < 12; ++i) {
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, std::cos(i * M_PI / 6) * r * 0.82, std::sin(i * M_PI / 6) * r * 0.82);
  }
  cairo_stroke(cr);
  for (int i = 0; i < 24; ++i) {
    const double a = i * M_PI / 12;
    // The lamps sit on the rim outside the sectors, 15 degrees apart. Their count must stay even
    // for the two colours to alternate all the way round.
    fillCircle(cr, std::cos(a) * r * 0.9, std::sin(a) * r * 0.9, r * 0.035, i % 2 ? pal::white : pal::goldLight);
  }
  fillCircle(cr, 0, 0, r * 0.16, pal::gold);
  fillCircle(cr, 0, 0, r * 0.08, pal::goldDark);
  sphereShade(cr, r, 0.6);
}

void gear(cairo_t* cr, double r) {
  const Rgb steel = hex(0x9aa8b2);
  const int teeth = 12;
  auto path = [&](cairo_t* k) {
    cairo_new_sub_path(k);
    for (int i = 0; i < teeth; ++i) {
      // d is half a tooth pitch, 15 degrees. The valley arc spans 7.5 degrees to each side of a,
      // and the tooth top runs from a + 11.25 to a + 18.75 degrees. The next arc starts at a +
      // 22.5, so both flanks slope by the same 3.75 degrees.
      const double a = i * 2 * M_PI / teeth, d = M_PI / teeth;
      cairo_arc(k, 0, 0, r * 0.8, a - d * 0.5, a + d * 0.5);
      cairo_line_to(k, r * 0.98 * std::cos(a + d * 0.75), r * 0.98 * std::sin(a + d * 0.75));
      cairo_line_to(k, r * 0.98 * std::cos(a + d * 1.25), r * 0.98 * std::sin(a + d * 1.25));
    }
    cairo_close_path(k);
  };
  paintShape(cr, path, steel, ShapeStyle{r * 0.025, 0.1, 0.1, 0.25, 0.25, false});
  ringStroke(cr, r * 0.6, r * 0.05, darker(steel, 0.25));
  for (int i = 0; i < 6; ++i) {
    const double a = i * M_PI / 3;
    fillCircle(cr, std::cos(a) * r * 0.42, std::sin(a) * r * 0.42, r * 0.1, darker(steel, 0.45));
  }
  fillCircle(cr, 0, 0, r * 0.2, darker(steel, 0.2));
  fillCircle(cr, 0, 0, r * 0.1, hex(0x2b3945));
  sphereShade(cr, r, 0.7);
}

void lemon(cairo_t* cr, double r) {
  disc(cr, r, hex(0xffd23f));
  fillCircle(cr, 0, 0, r * 0.88, hex(0xfff6c8));
  for (int i = 0; i < 9; ++i) {
    // Each of the nine segments gives up 0.05 rad at both ends, which leaves 0.1 rad of pith
    // between neighbours.
    const double a0 = i * 2 * M_PI / 9 + 0.05, a1 = (i + 1) * 2 * M_PI / 9 - 0.05;
    setColor(cr, hex(0xffe24d));
    // The tip lies 0.08 r out along the segment's middle instead of at the centre, so the gaps
    // stay open further in. The small disc drawn last has that same radius and covers the middle.
    cairo_move_to(cr, r * 0.08 * std::cos((a0 + a1) / 2), r * 0.08 * std::sin((a0 + a1) / 2));
    cairo_arc(cr, 0, 0, r * 0.8, a0, a1);
    cairo_close_path(cr);
    cairo_fill(cr);
    setColor(cr, pal::white, 0.5);
    cairo_set_line_width(cr, r * 0.012);
    cairo_move_to(cr, r * 0.25 * std::cos((a0 + a1) / 2), r * 0.25 * std::sin((a0 + a1) / 2));
    cairo_line_to(cr, r * 0.65 * std::cos((a0 + a1) / 2), r * 0.65 * std::sin((a0 + a1) / 2));
    cairo_stroke(cr);
  }
  fillCircle(cr, 0, 0, r * 0.08, hex(0xfff6c8));
  sphereShade(cr, r, 0.5);
}

void moon(cairo_t* cr, double r) {
  disc(cr, r, hex(0xdde3ea));
  Rng rng(25);
  cairo_save(cr);
  circlePath(cr, 0, 0, r * 0.97);
  cairo_clip(cr);
  for (int i = 0; i < 12; ++i) {
    const double a = rng.range(0, 2 * M_PI), d = r * std::sqrt(rng.uniform()) * 0.85;
    // Crater radius; cr is already the drawing context. A crater can reach 0.85 r + 0.17 r = 1.02
    // r, hence the clip at 0.97 r.
    const double cr2 = r * rng.range(0.05, 0.17);
    const double x = d * std::cos(a), y = d * std::sin(a);
    fillCircle(cr, x, y, cr2, hex(0xb8c2cc));
    fillCircle(cr, x + cr2 * 0.15, y + cr2 * 0.15, cr2 * 0.8, hex(0xc9d2da));
  }
  // Terminator shadow.
  fillCircle(cr, r * 0.5, r * 0.2, r * 1.05, hex(0x3b4a6b), 0.35);
  cairo_restore(cr);
  sphereShade(cr, r, 0.8);
}

// An enamel pin of a round little bat flying past the moon: a character with a face, on a
// night-sky badge with a silver rim.
void batBadge(cairo_t* cr, double r) {
  disc(cr, r, hex(0xb9c3cf));
  ringStroke(cr, r * 0.9, r * 0.025, hex(0x7d8896));
  const Rgb night = hex(0x3a2a6e);
  fillCircle(cr, 0, 0, r * 0.86, night);
  cairo_save(cr);
  circlePath(cr, 0, 0, r * 0.86);
  cairo_clip(cr);
  cairo_pattern_t* glow = cairo_pattern_create_radial(r * 0.3, -r * 0.35, r * 0.05, 0, 0, r * 0.9);
  cairo_pattern_add_color_stop_rgba(glow, 0, 0.62, 0.45, 0.95, 0.7);
  // The outer stop is fully transparent, so the glow fades into the night colour without an edge.
  cairo_pattern_add_color_stop_rgba(glow, 1, 0.1, 0.05, 0.25, 0.0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  // A crescent moon behind, upper right.
  setColor(cr, hex(0xfff0b8));
  circlePath(cr, r * 0.38, -r * 0.38, r * 0.26);
  cairo_fill(cr);
  // A disc in the night colour laid over the full moon cuts the crescent. It must use the same
  // colour as the background, and the stars come after it so that it cannot hide them.
  fillCircle(cr, r * 0.5, -r * 0.46, r * 0.22, night);
  Rng rng(26);
  for (int i = 0; i < 9; ++i) {
    const double a = rng.range(0, 2 * M_PI), d = r * rng.range(0.35, 0.8);
    iconStarAt(cr, d * std::cos(a), d * std::sin(a) + r * 0.1, r * rng.range(0.05, 0.09));
  }
  cairo_restore(cr);

  const Rgb fur = hex(0x5b3f8f), wing = hex(0x44306f), ear = hex(0xff9ec4);
  cairo_save(cr);
  cairo_translate(cr, 0, r * 0.1);  // the bat in the middle of the badge, wings and ears included
  // Wings: three rounded scallops each, lifted a little as in flight.
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    // Mirrors the x axis for side = -1, so one outline serves both wings and a change to it
    // affects both alike.
    cairo_scale(cr, side, 1);
    paintShape(
        cr,
        [r](cairo_t* k) {
          // The wing starts about 0.22 r from the bat's centre. The body, with radius 0.27 r, is
          // painted later and hides the joint.
          cairo_move_to(k, r * 0.18, -r * 0.12);
          cairo_curve_to(k, r * 0.4, -r * 0.42, r * 0.62, -r * 0.38, r * 0.72, -r * 0.2);
          cairo_curve_to(k, r * 0.66, -r * 0.04, r * 0.6, r * 0.02, r * 0.56, r * 0.08);
          cairo_curve_to(k, r * 0.5, r * 0.0, r * 0.42, r * 0.02, r * 0.4, r * 0.12);
          cairo_curve_to(k, r * 0.34, r * 0.04, r * 0.26, r * 0.06, r * 0.22, r * 0.14);
          cairo_close_path(k);
        },
        wing, ShapeStyle{r * 0.02, 0.2, 0.15, 0.25, 0.25});
    setColor(cr, lighter(wing, 0.25));
    cairo_set_line_width(cr, r * 0.015);
    for (double tip : {0.56, 0.4}) {
      cairo_move_to(cr, r * 0.24, -r * 0.1);
      cairo_line_to(cr, r * tip, r * 0.02);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // Ears, then the round body and face.
  for (int side = -1; side <= 1; side += 2) {
    // The ears are mirrored by multiplying x with side instead of scaling the context. As with the
    // wings, their bases lie under the body drawn next.
    const double xs[] = {side * r * 0.08, -r * 0.2, side * r * 0.24, -r * 0.42, side * r * 0.26, -r * 0.16};
    paintShape(cr, [&xs](cairo_t* k) { polygonPath(k, xs, 3); }, fur, ShapeStyle{r * 0.02, 0.1, 0.1, 0.2, 0.2});
    const double inner[] = {side * r * 0.13, -r * 0.21, side * r * 0.22, -r * 0.35, side * r * 0.23, -r * 0.19};
    setColor(cr, ear);
    polygonPath(cr, inner, 3);
    cairo_fill(cr);
  }
  paintShape(cr, [r](cairo_t* k) { circlePath(k, 0, 0, r * 0.27); }, fur, ShapeStyle{r * 0.02, 0.2, 0.2, 0.3, 0.3});
  fillCircle(cr, 0, r * 0.1, r * 0.15, lighter(fur, 0.25));
  for (int side = -1; side <= 1; side += 2) {
    fillCircle(cr, side * r * 0.1, -r * 0.04, r * 0.075, pal::white);
    fillCircle(cr, side * r * 0.09, -r * 0.03, r * 0.042, hex(0x1a1230));
    fillCircle(cr, side * r * 0.075, -r * 0.05, r * 0.014, pal::white);
    fillCircle(cr, side * r * 0.17, r * 0.06, r * 0.035, ear, 0.6);
  }
  // A smile with two small fangs.
  setColor(cr, hex(0x1a1230));
  cairo_set_line_width(cr, r * 0.018);
  // With y pointing down, the angles from 0.2 pi to 0.8 pi are the lower part of the circle, so
  // the mouth curves upward at its ends.
  cairo_arc(cr, 0, r * 0.07, r * 0.06, 0.2 * M_PI, 0.8 * M_PI);
  cairo_stroke(cr);
  for (int side = -1; side <= 1; side += 2) {
    const double fang[] = {side * r * 0.035, r * 0.115, side * r * 0.015, r * 0.12, side * r * 0.026, r * 0.155};
    setColor(cr, pal::white);
    polygonPath(cr, fang, 3);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  sphereShade(cr, r, 0.6);
}

void pumpkin(cairo_t* cr, double r) {
  const Rgb o = hex(0xf28a24);
  disc(cr, r, o);
  cairo_save(cr);
  circlePath(cr, 0, 0, r * 0.97);
  cairo_clip(cr);
  for (int i = -3; i <= 3; ++i) {
    setColor(cr, darker(o, 0.25), 0.6);
    cairo_set_line_width(cr, r * 0.03);
    cairo_save(cr);
    // Squeezing a circle sideways gives the ribs: the widths are 0.3, 0.53, 0.76 and 0.99 of r for
    // |i| from 0 to 3.
    cairo_scale(cr, 0.3 + std::abs(i) * 0.23, 1);
    circlePath(cr, 0, 0, r);
    // The restore comes before the stroke so that the line keeps an even width. Stroked inside the
    // scale, it would get thin at the sides.
    cairo_restore(cr);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // Carved face glowing from inside.
  const Rgb glow = hex(0xffe14d);
  setColor(cr, glow);
  const double le[] = {-r * 0.42, -r * 0.05, -r * 0.27, -r * 0.33, -r * 0.12, -r * 0.05};
  const double re[] = {r * 0.42, -r * 0.05, r * 0.27, -r * 0.33, r * 0.12, -r * 0.05};
  polygonPath(cr, le, 3);
  polygonPath(cr, re, 3);
  cairo_fill(cr);
  cairo_move_to(cr, -r * 0.5, r * 0.15);
  // Seven points cross the mouth from -0.5 r to 0.5 r in steps of r / 6. Odd ones drop to 0.28 r,
  // which leaves three teeth; the curve then returns below to the starting corner.
  for (int i = 0; i <= 6; ++i) cairo_line_to(cr, -r * 0.5 + i * r / 6, r * (i % 2 ? 0.28 : 0.18));
  cairo_curve_to(cr, r * 0.45, r * 0.55, -r * 0.45, r * 0.55, -r * 0.5, r * 0.15);
  cairo_close_path(cr);
  cairo_fill(cr);
  // Stem.
  setColor(cr, hex(0x4a7a2a));
  roundedRect(cr, -r * 0.07, -r * 0.97, r * 0.14, r * 0.24, r * 0.05);
  cairo_fill(cr);
  sphereShade(cr, r, 0.8);
}

void vikingShield(cairo_t* cr, double r) {
  const Rgb wood = hex(0xb87a44);
  disc(cr, r, hex(0x6f7d88));
  cairo_save(cr);
  circlePath(cr, 0, 0, r * 0.88);
  cairo_clip(cr);
  // Eleven planks of 0.18 r reach from -0.99 r to 0.99 r and so fill the clip of 0.88 r.
  for (int i = -5; i <= 5; ++i) {
    // For a negative odd i the remainder is -1, which still counts as true, so the colours
    // alternate across the middle as well.
    setColor(cr, i % 2 ? wood : darker(wood, 0.12));
    cairo_rectangle(cr, i * r * 0.18 - r * 0.09, -r, r * 0.18, 2 * r);
    cairo_fill(cr);
    setColor(cr, darker(wood, 0.45));
    cairo_rectangle(cr, i * r * 0.18 - r * 0.09, -r, r * 0.012, 2 * r);
    cairo_fill(cr);
  }
  // Painted quarters.
  setColor(cr, hex(0xd83a3a), 0.85);
  cairo_move_to(cr, 0, 0);
  // With y pointing down, this is the upper right quarter and the second arc is the lower left
  // one. Both go into one fill, and its transparency lets the planks show through.
  cairo_arc(cr, 0, 0, r, -M_PI / 2, 0);
  cairo_close_path(cr);
  cairo_move_to(cr, 0, 0);
  cairo_arc(cr, 0, 0, r, M_PI / 2, M_PI);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_restore(cr);
  for (int i = 0; i < 16; ++i) {
    const double a = i * M_PI / 8;
    // The rivets sit on the metal rim, which stays visible between 0.88 r and 1.0 r.
    fillCircle(cr, std::cos(a) * r * 0.93, std::sin(a) * r * 0.93, r * 0.03, hex(0xc9d3da));
  }
  // Boss.
  fillCircle(cr, 0, 0, r * 0.24, hex(0x4f5b64));
  fillCircle(cr, 0, 0, r * 0.2, hex(0xa8b5bf));
  fillCircle(cr, -r * 0.06, -r * 0.07, r * 0.07, pal::white, 0.6);
  sphereShade(cr, r, 0.6);
}

}  // namespace

// Numbers outside 12 to 28 draw nothing and give no error. A face that uses Rng is seeded with its
// own number here, for example 15 for the cheese, so renumbering a case need not change its
// picture.
void drawBossA(cairo_t* cr, int n, double r, TargetLook look) {
  switch (n) {
    case 12: shirtButton(cr, r); break;
    case 13: candy(cr, r); break;
    case 14: pokerChip(cr, r); break;
    case 15: cheese(cr, r); break;
    case 16: sodaCan(cr, r); break;
    case 17: compass(cr, r); break;
    case 18: spaceStation(cr, r); break;
    case 19: diamond(cr, r); break;
    case 20: diverHelmet(cr, r, look); break;
    case 21: donut(cr, r); break;
    case 22: fortuneWheel(cr, r); break;
    case 23: gear(cr, r); break;
    case 24: lemon(cr, r); break;
    case 25: moon(cr, r); break;
    case 26: batBadge(cr, r); break;
    case 27: pumpkin(cr, r); break;
    case 28: vikingShield(cr, r); break;
    default: break;
  }
}

}  // namespace assetgen
