#include "Catalog.hpp"
#include "Generator.hpp"

#include <memory>

namespace assetgen {

void addImageJobs(std::vector<Job>& jobs, const Manifest& m, const Selection& s, Output& out) {
  auto specs = std::make_shared<std::vector<ImageSpec>>(knifeImages(m));
  auto ui = uiImages(m);
  specs->insert(specs->end(), ui.begin(), ui.end());
  for (size_t i = 0; i < specs->size(); ++i) {
    for (const auto& set : s.sets) {
      const ImageSpec* spec = &(*specs)[i];
      jobs.push_back({spec->path + "@" + set.root, spec->cost * set.scale * set.scale,
                      [specs, spec, set, &out] {
                        Surface img = render(spec->width, spec->height, set.scale, spec->draw);
                        if (spec->post == Post::Silhouette) img = silhouette(img.get());
                        if (spec->post == Post::Grey) img = desaturate(img.get());
                        out.write(set.root, spec->path, encodePng(img.get()));
                      }});
    }
  }
}

}  // namespace assetgen
