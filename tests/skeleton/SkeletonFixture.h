#pragma once
// The "hero" fixture skeleton (data/hero.json) and an atlas page drawn in code.
//
// Page 64 x 32: "red", "green", "blue" are 16 x 16 blocks at x 0, 16, 32; "bar" is an upright
// 16 x 8 region stored rotated at (48, 0): its left half is yellow, its right half magenta;
// "trim" is an 8 x 8 white block at (0, 16), the middle of a 16 x 16 original.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton::testing {

inline constexpr Color4B kRed{255, 0, 0, 255};
inline constexpr Color4B kGreen{0, 255, 0, 255};
inline constexpr Color4B kBlue{0, 0, 255, 255};
inline constexpr Color4B kYellow{255, 255, 0, 255};
inline constexpr Color4B kMagenta{255, 0, 255, 255};

std::string fixturePath(const std::string& name);
std::string readText(const std::string& path);
/// The fixture JSON text.
std::string heroJson();
/// The fixture's atlas text (page "hero.png").
std::string heroAtlasText();
Image heroPageImage();
/// The atlas with the page made in code.
std::shared_ptr<Atlas> heroAtlas();
/// The fixture read from JSON (with the atlas, unless told otherwise). Fails the test when null.
std::unique_ptr<SkeletonData> readHero(bool withAtlas = true, float scale = 1);

/// Collects log lines while alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& lines() const { return _lines; }
  std::size_t count(const std::string& fragment) const;

 private:
  std::vector<std::string> _lines;
};

/// A fresh temporary folder, removed at destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return _path; }
  void write(const std::string& name, const std::string& bytes) const;

 private:
  std::string _path;
};

}  // namespace engine::skeleton::testing
