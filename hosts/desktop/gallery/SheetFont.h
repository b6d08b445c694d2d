#pragma once
// A 5 x 7 pixel font for the contact sheet's captions: lower-case letters, digits, '-', '.',
// '_' and ' ' (other characters draw as a box). Each glyph is seven rows of five bits, the
// high bit on the left.
#include <cstdint>

namespace tarvix::gallery {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;

/// The rows of `c`'s glyph.
const uint8_t* sheetGlyph(char c);

}  // namespace tarvix::gallery
