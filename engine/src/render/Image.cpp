/*
 * Holds pictures as tightly packed r, g, b, a bytes and moves them between memory and PNG or JPEG
 * data. loadFile reads the whole file and passes it to loadData, which has the bytes checked
 * before SDL_image decodes them and then copies the surface into the image's own pixels. A load
 * observer shared by all threads hears of each file that loadFile loaded. Failures return false
 * and fill the error text if the caller asked for one.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <vector>

#include "DecoderThreadState.h"
#include "render/ImageFileCheck.h"

namespace engine {
namespace {

std::mutex gObserverMutex;
std::shared_ptr<const std::function<void(const std::string&)>> gLoadObserver;

// The pointer is copied under the lock and the call made outside it, so an observer may itself
// call setLoadObserver without a deadlock, and one replaced meanwhile lives until its call
// returns.
void reportLoad(const std::string& path) {
  std::shared_ptr<const std::function<void(const std::string&)>> observer;
  {
    std::lock_guard<std::mutex> lock(gObserverMutex);
    observer = gLoadObserver;
  }
  if (observer) (*observer)(path);
}

}  // namespace

void Image::setLoadObserver(std::function<void(const std::string& path)> observer) {
  std::lock_guard<std::mutex> lock(gObserverMutex);
  using Observer = std::function<void(const std::string&)>;
  // An empty function is stored as a null pointer, so reportLoad needs just one test.
  gLoadObserver = observer ? std::make_shared<const Observer>(std::move(observer)) : nullptr;
}

// Negative sides become 0 and give an empty image.
Image::Image(int w, int h, const Color4B& fill) : width(w > 0 ? w : 0), height(h > 0 ? h : 0) {
  pixels.resize(static_cast<std::size_t>(width) * height * 4);  // zeros: transparent black
  if (fill.r == 0 && fill.g == 0 && fill.b == 0 && fill.a == 0) return;
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = fill.r;
    pixels[i + 1] = fill.g;
    pixels[i + 2] = fill.b;
    pixels[i + 3] = fill.a;
  }
}

Color4B Image::getPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color4B::TRANSPARENT_BLACK;
  // Rows follow each other without padding: in an image 10 wide, pixel (3, 2) starts at byte (2 *
  // 10 + 3) * 4 = 92.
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
  if (!loadData(bytes.data(), bytes.size(), out, error)) return false;
  reportLoad(path);
  return true;
}

// out is emptied before data is read, so a failed check or decode leaves an empty image, and data
// must not point into out's own pixels.
bool Image::loadData(const void* data, std::size_t size, Image& out, std::string* error) {
  out = Image();
  // SDL_RWFromConstMem takes the size as an int, hence the upper limit.
  if ((!data && size > 0) || size > static_cast<std::size_t>(INT32_MAX)) {
    if (error) *error = "no image data";
    return false;
  }
  static const uint8_t kNothing = 0;
  // Null data of size 0 is let through with a valid address; the file check then refuses it with
  // its own message.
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
  // The 1 hands the stream over: SDL_image closes it whether or not decoding succeeds.
  SDL_Surface* loaded =
      memory ? IMG_LoadTyped_RW(memory, 1, type == detail::ImageFileType::Png ? "PNG" : "JPG") : nullptr;
  if (!loaded) {
    if (error) *error = IMG_GetError();
    return false;
  }
  // One layout for everything above: bytes r, g, b, a whatever the file stored. Most files
  // decode in it already, and a big one is not copied once more for nothing.
  SDL_Surface* rgba = loaded;
  if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The decoded surface is done with even if the conversion failed, in which case rgba is null
    // and the test below reports it.
    SDL_FreeSurface(loaded);
  }
  if (!rgba) {
    if (error) *error = SDL_GetError();
    return false;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  out.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may be larger than width * 4, while pixels has no
  // gaps.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&out.pixels[static_cast<std::size_t>(y) * rgba->w * 4],
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

// Reads just the first 24 bytes and decodes nothing. width and height are set only on success.
bool Image::readPngSize(const std::string& path, int& width, int& height) {
  // Signature (8 bytes), then the IHDR chunk: length (4), type (4), width and height (4 + 4,
  // big-endian). A PNG always starts so.
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return false;
  uint8_t header[24];
  const bool read = SDL_RWread(file, header, 1, sizeof header) == sizeof header;
  SDL_RWclose(file);
  if (!read || std::memcmp(header, kSignature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0)
    return false;
  auto be32 = [&](int at) {
    return (uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) | (uint32_t(header[at + 2]) << 8) |
           uint32_t(header[at + 3]);
  };
  const uint32_t w = be32(16), h = be32(20);
  // Sides up to 32768 (1 << 15) pass, so the casts to int below cannot overflow.
  if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15) return false;
  width = int(w);
  height = int(h);
  return true;
}

bool Image::savePng(const std::string& path, std::string* error) const {
  if (empty()) {
    if (error) *error = "empty image";
    return false;
  }
  // The surface borrows the pixels without copying them, so they must stay in place until it is
  // freed.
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

// SDL_TLSCleanup frees the data of the calling thread, so the decoder thread has to call this
// itself.
void releaseDecoderThreadState() { SDL_TLSCleanup(); }

}  // namespace engine
