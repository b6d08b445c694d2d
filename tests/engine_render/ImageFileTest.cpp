// Image files are checked before they are decoded: only PNG and JPEG, every PNG chunk within
// the file and with its checksum, and pictures of a size a phone can hold. Each case here is a
// way a damaged or downloaded file used to make the image library hang, allocate or leak.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/render/Image.h"

namespace {

std::string seed(const std::string& name) {
  const char* source = std::getenv("TARVIX_SOURCE_DIR");
  std::ifstream in(std::string(source ? source : ".") + "/tests/fuzz/corpus/image_decode/" + name,
                   std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

uint32_t crc32(const std::string& bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (const char ch : bytes) {
    c ^= static_cast<uint8_t>(ch);
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

void putBigEndian(std::string& bytes, std::size_t at, uint32_t value, int width = 4) {
  for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<char>(value >> (8 * (width - 1 - i)));
}

// The seed PNG (4 x 3) with its header's size changed and its checksum made right again.
std::string pngOfSize(uint32_t width, uint32_t height) {
  std::string png = seed("png");
  putBigEndian(png, 16, width);
  putBigEndian(png, 20, height);
  putBigEndian(png, 29, crc32(png.substr(12, 17)));
  return png;
}

std::string decodeError(const std::string& bytes) {
  const std::string path = ::testing::TempDir() + "image_file_test.img";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  engine::Image image;
  std::string error;
  const bool decoded = engine::Image::loadFile(path, image, &error);
  if (decoded) return image.empty() ? "decoded empty" : "";
  EXPECT_TRUE(image.empty());
  return error;
}

TEST(ImageFile, DamagedOrOversizedFilesAreRefusedBeforeDecoding) {
  const std::string png = seed("png");
  const std::string jpeg = seed("jpeg");
  const std::size_t sof = jpeg.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  const struct {
    const char* what;
    std::function<std::string()> bytes;
    std::string error;  // empty: decoded
  } cases[] = {
      {"the PNG seed", [&] { return png; }, ""},
      {"the JPEG seed", [&] { return jpeg; }, ""},
      // Within the limits, so the image library gets it, and finds the pixels missing.
      {"a PNG of the largest size", [] { return pngOfSize(8192, 2048); }, "Error reading the PNG file."},
      {"a chunk that claims 700 MB (it took the library seconds)", [] { return seed("chunk_past_the_end"); },
       "damaged PNG: a chunk runs past the end of the file"},
      {"a chunk checksum wrong",
       [&] {
         std::string b = png;
         b[45] = static_cast<char>(b[45] ^ 1);
         return b;
       },
       "damaged PNG: a chunk's checksum is wrong"},
      {"cut before its end", [&] { return png.substr(0, png.size() - 12); },
       "damaged PNG: it ends before its last chunk"},
      {"a PNG of 100000 x 3 pixels", [] { return pngOfSize(100000, 3); },
       "a picture of 100000 x 3 pixels is refused"},
      {"a PNG of 8192 x 8192 pixels", [] { return pngOfSize(8192, 8192); },
       "a picture of 8192 x 8192 pixels is refused"},
      {"a PNG of no pixels", [] { return pngOfSize(0, 3); }, "a picture of 0 x 3 pixels is refused"},
      {"a JPEG of 20000 x 20000 pixels",
       [&] {
         std::string b = jpeg;
         putBigEndian(b, sof + 5, 20000, 2);
         putBigEndian(b, sof + 7, 20000, 2);
         return b;
       },
       "a picture of 20000 x 20000 pixels is refused"},
      {"a JPEG cut before its frame", [&] { return jpeg.substr(0, sof); }, "damaged JPEG: no frame header"},
      {"another format", [] { return seed("bmp"); }, "neither a PNG nor a JPEG image"},
      {"nothing", [] { return std::string(); }, "neither a PNG nor a JPEG image"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decodeError(c.bytes()), c.error);
  }
}

}  // namespace
