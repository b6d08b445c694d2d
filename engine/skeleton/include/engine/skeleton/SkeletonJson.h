#pragma once
// Reads the widely used skeleton JSON layout into SkeletonData, as the editors of the 4.x line
// and of the 3.x line write it.
//
// Read: the skeleton header; bones; slots (colour, setup attachment, normal or additive blend);
// skins (array or object form) with region attachments; event definitions; animations with bone
// rotate ("value" or the older "angle"), translate and scale timelines, slot rgba (or "color")
// and alpha timelines, attachment timelines, the draw order timeline and event keys; linear,
// stepped and bezier curves. Bezier curves come absolute (4.x: an array of four control values
// per keyed value) or, from a file whose header names a 3.x version or older, relative to their
// segment (3.8: a number with "c2", "c3", "c4" beside it; before: an array of four); those are
// made absolute, and their rotation keys, which turn the shorter way, are written as the angles
// they reach. Omitted keys: time 0, x/y 0, rotation 0, scale 1, colour white, alpha 0 (as the
// layout's writers omit it), path = attachment name, event values = the definition's.
// Everything else (meshes and other attachment kinds, constraints, deform, other timelines, and
// timelines whose curves are of a form not listed here) is skipped with one log line per kind.
// Damaged input (a number beyond float range, text nested absurdly deep, broken references)
// gives null and a log line.
#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

class SkeletonJson {
 public:
  /// With an atlas, region attachments are resolved against it (see SkeletonData::resolveRegions).
  explicit SkeletonJson(std::shared_ptr<Atlas> atlas = nullptr) : _atlas(std::move(atlas)) {}
  /// Multiplies lengths and positions (bones, attachments, translations, the header box).
  void setScale(float scale) { _scale = scale; }

  std::unique_ptr<SkeletonData> readSkeletonData(std::string_view json);
  std::unique_ptr<SkeletonData> readSkeletonDataFile(const std::string& path);
  /// Why the last read failed ("" after a success).
  const std::string& getError() const { return _error; }

 private:
  std::shared_ptr<Atlas> _atlas;
  float _scale = 1;
  std::string _error;
};

}  // namespace engine::skeleton
