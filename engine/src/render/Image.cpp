#include "engine/render/Image.h"

#include "DecoderThreadState.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

Image::Image(int w, int h, const Color4B& fill) : width(w > 0 ? w : 0), height(h > 0 ? h : 0) {
  pixels.resize(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = fill.r;
    pixels[i + 1] = fill.g;
    pixels[i + 2] = fill.b;
    pixels[i + 3] = fill.a;
  }
}

Color4B Image::getPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color4B::TRANSPARENT_BLACK;
  const uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, const Color4B& color) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  p[3] = color.a;
}

bool Image::loadFile(const std::string& path, Image& out, std::string* error) {
  out = Image();
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // Only the formats the game has: the image library would otherwise try a dozen more on
  // whatever bytes a damaged or downloaded file holds (one of them leaks on bad input).
  const char* type = IMG_isPNG(file) ? "PNG" : IMG_isJPG(file) ? "JPG" : nullptr;
  if (!type) {
    SDL_RWclose(file);
    if (error) *error = "neither a PNG nor a JPEG image";
    return false;
  }
  SDL_Surface* loaded = IMG_LoadTyped_RW(file, 1, type);
  if (!loaded) {
    if (error) *error = IMG_GetError();
    return false;
  }
  // One layout for everything above: bytes r, g, b, a whatever the file stored.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    if (error) *error = SDL_GetError();
    return false;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  out.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&out.pixels[static_cast<std::size_t>(y) * rgba->w * 4],
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

bool Image::savePng(const std::string& path, std::string* error) const {
  if (empty()) {
    if (error) *error = "empty image";
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    if (error) *error = SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok && error) *error = IMG_GetError();
  SDL_FreeSurface(surface);
  return ok;
}

void releaseDecoderThreadState() { SDL_TLSCleanup(); }

}  // namespace engine
