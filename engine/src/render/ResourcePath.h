#pragma once
// Where the drawing code turns a resource name into a file path. One place, so that the
// file layer's search-path lookup can take over without touching the loaders.
#include <string>

namespace engine::detail {

/// The full path of `name` through the file layer's search paths; the name as given when
/// the file layer does not find it (the loader then reports it).
std::string resolveResourcePath(const std::string& name);

}  // namespace engine::detail
