#pragma once
#include "Manifest.hpp"
#include <string>
namespace assetgen {
// One sheet per skeleton: frames of every animation, posed from the in-memory model.
bool skeletonSheets(const Manifest& m, const std::string& dir, int threads);
}
