// Binary skeletons of any bytes: refused, or read into data that validates, writes back to
// the same data, and poses.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/skeleton/SkeletonBinary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::setUp();
  engine::skeleton::SkeletonBinary reader;
  const auto skeleton = reader.readSkeletonData(data, size);
  if (!skeleton) {
    FUZZ_CHECK(!reader.getError().empty());
    return 0;
  }
  FUZZ_CHECK(skeleton->validate(nullptr));
  const std::vector<uint8_t> bytes = engine::skeleton::SkeletonBinary::write(*skeleton);
  engine::skeleton::SkeletonBinary again;
  const auto back = again.readSkeletonData(bytes.data(), bytes.size());
  FUZZ_CHECK(back != nullptr);
  FUZZ_CHECK(*back == *skeleton);
  fuzz::poseEveryAnimation(*skeleton);
  return 0;
}
