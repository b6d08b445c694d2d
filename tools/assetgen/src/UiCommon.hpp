// Building blocks shared by the UI families: button bodies, panels and icons.
#pragma once

#include "Style.hpp"
#include "Text.hpp"

#include <string>

namespace assetgen {

// A chunky button: drop shadow, darker lip below, lit top, outline.
void buttonBody(cairo_t* cr, double x, double y, double w, double h, Rgb base, double radius = -1);
// The same body in white and light greys, for images the code tints.
void whiteButtonBody(cairo_t* cr, double x, double y, double w, double h, double radius = -1);
// A button carrying its own wording (optional icon space at the left).
void labelButton(cairo_t* cr, double w, double h, Rgb base, const std::string& label,
                 double iconSpace = 0);
// A popup panel: navy card, teal rim, gold trim line.
void panelBody(cairo_t* cr, double x, double y, double w, double h, double radius = 60);
// A bar frame with a transparent window (fills are drawn under it by the code).
void barFrame(cairo_t* cr, double w, double h, double winX, double winY, double winW, double winH,
              Rgb rim);

// Icons, drawn centred on (cx, cy) within a square of side s.
void iconApple(cairo_t* cr, double cx, double cy, double s, bool golden, double outline = 0);
void iconVideo(cairo_t* cr, double cx, double cy, double s, Rgb c);
void iconCog(cairo_t* cr, double cx, double cy, double s, Rgb c, Rgb hole);
void iconStar(cairo_t* cr, double cx, double cy, double s, Rgb c);
void iconHeart(cairo_t* cr, double cx, double cy, double s, Rgb c);
void iconGift(cairo_t* cr, double cx, double cy, double s, Rgb box, Rgb ribbon);
void iconHome(cairo_t* cr, double cx, double cy, double s, Rgb c);
void iconShare(cairo_t* cr, double cx, double cy, double s, Rgb c);
void iconSkull(cairo_t* cr, double cx, double cy, double s, Rgb c, Rgb eyes);
void iconLock(cairo_t* cr, double cx, double cy, double s);
void iconArrowUp(cairo_t* cr, double cx, double cy, double s, Rgb c);
void iconTrophy(cairo_t* cr, double cx, double cy, double s);
void iconPodium(cairo_t* cr, double cx, double cy, double s, Rgb c);
void iconKnife(cairo_t* cr, double cx, double cy, double s, Rgb blade, Rgb handle);
void iconFacebook(cairo_t* cr, double cx, double cy, double s, Rgb c);
void iconInstagram(cairo_t* cr, double cx, double cy, double s, Rgb c);
void iconPlay(cairo_t* cr, double cx, double cy, double s, Rgb c);
void iconRestart(cairo_t* cr, double cx, double cy, double s, Rgb c);
void iconClose(cairo_t* cr, double cx, double cy, double s, Rgb c);
void iconSword(cairo_t* cr, double cx, double cy, double s, bool outline);
void iconShop(cairo_t* cr, double cx, double cy, double s, Rgb c);

}  // namespace assetgen
