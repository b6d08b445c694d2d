/*
 * Routes the director's drawing into an offscreen backend and keeps a copy of the pixels. attach
 * installs the backend together with this object's own renderer, and frame steps the director and
 * refreshes _pixels. at and keep only look at that copy, so they need a frame call first.
 */
#include "FrameCapture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/Director.h"
#include "engine/render/TextureCache.h"

bool FrameCapture::attach(int width, int height) {
  _backend = engine::RenderBackend::createOffscreen(width, height);
  if (!_backend) return false;
  engine::installRenderBackend(&_renderer, _backend.get());
  return true;
}

void FrameCapture::detach() {
  // Makes a repeated call harmless, such as the destructor's after an explicit detach.
  if (!_backend) return;
  // If another renderer has been installed since, it is left in place.
  if (engine::Director::getInstance()->getRenderer() == &_renderer)
    engine::installRenderBackend(nullptr, nullptr);
  engine::TextureCache::getInstance()->removeAllTextures();
  _backend.reset();
}

const engine::Image& FrameCapture::frame() {
  engine::Director::getInstance()->stepFixedFrames(1);
  if (_backend) _backend->readPixels(_pixels);
  return _pixels;
}

engine::Color4B FrameCapture::at(float x, float y) const {
  // Image rows count from the top and points from the bottom: at height 960, y = 0 reads row 959.
  return _pixels.getPixel(static_cast<int>(x), _pixels.height - 1 - static_cast<int>(y));
}

std::string FrameCapture::keep(const std::string& folder, const std::string& name) const {
  const char* root = std::getenv("TARVIX_TEST_OUTPUT");
  const std::filesystem::path dir = std::filesystem::path(root ? root : "test-output") / folder;
  std::filesystem::create_directories(dir);
  const std::string path = (dir / name).string();
  return _pixels.savePng(path) ? path : std::string();
}

bool colourNear(const engine::Color4B& a, const engine::Color4B& e, int tolerance) {
  const auto near = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
  return near(a.r, e.r) && near(a.g, e.g) && near(a.b, e.b) && near(a.a, e.a);
}
