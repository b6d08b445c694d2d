// "trunk_brake": the target. One skin per log or boss; animations shared by all skins.
#include "Skeleton.hpp"
#include "Style.hpp"
#include "Targets.hpp"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

constexpr double D = kTargetSize;  // disc diameter
constexpr double Q = D / 2;         // quarter piece side

// The index means the same throughout: odd pieces are on the right, and 2 and 3 are at the bottom.
// Bones, centres and the artwork from `piece` all rely on it.
const char* kPieceBones[4] = {"piece0", "piece1", "piece2", "piece3"};
// Piece centres in the setup pose (y up): top-left, top-right, bottom-left, bottom-right.
const double kPieceX[4] = {-Q / 2, Q / 2, -Q / 2, Q / 2};
const double kPieceY[4] = {Q / 2, Q / 2, -Q / 2, -Q / 2};

// Moves the origin to the middle of the D by D region, since `drawTarget` is used here with the
// disc centred on the origin. The number and look are copied into the returned function.
DrawFn face(int n, TargetLook look) {
  return [n, look](cairo_t* cr) {
    cairo_translate(cr, D / 2, D / 2);
    drawTarget(cr, n, D / 2, look);
  };
}

// One quarter of the face: the disc centre sits at the piece's inner corner.
DrawFn piece(int n, int i) {
  return [n, i](cairo_t* cr) {
    const bool left = i % 2 == 0, top = i < 2;
    // Shifts the full disc so that the wanted quarter falls on the Q by Q region and the rest lies
    // outside. Piece 0 puts the centre at (Q, Q), its lower right corner; piece 3 leaves it at (0,
    // 0).
    cairo_translate(cr, left ? Q : 0, top ? Q : 0);
    drawTarget(cr, n, D / 2, TargetLook::Normal);
  };
}

// Sets the slots to an intact target at time 0: face on, pieces off, flash invisible, second look
// as asked. `burst` does the opposite, so an animation that shows the whole target must begin with
// this to undo it.
void resetIdle(Animation& a, bool phase2) {
  a.attach("base", 0, std::string("base"));
  a.attach("phase2", 0, phase2 ? std::optional<std::string>("phase2") : std::nullopt);
  for (int i = 0; i < 4; ++i) a.attach(std::string("piece") + char('0' + i), 0, std::nullopt);
  a.alpha("flash", 0, 0);
}

void hit(Animation& a, bool phase2) {
  resetIdle(a, phase2);
  // A jolt of 12 units upwards, with a slight squeeze in width below, back at rest after 0.14
  // seconds.
  a.move("main", 0, 0, 0, Ease::Out).move("main", 0.04, 0, 12, Ease::InOut).move("main", 0.14, 0, 0);
  a.scale("main", 0, 1, Ease::Out).scale("main", 0.04, 0.97, 1.02, Ease::InOut).scale("main", 0.14, 1);
  a.alpha("flash", 0, 0).alpha("flash", 0.03, 0.45).alpha("flash", 0.14, 0);
}

// Pieces fly apart: directions turned by `spin` degrees, `up` lifts them like a jump.
void burst(Animation& a, double spin, double up, double dur, bool flip) {
  a.attach("base", 0, std::nullopt);
  a.attach("phase2", 0, std::nullopt);
  a.alpha("flash", 0, 0.9).alpha("flash", 0.18, 0);
  // With the face and second look detached, the flash is all that still hangs on "main", so this
  // swells the flash. The pieces hang on the root and are not affected.
  a.scale("main", 0, 1.08).scale("main", 0.18, 1.2);
  for (int i = 0; i < 4; ++i) {
    const std::string slot = std::string("piece") + char('0' + i);
    const std::string bone = kPieceBones[i];
    a.attach(slot, 0, std::string("piece"));
    // Direction from the disc centre to the piece, plus the spin: piece 0 lies at 135 degrees, so
    // a spin of 35 sends it towards 170.
    const double base = std::atan2(kPieceY[i], kPieceX[i]) + spin * M_PI / 180;
    // Gives 300, 360, 420 and 300 for pieces 0 to 3, so the quarters don't spread as a perfect
    // square.
    const double dist = 300 + 60 * ((i * 7) % 3);
    const double dx = std::cos(base) * dist, dy = std::sin(base) * dist;
    // Positions are offsets from the setup pose. With spin 0 and up 120, piece 1 rises to about
    // (191, 311) at 45 percent of the time and ends near (255, 43), pulled down by the 260.
    a.move(bone, 0, 0, 0, Ease::Out)
        .move(bone, dur * 0.45, dx * 0.75, dy * 0.75 + up, Ease::In)
        .move(bone, dur, dx, dy + up * 0.4 - 260);
    // Neighbours turn opposite ways by different amounts: -70, 110, -150 and 70 degrees for pieces
    // 0 to 3, with the signs reversed by `flip`.
    const double turn = (flip ? -1 : 1) * ((i % 2) ? 1 : -1) * (70 + 40 * (i % 3));
    a.rotate(bone, 0, 0).rotate(bone, dur, turn);
    a.scale(bone, 0, 1).scale(bone, dur, 0.8);
    a.alpha(slot, 0, 1).alpha(slot, dur * 0.6, 1).alpha(slot, dur, 0);
  }
}

}  // namespace

// Gives each of the 46 targets a skin with its own face, second look and quarters under common
// attachment names. Animations refer to those names alone, so one set of movements fits every
// skin.
SkeletonData buildTrunkBrake() {
  SkeletonData s;
  s.dir = "spine/target/";
  s.name = "trunk_brake";
  s.bone("root");
  s.bone("main");
  for (int i = 0; i < 4; ++i) s.bone(kPieceBones[i], "root", kPieceX[i], kPieceY[i]);
  s.slot("base", "main", "base");
  // Starts empty, as do the piece slots below, so the setup pose shows the plain face. The order
  // puts the second look over the face and the flash over both.
  s.slot("phase2", "main");
  s.slot("flash", "main", "flash", 0xffffff00);
  for (int i = 0; i < 4; ++i) s.slot(std::string("piece") + char('0' + i), kPieceBones[i]);

  // Shared regions: the hit flash (a soft white disc drawn small, shown scaled) and cracks.
  s.region("flash", D / 2, D / 2, [](cairo_t* cr) {
    setColor(cr, pal::white);
    circlePath(cr, D / 4, D / 4, D / 4 - 1);
    cairo_fill(cr);
  });
  s.region("cracks", D, D, [](cairo_t* cr) {
    cairo_translate(cr, D / 2, D / 2);
    drawCracks(cr, D / 2);
  });
  s.skin("default");
  // Doubling the half-size disc brings it back to the target's diameter, less a small margin.
  s.attach("default", "flash", "flash", "flash", 0, 0, 2);

  for (int n = 0; n < 46; ++n) {
    const std::string skin = "target_" + std::to_string(n);
    const std::string p = numberedName("t", n, "_");
    s.region(p + "base", D, D, face(n, TargetLook::Normal));
    if (hasOwnPhase2(n)) s.region(p + "phase2", D, D, face(n, TargetLook::Phase2));
    for (int i = 0; i < 4; ++i) s.region(p + "piece" + char('0' + i), Q, Q, piece(n, i));
    s.attach(skin, "base", "base", p + "base");
    // Uses the same test as the region above, so a "phase2" region is named just where one was
    // made. Other targets get the shared cracks laid over their normal face.
    s.attach(skin, "phase2", "phase2", hasOwnPhase2(n) ? p + "phase2" : "cracks");
    for (int i = 0; i < 4; ++i)
      s.attach(skin, std::string("piece") + char('0' + i), "piece", p + "piece" + char('0' + i));
  }

  {
    auto& a = s.animation("idle");
    resetIdle(a, false);
    // Two equal keys cause no movement but stretch the animation to one second; otherwise all its
    // keys would sit at time 0.
    a.rotate("main", 0, 0).rotate("main", 1.0, 0);
  }
  hit(s.animation("idle_hit"), false);
  {
    auto& a = s.animation("idle_change");
    resetIdle(a, false);
    // The second look appears at 0.08, exactly when the flash and the swelling peak, which covers
    // the switch.
    a.attach("phase2", 0.08, std::string("phase2"));
    a.scale("main", 0, 1, Ease::Out).scale("main", 0.08, 1.09, Ease::InOut).scale("main", 0.32, 1);
    a.rotate("main", 0, 0).rotate("main", 0.08, -5).rotate("main", 0.18, 3).rotate("main", 0.32, 0);
    a.alpha("flash", 0, 0).alpha("flash", 0.08, 0.85).alpha("flash", 0.32, 0);
  }
  {
    auto& a = s.animation("idle2");
    resetIdle(a, true);
    a.rotate("main", 0, 0).rotate("main", 1.0, 0);
  }
  hit(s.animation("idle_hit2"), true);
  burst(s.animation("destroy"), 0, 120, 0.8, false);
  // Differs from "destroy" by directions turned 35 degrees, a higher throw and reversed piece
  // rotation.
  burst(s.animation("destroy2"), 35, 260, 0.85, true);
  for (int n = 12; n <= 45; ++n) {
    auto& a = s.animation("target_" + std::to_string(n));
    if (n == 39) {
      // The balloon pops.
      burst(a, 15, 60, 0.55, false);
      a.scale("main", 0, 0.76, Ease::Out).scale("main", 0.1, 1.25);
      continue;
    }
    // Derives a fixed variation from the number, so results repeat from run to run. Spin stays
    // within -45 to 44 and lift within 100 to 250: target 13 gets 481 % 90 - 45 = -14 degrees,
    // lift 150 and no flip.
    burst(a, (n * 37) % 90 - 45, 100 + (n % 4) * 50, 0.8, n % 2 == 0);
  }
  // The balloon shrinks a little with each of its first two hits; last frames are held.
  {
    auto& a = s.animation("target_39_1");
    resetIdle(a, false);
    // Ends at 0.88, where "target_39_2" starts; that one ends at 0.76. Change these sizes together
    // or the balloon will jump between hits.
    a.scale("main", 0, 1, Ease::Out).scale("main", 0.1, 1.06, Ease::InOut).scale("main", 0.3, 0.86, Ease::Out)
        .scale("main", 0.45, 0.88);
    a.alpha("flash", 0, 0.5).alpha("flash", 0.2, 0);
  }
  {
    auto& a = s.animation("target_39_2");
    resetIdle(a, false);
    a.scale("main", 0, 0.88, Ease::Out).scale("main", 0.1, 0.93, Ease::InOut).scale("main", 0.3, 0.74, Ease::Out)
        .scale("main", 0.45, 0.76);
    a.alpha("flash", 0, 0.5).alpha("flash", 0.2, 0);
  }
  return s;
}

}  // namespace assetgen
