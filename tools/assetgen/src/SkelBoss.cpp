// "bos_fight": the boss intro banners and the boss-defeat sequence with its XP events.
#include "Catalog.hpp"
#include "Knife.hpp"
#include "Skeleton.hpp"
#include "Style.hpp"
#include "Text.hpp"
#include "UiCommon.hpp"

#include <cmath>

namespace assetgen {

namespace {

// Builds `count` pie wedges as one path and fills them together with a radial gradient that fades
// to nothing at the edge, so no hard rim shows. Each wedge spans 0.9 of half the spacing: with 12
// rays, 13.5 degrees of light and 16.5 of gap.
void rays(cairo_t* cr, double size, int count, double alpha) {
  const double c = size / 2;
  cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.97, 0.85, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.93, 0.7, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.6, 0);
  for (int i = 0; i < count; ++i) {
    const double a = i * 2 * M_PI / count;
    cairo_move_to(cr, c, c);
    cairo_arc(cr, c, c, c, a - M_PI / count * 0.45, a + M_PI / count * 0.45);
    cairo_close_path(cr);
  }
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context holds its own reference to the source pattern, so releasing this one after the
  // fill just gives up the creator's share.
  cairo_pattern_destroy(g);
}

void banner(cairo_t* cr, double w, double h, Rgb base, const std::string& text) {
  const double fold = h * 0.3;
  setColor(cr, darker(base, 0.45));
  // Ribbon tails with a notched outer end. They must be painted before the body, which hides their
  // inner ends: at 900 by 220 the fold is 66, the left tail reaches x = 132 and the body starts at
  // x = 66.
  const double l[] = {0, h * 0.25, fold * 2, h * 0.25, fold * 2, h * 0.95, 0, h * 0.95, fold * 0.8, h * 0.6};
  const double r[] = {w, h * 0.25, w - fold * 2, h * 0.25, w - fold * 2, h * 0.95, w, h * 0.95, w - fold * 0.8, h * 0.6};
  polygonPath(cr, l, 5);
  polygonPath(cr, r, 5);
  cairo_fill(cr);
  paintShape(cr, [&](cairo_t* k) { roundedRect(k, fold, h * 0.08, w - 2 * fold, h * 0.72, h * 0.12); }, base,
             ShapeStyle{8, 0.18, 0.22, 0.25, 0.25});
  TextStyle ts;
  ts.size = h * 0.4;
  ts.fill = pal::white;
  ts.outline = darker(base, 0.65);
  ts.outlineWidth = h * 0.04;
  ts.shadowDy = h * 0.03;
  // Keeps the text clear of the rounded body ends; at 900 by 220 the limit is 900 - 132 - 66 =
  // 702.
  ts.maxWidth = w - 2 * fold - h * 0.3;
  drawText(cr, text, w / 2, h * 0.43, ts);
}

void emblem(cairo_t* cr, double s, Rgb ring, Rgb skull, bool crown) {
  // Crossed knives behind a skull on a medallion.
  for (int side = -1; side <= 1; side += 2) {
    // Each pass needs its own save and restore, or the second knife would inherit the first one's
    // turn and scale. Cairo applies these calls to the drawing in reverse: scale, shift, turn by
    // 45 degrees, then move to the centre.
    cairo_save(cr);
    cairo_translate(cr, s / 2, s / 2);
    cairo_rotate(cr, side * M_PI / 4);
    cairo_translate(cr, -s * 0.1, -s * 0.5);
    // Maps a 160 by 480 area to 0.2 by 0.9 of the emblem; at s = 400 that is 80 by 360. The shift
    // above centres it across the pivot and puts the pivot 200 down its length.
    cairo_scale(cr, s * 0.2 / 160, s * 0.9 / 480);
    drawKnife(cr, knifeDesign(1000, 0, 1));
    cairo_restore(cr);
  }
  paintShape(cr, [&](cairo_t* k) { circlePath(k, s / 2, s / 2, s * 0.3); }, ring, ShapeStyle{8, 0.18, 0.22, 0.25, 0.3});
  iconSkull(cr, s / 2, s * 0.52, s * 0.38, skull, pal::navyDeep);
  if (crown) {
    paintShape(cr, [&](cairo_t* k) {
      // Seven points give three peaks with the middle one tallest. The crown's base at 0.2 lies
      // level with the top of the medallion, whose centre is 0.5 and radius 0.3.
      const double pts[] = {s * 0.32, s * 0.2, s * 0.36, s * 0.06, s * 0.43, s * 0.14, s * 0.5, s * 0.02,
                            s * 0.57, s * 0.14, s * 0.64, s * 0.06, s * 0.68, s * 0.2};
      polygonPath(k, pts, 7);
    }, pal::gold, ShapeStyle{6, 0.2, 0.2, 0.25, 0.3});
  }
}

void victory(cairo_t* cr, double s) {
  paintShape(cr, [&](cairo_t* k) { starPath(k, s / 2, s / 2, s * 0.48, s * 0.36, 16, 0); }, pal::gold,
             ShapeStyle{8, 0.15, 0.2, 0.25, 0.3});
  paintShape(cr, [&](cairo_t* k) { circlePath(k, s / 2, s / 2, s * 0.32); }, pal::goldLight, ShapeStyle{6, 0.2, 0.2, 0.2, 0.3});
  iconTrophy(cr, s / 2, s * 0.52, s * 0.42);
}

// One row per boss tier. `intro1` becomes the text of the intro banner and `intro2` that of the
// defeat banner; `color` tints both.
struct Kind {
  const char* suffix;  // "", "_rare", "_legendary"
  const char* intro1;
  const char* intro2;
  Rgb color;
};

}  // namespace

// Declares bones, slots and events, then the artwork and the skin that names it, then five
// animations per tier: two for the intro and three for the defeat. Those animations share the
// three slots and pick their look by attachment name, so a renamed attachment must change in both
// places. Each animation reference is finished with before the next one is requested.
SkeletonData buildBossFight() {
  SkeletonData s;
  s.dir = "spine/boss_prepare/";
  s.name = "bos_fight";
  s.bone("root");
  s.bone("rays", "root", 0, 120);
  s.bone("emblem", "root", 0, 120);
  s.bone("title", "root", 0, -170);
  // Slots draw in list order, so the rays stay behind the emblem and the title in front. The last
  // colour byte is opacity: b0 is 176 of 255, about 0.69.
  s.slot("rays", "rays", "rays", 0xffffffb0);
  s.slot("emblem", "emblem", "emblem");
  s.slot("title", "title", "title");
  s.events = {"show_xp", "load_xp", "fade"};

  s.region("rays", 480, 480, [](cairo_t* cr) { rays(cr, 480, 12, 0.9); });
  s.region("emblem_normal", 400, 400, [](cairo_t* cr) { emblem(cr, 400, pal::coral, pal::white, false); });
  s.region("emblem_rare", 400, 400, [](cairo_t* cr) { emblem(cr, 400, pal::blue, pal::white, false); });
  s.region("emblem_legendary", 400, 400, [](cairo_t* cr) { emblem(cr, 400, pal::purple, pal::goldLight, true); });
  s.region("victory", 400, 400, [](cairo_t* cr) { victory(cr, 400); });
  const Kind kinds[3] = {{"", "BOSS FIGHT!", "BOSS DEFEATED!", pal::coral},
                         {"_rare", "RARE BOSS!", "RARE BOSS DEFEATED!", pal::blue},
                         {"_legendary", "LEGENDARY BOSS!", "LEGENDARY DEFEATED!", pal::purple}};
  for (const auto& k : kinds) {
    // Skips the leading underscore, so "_rare" gives "rare". The empty suffix has to be tested
    // first, because stepping one past its start would leave the string.
    const std::string name = k.suffix[0] ? std::string(k.suffix + 1) : "normal";
    const Rgb c = k.color;
    const std::string t1 = k.intro1, t2 = k.intro2;
    // The lambdas hold copies of the colour and text, so drawing does not depend on `kinds` or the
    // loop variables still existing.
    s.region("banner_" + name, 900, 220, [c, t1](cairo_t* cr) { banner(cr, 900, 220, c, t1); });
    s.region("defeat_" + name, 900, 220, [c, t2](cairo_t* cr) { banner(cr, 900, 220, c, t2); });
  }
  s.skin("default");
  s.attach("default", "rays", "rays", "rays", 0, 0, 2);
  // The normal artwork goes under the slot's setup name "emblem", while the other looks keep their
  // region names. The title below follows the same pattern, which is why tier 0 gets special names
  // in the animation loop.
  s.attach("default", "emblem", "emblem", "emblem_normal");
  for (const char* e : {"emblem_rare", "emblem_legendary", "victory"}) s.attach("default", "emblem", e, e);
  s.attach("default", "title", "title", "banner_normal");
  for (const char* n : {"banner_rare", "banner_legendary", "defeat_normal", "defeat_rare", "defeat_legendary"})
    s.attach("default", "title", n, n);

  // Must keep the order of `kinds`: index 0 selects the unsuffixed names and index 2 the legendary
  // timing.
  const char* names[3] = {"normal", "rare", "legendary"};
  for (int i = 0; i < 3; ++i) {
    const std::string n = names[i];
    const std::string emblemAtt = i == 0 ? "emblem" : "emblem_" + n;
    const std::string bannerAtt = i == 0 ? "title" : "banner_" + n;
    const double extra = i == 2 ? 0.25 : 0.0;  // legendary builds up a little longer
    // Intro, first part: the banner slams in, the emblem pops, rays open.
    auto& a = s.animation(i == 0 ? "start" : "start_" + n);
    a.attach("emblem", 0, emblemAtt).attach("title", 0, bannerAtt);
    a.alpha("rays", 0, 0).alpha("rays", 0.4 + extra, 0.7);
    a.rotate("rays", 0, 0).rotate("rays", 1.2 + extra, 50);
    a.scale("rays", 0, 0.2, Ease::Out).scale("rays", 0.45 + extra, 1);
    // The second zero key keeps the emblem hidden until the banner is on its way. It reaches full
    // size at 0.45, or 0.7 for legendary, then gives one pulse.
    a.scale("emblem", 0, 0).scale("emblem", 0.15 + extra, 0, Ease::Back).scale("emblem", 0.45 + extra, 1.0)
        .scale("emblem", 0.9 + extra, 1.0, Ease::InOut).scale("emblem", 1.05 + extra, 1.12, Ease::InOut)
        .scale("emblem", 1.2 + extra, 1.0);
    // Enters from the left, runs 40 past its place and settles back. The squash keyed below peaks
    // at the same moment, 0.3 + extra, which gives the stop its weight.
    a.move("title", 0, -1300, 0, Ease::Out).move("title", 0.3 + extra, 40, 0, Ease::InOut)
        .move("title", 0.42 + extra, 0, 0);
    a.scale("title", 0, 1.0).scale("title", 0.3 + extra, 1.12, 0.86, Ease::Out).scale("title", 0.45 + extra, 1.0);
    if (i == 2) {
      // Shakes between 6 and -6 degrees at 0.5, 0.6 and so on to 1.0. The key after the loop
      // brings the emblem upright again for the second part, which has no turn keys for it.
      for (int k = 0; k < 6; ++k) a.rotate("emblem", 0.5 + k * 0.1, (k % 2 ? -6 : 6));
      a.rotate("emblem", 1.1 + extra, 0);
    }
    // Intro, second part: everything clears away over the arriving target.
    auto& b = s.animation(i == 0 ? "start2" : "end_" + n);
    // Picks up the opacity, size and position that the first part ends with, so the two can play
    // back to back.
    b.attach("emblem", 0, emblemAtt).attach("title", 0, bannerAtt);
    b.alpha("rays", 0, 0.7).alpha("rays", 0.3, 0);
    b.scale("emblem", 0, 1.0, Ease::Out).scale("emblem", 0.12, 1.2, Ease::In).scale("emblem", 0.4, 0);
    b.move("title", 0, 0, 0, Ease::In).move("title", 0.4, 1300, 0);
    b.alpha("emblem", 0, 1).alpha("emblem", 0.4, 0);

    // Defeat: banner and trophy arrive, the XP events follow, it then rests until faded.
    const std::string defeatAtt = "defeat_" + n;
    auto& d = s.animation(i == 0 ? "bos_defited" : "bos_defited_" + n);
    d.attach("emblem", 0, std::string("victory")).attach("title", 0, defeatAtt);
    d.alpha("rays", 0, 0).alpha("rays", 0.4, 0.8);
    // 120 degrees is four times the 30 degree ray spacing, so the rays end looking as they began
    // and the idle loop can start from 0.
    d.rotate("rays", 0, 0).rotate("rays", 3.3, 120);
    d.scale("emblem", 0, 0, Ease::Back).scale("emblem", 0.35, 1);
    d.scale("title", 0, 0, Ease::Back).scale("title", 0.3, 1);
    // The second intro part ends with the emblem at opacity 0, so it is set back to full here.
    d.alpha("emblem", 0, 1).alpha("title", 0, 1);
    d.rotate("emblem", 0.35, 0).rotate("emblem", 1.8, 8, Ease::InOut).rotate("emblem", 3.3, 0);
    // The XP events wait until title (0.3) and emblem (0.35) are at full size; "fade" fires 0.1
    // before the last keys.
    d.event(0.45, "show_xp").event(0.75, "load_xp").event(3.2, "fade");
    d.scale("rays", 0, 1).scale("rays", 3.3, 1);

    auto& idle = s.animation(i == 0 ? "bos_defited_idle" : "bos_defited_" + n + "_idle");
    idle.attach("emblem", 0, std::string("victory")).attach("title", 0, defeatAtt);
    idle.rotate("rays", 0, 0).rotate("rays", 1.5, 30);  // 12 rays: a 30 degree turn loops
    idle.alpha("rays", 0, 0.8);
    idle.scale("emblem", 0, 1, Ease::InOut).scale("emblem", 0.75, 1.05, Ease::InOut).scale("emblem", 1.5, 1);
    idle.alpha("emblem", 0, 1).alpha("title", 0, 1);

    auto& e = s.animation(i == 0 ? "bos_defited_end" : "bos_defited_" + n + "_end");
    e.attach("emblem", 0, std::string("victory")).attach("title", 0, defeatAtt);
    // Starts from the idle loop's values. The rays are gone at 0.3, ahead of the emblem and title,
    // which swell briefly and vanish at 0.45.
    e.alpha("rays", 0, 0.8).alpha("rays", 0.3, 0);
    e.scale("emblem", 0, 1, Ease::Out).scale("emblem", 0.12, 1.15, Ease::In).scale("emblem", 0.45, 0);
    e.scale("title", 0, 1, Ease::Out).scale("title", 0.12, 1.1, Ease::In).scale("title", 0.45, 0);
    e.alpha("emblem", 0, 1).alpha("emblem", 0.45, 0).alpha("title", 0, 1).alpha("title", 0.45, 0);
  }
  return s;
}

}  // namespace assetgen
