// "power_ups": icon loops for the unlocked popup, double XP, and the full-screen effects.
#include "Skeleton.hpp"
#include "Style.hpp"
#include "Text.hpp"
#include "UiCommon.hpp"

#include <cmath>

namespace assetgen {


namespace {

void glow(cairo_t* cr, double s) { radialGlow(cr, s / 2, s / 2, s / 2, pal::tealLight, 0.55); }

// Twelve wedges of 0.22 radians, about 12.6 degrees, every 30 degrees, filled with one gradient
// that fades out at the edge. The loops turn this by 30 degrees, so the count and that angle
// belong together.
void beamsDraw(cairo_t* cr, double s) {
  const double c = s / 2;
  const int n = 12;
  cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.7, 0);
  for (int i = 0; i < n; ++i) {
    const double a = i * 2 * M_PI / n;
    cairo_move_to(cr, c, c);
    cairo_arc(cr, c, c, c, a - 0.11, a + 0.11);
    cairo_close_path(cr);
  }
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Paints a shared disc and then the symbol for `which`, an index in the order of `kIcons`. A value
// outside 0 to 5 leaves the bare disc.
void icon(cairo_t* cr, double s, int which) {
  const double c = s / 2;
  paintShape(cr, [&](cairo_t* k) { circlePath(k, c, c, s * 0.46); }, pal::navyLight, pal::teal,
             ShapeStyle{s * 0.025, 0.15, 0.2, 0.25, 0.2});
  switch (which) {
    case 0:
      iconHeart(cr, c, c * 1.04, s * 0.6, pal::coral);
      setColor(cr, pal::white);
      // Two bars centred on the same point form a plus sign and are filled in one go.
      roundedRect(cr, c - s * 0.04, c - s * 0.14, s * 0.08, s * 0.26, s * 0.03);
      roundedRect(cr, c - s * 0.13, c - s * 0.05, s * 0.26, s * 0.08, s * 0.03);
      cairo_fill(cr);
      break;
    case 1:
      iconPlay(cr, c - s * 0.1, c, s * 0.3, pal::goldLight);
      iconPlay(cr, c + s * 0.12, c, s * 0.3, pal::goldLight);
      break;
    case 2:
      iconGift(cr, c, c * 1.05, s * 0.55, pal::teal, pal::gold);
      // Drawn after the gift so that the small apple sits over its lower right corner, like a
      // badge; case 4 does the same with the video icon.
      iconApple(cr, c + s * 0.22, c + s * 0.2, s * 0.28, false);
      break;
    case 3: iconApple(cr, c, c * 1.05, s * 0.62, true); break;
    case 4:
      iconVideo(cr, c - s * 0.04, c, s * 0.5, pal::white);
      iconApple(cr, c + s * 0.2, c + s * 0.2, s * 0.28, false);
      break;
    case 5: {
      iconStar(cr, c, c, s * 0.62, pal::green);
      TextStyle ts;
      ts.size = s * 0.2;
      ts.outline = pal::greenDark;
      ts.outlineWidth = s * 0.02;
      drawText(cr, "X2", c, c + s * 0.03, ts);
      break;
    }
  }
}

void banner(cairo_t* cr, double w, double h, Rgb base, const std::string& text) {
  // Leaves 10 free at the left, right and top and 14 at the bottom of the region. At 1000 by 220
  // the plate is 980 by 196.
  paintShape(cr, [&](cairo_t* k) { roundedRect(k, 10, 10, w - 20, h - 24, h * 0.3); }, base,
             ShapeStyle{8, 0.18, 0.22, 0.25, 0.25});
  TextStyle ts;
  ts.size = h * 0.42;
  ts.outline = darker(base, 0.65);
  ts.outlineWidth = h * 0.04;
  ts.shadowDy = h * 0.03;
  ts.maxWidth = w - 80;
  drawText(cr, text, w / 2, h * 0.46, ts);
}

// The index is shared by `kLoops`, by the cases in `icon` and by the numbers passed to
// `announcement`, so an entry can't be moved in one place alone. The strings serve as region and
// attachment names, so a changed spelling changes the exported names too.
const char* kIcons[6] = {"icon_second_chance", "icon_exstra_continue", "icon_bonus_apples",
                         "icon_golden_apple", "icon_apples_for_video", "icon_duble_xp"};
const char* kLoops[6] = {"idle_second_chance", "idle_exstra_continue", "idle_bonus_apples",
                         "idle_golden_apple", "idle_apples_for_video", "idle_duble_xp"};

// Empties just the banner slot, whatever its name suggests. The loops call it because a banner
// attached by an announcement or by the double XP animation could otherwise stay visible.
void hideAll(Animation& a) {
  a.attach("banner", 0, std::nullopt);
}

// A full-screen announcement: icon and banner zoom in, "fade" fires when the game resumes.
void announcement(SkeletonData& s, const std::string& name, int iconIndex, const std::string& bannerRegion) {
  auto& a = s.animation(name);
  a.attach("icon", 0, std::string(kIcons[iconIndex])).attach("banner", 0, bannerRegion);
  a.alpha("glow", 0, 0).alpha("glow", 0.25, 1).alpha("glow", 1.1, 1).alpha("glow", 1.4, 0);
  // Pops up to 1.3 by 0.35, holds until 1.1, then grows to 2.0 while the opacity falls to 0, as if
  // it flew past the viewer.
  a.scale("icon", 0, 0, Ease::Back).scale("icon", 0.35, 1.3).scale("icon", 1.1, 1.3, Ease::In).scale("icon", 1.4, 2.0);
  a.move("icon", 0, 0, 80);
  a.alpha("icon", 0, 1).alpha("icon", 1.1, 1).alpha("icon", 1.4, 0);
  a.scale("banner", 0, 0, Ease::Back).scale("banner", 0.2, 0).scale("banner", 0.5, 1);
  a.move("banner", 0, 0, -260);
  a.alpha("banner", 0, 1).alpha("banner", 1.1, 1).alpha("banner", 1.4, 0);
  // The wiggle fits inside the hold: it begins when the pop is done at 0.35 and is level again at
  // 1.0, before the exit starts at 1.1.
  a.rotate("icon", 0.35, 0).rotate("icon", 0.6, -6).rotate("icon", 0.85, 6).rotate("icon", 1.0, 0);
  // Fires 0.1 before the fade-out begins and 0.4 before it ends, so whatever reacts to it overlaps
  // with the exit.
  a.event(1.0, "fade");
}

}  // namespace

// Sets up four layered slots, draws six icons and four banners, and then adds ten animations: a
// loop per icon, the double XP bonus and three announcements. The icon and banner slots hold
// several attachments, and each animation chooses its own at time 0.
SkeletonData buildPowerUps() {
  SkeletonData s;
  s.dir = "spine/powerups/";
  s.name = "power_ups";
  s.bone("root");
  s.bone("beams");
  s.bone("glow");
  s.bone("icon");
  s.bone("banner", "root", 0, -260);
  s.slot("glow", "glow", "glow");
  // The slot asks for "beams", but that attachment exists just in the "beems_on" skin. Opacity c0
  // is 192 of 255, about 0.75.
  s.slot("beams", "beams", "beams", 0xffffffc0);
  s.slot("icon", "icon", kIcons[0]);
  s.slot("banner", "banner");
  s.events = {"add_xp", "fade"};

  s.region("glow", 500, 500, [](cairo_t* cr) { glow(cr, 500); });
  s.region("beams", 500, 500, [](cairo_t* cr) { beamsDraw(cr, 500); });
  // Captures `i` by value, so each drawing function keeps its own index after the loop moves on.
  for (int i = 0; i < 6; ++i) s.region(kIcons[i], 420, 420, [i](cairo_t* cr) { icon(cr, 420, i); });
  s.region("banner_second_chance", 1000, 220, [](cairo_t* cr) { banner(cr, 1000, 220, pal::coral, "SECOND CHANCE!"); });
  s.region("banner_extra_continue", 1000, 220, [](cairo_t* cr) { banner(cr, 1000, 220, pal::gold, "EXTRA CONTINUE!"); });
  s.region("banner_bonus_apples", 1000, 220, [](cairo_t* cr) { banner(cr, 1000, 220, pal::green, "BONUS APPLES!"); });
  s.region("banner_double_xp", 1000, 220, [](cairo_t* cr) { banner(cr, 1000, 220, pal::purple, "DOUBLE XP!"); });

  s.skin("default");
  s.attach("default", "glow", "glow", "glow", 0, 0, 2);
  for (int i = 0; i < 6; ++i) s.attach("default", "icon", kIcons[i], kIcons[i]);
  for (const char* b : {"banner_second_chance", "banner_extra_continue", "banner_bonus_apples", "banner_double_xp"})
    s.attach("default", "banner", b, b);
  // Putting the beams in a separate skin makes them optional: the loops turn the bone either way,
  // and the rays show when this skin is in use.
  s.attach("beems_on", "beams", "beams", "beams", 0, 0, 2);

  for (int i = 0; i < 6; ++i) {
    auto& a = s.animation(kLoops[i]);
    hideAll(a);
    a.attach("icon", 0, std::string(kIcons[i]));
    a.rotate("beams", 0, 0).rotate("beams", 2.0, -30);  // twelve rays: seamless
    // Each moving channel in this loop runs for 2.0 seconds and, apart from the turning beams,
    // ends on its starting value; keep that when changing a key, or the loop will jump.
    a.scale("icon", 0, 1, Ease::InOut).scale("icon", 1.0, 1.07, Ease::InOut).scale("icon", 2.0, 1);
    a.rotate("icon", 0, 0, Ease::InOut).rotate("icon", 0.5, 4, Ease::InOut).rotate("icon", 1.5, -4, Ease::InOut)
        .rotate("icon", 2.0, 0);
    a.alpha("glow", 0, 0.8).alpha("glow", 1.0, 1).alpha("glow", 2.0, 0.8);
  }
  {
    auto& a = s.animation("bonus_duble_xp");
    a.attach("icon", 0, std::string(kIcons[5])).attach("banner", 0, std::string("banner_double_xp"));
    // Icon and banner are both at full size by 0.4, the banner resting at 0.8. "add_xp" fires at
    // 0.5, well before they shrink away from 0.9 to 1.2.
    a.scale("icon", 0, 0, Ease::Back).scale("icon", 0.3, 1).scale("icon", 0.9, 1, Ease::In).scale("icon", 1.2, 0);
    a.scale("banner", 0, 0, Ease::Back).scale("banner", 0.15, 0).scale("banner", 0.4, 0.8).scale("banner", 0.9, 0.8, Ease::In)
        .scale("banner", 1.2, 0);
    a.rotate("beams", 0, 0).rotate("beams", 1.2, -40);
    a.alpha("glow", 0, 0).alpha("glow", 0.3, 1).alpha("glow", 1.2, 0);
    a.event(0.5, "add_xp");
  }
  // The number picks the icon and must suit the banner beside it. Golden apple and apples for
  // video have a loop but no announcement, and double XP has its own animation above.
  announcement(s, "second_chance", 0, "banner_second_chance");
  announcement(s, "extra_continue", 1, "banner_extra_continue");
  announcement(s, "bonus_apples", 2, "banner_bonus_apples");
  return s;
}

}  // namespace assetgen
