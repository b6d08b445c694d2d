/*
 * Draws one PNG per skeleton, with a row for each animation and seven frames from its start to its
 * end. skeletonSheets builds the skeletons and hands runJobs one job for each; a job calls
 * sheetFor, which has its own surface, cairo context and Poser. The jobs thus share only skeleton
 * data they do not change, and each records its result in its own element of ok.
 */
#include "SheetSkeletons.hpp"

#include "Jobs.hpp"
#include "Pose.hpp"
#include "Skeleton.hpp"
#include "Style.hpp"
#include "Text.hpp"

#include <algorithm>
#include <cstdio>

namespace assetgen {

namespace {

std::string skinFor(const SkeletonData& s, const std::string& anim) {
  if (s.name == "trunk_brake") {
    // The search starts at 7, past the underscore of "target_" itself: "target_12_hit" gives
    // "target_12", and a name with no further underscore is kept whole.
    if (anim.rfind("target_", 0) == 0) return anim.substr(0, anim.find('_', 7));
    if (anim == "idle2" || anim == "idle_hit2" || anim == "idle_change") return "target_44";
    // The name's length picks one of target_0 to target_11, the same on every run: "idle" has 4
    // letters and gets target_4.
    return "target_" + std::to_string(anim.size() % 12);
  }
  if (s.name == "power_ups" && (anim.rfind("idle_", 0) == 0 || anim == "bonus_duble_xp")) return "beems_on";
  if (s.name == "apple_squash") return "golden_apple";
  return "default";
}

bool sheetFor(const SkeletonData& s, const std::string& path) {
  const int frames = 7;
  const double cell = 170, labelW = 230;
  std::vector<const Animation*> anims;
  for (const auto& a : s.animations) anims.push_back(&a);
  // At least one row, so a skeleton without animations still shows its setup pose.
  const int rows = std::max<int>(1, anims.size());
  const double w = labelW + frames * cell, h = rows * cell;
  Surface surf(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(w), int(h)));
  cairo_t* cr = cairo_create(surf.get());
  setColor(cr, hex(0x15303f));
  cairo_paint(cr);
  Poser poser(s, 0.25);
  for (int r = 0; r < rows; ++r) {
    const Animation* a = anims.empty() ? nullptr : anims[r];
    const std::string skin = a ? skinFor(s, a->name) : "default";
    double b[4];
    poser.setupBounds(skin, b);
    // The lower limit of 1 keeps the division below away from zero.
    const double span = std::max({b[2] - b[0], b[3] - b[1], 1.0});
    // The longer side of the setup pose takes 62% of the cell, 105.4 pixels, and the rest is room
    // for movement. A span of 527 units gives k = 0.2.
    const double k = cell * 0.62 / span;
    TextStyle ts;
    ts.face = Face::Regular;
    ts.size = 15;
    drawText(cr, a ? a->name : "(setup pose)", labelW / 2, r * cell + cell / 2 - 8, ts);
    ts.size = 11;
    ts.fill = pal::tealLight;
    char info[96];
    std::snprintf(info, sizeof info, "%s  %.2fs%s", skin.c_str(), a ? a->duration() : 0.0,
                  a && !a->events.empty() ? "  events" : "");
    drawText(cr, info, labelW / 2, r * cell + cell / 2 + 14, ts);
    for (int f = 0; f < frames; ++f) {
      // Dividing by frames - 1 puts the last frame on the very end: 1.2 s gives steps of 0.2 s.
      const double t = a ? a->duration() * f / (frames - 1) : 0;
      const double cx = labelW + f * cell + cell / 2, cy = r * cell + cell / 2;
      setColor(cr, (f % 2) ? hex(0x1a3a4c) : hex(0x1d4257));
      cairo_rectangle(cr, labelW + f * cell + 2, r * cell + 2, cell - 4, cell - 4);
      cairo_fill(cr);
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      // Skeleton y runs up and the page's down, hence the minus. The next shift brings the middle
      // of the bounds to the middle of the cell.
      cairo_scale(cr, k, -k);
      cairo_translate(cr, -(b[0] + b[2]) / 2, -(b[1] + b[3]) / 2);
      poser.draw(cr, a, t, skin);
      cairo_restore(cr);
      // An event is named at the first frame that has reached it, and so only once: in a 1.2 s
      // animation one at 0.5 s appears at frame 3 (0.6 s), being later than frame 2 (0.4 s). Frame
      // 0 has no frame before it and takes events at time 0.
      if (a)
        for (const auto& e : a->events)
          if (e.time <= t && (f == 0 || e.time > a->duration() * (f - 1) / (frames - 1))) {
            TextStyle es;
            es.face = Face::Regular;
            es.size = 12;
            es.fill = pal::goldLight;
            drawText(cr, e.name, cx, r * cell + 12, es);
          }
      char tl[16];
      std::snprintf(tl, sizeof tl, "%.2f", t);
      TextStyle ls;
      ls.face = Face::Regular;
      ls.size = 10;
      ls.fill = Rgb{0.7, 0.8, 0.85};
      drawText(cr, tl, cx, r * cell + cell - 10, ls);
    }
  }
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(surf.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
  std::printf("sheet: %s\n", path.c_str());
  return ok;
}

}  // namespace

bool skeletonSheets(const Manifest& m, const std::string& dir, int threads) {
  (void)m;
  // The jobs refer to this list and to ok, so both must stay in place until runJobs has returned
  // with every job done.
  const auto all = buildSkeletons();
  std::vector<Job> jobs;
  // Ints and not bools: vector<bool> packs its elements together, and jobs setting neighbouring
  // ones at once would race.
  std::vector<int> ok(all.size(), 1);
  for (size_t i = 0; i < all.size(); ++i) {
    const auto& s = all[i];
    std::string file = dir + "/skeleton_" + s.name;
    // Files are named after the skeleton alone, so equal names would overwrite each other; the
    // suffix keeps this directory's sheet apart.
    if (s.dir == "spine/apple_indicator/") file += "_indicator";
    // i and file are copied into the job because both change or end with this turn of the loop.
    jobs.push_back({s.name, double(s.regions.size()), [&, i, file] { ok[i] = sheetFor(all[i], file + ".png"); }});
  }
  runJobs(std::move(jobs), threads);
  return std::all_of(ok.begin(), ok.end(), [](int v) { return v != 0; });
}

}  // namespace assetgen
