// The texture cache: one decode per file, asynchronous loads finishing on the main thread
// inside a frame, and missing files that log once and draw nothing.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "RenderFixture.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"

namespace engine::testing {
namespace {

// Collects the messages logged under the TEXTURE tag, so that a test can count how often a failed
// load is reported.
class TextureCacheTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    setLogSink([this](LogLevel, const std::string& tag, const std::string& message) {
      if (tag == "TEXTURE") logLines.push_back(message);
    });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture, so it has to go before the fixture does.
    setLogSink({});
    RenderTest::TearDown();
  }
  /// Writes a small PNG and returns its path.
  static std::string writePng(const std::string& name, const Color4B& color) {
    // The sides differ, 12 by 8, so swapped width and height would be noticed.
    const std::string path = outputPath(name);
    Image(12, 8, color).savePng(path);
    return path;
  }
  std::vector<std::string> logLines;
};

TEST_F(TextureCacheTest, LoadsOnceAndKeysByPath) {
  const std::string path = writePng("cache_once.png", Color4B(10, 20, 30, 255));
  TextureCache* cache = TextureCache::getInstance();
  Texture2D* first = cache->addImage(path);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->getPixelsWide(), 12);
  EXPECT_EQ(first->getPixelsHigh(), 8);
  EXPECT_TRUE(colorNear(first->getImage().getPixel(3, 3), {10, 20, 30, 255}));
  EXPECT_EQ(cache->addImage(path), first);
  EXPECT_EQ(cache->getTextureForKey(path), first);
  // From here on `first` is just an old pointer. The test asks the cache by path and does not read
  // the texture again.
  cache->removeTexture(first);
  EXPECT_EQ(cache->getTextureForKey(path), nullptr);
  EXPECT_TRUE(logLines.empty());
}

TEST_F(TextureCacheTest, AsyncLoadCompletesOnTheMainThreadAfterAnUpdate) {
  const std::string path = writePng("cache_async.png", Color4B(200, 100, 50, 255));
  const std::string missing = outputPath("cache_async_missing.png");
  // A file left by an earlier run would make this load succeed. Removing a path that does not
  // exist is not an error.
  std::filesystem::remove(missing);
  const std::thread::id mainThread = std::this_thread::get_id();
  struct Result {
    int calls = 0;
    Texture2D* texture = nullptr;
    bool onMainThread = false;
  };
  Result loaded, again, failed;
  // The callback keeps a reference to its Result, so that object must live until the frame that
  // delivers it.
  auto record = [mainThread](Result& result) {
    return [&result, mainThread](Texture2D* texture) {
      ++result.calls;
      result.texture = texture;
      result.onMainThread = std::this_thread::get_id() == mainThread;
    };
  };
  TextureCache* cache = TextureCache::getInstance();
  cache->addImageAsync(path, record(loaded));
  // The second request for the path comes before the first has finished. Both callers must get
  // their own callback, and the same texture.
  cache->addImageAsync(path, record(again));
  cache->addImageAsync(missing, record(failed));
  // Waiting makes the next checks independent of thread timing: the decoding is over, and what
  // remains is the hand-over in a frame.
  cache->waitForDecodes();
  EXPECT_EQ(loaded.calls, 0) << "decoded, but not handed over before a frame";
  EXPECT_EQ(cache->getTextureForKey(path), nullptr);
  EXPECT_GT(Director::getInstance()->getScheduler()->pendingMainThreadFunctions(), 0u);

  frame();
  EXPECT_EQ(loaded.calls, 1);
  EXPECT_EQ(again.calls, 1);
  EXPECT_EQ(failed.calls, 1);
  EXPECT_TRUE(loaded.onMainThread);
  ASSERT_TRUE(loaded.texture);
  EXPECT_EQ(loaded.texture, again.texture);
  EXPECT_EQ(loaded.texture, cache->getTextureForKey(path));
  EXPECT_EQ(loaded.texture->getPixelsWide(), 12);
  EXPECT_EQ(failed.texture, nullptr);
  // The single line comes from the missing file, as the two good loads log nothing.
  EXPECT_EQ(logLines.size(), 1u);

  // A cached file still completes through the next frame, not inside the call.
  Result cached;
  cache->addImageAsync(path, record(cached));
  // The callback does not run inside addImageAsync() even on a cache hit, so a caller can finish
  // its own setup first.
  EXPECT_EQ(cached.calls, 0);
  frame();
  EXPECT_EQ(cached.calls, 1);
  EXPECT_EQ(cached.texture, loaded.texture);
}

TEST_F(TextureCacheTest, MissingOrBrokenFileLogsOnceAndItsSpriteDrawsNothing) {
  const std::string broken = outputPath("cache_broken.png");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // load below.
  std::ofstream(broken) << "not an image";
  struct Case {
    std::string path;
    const char* what;
  };
  const Case cases[] = {{outputPath("cache_missing.png"), "missing"}, {broken, "broken"}};
  for (const Case& c : cases) {
    if (std::string(c.what) == "missing") std::filesystem::remove(c.path);
    // Cleared for each case, since the count further down is per file. Three loads follow, two
    // through the cache and one through the sprite, and they must add up to one line.
    logLines.clear();
    EXPECT_EQ(TextureCache::getInstance()->addImage(c.path), nullptr) << c.what;
    EXPECT_EQ(TextureCache::getInstance()->addImage(c.path), nullptr) << c.what;
    Sprite* sprite = Sprite::create(c.path);
    ASSERT_TRUE(sprite) << c.what << ": the sprite exists, so callers keep working";
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_FALSE(sprite->hasContent());
    // A sprite made without a file would draw this rect as a solid box. One whose file failed to
    // load must stay blank even so.
    sprite->setTextureRect(Rect(0, 0, 50, 50));
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    frame();
    EXPECT_EQ(logLines.size(), 1u) << c.what;
    EXPECT_EQ(renderer.getQuadCount(), 0u) << c.what;
    EXPECT_TRUE(colorNear(at(100, 100), {0, 0, 0, 255})) << c.what;
    sprite->removeFromParent();
  }
}

// Only the formats the game has are decoded: a file of any other format the image library could
// read (here a BMP, and an SVG of the kind that made that library leak) is refused.
TEST_F(TextureCacheTest, OnlyPngAndJpegImagesAreDecoded) {
  // The samples come from the source tree, so TARVIX_SOURCE_DIR has to be set when this runs.
  const std::string source =
      std::string(std::getenv("TARVIX_SOURCE_DIR")) + "/tests/fuzz/corpus/image_decode/";
  // The SVG is given a .png name and the samples have no extension, so the outcome has to depend
  // on the contents of a file, not on its name.
  const std::string svg = outputPath("cache_vector.png");
  std::ofstream(svg)
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><rect width=\"4\" "
         "height=\"4\" fill=\"red\"/></svg>";
  const struct {
    std::string path;
    bool decoded;
  } cases[] = {{source + "png", true}, {source + "jpeg", true}, {source + "bmp", false}, {svg, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Image image;
    std::string error;
    EXPECT_EQ(Image::loadFile(c.path, image, &error), c.decoded);
    // A refused file leaves the image empty, so a caller can tell failure from the image as well
    // as from the result.
    EXPECT_EQ(image.empty(), !c.decoded);
    if (!c.decoded) {
      EXPECT_EQ(error, "neither a PNG nor a JPEG image");
    }
  }
  Image jpeg;
  ASSERT_TRUE(Image::loadFile(source + "jpeg", jpeg));
  // Just the size is compared here, because JPEG compression does not keep exact colours.
  EXPECT_EQ(jpeg.width, 6);
  EXPECT_EQ(jpeg.height, 4);
}

}  // namespace
}  // namespace engine::testing
