/*
 * Turns the knife and UI picture lists into one job per picture and resource set, which renders at
 * that set's scale, post-processes and writes a PNG.
 */
#include "Catalog.hpp"
#include "Generator.hpp"

#include <memory>

namespace assetgen {

void addImageJobs(std::vector<Job>& jobs, const Manifest& m, const Selection& s, Output& out) {
  auto images = std::make_shared<std::vector<ImageSpec>>(knifeImages(m));
  auto ui = uiImages(m);
  images->insert(images->end(), ui.begin(), ui.end());
  for (size_t i = 0; i < images->size(); ++i) {
    for (const auto& set : s.sets) {
      // Take pointers only once the list is complete, since growing it could move the items; each
      // job's shared_ptr keeps the list alive.
      const ImageSpec* item = &(*images)[i];
      jobs.push_back({item->path + "@" + set.root, item->cost * set.scale * set.scale,
                      [images, item, set, &out] {
                        Surface img = render(item->width, item->height, set.scale, item->draw);
                        if (item->post == Post::Silhouette) img = silhouette(img.get());
                        if (item->post == Post::Grey) img = desaturate(img.get());
                        out.write(set.root, item->path, encodePng(img.get()));
                      }});
    }
  }
}

}  // namespace assetgen
