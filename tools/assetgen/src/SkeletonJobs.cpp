// Writes each skeleton as JSON under every root and its atlas in every atlas subdirectory.
#include "Atlas.hpp"
#include "Generator.hpp"
#include "Skeleton.hpp"

#include <cstdio>
#include <memory>

namespace assetgen {

// Writes the JSON and atlas text at once but leaves page rendering to the queued jobs. These hold
// sel and out by reference, so both must outlive the jobs.
void addSkeletonJobs(std::vector<Job>& jobs, const Manifest& m, const Selection& sel, Output& out) {
  // Shared ownership keeps the skeletons alive for jobs that run after this function returns.
  auto all = std::make_shared<std::vector<SkeletonData>>(buildSkeletons());
  for (const auto& entry : m.skeletons) {
    const SkeletonData* data = nullptr;
    for (const auto& s : *all)
      if (s.dir == entry.dir && s.name == entry.name) data = &s;
    // An entry without a matching skeleton is reported and skipped; the rest still go through.
    if (!data) {
      std::fprintf(stderr, "assetgen: no skeleton %s%s\n", entry.dir.c_str(), entry.name.c_str());
      continue;
    }
    const std::string json = skeletonJson(*data);
    for (const auto& set : sel.sets) out.writeText(set.root, data->dir + data->name + ".json", json);
    // The same atlas bytes go under every root; each page is its own job.
    for (const auto& ad : m.atlasDirs) {
      auto pages = std::make_shared<std::vector<AtlasPage>>(packAtlas(*data, ad.scale));
      const std::string base = data->dir + ad.dir + "/";
      const std::string text = atlasText(*pages);
      for (const auto& set : sel.sets) out.writeText(set.root, base + data->name + ".atlas", text);
      for (size_t i = 0; i < pages->size(); ++i) {
        // Points into the vector owned by pages, which is why the job captures pages as well.
        const AtlasPage* page = &(*pages)[i];
        // The second value grows with page area: 200 by 200 gives 1. Converting to double keeps
        // the fraction for smaller pages.
        jobs.push_back({base + page->file, page->width * double(page->height) / 40000.0,
                        [all, pages, page, base, &sel, &out] {
                          // Rendering and encoding happen once per page, and the same bytes are
                          // then written to each root.
                          Surface s = renderPage(*page);
                          const auto png = encodePng(s.get());
                          for (const auto& set : sel.sets) out.write(set.root, base + page->file, png);
                        }});
      }
    }
  }
}

}  // namespace assetgen
