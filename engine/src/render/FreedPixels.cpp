/*
 * Adds up freed pixel bytes in an atomic counter and, from 4 MiB (4 << 20 bytes) on, resets it and
 * trims the heap under glibc.
 */
#include "render/FreedPixels.h"

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::detail {
namespace {

constexpr std::size_t kEnoughToReturn = std::size_t(4) << 20;
std::atomic<std::size_t> gFreedSinceReturn{0};

}  // namespace

void pixelsFreed(std::size_t bytes) { gFreedSinceReturn += bytes; }

void returnFreedPixels() {
  if (gFreedSinceReturn.load() < kEnoughToReturn) return;
  gFreedSinceReturn = 0;
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace engine::detail
