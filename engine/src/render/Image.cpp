#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "DecoderThreadState.h"
#include "render/ImageFileCheck.h"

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
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    if (error) *error = "cannot open the file";
    return false;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    if (error) *error = "cannot read the file";
    return false;
  }
  return loadData(bytes.data(), bytes.size(), out, error);
}

bool Image::loadData(const void* data, std::size_t size, Image& out, std::string* error) {
  out = Image();
  if ((!data && size > 0) || size > static_cast<std::size_t>(INT32_MAX)) {
    if (error) *error = "no image data";
    return false;
  }
  static const uint8_t kNothing = 0;
  const auto* bytes = data ? static_cast<const uint8_t*>(data) : &kNothing;
  // Only the formats the game has, and only files whose stated sizes hold: the image library
  // would otherwise try a dozen more formats on whatever bytes a damaged or downloaded file
  // holds (one of them leaks on bad input), and believes every size a file states.
  detail::ImageFileType type = detail::ImageFileType::Png;
  std::string why;
  if (!detail::checkImageFile(bytes, size, type, why)) {
    if (error) *error = why;
    return false;
  }
  SDL_RWops* memory = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  SDL_Surface* loaded =
      memory ? IMG_LoadTyped_RW(memory, 1, type == detail::ImageFileType::Png ? "PNG" : "JPG") : nullptr;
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
