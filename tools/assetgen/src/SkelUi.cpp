// UI skeletons: the game logo, the on/off switch, the apple coin and shop particles.
#include "Knife.hpp"
#include "Skeleton.hpp"
#include "Style.hpp"
#include "Targets.hpp"
#include "Text.hpp"
#include "UiCommon.hpp"

#include <cmath>

namespace assetgen {

namespace {

// Builds the game logo. "start" ends with its bones back at the setup pose (offset 0, rotation 0,
// scale 1), which is also where "idle" begins, so the two can follow each other without a jump.
SkeletonData logo() {
  SkeletonData s;
  s.dir = "spine/logo/";
  s.name = "knife_logo";
  s.bone("root");
  s.bone("log", "root", 0, 40);
  s.bone("knife", "root", 210, 150);
  s.bone("title", "root", 0, -40);
  s.bone("apple", "root", -300, 120);
  // Spine draws slots in list order, so the title added last covers the log, knife and apple.
  s.slot("log", "log", "log");
  s.slot("knife", "knife", "knife");
  s.slot("apple", "apple", "apple");
  s.slot("title", "title", "title");
  s.region("log", 300, 300, [](cairo_t* cr) {
    cairo_translate(cr, 150, 150);
    drawWoodLog(cr, 0, 148);
  });
  s.region("knife", 120, 360, [](cairo_t* cr) {
    // Both factors come to 0.75, so a 160 by 480 drawing fills the 120 by 360 region undistorted.
    cairo_scale(cr, 120 / 160.0, 360 / 480.0);
    drawKnife(cr, knifeDesign(1032, 0, 0));
  });
  s.region("apple", 140, 140, [](cairo_t* cr) { iconApple(cr, 70, 76, 130, false); });
  s.region("title", 880, 300, [](cairo_t* cr) {
    TextStyle ts;
    ts.size = 230;
    ts.fill = pal::goldLight;
    ts.outline = pal::navyDeep;
    ts.outlineWidth = 18;
    ts.shadowDy = 18;
    ts.maxWidth = 860;
    ts.tracking = 0.04;
    drawText(cr, "TARVIX", 440, 140, ts);
    // A lighter top half on the letters.
    cairo_save(cr);
    // The clip keeps the highlight above y = 122; without it the whole word would be lightened.
    cairo_rectangle(cr, 0, 0, 880, 122);
    cairo_clip(cr);
    cairo_new_path(cr);
    // Position, tracking and base size repeat those given to drawText above, and must change
    // together or the highlight slips off the letters. The factor shrinks wide text: a measured
    // width of 1000 gives 860 / 1036 = 0.83, so size 191, while a width of 800 keeps 230. The 36
    // is the 18 outline counted on both sides.
    textPath(cr, "TARVIX", 440, 140, Face::Bold, 230 * std::min(1.0, 860 / (textWidth(cr, "TARVIX", Face::Bold, 230, 0.04) + 36)), 0.04);
    setColor(cr, pal::white, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
  });
  s.skin("default");
  s.attach("default", "log", "log", "log");
  // The tilt sits on the attachment, not the bone, so the knife's rotate keys can rest at 0 and
  // still show it leaning.
  s.attach("default", "knife", "knife", "knife", 0, 0, 1, -35);
  s.attach("default", "apple", "apple", "apple", 0, 0, 1, 15);
  s.attach("default", "title", "title", "title");

  auto& st = s.animation("start");
  // An ease belongs to the key it is given with and shapes the run to the next key. The title
  // stays at zero size until 0.12, grows by 0.4, is squashed a little at 0.5 and settles at 0.6.
  st.scale("title", 0, 0, Ease::Back).scale("title", 0.12, 0).scale("title", 0.4, 1, Ease::InOut)
      .scale("title", 0.5, 1.04, 0.96, Ease::InOut).scale("title", 0.6, 1);
  st.move("title", 0, 0, 400, Ease::Out).move("title", 0.4, 0, 0);
  st.scale("log", 0, 0, Ease::Back).scale("log", 0.3, 1);
  st.rotate("log", 0, -90, Ease::Out).rotate("log", 0.5, 0);
  // The knife flies in and sticks into the log with a shake.
  st.move("knife", 0, 500, 700, Ease::In).move("knife", 0.3, 0, 0).move("knife", 0.36, -8, -6).move("knife", 0.45, 0, 0);
  // The spin ends at 0.3, the moment the move keys bring the knife to rest, and the small kick at
  // 0.36 coincides with the recoil.
  st.rotate("knife", 0, 200, Ease::Out).rotate("knife", 0.3, 0).rotate("knife", 0.36, 4).rotate("knife", 0.5, 0);
  st.scale("apple", 0, 0).scale("apple", 0.4, 0, Ease::Back).scale("apple", 0.65, 1);
  // These keys join the log's earlier rotate track out of time order and rely on the later
  // sortKeys(). Sorted, the track runs -90 at 0, 0 at 0.3, 3 at 0.36, 0 at 0.46 and 0 at 0.5, so
  // the log jolts as the knife lands.
  st.rotate("log", 0.3, 0).rotate("log", 0.36, 3).rotate("log", 0.46, 0);
  // Finish with st before this call: adding an animation can reallocate the vector that st refers
  // into.
  auto& id = s.animation("idle");
  // Each idle track has equal values at 0 and 2.0, so the animation loops without a seam.
  id.scale("title", 0, 1, Ease::InOut).scale("title", 1.0, 1.03, Ease::InOut).scale("title", 2.0, 1);
  id.rotate("apple", 0, 0, Ease::InOut).rotate("apple", 1.0, -8, Ease::InOut).rotate("apple", 2.0, 0);
  id.move("apple", 0, 0, 0, Ease::InOut).move("apple", 1.0, 0, 12, Ease::InOut).move("apple", 2.0, 0, 0);
  id.rotate("knife", 0, 0, Ease::InOut).rotate("knife", 1.0, 2, Ease::InOut).rotate("knife", 2.0, 0);
  return s;
}

// Builds the switch by fading a coloured track in over a grey one that stays visible underneath.
// The knob bone rests at x = -50 for off, and an offset of 100 takes it to 50 for on.
SkeletonData toggle() {
  SkeletonData s;
  s.dir = "spine/settings_toggle/";
  s.name = "toggle";
  s.bone("root");
  s.bone("knob", "root", -50, 0);
  s.slot("track", "root", "track_off");
  // White with zero alpha: the setup pose shows the switch as off until an animation raises the
  // alpha.
  s.slot("track_on", "root", "track_on", 0xffffff00);
  s.slot("knob", "knob", "knob");
  // Returns a drawing callback that holds its own copy of the colour, because the region keeps the
  // callback after this function has returned.
  auto pill = [](Rgb c) {
    return [c](cairo_t* cr) {
      // The inset of 4 leaves room inside the 200 by 100 region, and radius 46 is half the height
      // of 92, which makes the ends fully round.
      paintShape(cr, [](cairo_t* k) { roundedRect(k, 4, 4, 192, 92, 46); }, c, ShapeStyle{4, 0.0, 0.0, 0, 0, false});
      setColor(cr, darker(c, 0.4), 0.35);
      roundedRect(cr, 10, 8, 180, 18, 9);
      cairo_fill(cr);
    };
  };
  s.region("track_off", 200, 100, pill(hex(0x5a6570)));
  s.region("track_on", 200, 100, pill(pal::green));
  s.region("track_on_blue", 200, 100, pill(pal::blue));
  s.region("knob", 92, 92, [](cairo_t* cr) {
    paintShape(cr, [](cairo_t* k) { circlePath(k, 46, 46, 40); }, pal::white, hex(0x8a96a1),
               ShapeStyle{3, 0.2, 0.0, 0.18, 0});
  });
  s.skin("default");
  s.attach("default", "track", "track_off", "track_off");
  s.attach("default", "track_on", "track_on", "track_on");
  // Green and blue are alternatives in one slot, so showing one replaces the other and both share
  // the same alpha track.
  s.attach("default", "track_on", "track_on_blue", "track_on_blue");
  s.attach("default", "knob", "knob", "knob");
  for (int blue = 0; blue < 2; ++blue) {
    const std::string sfx = blue ? "_blue" : "";
    const std::string on = blue ? "track_on_blue" : "track_on";
    auto& a = s.animation("turn_on" + sfx);
    // Every animation picks its colour at time 0, so the result doesn't depend on which colour was
    // showing before.
    a.attach("track_on", 0, on);
    // The knob overshoots to 106 and comes back to 100, with a stretch halfway through the slide.
    a.move("knob", 0, 0, 0, Ease::InOut).move("knob", 0.22, 106, 0).move("knob", 0.28, 100, 0);
    a.scale("knob", 0, 1).scale("knob", 0.11, 1.12, 0.9).scale("knob", 0.28, 1);
    a.alpha("track_on", 0, 0).alpha("track_on", 0.22, 1);
    auto& b = s.animation("turn_off" + sfx);
    b.attach("track_on", 0, on);
    // Mirrors turn_on: it starts from 100, where that one ends, and overshoots to -6 before
    // resting at 0.
    b.move("knob", 0, 100, 0, Ease::InOut).move("knob", 0.22, -6, 0).move("knob", 0.28, 0, 0);
    b.scale("knob", 0, 1).scale("knob", 0.11, 1.12, 0.9).scale("knob", 0.28, 1);
    b.alpha("track_on", 0, 1).alpha("track_on", 0.22, 0);
    auto& c = s.animation("idle_on" + sfx);
    // The repeated knob key at 0.1 changes nothing on screen but gives the pose a duration of 0.1
    // instead of 0.
    c.attach("track_on", 0, on).move("knob", 0, 100, 0).move("knob", 0.1, 100, 0).alpha("track_on", 0, 1);
    auto& d = s.animation("idle_off" + sfx);
    d.attach("track_on", 0, on).move("knob", 0, 0, 0).move("knob", 0.1, 0, 0).alpha("track_on", 0, 0);
  }
  return s;
}

// The name is the same for every caller, so only the directory tells two copies apart when they
// are looked up.
SkeletonData appleCoin(const std::string& dir) {
  SkeletonData s;
  s.dir = dir;
  s.name = "apple_coin";
  s.bone("root");
  s.bone("coin");
  s.slot("coin", "coin", "coin");
  s.region("coin", 160, 160, [](cairo_t* cr) {
    paintShape(cr, [](cairo_t* k) { circlePath(k, 80, 80, 74); }, pal::gold, ShapeStyle{6, 0.18, 0.2, 0.25, 0.3});
    setColor(cr, pal::goldDark, 0.6);
    cairo_set_line_width(cr, 4);
    circlePath(cr, 80, 80, 58);
    cairo_stroke(cr);
    iconApple(cr, 80, 84, 84, false);
  });
  s.skin("default");
  s.attach("default", "coin", "coin", "coin");
  auto& a = s.animation("idle");
  // Narrowing only x looks like a turn about the vertical axis. It stops at 0.15 so that a thin
  // edge stays visible.
  a.scale("coin", 0, 1, 1, Ease::InOut).scale("coin", 0.5, 0.15, 1, Ease::InOut).scale("coin", 1.0, 1, 1);
  return s;
}

SkeletonData particles(const std::string& name, Rgb c, double size) {
  SkeletonData s;
  s.dir = "spine/shop_particles/";
  s.name = name;
  s.bone("root");
  const int n = 8;
  // Spreads the bones 60 apart from -210 to 210 and scatters their heights by fixed arithmetic, so
  // each build gives the same layout. For i = 2 this is x = -90 and y = -120 + 106 % 90 = -104.
  for (int i = 0; i < n; ++i) s.bone(numberedName("p", i), "root", -210 + i * 60, -120 + (i * 53) % 90);
  for (int i = 0; i < n; ++i) s.slot(numberedName("p", i), numberedName("p", i), "particle");
  s.region("particle", size, size, [c, size](cairo_t* cr) {
    radialGlow(cr, size / 2, size / 2, size / 2, c, 0.9);
    setColor(cr, lighter(c, 0.5));
    circlePath(cr, size / 2, size / 2, size * 0.18);
    cairo_fill(cr);
  });
  s.skin("default");
  // Skin attachments are stored per slot, so each slot needs its own entry although they share one
  // picture.
  for (int i = 0; i < n; ++i) s.attach("default", numberedName("p", i), "particle", "particle");
  auto& a = s.animation("idle");
  const double period = 2.0;
  for (int i = 0; i < n; ++i) {
    const std::string b = numberedName("p", i);
    // Staggers the starts. The offset stays below 1, so the one-second rise ends before the period
    // of 2 and the keys stay in order. For i = 3, 1.11 wraps to 0.11 and the particle rises from
    // 0.11 to 1.11.
    const double t0 = std::fmod(i * 0.37, 1.0);
    a.move(b, 0, 0, 0).move(b, t0, 0, 0).move(b, t0 + 1.0, (i % 2 ? 20 : -20), 260).move(b, period, (i % 2 ? 20 : -20), 260);
    // Alpha is 0 at both ends of the loop, which hides the jump from the top back to the start.
    a.alpha(b, 0, 0).alpha(b, t0, 0).alpha(b, t0 + 0.3, 1).alpha(b, t0 + 1.0, 0).alpha(b, period, 0);
  }
  return s;
}

}  // namespace

// Each entry needs a distinct pair of directory and name, since addSkeletonJobs finds skeletons by
// both.
std::vector<SkeletonData> buildUiSkeletons() {
  std::vector<SkeletonData> v;
  v.push_back(logo());
  v.push_back(toggle());
  v.push_back(appleCoin("spine/apple_coin/"));
  v.push_back(appleCoin("spine/apple_indicator/"));
  v.push_back(particles("shop_particles_red", pal::coral, 64));
  v.push_back(particles("shop_particles_blue", pal::blue, 64));
  v.push_back(particles("shop_particles_purple", pal::purple, 64));
  v.push_back(particles("shop_particles_big", pal::goldLight, 128));
  return v;
}

}  // namespace assetgen
