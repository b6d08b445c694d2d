#pragma once
// The drawing surface as the director sees it: a frame size in pixels and a title. Hosts
// subclass it for a window or an offscreen surface; logic tests use it as it is.
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

class View : public Ref {
 public:
  View() = default;
  static View* create(const std::string& title, const Size& frameSize);
  bool init(const std::string& title, const Size& frameSize);

  const Size& getFrameSize() const { return _frameSize; }
  virtual void setFrameSize(const Size& size) { _frameSize = size; }
  const std::string& getTitle() const { return _title; }
  /// Called once per frame after drawing: a window shows the frame here.
  virtual void present() {}
  /// A window that was closed asks the director to end.
  virtual bool windowShouldClose() const { return false; }

 protected:
  std::string _title;
  Size _frameSize;
};

}  // namespace engine
