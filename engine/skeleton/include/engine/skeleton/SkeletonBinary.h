#pragma once
// Our compact skeleton encoding (".skel"), and its writer.
//
// Layout, little-endian throughout; "u" is an unsigned LEB128 varint, "s" a varint zigzag
// signed integer, "f" a 4-byte IEEE float, "str" a string reference (u: 0 = none, else 1 + an
// index into the string table), "col" four bytes r, g, b, a:
//   "TSKL" magic, u format version (1)
//   u string count, then per string: u byte length, bytes (UTF-8)
//   header: str version, f x, f y, f width, f height
//   u bones:  str name, u parent + 1, f length, x, y, rotation, scaleX, scaleY, shearX, shearY
//   u slots:  str name, u bone, col colour, str attachment, u blend
//   u skins:  str name, u attachments, each: u slot, str key, str name, str path,
//             f x, y, rotation, scaleX, scaleY, width, height, col colour
//   u events: str name, s int, f float, str string
//   u animations: str name,
//     u curve timelines: u kind, u target, u frames, per frame: f time, f values...,
//                        u curve type, [f bezier points (4 per value)]
//     u attachment timelines: u slot, u frames, per frame: f time, str name
//     u draw order keys: per key: f time, u count (0 or slot count), u slot indices...
//     u event keys: f time, u event, s int, f float, str string
// Every read is checked against the end of the buffer and every index against its table;
// damaged input gives null and a log line.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

class SkeletonBinary {
 public:
  static constexpr uint32_t kFormatVersion = 1;

  explicit SkeletonBinary(std::shared_ptr<Atlas> atlas = nullptr) : _atlas(std::move(atlas)) {}
  void setScale(float scale) { _scale = scale; }

  std::unique_ptr<SkeletonData> readSkeletonData(const uint8_t* bytes, std::size_t size);
  std::unique_ptr<SkeletonData> readSkeletonDataFile(const std::string& path);
  const std::string& getError() const { return _error; }

  /// Encodes `data` (as read at scale 1) into the layout above.
  static std::vector<uint8_t> write(const SkeletonData& data);

 private:
  std::shared_ptr<Atlas> _atlas;
  float _scale = 1;
  std::string _error;
};

}  // namespace engine::skeleton
