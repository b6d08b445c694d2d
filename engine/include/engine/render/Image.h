#pragma once
// Decoded pixels in memory: 8-bit RGBA, straight (not premultiplied) alpha, rows top-down.
// Textures keep one; backends read frames back into one; tests compare them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes: r, g, b, a

  Image() = default;
  /// A width x height image filled with `fill`.
  Image(int w, int h, const Color4B& fill = Color4B::TRANSPARENT_BLACK);

  bool empty() const { return width <= 0 || height <= 0; }
  /// Pixel (x, y), x to the right and y down from the top-left corner; transparent black outside.
  Color4B getPixel(int x, int y) const;
  void setPixel(int x, int y, const Color4B& color);

  /// Decodes a PNG or JPEG file (other formats are refused, whatever the image library could
  /// read). On failure `out` is left empty and `error` says why; nothing is logged (callers
  /// decide).
  static bool loadFile(const std::string& path, Image& out, std::string* error = nullptr);
  /// The same from bytes in memory (a downloaded picture); nothing touches the disk.
  static bool loadData(const void* data, std::size_t size, Image& out, std::string* error = nullptr);
  /// Writes a PNG with its alpha channel. False (and `error`) when it cannot be written.
  bool savePng(const std::string& path, std::string* error = nullptr) const;
};

}  // namespace engine
