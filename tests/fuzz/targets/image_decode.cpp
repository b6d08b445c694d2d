// Image files of any bytes through the texture cache, as downloaded or damaged images reach
// it: refused with a log line, or a texture of the size decoded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

// The image library keeps a small error buffer per thread from its first failure on; made here,
// before the inputs, it is not taken for a leak of the first input that fails.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string path = fuzz::setUp() + "warm-up.png";
  fuzz::writeFile(path, "not an image");
  engine::TextureCache::getInstance()->addImage(path);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string& folder = fuzz::setUp();
  const std::string path = folder + "image.png";
  fuzz::writeFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
  engine::TextureCache* cache = engine::TextureCache::getInstance();
  if (engine::Texture2D* texture = cache->addImage(path)) {
    FUZZ_CHECK(texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0);
  }
  cache->removeAllTextures();
  // What a frame's end would do: new textures are held by the pool until then.
  engine::AutoreleasePool::current().drain();
  return 0;
}
