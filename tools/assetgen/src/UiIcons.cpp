// Icon images: the tinted bottom-row buttons, social buttons, power-up icons and badges.
#include "Catalog.hpp"
#include "UiCommon.hpp"

#include <cmath>

namespace assetgen {

namespace {

using IconFn = void (*)(cairo_t*, double, double, double, Rgb);

// White body with a dark-grey icon: the tint turns body and icon into two shades of it.
DrawFn tintedButton(IconFn icon, double iconScale = 0.56, double iconY = 0.46) {
  // Captures by value because the closure is run after this function has returned, when references
  // to its parameters would dangle.
  return [=](cairo_t* cr) {
    const double s = 200;
    whiteButtonBody(cr, 6, 6, s - 12, s - 12, 54);
    // Size and height are fractions of the 200 canvas. With a scale of 0.55 and the default height
    // of 0.46, the icon gets a side of 110 centred on (100, 92).
    icon(cr, s / 2, s * iconY, s * iconScale, Rgb{0.22, 0.22, 0.22});
  };
}

// A one-colour star with the IconFn signature, so tintedButton can take it. For a side of 120 the
// two radii are 62.4 and 27.6, and the centre moves down by 6.
void starIcon(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  setColor(cr, c);
  starPath(cr, cx, cy + s * 0.05, s * 0.52, s * 0.23, 5);
  cairo_fill(cr);
}
// iconCog needs a second colour that IconFn has no place for, so this adapter fixes it to white.
void cogIcon(cairo_t* cr, double cx, double cy, double s, Rgb c) { iconCog(cr, cx, cy, s, c, pal::white); }
// Works from back to front: box and lid in the icon colour, a white ribbon over both, then the bow
// in the icon colour again. The box starts 0.06 s above the centre and the lid ends 0.08 s above
// it, so a gap of 0.02 s (2 units at side 100) keeps them apart without an outline.
void giftIcon(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  setColor(cr, c);
  roundedRect(cr, cx - s * 0.38, cy - s * 0.06, s * 0.76, s * 0.46, s * 0.05);
  roundedRect(cr, cx - s * 0.45, cy - s * 0.24, s * 0.9, s * 0.16, s * 0.04);
  cairo_fill(cr);
  setColor(cr, pal::white);
  cairo_rectangle(cr, cx - s * 0.05, cy - s * 0.24, s * 0.1, s * 0.64);
  cairo_fill(cr);
  setColor(cr, c);
  // The line width scales with the icon, as the rest of the shape does; a fixed width would make
  // the bow too heavy at small sizes.
  cairo_set_line_width(cr, s * 0.08);
  // Each loop is an open curve that starts at the knot above the lid. The second move_to returns
  // to the knot, so the right loop mirrors the left one instead of continuing from its end.
  cairo_move_to(cr, cx, cy - s * 0.26);
  cairo_curve_to(cr, cx - s * 0.1, cy - s * 0.5, cx - s * 0.35, cy - s * 0.45, cx - s * 0.2, cy - s * 0.3);
  cairo_move_to(cr, cx, cy - s * 0.26);
  cairo_curve_to(cr, cx + s * 0.1, cy - s * 0.5, cx + s * 0.35, cy - s * 0.45, cx + s * 0.2, cy - s * 0.3);
  cairo_stroke(cr);
}

void socialButton(cairo_t* cr, Rgb base, bool insta) {
  const double s = 200;
  // The body ends at y 186, which leaves 14 units below it but 8 on the other three sides.
  buttonBody(cr, 8, 8, s - 16, s - 22, base, (s - 16) / 2);
  if (insta)
    iconInstagram(cr, s / 2, s * 0.46, s * 0.5, pal::white);
  else
    iconFacebook(cr, s / 2, s * 0.47, s * 0.56, pal::white);
}

void badge(cairo_t* cr, double w, double h, Rgb a, Rgb b, const std::string& text) {
  // The radius is half the body's height, so the ends are semicircles: at h = 90 the body is 76
  // high with a radius of 38.
  paintShape(cr, [&](cairo_t* k) { roundedRect(k, 6, 6, w - 12, h - 14, (h - 14) / 2); }, a,
             ShapeStyle{6, 0.2, 0.25, 0.3, 0.3});
  TextStyle ts;
  // Text size follows the height alone, so the 300 and 440 wide shop badges, both 96 high, ask for
  // the same size of 48. The width only enters through maxWidth.
  ts.size = h * 0.5;
  ts.fill = pal::white;
  ts.outline = darker(a, 0.6);
  ts.outlineWidth = h * 0.045;
  ts.maxWidth = w - h * 0.6;
  ts.tracking = 0.04;
  drawText(cr, text, w / 2, h * 0.46, ts);
  // The colour is set again after the text, and both stars go into one path so that a single fill
  // paints the pair.
  setColor(cr, b, 0.9);
  starPath(cr, h * 0.36, h * 0.44, h * 0.16, h * 0.07, 4);
  starPath(cr, w - h * 0.36, h * 0.44, h * 0.16, h * 0.07, 4);
  cairo_fill(cr);
}

}  // namespace

// Registration only stores a canvas size and a drawing closure under each image path; nothing is
// drawn here. The closures repeat the canvas size in their own coordinates, so a new size has to
// be changed in both places.
void registerUiIcons(UiRegistry& r) {
  // Icons whose signature already matches IconFn are passed directly; the star, gift and cog go
  // through the adapters above.
  r["ui/upgrades.png"] = {200, 200, tintedButton(iconArrowUp, 0.55)};
  r["ui/facebook.png"] = {200, 200, tintedButton(iconFacebook, 0.6)};
  r["ui/instagram.png"] = {200, 200, tintedButton(iconInstagram, 0.6)};
  r["ui/rate.png"] = {200, 200, tintedButton(starIcon, 0.6)};
  r["ui/customize.png"] = {200, 200, tintedButton(iconShop, 0.7)};
  r["ui/leaderboards.png"] = {200, 200, tintedButton(iconPodium, 0.6)};
  // The gift sits higher than the other icons: its centre is at y 72 instead of 92, with a side of
  // 100, so the lid starts at 48 and the box ends at 112.
  r["ui/gift.png"] = {200, 200, tintedButton(giftIcon, 0.5, 0.36)};
  r["ui/settings_bottom.png"] = {200, 200, tintedButton(cogIcon, 0.6)};

  r["settings/quenmar_f.png"] = {200, 200, [](cairo_t* cr) { socialButton(cr, hex(0x3b6fd6), false); }};
  r["settings/quenmar_instagram.png"] = {200, 200, [](cairo_t* cr) { socialButton(cr, hex(0xd64a8a), true); }};
  r["settings/orvanel_f.png"] = {200, 200, [](cairo_t* cr) { socialButton(cr, hex(0x2f5fc0), false); }};
  r["settings/orvanel_instagram.png"] = {200, 200, [](cairo_t* cr) { socialButton(cr, hex(0xe0643c), true); }};
  r["settings/+50.png"] = {200, 90, [](cairo_t* cr) { badge(cr, 200, 90, pal::coral, pal::goldLight, "+50"); }};

  r["shop/rare.png"] = {300, 96, [](cairo_t* cr) { badge(cr, 300, 96, pal::blue, pal::white, "RARE"); }};
  r["shop/legendary.png"] = {440, 96, [](cairo_t* cr) { badge(cr, 440, 96, pal::purple, pal::goldLight, "LEGENDARY"); }};

  r["gameover/new_best.png"] = {220, 220, [](cairo_t* cr) {
    // Fourteen shallow points, with radii of 106 and 78, give a seal-like edge that stays 4 units
    // inside the 220 canvas.
    paintShape(cr, [](cairo_t* k) { starPath(k, 110, 110, 106, 78, 14, 0); }, pal::coral,
               ShapeStyle{6, 0.15, 0.2, 0.25, 0.25});
    TextStyle ts;
    ts.size = 50;
    ts.outline = darker(pal::coral, 0.6);
    ts.outlineWidth = 5;
    drawText(cr, "NEW", 110, 88, ts);
    // The same style object serves both words; only the size changes, so it must be set between
    // the two draws.
    ts.size = 54;
    drawText(cr, "BEST!", 110, 140, ts);
  }};

  r["currency.png"] = {112, 112, [](cairo_t* cr) { iconApple(cr, 56, 60, 104, false); }};
  // The outlined apple is 96 wide instead of 104 on the same canvas, which leaves 8 units at the
  // left and right for the outline.
  r["shop/money_icon_with_outline.png"] = {112, 112, [](cairo_t* cr) { iconApple(cr, 56, 60, 96, false, 5); }};
  r["shop/sword_icon.png"] = {112, 112, [](cairo_t* cr) { iconSword(cr, 56, 56, 104, true); }};
  r["shop/white_video.png"] = {120, 88, [](cairo_t* cr) { iconVideo(cr, 56, 44, 104, pal::white); }};
  r["shop/grey_knife.png"] = {72, 144, [](cairo_t* cr) {
    cairo_save(cr);
    // Icons are laid out in a square, so doubling the vertical scale stretches the 72 square at
    // (36, 36) to fill the 72 by 144 canvas. Save and restore keep the scale from reaching later
    // drawing.
    cairo_scale(cr, 1, 2);
    iconKnife(cr, 36, 36, 72, pal::grey, darker(pal::grey, 0.3));
    cairo_restore(cr);
  }};

  r["ui/settings_icon.png"] = {112, 112, [](cairo_t* cr) {
    // The lower cog goes first, shifted 1 right and 3 down and in one dark colour throughout, so
    // it shows as a shadow edge around the cog painted over it.
    iconCog(cr, 57, 59, 100, darker(pal::teal, 0.5), darker(pal::teal, 0.5));
    iconCog(cr, 56, 56, 100, pal::tealLight, pal::navy);
  }};
  r["ui/back.png"] = {232, 160, [](cairo_t* cr) {
    setColor(cr, pal::white);
    const double pts[] = {20, 80, 100, 14, 100, 52, 210, 52, 210, 108, 100, 108, 100, 146};
    // The 7 counts points, not numbers, and must stay half the length of the array.
    polygonPath(cr, pts, 7);
    cairo_set_line_width(cr, 16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Keeps the path for the fill that follows; a plain cairo_stroke would clear it and leave
    // nothing to fill. Half of the 16 wide stroke lies outside the polygon, so the arrow grows by
    // 8 and its corners become round.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
  }};
  r["ui/boss_icon.png"] = {112, 112, [](cairo_t* cr) { iconSkull(cr, 56, 58, 104, pal::white, Rgb{0, 0, 0}); }};
  r["ui/dot.png"] = {64, 64, [](cairo_t* cr) {
    setColor(cr, pal::white);
    circlePath(cr, 32, 32, 28);
    cairo_fill(cr);
  }};
  r["ui/knife_icon.png"] = {80, 160, [](cairo_t* cr) {
    cairo_save(cr);
    cairo_scale(cr, 1, 2);
    // Blade and handle share one colour, giving a flat silhouette.
    iconKnife(cr, 40, 40, 78, pal::white, pal::white);
    cairo_restore(cr);
  }};
  r["ui/separator.png"] = {10, 84, [](cairo_t* cr) {
    setColor(cr, pal::tealLight, 0.8);
    roundedRect(cr, 1, 0, 8, 84, 4);
    cairo_fill(cr);
  }};

  r["powerups/locked.png"] = {128, 128, [](cairo_t* cr) { iconLock(cr, 64, 64, 120); }};
  r["powerups/upgrades_icon.png"] = {112, 112, [](cairo_t* cr) {
    paintShape(cr, [](cairo_t* k) { circlePath(k, 56, 56, 50); }, pal::gold, ShapeStyle{5, 0.2, 0.2, 0.25, 0.3});
    iconArrowUp(cr, 56, 58, 64, pal::white);
  }};
  r["challenges/challenge_icon.png"] = {160, 160, [](cairo_t* cr) { iconTrophy(cr, 80, 84, 150); }};

  // Power-up icons.
  r["powerups/icons/icon_0.png"] = {128, 128, [](cairo_t* cr) {
    iconHeart(cr, 64, 66, 118, pal::coral);
    setColor(cr, pal::white);
    // The two bars of the cross share the centre (64, 62) and overlap there. They rely on the
    // default winding rule; even-odd would cut a hole in the middle.
    roundedRect(cr, 56, 38, 16, 48, 6);
    roundedRect(cr, 40, 54, 48, 16, 6);
    cairo_fill(cr);
  }};
  r["powerups/icons/icon_1.png"] = {128, 128, [](cairo_t* cr) {
    paintShape(cr, [](cairo_t* k) { circlePath(k, 64, 64, 58); }, pal::gold, ShapeStyle{5, 0.2, 0.2, 0.25, 0.3});
    iconPlay(cr, 54, 64, 46, pal::white);
    iconPlay(cr, 80, 64, 46, pal::white);
  }};
  r["powerups/icons/icon_6.png"] = {128, 128, [](cairo_t* cr) {
    iconGift(cr, 64, 70, 112, pal::teal, pal::gold);
    iconApple(cr, 96, 96, 48, false);
  }};
  r["powerups/icons/icon_7.png"] = {128, 128, [](cairo_t* cr) { iconApple(cr, 64, 70, 120, true); }};
  r["powerups/icons/icon_8.png"] = {128, 128, [](cairo_t* cr) {
    paintShape(cr, [](cairo_t* k) { roundedRect(k, 6, 22, 116, 84, 22); }, pal::purple, ShapeStyle{5, 0.2, 0.2, 0.25, 0.3});
    iconVideo(cr, 56, 64, 70, pal::white);
    // Drawn last so that it lies over the card; it reaches down to about y 121, past the card's
    // lower edge at 106.
    iconApple(cr, 100, 96, 50, false);
  }};
  r["powerups/icons/icon_9.png"] = {128, 128, [](cairo_t* cr) {
    iconStar(cr, 64, 64, 124, pal::green);
    TextStyle ts;
    ts.size = 44;
    ts.outline = pal::greenDark;
    ts.outlineWidth = 5;
    drawText(cr, "X2", 64, 70, ts);
  }};
}

}  // namespace assetgen
