// Every picture the generator writes, as a drawing at reference size plus post-processing.
#pragma once

#include "Manifest.hpp"
#include "Raster.hpp"

#include <map>
#include <string>
#include <vector>

namespace assetgen {

enum class Post { None, Silhouette, Grey };

struct ImageSpec {
  std::string path;
  double width = 0, height = 0;  // reference (HDR) pixels
  DrawFn draw;
  Post post = Post::None;
  double cost = 1;
};

struct UiDrawing {
  double width = 0, height = 0;
  DrawFn draw;
};

// Named UI drawings, filled by the ui_*.cpp families.
using UiRegistry = std::map<std::string, UiDrawing>;

void registerUiButtons(UiRegistry& r);
void registerUiPanels(UiRegistry& r);
void registerUiIcons(UiRegistry& r);
void registerUiPlay(UiRegistry& r);
void registerUiContinue(UiRegistry& r);
void registerUiTitles(UiRegistry& r);
void registerUiAppIcon(UiRegistry& r);

// Knife size on its canvas: tall, tip up.
inline constexpr double kKnifeWidth = 160;
inline constexpr double kKnifeHeight = 480;

std::vector<ImageSpec> knifeImages(const Manifest& m);
std::vector<ImageSpec> uiImages(const Manifest& m);

}  // namespace assetgen
