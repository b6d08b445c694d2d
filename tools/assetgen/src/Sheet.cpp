// Contact sheets: every knife, target, UI image and skeleton animation on a few pages.
#include "Catalog.hpp"
#include "Generator.hpp"
#include "Knife.hpp"
#include "SheetSkeletons.hpp"
#include "Targets.hpp"
#include "Text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

namespace assetgen {

namespace {

void background(cairo_t* cr, double w, double h) {
  setColor(cr, hex(0x15303f));
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
}

void label(cairo_t* cr, const std::string& s, double x, double y, double size, Rgb c = pal::white) {
  TextStyle ts;
  ts.face = Face::Regular;
  ts.size = size;
  ts.fill = c;
  drawText(cr, s, x, y, ts);
}

bool save(cairo_surface_t* s, const std::string& path) {
  const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  std::printf("sheet: %s\n", path.c_str());
  return ok;
}

// One row per page, in ascending order because the map is sorted by page. Knives sit by their
// place in the slot order, not by slot number, so an unused slot leaves no hole. The width allows
// for 16 knives a row.
bool knifeSheet(const Manifest& m, const std::string& path) {
  std::map<int, std::vector<const KnifeEntry*>> pages;
  for (const auto& k : m.knives) pages[k.page].push_back(&k);
  for (auto& [p, v] : pages)
    std::sort(v.begin(), v.end(), [](auto a, auto b) { return a->slot < b->slot; });
  // Each row is 320 pixels high, the extra 60 holding the page title and the ids; two pages make a
  // sheet of 1640 by 660.
  const double cell = 100, kh = 260, rowH = kh + 60;
  const double w = 16 * cell + 40, h = pages.size() * rowH + 20;
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(w), int(h)));
  cairo_t* cr = cairo_create(s.get());
  background(cr, w, h);
  int row = 0;
  for (auto& [p, v] : pages) {
    label(cr, "PAGE " + std::to_string(p), 70, row * rowH + 22, 22, pal::goldLight);
    for (size_t i = 0; i < v.size(); ++i) {
      cairo_save(cr);
      // Centres a picture a third as wide as it is high: 260 / 3 is 86.7, which leaves 6.7 pixels
      // on either side of the 100 pixel cell.
      cairo_translate(cr, 20 + i * cell + (cell - kh / 3) / 2, row * rowH + 40);
      cairo_scale(cr, kh / kKnifeHeight, kh / kKnifeHeight);
      drawKnife(cr, knifeDesign(v[i]->id, v[i]->page, v[i]->slot));
      cairo_restore(cr);
      label(cr, std::to_string(v[i]->id), 20 + i * cell + cell / 2, row * rowH + 40 + kh + 10, 14);
    }
    ++row;
  }
  cairo_destroy(cr);
  return save(s.get(), path);
}

// Lays the targets out in manifest order, eight to a row. A target with its own second phase takes
// two cells in succession, so the grid is sized from the item list and not from the target count.
bool targetSheet(const Manifest& m, const std::string& path) {
  const int cols = 8;
  const double cell = 250;
  std::vector<std::pair<int, TargetLook>> items;
  for (const auto& t : m.targets) {
    items.push_back({t.number(), TargetLook::Normal});
    if (hasOwnPhase2(t.number())) items.push_back({t.number(), TargetLook::Phase2});
  }
  // Rounds up so a partly filled last row counts: 17 items give (17 + 7) / 8 = 3.
  const int rows = int((items.size() + cols - 1) / cols);
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(cols * cell), int(rows * cell)));
  cairo_t* cr = cairo_create(s.get());
  background(cr, cols * cell, rows * cell);
  for (size_t i = 0; i < items.size(); ++i) {
    // The division by cols is a whole-number one: item 10 is in column 2, row 1, so its centre is
    // at (625, 365). The 10 pixels upwards make room for the label.
    const double x = (i % cols) * cell + cell / 2, y = (i / cols) * cell + cell / 2 - 10;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    drawTarget(cr, items[i].first, cell * 0.42, items[i].second);
    cairo_restore(cr);
    // The skin is rebuilt from the number, so the display name is found only for skins spelled
    // exactly "target_N"; others show the rebuilt name alone.
    const auto* t = m.target("target_" + std::to_string(items[i].first));
    std::string name = "target_" + std::to_string(items[i].first);
    if (t && !t->name.empty()) name += " " + t->name;
    if (items[i].second == TargetLook::Phase2) name += " (2)";
    label(cr, name, x, y + cell * 0.47, 15);
  }
  cairo_destroy(cr);
  return save(s.get(), path);
}

// Shows each image on a checkered field of 220 by 198 pixels, ten by nine squares of 22, inside a
// 240 pixel cell. The strip below the field holds the path.
bool uiSheet(const Manifest& m, const std::string& path) {
  auto images = uiImages(m);
  const double cell = 240;
  const int cols = 9;
  const int rows = int((images.size() + cols - 1) / cols);
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(cols * cell), int(rows * cell)));
  cairo_t* cr = cairo_create(s.get());
  background(cr, cols * cell, rows * cell);
  for (size_t i = 0; i < images.size(); ++i) {
    const auto& sp = images[i];
    const double x0 = (i % cols) * cell, y0 = (i / cols) * cell;
    // Checker behind each image so white and transparent parts show.
    for (int a = 0; a < 10; ++a)
      for (int b = 0; b < 9; ++b) {
        setColor(cr, (a + b) % 2 ? hex(0x1d4257) : hex(0x244b62));
        cairo_rectangle(cr, x0 + 10 + a * 22, y0 + 8 + b * 22, 22, 22);
        cairo_fill(cr);
      }
    const double fit = std::min(220 / sp.width, 198 / sp.height);
    // Nothing is rendered above half size: a 110 by 99 image could fill the field at 2, yet is
    // drawn at 0.5 as 55 by 50 pixels.
    const double scale = std::min(0.5, fit);
    Surface img = render(sp.width, sp.height, scale, sp.draw);
    // Grey is the only post step reproduced here. The old surface is released by the assignment,
    // after the copy has been made from it.
    if (sp.post == Post::Grey) img = desaturate(img.get());
    const double iw = cairo_image_surface_get_width(img.get()), ih = cairo_image_surface_get_height(img.get());
    // The scale above already makes the image fit, so this comes out as 1; it matters only if that
    // choice changes. It can shrink but never enlarge.
    const double k = std::min(1.0, std::min(220 / iw, 198 / ih));
    cairo_save(cr);
    cairo_translate(cr, x0 + 10 + (220 - iw * k) / 2, y0 + 8 + (198 - ih * k) / 2);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, img.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    std::string name = sp.path;
    // Keeps the end of the path: three dots and the last 27 characters make 30.
    if (name.size() > 30) name = "..." + name.substr(name.size() - 27);
    label(cr, name, x0 + cell / 2, y0 + cell - 18, 12);
  }
  cairo_destroy(cr);
  return save(s.get(), path);
}

}  // namespace

// Each sheet is called to the left of `&& ok`, so one failure does not stop the sheets after it
// but still makes the result false. A directory that cannot be made is noticed when the sheets are
// saved into it. Only the skeleton sheets use the threads.
bool writeSheets(const Manifest& m, const std::string& dir, int threads) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  bool ok = knifeSheet(m, dir + "/knives.png");
  ok = targetSheet(m, dir + "/targets.png") && ok;
  ok = uiSheet(m, dir + "/ui.png") && ok;
  ok = skeletonSheets(m, dir, threads) && ok;
  return ok;
}

}  // namespace assetgen
