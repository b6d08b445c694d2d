// Atlas text of any kind: refused or read, and every region it reads lies on its page.
#include "engine/skeleton/Atlas.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::setUp();
  // Built once and shared by all inputs; the extra retain keeps the texture alive between them.
  static engine::Texture2D* const page = [] {
    engine::Texture2D* texture = engine::Texture2D::createWithImage(engine::Image(64, 32), "page");
    texture->retain();
    return texture;
  }();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Any page name resolves to the same 64 by 32 texture, so the outcome depends on the text alone.
  const auto atlas = engine::skeleton::Atlas::createFromText(text, [](const std::string&) { return page; });
  if (!atlas) return 0;
  for (const engine::skeleton::AtlasRegion& region : atlas->getRegions()) {
    FUZZ_CHECK(atlas->getTexture(region) != nullptr);
    // Comparisons with NaN are false, so a coordinate that is not a number fails here as well.
    FUZZ_CHECK(region.u >= 0 && region.u <= region.u2 && region.u2 <= 1);
    FUZZ_CHECK(region.v >= 0 && region.v <= region.v2 && region.v2 <= 1);
  }
  return 0;
}
