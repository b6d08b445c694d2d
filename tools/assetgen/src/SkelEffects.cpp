// Effect skeletons: apple splash, target explosion, light beams and sparkles.
#include "Skeleton.hpp"
#include "Style.hpp"
#include "UiCommon.hpp"

#include <cmath>

namespace assetgen {

namespace {

// Traces the blot in 5 degree steps around the centre. Two sine waves make five broad lobes and
// nine ripples, and every ninth point adds a spike, eight in all. The longest spike reaches about
// 0.49 of the size, so the shape stays inside its square; at 400 that is 195 of 200.
void splat(cairo_t* cr, double s, Rgb juice) {
  const double c = s / 2;
  setColor(cr, juice, 0.85);
  // With no current point, the first line call acts as a move, so no stray line runs in from an
  // earlier path.
  cairo_new_sub_path(cr);
  // Step 72 lands on the same point as step 0, since both waves repeat after a full turn and 72 is
  // also a multiple of 9.
  for (int i = 0; i <= 72; ++i) {
    const double a = i * 2 * M_PI / 72;
    const double r = s * (0.3 + 0.06 * std::sin(a * 5) + 0.05 * std::sin(a * 9 + 1) + (i % 9 == 0 ? 0.1 : 0));
    cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
  }
  cairo_close_path(cr);
  cairo_fill(cr);
  setColor(cr, lighter(juice, 0.35), 0.9);
  circlePath(cr, c, c, s * 0.2);
  cairo_fill(cr);
  setColor(cr, pal::white, 0.5);
  circlePath(cr, c - s * 0.07, c - s * 0.07, s * 0.05);
  cairo_fill(cr);
}

// Two mirrored curves form a pointed top and a round bottom. The tip must face up, because the
// squash animation subtracts 90 degrees to aim it.
void drop(cairo_t* cr, double s, Rgb juice) {
  paintShape(cr, [&](cairo_t* k) {
    cairo_move_to(k, s / 2, s * 0.06);
    cairo_curve_to(k, s * 0.8, s * 0.45, s * 0.9, s * 0.9, s / 2, s * 0.94);
    cairo_curve_to(k, s * 0.1, s * 0.9, s * 0.2, s * 0.45, s / 2, s * 0.06);
    cairo_close_path(k);
  }, juice, ShapeStyle{s * 0.04, 0.2, 0.25, 0.2, 0.4});
}

// The colour tints just the glow; the star on top is white. Its four points are what let the
// sparkle loop close after a quarter turn.
void spark(cairo_t* cr, double s, Rgb c) {
  radialGlow(cr, s / 2, s / 2, s / 2, c, 0.6);
  setColor(cr, pal::white);
  starPath(cr, s / 2, s / 2, s * 0.48, s * 0.08, 4, 0);
  cairo_fill(cr);
}

// Builds one splat and seven drops whose colour depends on the skin. Attachment names are the same
// in each skin, so a single animation serves red and golden apples alike.
SkeletonData appleSquash() {
  SkeletonData s;
  s.dir = "spine/apple_smash/";
  s.name = "apple_squash";
  s.bone("root");
  s.bone("splat");
  const int drops = 7;
  for (int i = 0; i < drops; ++i) s.bone("drop" + std::to_string(i));
  s.slot("splat", "splat", "splat");
  for (int i = 0; i < drops; ++i) s.slot("drop" + std::to_string(i), "drop" + std::to_string(i), "drop");
  const Rgb red = hex(0xf04a3a), gold = hex(0xffc83a);
  s.region("splat_red", 400, 400, [red](cairo_t* cr) { splat(cr, 400, red); });
  s.region("splat_gold", 400, 400, [gold](cairo_t* cr) { splat(cr, 400, gold); });
  s.region("drop_red", 64, 64, [red](cairo_t* cr) { drop(cr, 64, red); });
  s.region("drop_gold", 64, 64, [gold](cairo_t* cr) { drop(cr, 64, gold); });
  s.skin("default");
  // The default skin carries the same red artwork as "normal_apple", so the effect also shows when
  // no skin has been chosen.
  for (const char* skin : {"default", "normal_apple", "golden_apple"}) {
    // The conversion to a string matters: comparing the two pointers directly would compare
    // addresses, not text.
    const bool g = std::string(skin) == "golden_apple";
    s.attach(skin, "splat", "splat", g ? "splat_gold" : "splat_red");
    for (int i = 0; i < drops; ++i) s.attach(skin, "drop" + std::to_string(i), "drop", g ? "drop_gold" : "drop_red");
  }
  auto& a = s.animation("apple_smash");
  a.scale("splat", 0, 0.3, Ease::Out).scale("splat", 0.14, 1.1).scale("splat", 0.6, 1.2);
  // The splat stays opaque until 0.3 and fades by 0.6 while still creeping from 1.1 to 1.2.
  a.alpha("splat", 0, 1).alpha("splat", 0.3, 1).alpha("splat", 0.6, 0);
  for (int i = 0; i < drops; ++i) {
    const std::string b = "drop" + std::to_string(i);
    // Spreads the drops evenly, about 51.4 degrees apart, starting at 20 degrees so none flies
    // exactly sideways. The distances cycle through 230, 270 and 310.
    const double ang = (i * 360.0 / drops + 20) * M_PI / 180;
    const double d = 230 + 40 * (i % 3);
    // Out with a lift of 40, then on and down. Drop 0 at 20 degrees and distance 230 passes about
    // (216, 119) and ends near (259, -11).
    a.move(b, 0, 0, 0, Ease::Out).move(b, 0.3, std::cos(ang) * d, std::sin(ang) * d + 40, Ease::In)
        .move(b, 0.6, std::cos(ang) * d * 1.2, std::sin(ang) * d - 90);
    // Points the tip along the flight: the drawing faces 90 degrees, so drop 0 at 20 degrees turns
    // by -70.
    a.rotate(b, 0, ang * 180 / M_PI - 90);
    a.scale(b, 0, 0.4).scale(b, 0.15, 1.2).scale(b, 0.6, 0.5);
    a.alpha(b, 0, 1).alpha(b, 0.4, 1).alpha(b, 0.6, 0);
  }
  return s;
}

// Layers a ring, a star and eight sparks that all start at time 0 but end in turn: star at 0.3,
// ring at 0.45, sparks at 0.5. The sparks share one region through eight slots.
SkeletonData explosion() {
  SkeletonData s;
  s.dir = "spine/explosion/";
  s.name = "explosion";
  s.bone("root");
  s.bone("ring");
  s.bone("star");
  const int sparks = 8;
  for (int i = 0; i < sparks; ++i) s.bone("spark" + std::to_string(i));
  s.slot("ring", "ring", "ring");
  s.slot("star", "star", "star");
  for (int i = 0; i < sparks; ++i) s.slot("spark" + std::to_string(i), "spark" + std::to_string(i), "spark");
  s.region("ring", 400, 400, [](cairo_t* cr) {
    // The even-odd rule turns each pair of nested circles into a band: 28 wide in gold, with a 10
    // wide white line inside it. Filling by winding could paint whole discs instead.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, pal::goldLight, 0.95);
    circlePath(cr, 200, 200, 196);
    circlePath(cr, 200, 200, 168);
    cairo_fill(cr);
    setColor(cr, pal::white, 0.8);
    circlePath(cr, 200, 200, 186);
    circlePath(cr, 200, 200, 176);
    cairo_fill(cr);
  });
  s.region("star", 300, 300, [](cairo_t* cr) {
    radialGlow(cr, 150, 150, 150, pal::goldLight, 0.9);
    setColor(cr, pal::white);
    starPath(cr, 150, 150, 140, 40, 8, 0);
    cairo_fill(cr);
  });
  s.region("spark", 64, 64, [](cairo_t* cr) { spark(cr, 64, pal::goldLight); });
  s.skin("default");
  s.attach("default", "ring", "ring", "ring");
  s.attach("default", "star", "star", "star");
  for (int i = 0; i < sparks; ++i) s.attach("default", "spark" + std::to_string(i), "spark", "spark");
  auto& a = s.animation("explode");
  // At 1.25 the ring's outer radius is 196 * 1.25 = 245, just short of the 260 that the sparks
  // travel.
  a.scale("ring", 0, 0.2, Ease::Out).scale("ring", 0.45, 1.25);
  a.alpha("ring", 0, 1).alpha("ring", 0.15, 1).alpha("ring", 0.45, 0);
  a.scale("star", 0, 0.3, Ease::Out).scale("star", 0.12, 1.1).scale("star", 0.3, 0.2);
  a.rotate("star", 0, 0).rotate("star", 0.3, 40);
  a.alpha("star", 0, 1).alpha("star", 0.3, 0);
  for (int i = 0; i < sparks; ++i) {
    const std::string b = "spark" + std::to_string(i);
    const double ang = i * 2 * M_PI / sparks;
    a.move(b, 0, 0, 0, Ease::Out).move(b, 0.5, std::cos(ang) * 260, std::sin(ang) * 260);
    a.scale(b, 0, 1.4).scale(b, 0.5, 0.2);
    a.alpha(b, 0, 1).alpha(b, 0.5, 0);
  }
  return s;
}

// Two ray layers turn against each other. "start" ends on the same scale, angle and opacity that
// "idle" begins with, so the change from one to the other shows no jump; edit the two together.
SkeletonData beams() {
  SkeletonData s;
  s.dir = "spine/beams/";
  s.name = "beams";
  s.bone("root");
  s.bone("rays1");
  s.bone("rays2");
  // Added first so that the fainter second layer lies behind the main one.
  s.slot("rays2", "rays2", "rays2", 0xffffff90);
  s.slot("rays1", "rays1", "rays1");
  auto layer = [](int count, double width, double alpha) {
    // Copies the arguments into the returned function, since they are gone once `layer` returns.
    // The fixed centre of 250 is half the 500 region size, and `width` is half a ray's angle in
    // radians: 0.1 gives a ray about 11.5 degrees wide.
    return [=](cairo_t* cr) {
      const double c = 250;
      cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
      cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
      cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 1, 1, alpha * 0.5);
      cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
      for (int i = 0; i < count; ++i) {
        const double a = i * 2 * M_PI / count;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, c, a - width, a + width);
        cairo_close_path(cr);
      }
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
    };
  };
  // The counts 12 and 9 are tied to the idle turns of 30 and 40 degrees; changing a count means
  // changing its turn.
  s.region("rays1", 500, 500, layer(12, 0.1, 0.9));
  s.region("rays2", 500, 500, layer(9, 0.06, 0.7));
  s.skin("default");
  s.attach("default", "rays1", "rays1", "rays1", 0, 0, 2);
  s.attach("default", "rays2", "rays2", "rays2", 0, 0, 2);
  auto& st = s.animation("start");
  st.scale("rays1", 0, 0, Ease::Out).scale("rays1", 0.4, 1);
  st.scale("rays2", 0, 0, Ease::Out).scale("rays2", 0.5, 1);
  st.rotate("rays1", 0, -20, Ease::Out).rotate("rays1", 0.5, 0);
  st.alpha("rays1", 0, 0).alpha("rays1", 0.3, 1);
  // Keys the full colour so that the fade stops at 0x90, the layer's setup opacity of about 0.56,
  // instead of going fully opaque.
  st.color("rays2", 0, 0xffffff00).color("rays2", 0.4, 0xffffff90);
  auto& id = s.animation("idle");
  // Twelve rays turning 30 degrees and nine turning back 40 degrees: both loop exactly.
  id.rotate("rays1", 0, 0).rotate("rays1", 3.0, 30);
  id.rotate("rays2", 0, 0).rotate("rays2", 3.0, -40);
  id.scale("rays2", 0, 1, Ease::InOut).scale("rays2", 1.5, 1.06, Ease::InOut).scale("rays2", 3.0, 1);
  id.alpha("rays1", 0, 1);
  id.color("rays2", 0, 0xffffff90);
  return s;
}

// Scatters seven copies of one sparkle over fixed positions, sized 0.6 to 0.9, and lets each flash
// once per 1.6 second loop at its own moment.
SkeletonData sparks() {
  SkeletonData s;
  s.dir = "spine/sparks/";
  s.name = "random_button";
  s.bone("root");
  const int n = 7;
  const double px[n] = {-120, 110, -40, 150, -160, 40, 0};
  const double py[n] = {140, 100, -150, -60, -40, 170, 20};
  for (int i = 0; i < n; ++i) s.bone("spark" + std::to_string(i), "root", px[i], py[i]);
  for (int i = 0; i < n; ++i) s.slot("spark" + std::to_string(i), "spark" + std::to_string(i), "spark");
  s.region("spark", 96, 96, [](cairo_t* cr) { spark(cr, 96, pal::goldLight); });
  s.skin("default");
  for (int i = 0; i < n; ++i) s.attach("default", "spark" + std::to_string(i), "spark", "spark", 0, 0, 0.6 + 0.1 * (i % 4));
  auto& a = s.animation("idle");
  const double period = 1.6;
  for (int i = 0; i < n; ++i) {
    const std::string b = "spark" + std::to_string(i);
    // The remainder keeps the start below 1.0, so the 0.6 long flash ends before the closing key
    // at 1.6. Spark 4 starts at 0.92 and ends at 1.52; spark 5 wraps from 1.15 to 0.15.
    const double start = std::fmod(i * 0.23, period - 0.6);
    a.scale(b, 0, 0).scale(b, start, 0, Ease::Out).scale(b, start + 0.25, 1, Ease::In).scale(b, start + 0.6, 0)
        .scale(b, period, 0);
    a.rotate(b, 0, 0).rotate(b, period, 90);  // four-pointed: a quarter turn loops
  }
  return s;
}

}  // namespace

// Each builder returns a complete skeleton that shares nothing with the others, so a new effect
// needs its own builder and one more line here.
std::vector<SkeletonData> buildEffects() {
  std::vector<SkeletonData> v;
  v.push_back(appleSquash());
  v.push_back(explosion());
  v.push_back(beams());
  v.push_back(sparks());
  return v;
}

}  // namespace assetgen
