#include "render/ResourcePath.h"

#include "engine/platform/FileUtils.h"

namespace engine::detail {

std::string resolveResourcePath(const std::string& name) {
  if (name.empty()) return name;
  // Ask first whether it exists, so that a missing image is logged once, by its loader.
  const auto& files = FileUtils::getInstance();
  if (files->isFileExist(name)) {
    const std::string full = files->fullPathForFilename(name);
    if (!full.empty()) return full;
  }
  return name;
}

}  // namespace engine::detail
