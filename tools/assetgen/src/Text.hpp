// Text drawn into pictures, with the same font files that the game ships.
#pragma once

#include "Style.hpp"

#include <string>

namespace assetgen {

enum class Face { Bold, Regular, Button };

// The Debian font file each shipped font name is copied from.
const char* fontSourcePath(Face face);

struct TextStyle {
  Face face = Face::Bold;
  double size = 40;
  Rgb fill = pal::white;
  Rgb outline = pal::ink;
  double outlineWidth = 0;   // 0: no outline
  double maxWidth = 0;       // >0: shrink to fit
  double shadowDy = 0;       // >0: a dark copy below
  double tracking = 0;       // extra space between letters, in em
};

// Draws one line centred on (cx, cy) (cy is the visual middle of capitals).
void drawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style);
// Adds the text outline to the current path, centred on (cx, cy); returns the width.
double textPath(cairo_t* cr, const std::string& text, double cx, double cy, Face face, double size,
                double tracking = 0);
double textWidth(cairo_t* cr, const std::string& text, Face face, double size, double tracking = 0);

}  // namespace assetgen
