/*
 * Checks the structure of PNG and JPEG data before a decoder sees it. The first bytes choose the
 * format, then checkPng or checkJpeg walks the file piece by piece, testing each length against
 * the bytes that are left. Both pass the stated width and height to sizeWithinLimits. A refusal
 * returns false with the reason in why.
 */
#include "render/ImageFileCheck.h"

#include <array>
#include <cstring>

namespace engine::detail {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t bigEndian32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}
uint32_t bigEndian16(const uint8_t* p) { return uint32_t{p[0]} << 8 | uint32_t{p[1]}; }

// The PNG (and zlib) checksum, CRC-32 with the reflected polynomial 0xEDB88320.
uint32_t crc32(const uint8_t* bytes, std::size_t size) {
  // Built once, on the first call; initialising a local static is thread-safe.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

bool sizeWithinLimits(uint32_t width, uint32_t height, std::string& why) {
  // The product is taken in long long, as two 32-bit sides could overflow their own type.
  if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide ||
      static_cast<long long>(width) * height > kMaxImagePixels) {
    why = "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is refused";
    return false;
  }
  return true;
}

bool checkPng(const uint8_t* bytes, std::size_t size, std::string& why) {
  std::size_t at = sizeof kPngSignature;
  bool first = true;
  while (true) {
    // A chunk has 12 bytes besides its data: length, type and checksum, 4 each. at never passes
    // size, so the subtraction cannot wrap.
    if (size - at < 12) {
      why = "damaged PNG: it ends before its last chunk";
      return false;
    }
    const uint32_t length = bigEndian32(bytes + at);
    const uint8_t* type = bytes + at + 4;
    // Comparing with what is left avoids a sum that a huge length could overflow.
    if (length > size - at - 12) {
      why = "damaged PNG: a chunk runs past the end of the file";
      return false;
    }
    // The checksum covers the type and the data but not the length field.
    if (crc32(type, 4 + std::size_t{length}) != bigEndian32(type + 4 + length)) {
      why = "damaged PNG: a chunk's checksum is wrong";
      return false;
    }
    if (first) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) {
        why = "damaged PNG: it does not start with its header";
        return false;
      }
      if (!sizeWithinLimits(bigEndian32(type + 4), bigEndian32(type + 8), why)) return false;
      first = false;
    }
    // After the signature and a 13-byte IHDR, at is 8 + 12 + 13 = 33.
    at += 12 + std::size_t{length};
    if (std::memcmp(type, "IEND", 4) == 0) return true;
  }
}

bool checkJpeg(const uint8_t* bytes, std::size_t size, std::string& why) {
  std::size_t at = 2;  // after the start-of-image marker
  while (at + 4 <= size) {
    if (bytes[at] != 0xFF) break;
    const uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length follows
      at += 2;
      continue;
    }
    const uint32_t length = bigEndian16(bytes + at + 2);
    // A segment's length counts its own two bytes but not the marker, so 2 is the smallest valid
    // value.
    if (length < 2 || at + 2 + length > size) break;
    // C4, C8 and CC lie in the same range but are not frame headers.
    const bool frameHeader =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frameHeader) {
      // Height ends at offset 6 and width at offset 8 from the marker; a length of 7 reaches just
      // that far.
      if (length < 7) break;
      return sizeWithinLimits(bigEndian16(bytes + at + 7), bigEndian16(bytes + at + 5), why);
    }
    if (marker == 0xDA || marker == 0xD9) break;  // scan data or the end, and no frame yet
    at += 2 + length;
  }
  why = "damaged JPEG: no frame header";
  return false;
}

}  // namespace

bool checkImageFile(const uint8_t* bytes, std::size_t size, ImageFileType& type, std::string& why) {
  // The signature test also guarantees the 8 bytes that checkPng skips without looking.
  if (size >= sizeof kPngSignature && std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0) {
    type = ImageFileType::Png;
    return checkPng(bytes, size, why);
  }
  if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
    type = ImageFileType::Jpeg;
    return checkJpeg(bytes, size, why);
  }
  why = "neither a PNG nor a JPEG image";
  return false;
}

}  // namespace engine::detail
