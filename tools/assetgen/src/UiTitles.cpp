// Wordmarks, the promotion banner and the share picture.
#include "Catalog.hpp"
#include "Knife.hpp"
#include "Targets.hpp"
#include "UiCommon.hpp"

#include <cmath>

namespace assetgen {

void registerUiTitles(UiRegistry& r) {
  r["splash_orvanel/splash_orvanel_title.png"] = {1000, 300, [](cairo_t* cr) {
    TextStyle ts;
    ts.size = 190;
    ts.fill = pal::white;
    ts.outline = hex(0x7a0000);
    ts.outlineWidth = 6;
    ts.shadowDy = 10;
    ts.maxWidth = 960;
    ts.tracking = 0.06;
    drawText(cr, "ORVANEL", 500, 130, ts);
    setColor(cr, pal::white, 0.9);
    // The bar spans x 260 to 740, centred on the same x of 500 as the word.
    roundedRect(cr, 260, 250, 480, 14, 7);
    cairo_fill(cr);
  }};
  r["splash_orvanel/splash_quenmar_title.png"] = {1000, 360, [](cairo_t* cr) {
    // A little target-and-knife mark beside the name.
    cairo_save(cr);
    // drawWoodLog takes no position, so the origin is moved to where the log belongs.
    cairo_translate(cr, 150, 170);
    drawWoodLog(cr, 2, 110);
    cairo_restore(cr);
    cairo_save(cr);
    // The move comes before the scale, so its offsets are in canvas pixels. The other way round
    // they would be halved to 56 and -5.
    cairo_translate(cr, 112, -10);
    cairo_scale(cr, 0.5, 0.5);
    drawKnife(cr, knifeDesign(1032, 0, 0));
    cairo_restore(cr);
    TextStyle ts;
    ts.size = 150;
    ts.fill = pal::white;
    ts.outline = pal::navyDeep;
    ts.outlineWidth = 6;
    ts.shadowDy = 8;
    ts.maxWidth = 690;
    drawText(cr, "QUENMAR", 630, 140, ts);
    // The style is reused: outline, shadow and maximum width carry over from the line above, and
    // only what differs is set.
    ts.size = 80;
    ts.fill = pal::goldLight;
    ts.tracking = 0.4;
    drawText(cr, "GAMES", 630, 262, ts);
  }};

  r["promo/08.png"] = {1152, 400, [](cairo_t* cr) {
    buttonBody(cr, 10, 10, 1132, 370, hex(0xff8a3d), 80);
    // Falling fruit on the left, the offer on the right.
    const Rgb fruits[] = {pal::appleRed, hex(0xffd23f), pal::green, hex(0x8d5ae6)};
    // A two by two grid, with the column from i % 2 and the row from i / 2. Fruit 3 lands at 230,
    // 260. The count must match the fruits array.
    for (int i = 0; i < 4; ++i) {
      const double x = 110 + (i % 2) * 120, y = 110 + (i / 2) * 150;
      paintShape(cr, [&](cairo_t* k) { circlePath(k, x, y, 56); }, fruits[i], ShapeStyle{6, 0.2, 0.2, 0.25, 0.35});
    }
    TextStyle ts;
    ts.size = 110;
    ts.fill = pal::white;
    ts.outline = hex(0x8a3a0a);
    ts.outlineWidth = 8;
    ts.shadowDy = 8;
    ts.maxWidth = 760;
    drawText(cr, "FRUIT DASH", 720, 140, ts);
    // The button runs from x 520 to 920, so its middle is the 720 used for both texts.
    buttonBody(cr, 520, 230, 400, 110, pal::green);
    ts.size = 58;
    ts.outline = pal::greenDark;
    ts.outlineWidth = 5;
    ts.shadowDy = 0;
    drawText(cr, "PLAY FREE!", 720, 280, ts);
  }};

  r["share/tarvix_share.png"] = {1536, 1536, [](cairo_t* cr) {
    const double s = 1536;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, s);
    const Rgb a = hex(0x1d4257), b = hex(0x0c1a25);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    radialGlow(cr, s / 2, s * 0.55, s * 0.5, pal::tealLight, 0.25);
    // The log is drawn before the knives, so they are painted over it.
    cairo_save(cr);
    cairo_translate(cr, s / 2, s * 0.58);
    drawWoodLog(cr, 0, 360);
    cairo_restore(cr);
    // Three knives stuck in the lower rim, tips in, handles out.
    for (int i = 0; i < 3; ++i) {
      // With y pointing down, an angle of pi / 2 is straight below the centre, where the middle
      // knife sits. Knife 0 is at about 0.82 radians, which puts its anchor near 993, 1132, to the
      // lower right.
      const double a2 = M_PI / 2 + (i - 1) * 0.75;
      cairo_save(cr);
      cairo_translate(cr, s / 2 + std::cos(a2) * 330, s * 0.58 + std::sin(a2) * 330);
      // The turn is measured from straight down, so the middle knife stays upright and the outer
      // two tilt by 0.75 radians.
      cairo_rotate(cr, a2 - M_PI / 2);
      // Applied last, so it works in the knife's own turned axes and brings its local point 80, 84
      // onto the anchor.
      cairo_translate(cr, -80, -14 - 70);
      drawKnife(cr, knifeDesign(1000 + i, 0, i * 5));
      cairo_restore(cr);
    }
    TextStyle ts;
    ts.size = 250;
    ts.fill = pal::goldLight;
    ts.outline = pal::navyDeep;
    ts.outlineWidth = 16;
    ts.shadowDy = 16;
    ts.tracking = 0.05;
    drawText(cr, "TARVIX", s / 2, 210, ts);
    ts.size = 76;
    ts.fill = pal::white;
    ts.outlineWidth = 8;
    // Tracking has to be reset, or the title's 0.05 would carry over. Outline colour and shadow
    // are kept.
    ts.tracking = 0;
    drawText(cr, "CAN YOU BEAT MY SCORE?", s / 2, 380, ts);
  }};
}

}  // namespace assetgen
