/*
 * Decodes a PNG held in memory into an Image with libpng, taking only the plain kinds and
 * answering false for the rest. decodePlainPng() creates and destroys the libpng structures, while
 * run() does the reading, where an error makes libpng jump. Both work on one Decode, whose Reader
 * feeds libpng through readFromMemory().
 */
#include "render/PlainPng.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace engine::detail {
namespace {

struct Reader {
  const uint8_t* bytes;
  std::size_t size;
  std::size_t at;
};

void readFromMemory(png_structp png, png_bytep to, png_size_t count) {
  auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
  // `at` never passes `size`, so the subtraction cannot wrap; png_error() does not return but
  // jumps to the setjmp in run().
  if (count > reader->size - reader->at) png_error(png, "read past the end");
  std::memcpy(to, reader->bytes + reader->at, count);
  reader->at += count;
}

void quietWarning(png_structp, png_const_charp) {}

/// One decode's state, reached only through a pointer: what libpng's error jump leaves behind
/// is then in memory, not in registers.
struct Decode {
  Reader reader;
  Image image;
  std::vector<png_bytep> rows;
  png_structp png = nullptr;
  png_infop info = nullptr;
};

bool run(Decode* d) {
  if (setjmp(png_jmpbuf(d->png))) return false;  // damaged: the image library reports it
  png_set_read_fn(d->png, &d->reader, readFromMemory);
  png_read_info(d->png, d->info);
  const png_uint_32 width = png_get_image_width(d->png, d->info);
  const png_uint_32 height = png_get_image_height(d->png, d->info);
  const int depth = png_get_bit_depth(d->png, d->info);
  const int colour = png_get_color_type(d->png, d->info);
  const bool plain = depth == 8 && (colour == PNG_COLOR_TYPE_RGB || colour == PNG_COLOR_TYPE_RGBA) &&
                     png_get_interlace_type(d->png, d->info) == PNG_INTERLACE_NONE &&
                     !png_get_valid(d->png, d->info, PNG_INFO_tRNS) && width > 0 && height > 0;
  if (!plain) return false;
  // RGB gets an opaque alpha byte after each pixel, as a conversion to RGBA gives it.
  if (colour == PNG_COLOR_TYPE_RGB) png_set_filler(d->png, 0xff, PNG_FILLER_AFTER);
  // Must follow the filler request: only then does a row measure width * 4 bytes, as the row
  // pointers below assume.
  png_read_update_info(d->png, d->info);
  d->image = Image(int(width), int(height));
  d->rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) d->rows[y] = &d->image.pixels[std::size_t(y) * width * 4];
  png_read_image(d->png, d->rows.data());
  // Reads on to the end chunk, so damage after the pixels also makes the decode fail.
  png_read_end(d->png, nullptr);
  return true;
}

}  // namespace

bool decodePlainPng(const uint8_t* bytes, std::size_t size, Image& out) {
  out = Image();
  if (size < 8 || png_sig_cmp(bytes, 0, 8) != 0) return false;
  Decode decode;
  decode.reader = Reader{bytes, size, 0};
  decode.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quietWarning);
  if (!decode.png) return false;
  decode.info = png_create_info_struct(decode.png);
  const bool decoded = decode.info && run(&decode);
  // Reached on success and failure alike; the pixels belong to Decode, not libpng, so they can be
  // moved out afterwards.
  png_destroy_read_struct(&decode.png, decode.info ? &decode.info : nullptr, nullptr);
  if (decoded) out = std::move(decode.image);
  return decoded;
}

}  // namespace engine::detail
