// Posing an in-memory skeleton at a time of one of its animations and drawing it with cairo.
#pragma once

#include "Skeleton.hpp"

#include <map>

namespace assetgen {

class Poser {
 public:
  // Region pictures are rasterised once at this scale (pixels per skeleton unit).
  Poser(const SkeletonData& s, double regionScale);
  // Draws with the origin at the current cairo origin, y up, one unit = one cairo unit.
  void draw(cairo_t* cr, const Animation* anim, double time, const std::string& skin) const;
  // Bounds of the setup pose (x0, y0, x1, y1) in skeleton units, y up.
  void setupBounds(const std::string& skin, double out[4]) const;

 private:
  struct World { double a, b, c, d, x, y; };
  std::vector<World> pose(const Animation* anim, double time) const;
  const Attachment* find(const std::string& skin, const std::string& slot, const std::string& name) const;

  const SkeletonData& s_;
  double scale_;
  std::map<std::string, Surface> images_;
};

}  // namespace assetgen
