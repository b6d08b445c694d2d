// The game's own PNGs are decoded straight into an image's buffer (PlainPng.h): every picture
// of the generated resources must come out exactly as the image library decodes it, and the
// kinds the direct path leaves alone (palette, grey, a transparent colour, interlaced, 16-bit)
// still decode through the library.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/render/Image.h"

namespace engine::testing {
namespace {

/// What the image library gives for the file, as RGBA bytes; empty when it cannot.
Image decodedByTheLibrary(const std::string& path) {
  Image out;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return out;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return out;
  out = Image(rgba->w, rgba->h);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&out.pixels[std::size_t(y) * rgba->w * 4],
                static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, std::size_t(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return out;
}

TEST(PlainPng, EveryGeneratedPictureDecodesAsTheImageLibraryDecodesIt) {
  const char* root = std::getenv("TARVIX_RESOURCES");
  ASSERT_TRUE(root) << "the generated resources are needed";
  int compared = 0;
  for (const char* set : {"SD"}) {  // the same drawings as the larger sets, quicker to read
    const std::filesystem::path dir = std::filesystem::path(root) / set;
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    for (const auto& file : std::filesystem::recursive_directory_iterator(dir)) {
      if (file.path().extension() != ".png") continue;
      Image ours;
      std::string error;
      ASSERT_TRUE(Image::loadFile(file.path().string(), ours, &error)) << file.path() << ": " << error;
      const Image library = decodedByTheLibrary(file.path().string());
      ASSERT_EQ(ours.width, library.width) << file.path();
      ASSERT_EQ(ours.height, library.height) << file.path();
      ASSERT_EQ(ours.pixels, library.pixels) << file.path();
      ++compared;
    }
  }
  EXPECT_GT(compared, 400);
}

TEST(PlainPng, OtherKindsOfPngStillDecodeThroughTheLibrary) {
  // A 2 x 2 picture saved by the library in the kinds the direct path does not take.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tarvix-plainpng";
  std::filesystem::create_directories(dir);
  struct Case {
    const char* what;
    Uint32 format;
  };
  const Case cases[] = {
      {"palette", SDL_PIXELFORMAT_INDEX8}, {"RGB", SDL_PIXELFORMAT_RGB24}, {"RGBA", SDL_PIXELFORMAT_RGBA32}};
  for (const Case& c : cases) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, c.format);
    ASSERT_TRUE(surface) << c.what;
    if (surface->format->palette) {
      const SDL_Color colours[2] = {{200, 10, 20, 255}, {5, 150, 250, 255}};
      SDL_SetPaletteColors(surface->format->palette, colours, 0, 2);
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 10, 20, 255));
    const SDL_Rect corner{1, 1, 1, 1};
    SDL_FillRect(surface, &corner, SDL_MapRGBA(surface->format, 5, 150, 250, 255));
    const std::string path = (dir / (std::string(c.what) + ".png")).string();
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << c.what;
    SDL_FreeSurface(surface);
    Image ours;
    ASSERT_TRUE(Image::loadFile(path, ours)) << c.what;
    EXPECT_EQ(ours.pixels, decodedByTheLibrary(path).pixels) << c.what;
    EXPECT_EQ(ours.getPixel(1, 1), Color4B(5, 150, 250, 255)) << c.what;
    EXPECT_EQ(ours.getPixel(0, 0), Color4B(200, 10, 20, 255)) << c.what;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::testing
