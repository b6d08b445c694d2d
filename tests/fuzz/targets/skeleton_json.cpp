// Skeleton JSON of any kind: refused, or read into data that validates, that the binary form
// carries unchanged, and that every animation can pose.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/skeleton/SkeletonBinary.h"
#include "engine/skeleton/SkeletonJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::setUp();
  engine::skeleton::SkeletonJson reader;
  const auto skeleton = reader.readSkeletonData(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!skeleton) {
    FUZZ_CHECK(!reader.getError().empty());
    return 0;
  }
  FUZZ_CHECK(skeleton->validate(nullptr));
  const std::vector<uint8_t> bytes = engine::skeleton::SkeletonBinary::write(*skeleton);
  engine::skeleton::SkeletonBinary binary;
  const auto back = binary.readSkeletonData(bytes.data(), bytes.size());
  FUZZ_CHECK(back != nullptr);
  FUZZ_CHECK(*back == *skeleton);
  fuzz::poseEveryAnimation(*skeleton);
  return 0;
}
