/*
 * Ties backends to the Director and gives them their common parts: a backend that draws nothing,
 * screenshots built on readPixels(), and the factories. Once installed, a backend is reached
 * through a callback that receives the frame's Renderer and passes it on with the clear colour.
 */
#include "engine/render/RenderBackend.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "render/SdlRenderBackend.h"

namespace engine {
namespace {
/// Runs frames with no drawing at all.
class NoneBackend final : public RenderBackend {
 public:
  explicit NoneBackend(const Size& size) : _size(size) {}
  void draw(const Renderer&, const Color4B&) override {}
  Size getPixelSize() const override { return _size; }
  bool readPixels(Image& out) const override {
    out = Image();
    return false;
  }

 private:
  Size _size;
};
}  // namespace

bool RenderBackend::saveScreenshot(const std::string& path) const {
  Image frame;
  if (!readPixels(frame)) {
    ENGINE_LOG_WARN("RENDER", "no frame to save as \"%s\" (this backend keeps none)", path.c_str());
    return false;
  }
  std::string error;
  if (!frame.savePng(path, &error)) {
    ENGINE_LOG_ERROR("RENDER", "cannot save \"%s\": %s", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

std::unique_ptr<RenderBackend> RenderBackend::createNone(const Size& pixelSize) {
  return std::make_unique<NoneBackend>(pixelSize);
}

std::unique_ptr<RenderBackend> RenderBackend::createOffscreen(int width, int height) {
  return SdlRenderBackend::createOffscreen(width, height);
}

void installRenderBackend(Renderer* renderer, RenderBackend* backend) {
  const auto& director = Director::getInstance();
  if (!renderer || !backend) {
    director->setRenderer(renderer, nullptr);
    return;
  }
  // The callback holds a bare pointer, so the backend must outlive it or be uninstalled first by
  // passing null. The clear colour is read on every call, so a change shows in the next frame.
  director->setRenderer(renderer, [backend](Renderer& frame) {
    backend->draw(frame, Director::getInstance()->getClearColor());
  });
}

}  // namespace engine
