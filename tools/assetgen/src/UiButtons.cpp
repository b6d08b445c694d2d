// Buttons: the ones that say what they do, and the plain faces the code labels.
#include "Catalog.hpp"
#include "UiCommon.hpp"

#include <algorithm>

namespace assetgen {

namespace {

// A plain face: the body alone, its middle kept calm for the code's label and icons.
DrawFn plainFace(double w, double h, Rgb base) {
  // Captures by value, because the drawing runs after plainFace has returned.
  return [=](cairo_t* cr) {
    const double m = h * 0.06;
    // One margin above and two below leave room for the drop shadow: h = 160 gives m = 9.6 and a
    // body 131.2 high.
    buttonBody(cr, m, m, w - 2 * m, h - 3 * m, base);
  };
}

// With a null icon the label is centred and no space is kept. Otherwise the icon goes left of the
// text, whose position is worked out again here because labelButton does not return it.
DrawFn iconLabelButton(double w, double h, Rgb base, std::string label,
                       void (*icon)(cairo_t*, double, double, double, Rgb)) {
  return [=](cairo_t* cr) {
    const double iconSize = h * 0.46;
    labelButton(cr, w, h, base, label, icon ? iconSize * 1.1 : 0);
    if (icon) {
      const double tw = textWidth(cr, label, Face::Bold, h * 0.36);
      // Repeats labelButton's shift by half the icon space: at 540 by 240 the icon is 110.4, the
      // space 121.44 and the text centre 270 + 60.72. The min allows for long labels being shrunk.
      const double textLeft = w / 2 + iconSize * 0.55 - std::min(tw, w * 0.8 - iconSize * 1.1) / 2;
      const double ix = textLeft - iconSize * 0.75;
      // The darker copy goes first, a little right and down, so the white icon leaves only its
      // edge showing.
      icon(cr, ix + 3, h * 0.45 + h * 0.03, iconSize, darker(base, 0.6));
      icon(cr, ix, h * 0.45, iconSize, pal::white);
    }
  };
}

void roundIconButton(cairo_t* cr, double s, Rgb base) {
  const double m = s * 0.05;
  buttonBody(cr, m, m, s - 2 * m, s - 3 * m, base, (s - 2 * m) / 2);
}

}  // namespace

// The size stands both in the entry and in its draw function; the two must agree, or the button
// would not fit its picture.
void registerUiButtons(UiRegistry& r) {
  r["ui/play.png"] = {540, 240, iconLabelButton(540, 240, pal::green, "PLAY", iconPlay)};
  r["gameover/restart.png"] = {616, 220, iconLabelButton(616, 220, pal::green, "RESTART", iconRestart)};
  r["continue/continue_free.png"] = {616, 220, iconLabelButton(616, 220, pal::green, "CONTINUE", iconPlay)};
  r["continue/extra_continue_button.png"] = {616, 220, [](cairo_t* cr) {
    labelButton(cr, 616, 220, pal::gold, "CONTINUE", 110);
    iconStar(cr, 616 / 2 - 200, 99, 100, pal::goldLight);
  }};
  // iconTrophy takes no colour, so it does not fit iconLabelButton's function pointer and is
  // placed by hand.
  r["challenges/challenges_button.png"] = {540, 240, [](cairo_t* cr) {
    labelButton(cr, 540, 240, pal::purple, "CHALLENGES", 110);
    iconTrophy(cr, 120, 106, 110);
  }};
  r["exit/yes.png"] = {360, 150, iconLabelButton(360, 150, pal::green, "YES", nullptr)};
  r["exit/no.png"] = {360, 150, iconLabelButton(360, 150, pal::coral, "NO", nullptr)};
  r["powerups/ok.png"] = {324, 140, iconLabelButton(324, 140, pal::green, "OK", nullptr)};
  r["knife_unlock_popup/equip_button.png"] = {404, 150, plainFace(404, 150, pal::green)};
  r["gameover/bigger_video_button.png"] = {616, 220, plainFace(616, 220, pal::purple)};
  r["shop/random_empty.png"] = {600, 232, plainFace(600, 232, pal::gold)};
  r["shop/money_for_video_in_customize.png"] = {600, 232, plainFace(600, 232, pal::purple)};
  r["shop/empty_video.png"] = {320, 160, plainFace(320, 160, pal::purple)};
  r["shop/btn1.png"] = {320, 160, plainFace(320, 160, pal::green)};
  r["knife_unlock_popup/close.png"] = {160, 160, [](cairo_t* cr) {
    roundIconButton(cr, 160, pal::coral);
    iconClose(cr, 80, 76, 80, darker(pal::coral, 0.6));
    iconClose(cr, 80, 72, 80, pal::white);
  }};
  r["gameover/share.png"] = {180, 180, [](cairo_t* cr) {
    roundIconButton(cr, 180, pal::blue);
    iconShare(cr, 90, 86, 84, darker(pal::blue, 0.6));
    iconShare(cr, 88, 82, 84, pal::white);
  }};
  r["gameover/home.png"] = {104, 104, [](cairo_t* cr) {
    roundIconButton(cr, 104, pal::teal);
    iconHome(cr, 52, 50, 54, pal::white);
  }};
}

}  // namespace assetgen
