#pragma once
// Where the generated resources are: $TARVIX_RESOURCES, or a "resources" folder beside the
// program or up to two levels above it (the build tree keeps them at <build>/resources).
#include <string>

namespace tarvix::host {

/// The resource root to use, or "" when none was found.
std::string findResourceRoot(const std::string& executablePath);

}  // namespace tarvix::host
