#include "Atlas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace assetgen {

std::vector<AtlasPage> packAtlas(const SkeletonData& s, double scale, int maxPage) {
  std::vector<const Region*> order;
  for (const auto& r : s.regions) order.push_back(&r);
  std::stable_sort(order.begin(), order.end(), [](const Region* a, const Region* b) {
    if (a->height != b->height) return a->height > b->height;
    return a->name < b->name;
  });
  const int pad = 2;
  std::vector<AtlasPage> pages;
  int x = 0, y = 0, shelf = 0;
  auto newPage = [&] {
    pages.push_back({});
    x = pad;
    y = pad;
    shelf = 0;
  };
  newPage();
  for (const Region* r : order) {
    const int w = scaledSize(r->width, scale), h = scaledSize(r->height, scale);
    if (x + w + pad > maxPage) {
      x = pad;
      y += shelf + pad;
      shelf = 0;
    }
    if (y + h + pad > maxPage) newPage();
    pages.back().placements.push_back({r, x, y, w, h});
    x += w + pad;
    shelf = std::max(shelf, h);
  }
  for (size_t i = 0; i < pages.size(); ++i) {
    auto& p = pages[i];
    int usedW = 1, usedH = 1;
    for (const auto& pl : p.placements) {
      usedW = std::max(usedW, pl.x + pl.w + pad);
      usedH = std::max(usedH, pl.y + pl.h + pad);
    }
    p.width = 1;
    while (p.width < usedW) p.width *= 2;
    p.height = 1;
    while (p.height < usedH) p.height *= 2;
    p.file = s.name + (i == 0 ? "" : std::to_string(i + 1)) + ".png";
  }
  return pages;
}

std::string atlasText(const std::vector<AtlasPage>& pages) {
  std::ostringstream o;
  for (const auto& p : pages) {
    o << "\n" << p.file << "\n";
    o << "size: " << p.width << "," << p.height << "\n";
    o << "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (const auto& pl : p.placements) {
      o << pl.region->name << "\n";
      o << "  rotate: false\n";
      o << "  bounds: " << pl.x << "," << pl.y << "," << pl.w << "," << pl.h << "\n";
      o << "  offsets: 0,0," << pl.w << "," << pl.h << "\n";
    }
  }
  return o.str();
}

Surface renderPage(const AtlasPage& page) {
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, page.width, page.height));
  cairo_t* cr = cairo_create(s.get());
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const auto& pl : page.placements) {
    cairo_save(cr);
    cairo_rectangle(cr, pl.x, pl.y, pl.w, pl.h);
    cairo_clip(cr);
    cairo_translate(cr, pl.x, pl.y);
    cairo_scale(cr, pl.w / pl.region->width, pl.h / pl.region->height);
    pl.region->draw(cr);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(s.get());
  return s;
}

}  // namespace assetgen
