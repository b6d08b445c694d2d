/*
 * Chooses the painter for a target number (0 to 11 logs, up to 28 one boss group, above that the
 * other) and draws a crack overlay around the origin, so the caller's transform places it.
 */
#include "Rng.hpp"
#include "Targets.hpp"

#include <cmath>

namespace assetgen {

bool hasOwnPhase2(int n) {
  return n == 20 || n == 40 || n == 41 || n == 42 || n == 43 || n == 44 || n == 45;
}

void drawTarget(cairo_t* cr, int n, double r, TargetLook look) {
  if (n >= 0 && n < 12) drawWoodLog(cr, n, r);
  else if (n <= 28) drawBossA(cr, n, r, look);
  else drawBossB(cr, n, r, look);
}

void drawCracks(cairo_t* cr, double r) {
  // Dark splits running in from the rim, with a light edge beside each so they read on
  // dark and light faces alike.
  Rng rng(4242);
  for (int pass = 0; pass < 2; ++pass) {
    // The same seed in both passes makes the light edge repeat the dark crack's jagged path,
    // shifted by 3 units; continuing one generator would give the second pass different cracks.
    Rng local(4242);
    for (int i = 0; i < 6; ++i) {
      const double a = i * M_PI / 3 + local.range(-0.3, 0.3);
      double rr = r * 0.97;
      double x = rr * std::cos(a), y = rr * std::sin(a);
      cairo_move_to(cr, x + (pass ? 3 : 0), y + (pass ? 3 : 0));
      const double stop = r * local.range(0.35, 0.6);
      double aa = a;
      while (rr > stop) {
        rr -= r * 0.09;
        aa += local.range(-0.12, 0.12);
        x = rr * std::cos(aa);
        y = rr * std::sin(aa);
        cairo_line_to(cr, x + (pass ? 3 : 0), y + (pass ? 3 : 0));
      }
    }
    cairo_set_line_width(cr, pass ? r * 0.012 : r * 0.028);
    if (pass) cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    else cairo_set_source_rgba(cr, 0.05, 0.03, 0.02, 0.75);
    cairo_stroke(cr);
  }
  (void)rng;
}

}  // namespace assetgen
