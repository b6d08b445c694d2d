/*
 * Looks for the resources in the environment's folder first, then near the program; a set variable
 * that names no directory falls through to the search.
 */
#include "ResourceRoot.h"

#include <cstdlib>
#include <filesystem>

namespace tarvix::host {

std::string findResourceRoot(const std::string& executablePath) {
  namespace fs = std::filesystem;
  if (const char* fromEnvironment = std::getenv("TARVIX_RESOURCES"); fromEnvironment && *fromEnvironment) {
    if (fs::is_directory(fromEnvironment)) return fromEnvironment;
  }
  std::error_code error;
  fs::path folder = fs::weakly_canonical(fs::path(executablePath), error).parent_path();
  // For /a/b/c/tarvix this tries /a/b/c, /a/b and /a.
  for (int up = 0; up < 3 && !folder.empty(); ++up, folder = folder.parent_path()) {
    const fs::path candidate = folder / "resources";
    if (fs::is_directory(candidate / "HD")) return candidate.string();
  }
  return "";
}

}  // namespace tarvix::host
