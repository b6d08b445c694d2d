/*
 * Keeps a title and a frame size in a view that create() obtains through createAutoreleased.
 */
#include "engine/base/View.h"

namespace engine {

View* View::create(const std::string& title, const Size& frameSize) {
  return createAutoreleased<View>(title, frameSize);
}

bool View::init(const std::string& title, const Size& frameSize) {
  _title = title;
  _frameSize = frameSize;
  return true;
}

}  // namespace engine
