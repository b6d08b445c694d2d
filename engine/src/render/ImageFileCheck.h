#pragma once
// What an image file must be before the image library sees it. That library trusts the
// sizes a file states: a PNG chunk that claims more bytes than the file has makes it read and
// inflate hundreds of megabytes of nothing (seconds for a file of a hundred bytes), and a
// header that claims a huge picture makes it allocate for it. Both come from damaged or
// downloaded files, so they are refused here first.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine::detail {

/// Larger than any texture the game has (2048 x 2048), within what a phone can hold.
constexpr int kMaxImageSide = 8192;
constexpr long long kMaxImagePixels = 4096LL * 4096LL;

enum class ImageFileType { Png, Jpeg };

/// Checks the file's structure: a PNG's chunks (each within the file, its checksum right,
/// the header first and well formed), a JPEG's segments up to its frame header; and that
/// the picture's stated size is within the limits above. False with the reason otherwise.
bool checkImageFile(const uint8_t* bytes, std::size_t size, ImageFileType& type, std::string& why);

}  // namespace engine::detail
