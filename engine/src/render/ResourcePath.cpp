#include "render/ResourcePath.h"

#include <filesystem>
#include <system_error>

#if __has_include("engine/platform/FileUtils.h")
#include "engine/platform/FileUtils.h"
#define ENGINE_RENDER_HAS_FILE_UTILS 1
#endif

namespace engine::detail {

std::string resolveResourcePath(const std::string& name) {
  if (name.empty()) return name;
  std::error_code ec;
  const std::filesystem::path path(name);
  if (path.is_absolute() || std::filesystem::exists(path, ec)) return name;
#ifdef ENGINE_RENDER_HAS_FILE_UTILS
  const std::string full = FileUtils::getInstance()->fullPathForFilename(name);
  if (!full.empty()) return full;
#endif
  return name;
}

}  // namespace engine::detail
