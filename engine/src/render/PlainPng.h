#pragma once
// The PNG files the game is made of (8-bit RGB or RGBA, not interlaced, no transparent colour
// key) decoded straight into an Image's own buffer. The image library would decode into a
// surface of its own first, so a 2048 x 2048 atlas page would briefly take twice its 16 MB.
// The pixels are the same the library gives: PNG defines them, and neither applies gamma.
#include <cstddef>
#include <cstdint>

#include "engine/render/Image.h"

namespace engine::detail {

/// Decodes `bytes` when they are such a PNG; false (and `out` empty) for any other kind, and
/// for damage, which the image library then reports in its own words.
bool decodePlainPng(const uint8_t* bytes, std::size_t size, Image& out);

}  // namespace engine::detail
