#pragma once
// Where the drawing code turns a resource name into a file path. One place, so that the
// file layer's search-path lookup can take over without touching the loaders.
#include <string>

namespace engine::detail {

/// The full path of `name`: as given when it is absolute or exists as it is, otherwise the
/// file layer's lookup.
std::string resolveResourcePath(const std::string& name);

}  // namespace engine::detail
