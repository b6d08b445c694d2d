#include "Atlas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace assetgen {

namespace {

constexpr int kPad = 2;

// Tallest first, then by name, so that shelves fill evenly and the layout is the same every run.
std::vector<const Region*> tallestFirst(std::vector<const Region*> regions) {
  std::stable_sort(regions.begin(), regions.end(), [](const Region* a, const Region* b) {
    if (a->height != b->height) return a->height > b->height;
    return a->name < b->name;
  });
  return regions;
}

// Shelf packing into pages `width` wide and `height` high, a new page when one is full.
std::vector<std::vector<Placement>> packShelves(const std::vector<const Region*>& order, double scale, int width, int height) {
  std::vector<std::vector<Placement>> pages;
  int x = 0, y = 0, shelf = 0;
  auto newPage = [&] {
    pages.emplace_back();
    x = kPad;
    y = kPad;
    shelf = 0;
  };
  newPage();
  for (const Region* r : order) {
    const int w = scaledSize(r->width, scale), h = scaledSize(r->height, scale);
    if (x + w + kPad > width) {
      x = kPad;
      y += shelf + kPad;
      shelf = 0;
    }
    if (y + h + kPad > height) newPage();
    pages.back().push_back({r, x, y, w, h});
    x += w + kPad;
    shelf = std::max(shelf, h);
  }
  return pages;
}

int powerOfTwoAtLeast(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

AtlasPage pageOf(std::vector<Placement> placements) {
  AtlasPage p;
  int usedW = 1, usedH = 1;
  for (const auto& pl : placements) {
    usedW = std::max(usedW, pl.x + pl.w + kPad);
    usedH = std::max(usedH, pl.y + pl.h + kPad);
  }
  p.width = powerOfTwoAtLeast(usedW);
  p.height = powerOfTwoAtLeast(usedH);
  p.placements = std::move(placements);
  return p;
}

long long pixelsOf(const std::vector<AtlasPage>& pages) {
  long long n = 0;
  for (const auto& p : pages) n += static_cast<long long>(p.width) * p.height;
  return n;
}

// The group's regions on the fewest, then smallest, pages: shelves of every power-of-two width
// are tried.
std::vector<AtlasPage> packGroup(const std::vector<const Region*>& regions, double scale, int maxPage) {
  const auto order = tallestFirst(regions);
  std::vector<AtlasPage> best;
  for (int width = 64; width <= maxPage; width *= 2) {
    std::vector<AtlasPage> pages;
    for (auto& placements : packShelves(order, scale, width, maxPage))
      pages.push_back(pageOf(std::move(placements)));
    const bool fewer = best.empty() || pages.size() < best.size();
    if (fewer || (pages.size() == best.size() && pixelsOf(pages) < pixelsOf(best))) best = std::move(pages);
  }
  return best;
}

// Each skin's own regions in a group of their own, in skin order, after one group of those the
// default skin draws, several skins share or no skin names. A stage shows one skin, so it then
// needs that skin's pages and the shared ones, not the whole atlas.
std::vector<std::vector<const Region*>> groupsBySkin(const SkeletonData& s) {
  std::map<std::string, std::set<std::string>> skinsOf;  // region -> skins drawing it
  for (const auto& skin : s.skins)
    for (const auto& [slot, attachment] : skin.attachments) skinsOf[attachment.path].insert(skin.name);
  std::vector<std::vector<const Region*>> groups(1 + s.skins.size());
  for (const auto& r : s.regions) {
    const auto& users = skinsOf[r.name];
    std::size_t group = 0;
    if (users.size() == 1 && *users.begin() != "default") {
      for (std::size_t i = 0; i < s.skins.size(); ++i)
        if (s.skins[i].name == *users.begin()) group = 1 + i;
    }
    groups[group].push_back(&r);
  }
  groups.erase(std::remove_if(groups.begin(), groups.end(), [](const auto& g) { return g.empty(); }), groups.end());
  return groups;
}

}  // namespace

std::vector<AtlasPage> packAtlas(const SkeletonData& s, double scale, int maxPage) {
  std::vector<const Region*> all;
  for (const auto& r : s.regions) all.push_back(&r);
  // An atlas that fits one page keeps it; a larger one gets pages by skin.
  std::vector<AtlasPage> pages;
  for (auto& placements : packShelves(tallestFirst(all), scale, maxPage, maxPage))
    pages.push_back(pageOf(std::move(placements)));
  if (pages.size() > 1) {
    pages.clear();
    for (const auto& group : groupsBySkin(s))
      for (auto& page : packGroup(group, scale, maxPage)) pages.push_back(std::move(page));
  }
  for (size_t i = 0; i < pages.size(); ++i)
    pages[i].file = s.name + (i == 0 ? "" : std::to_string(i + 1)) + ".png";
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
