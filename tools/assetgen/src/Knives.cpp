/*
 * Turns the manifest into a list of images to render, each with a size, a drawing function and a
 * post-processing step. Knives give two entries that share one drawing. UI images are looked up by
 * path among the registered drawings, and a path without one is reported and left out.
 */
#include "Catalog.hpp"
#include "Knife.hpp"

#include <cstdio>

namespace assetgen {

std::vector<ImageSpec> knifeImages(const Manifest& m) {
  std::vector<ImageSpec> out;
  for (const auto& k : m.knives) {
    const KnifeDesign d = knifeDesign(k.id, k.page, k.slot);
    // The design is captured by value because the function is stored in the list and runs after
    // this loop variable is gone.
    DrawFn draw = [d](cairo_t* cr) { drawKnife(cr, d); };
    out.push_back({k.image, kKnifeWidth, kKnifeHeight, draw, Post::None, 1});
    // Same drawing, same canvas: the silhouette matches the knife pixel for pixel.
    out.push_back({k.shadow, kKnifeWidth, kKnifeHeight, draw, Post::Silhouette, 1});
  }
  return out;
}

std::vector<ImageSpec> uiImages(const Manifest& m) {
  UiRegistry r;
  registerUiButtons(r);
  registerUiPanels(r);
  registerUiIcons(r);
  registerUiPlay(r);
  registerUiContinue(r);
  registerUiTitles(r);
  registerUiAppIcon(r);
  std::vector<ImageSpec> out;
  for (const auto& path : m.images) {
    auto it = r.find(path);
    Post post = Post::None;
    if (it == r.end()) {
      // "_g" images are the grey twins of the plain ones.
      const auto dot = path.rfind(".png");
      if (dot != std::string::npos && dot >= 2 && path.compare(dot - 2, 2, "_g") == 0) {
        // A path such as "a_g.png" falls back to the drawing of "a.png".
        it = r.find(path.substr(0, dot - 2) + ".png");
        post = Post::Grey;
      }
    }
    if (it == r.end()) {
      std::fprintf(stderr, "assetgen: no drawing for %s\n", path.c_str());
      continue;
    }
    const auto& u = it->second;
    out.push_back({path, u.width, u.height, u.draw, post, u.width * u.height / 50000.0});
  }
  return out;
}

}  // namespace assetgen
