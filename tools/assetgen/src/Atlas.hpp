// Packing a skeleton's regions into atlas pages at one scale, and the atlas text. An atlas
// larger than one page is packed by skin: the shared regions first, then each skin's own pages.
#pragma once

#include "Skeleton.hpp"

namespace assetgen {

struct Placement {
  const Region* region = nullptr;
  int x = 0, y = 0, w = 0, h = 0;  // page pixels
};

struct AtlasPage {
  std::string file;
  int width = 0, height = 0;
  std::vector<Placement> placements;
};

std::vector<AtlasPage> packAtlas(const SkeletonData& s, double scale, int maxPage = 2048);
std::string atlasText(const std::vector<AtlasPage>& pages);
Surface renderPage(const AtlasPage& page);

}  // namespace assetgen
