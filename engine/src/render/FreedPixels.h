#pragma once
// Pixels are the big blocks of this program. glibc keeps freed blocks in its heap (after the
// first big block is freed it stops giving them mappings of their own), so memory the game
// no longer needs would stay with the process. Textures count what they let go; the backend
// hands it back to the system after a frame once enough has come together.
#include <cstddef>

namespace engine::detail {

/// `bytes` of pixels were just freed (or soon will be, with their texture).
void pixelsFreed(std::size_t bytes);
/// Gives freed memory back to the system when at least a few megabytes were freed since the
/// last time; nothing otherwise.
void returnFreedPixels();

}  // namespace engine::detail
