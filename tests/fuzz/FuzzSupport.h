#pragma once
// What the fuzz targets share: a quiet log, a private writable directory, and a way to stop
// with a message when a property the code promises does not hold.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::skeleton {
class SkeletonData;
}

namespace fuzz {

/// Once per process: the log off stderr, the writable directory in a fresh scratch folder
/// (in memory when /dev/shm exists). Returns that folder, ending with '/'.
const std::string& setUp();

/// Writes `bytes` to `path` as they are (no atomic replace: the target is the damage).
void writeFile(const std::string& path, std::string_view bytes);

/// The input split in two at a point its first byte chooses (for targets that need two files).
struct Halves {
  std::string_view first, second;
  uint8_t selector = 0;
};
Halves split(const uint8_t* data, std::size_t size);

/// Poses a skeleton with each of its animations at its start, middle and end, through every
/// skin, and through an animation state: what the game does with data it has read.
void poseEveryAnimation(const engine::skeleton::SkeletonData& data);

/// A broken promise: print it and abort, which libFuzzer reports as a crash with the input.
[[noreturn]] void fail(const char* what);

}  // namespace fuzz

#define FUZZ_CHECK(condition)                   \
  do {                                          \
    if (!(condition)) ::fuzz::fail(#condition); \
  } while (0)
