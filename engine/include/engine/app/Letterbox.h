#pragma once
// A window that is resized keeps the layout chosen for the size the game started at: the
// frame is drawn at that size and shown as large as the window allows, centred, with bars
// at the sides or at the top and bottom where the shapes differ.
#include "engine/math/Rect.h"

namespace engine {

/// Where a picture of size `picture` shows in a surface of size `surface`: the largest
/// centred rectangle of the picture's shape that fits. Both in the surface's units, origin at
/// the surface's top-left corner. Empty when either size is.
Rect letterboxRect(const Size& picture, const Size& surface);

}  // namespace engine
