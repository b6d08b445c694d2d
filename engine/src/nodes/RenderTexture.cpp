/*
 * Draws nodes into an offscreen backend and shows the result as a texture. render() wraps begin(),
 * a visit that collects commands in _renderer, and end(), which has the backend execute them.
 * Display, getImage() and saveToFile() use a copy of the pixels, so code that changes the backend
 * must call refreshTexture() afterwards.
 */
#include "engine/nodes/RenderTexture.h"

#include <cmath>
#include <filesystem>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "render/SdlRenderBackend.h"

#include "engine/platform/FileUtils.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
  return createAutoreleased<RenderTexture>(width, height);
}

RenderTexture::~RenderTexture() = default;

bool RenderTexture::init(int width, int height) {
  if (!Node::init()) return false;
  if (width <= 0 || height <= 0) {
    ENGINE_LOG_ERROR("RENDER", "render texture of %d x %d refused", width, height);
    return false;
  }
  _pixelsPerPoint = Director::getInstance()->getContentScaleFactor();
  // Points become whole pixels: 100 points at a scale of 1.5 give 150. The lower limit keeps a
  // tiny size from rounding to zero, as 1 point at 0.25 would.
  const int pw = std::max(1, int(std::lround(width * _pixelsPerPoint)));
  const int ph = std::max(1, int(std::lround(height * _pixelsPerPoint)));
  _backend = SdlRenderBackend::createOffscreen(pw, ph);
  if (!_backend) return false;
  _backend->setPremultipliedSurface(true);
  _backend->clear(Color4B::TRANSPARENT_BLACK);
  _texture = Texture2D::createWithImage(Image(pw, ph), "");
  if (!_texture) return false;
  _sprite = Sprite::createWithTexture(_texture.get());
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setContentSize(Size(float(width), float(height)));
  refreshTexture();
  return true;
}

void RenderTexture::refreshTexture() {
  Image pixels;
  // The same Texture2D is updated, not replaced, so _sprite keeps showing the current pixels. If
  // reading fails, the previous picture stays.
  if (_backend->readPixels(pixels)) _texture->updateImage(std::move(pixels));
}

void RenderTexture::clear(const Color4B& color) {
  _backend->clear(color);
  refreshTexture();
}

void RenderTexture::begin() {
  if (_inFrame) ENGINE_LOG_WARN("RENDER", "RenderTexture::begin() twice; the first drawing is dropped");
  _renderer.clear();
  _inFrame = true;
}

void RenderTexture::end() {
  if (!_inFrame) {
    ENGINE_LOG_WARN("RENDER", "RenderTexture::end() without begin(); ignored");
    return;
  }
  _inFrame = false;
  _backend->drawCommands(_renderer, _pixelsPerPoint);
  // The commands have been drawn by now; clearing them drops what they refer to before the nodes
  // can change or go.
  _renderer.clear();
  refreshTexture();
}

void RenderTexture::render(Node* node) {
  if (!node) return;
  Node* parent = node->getParent();
  // Starting from the parent's world transform puts the node where it stands in the scene. A node
  // without a parent starts from the identity.
  render(node, parent ? parent->getNodeToWorldTransform() : AffineTransform::identity());
}

void RenderTexture::render(Node* node, const AffineTransform& parentTransform) {
  if (!node) return;
  begin();
  node->visit(&_renderer, parentTransform, 0);
  end();
}

const Image& RenderTexture::getImage() const { return _texture->getImage(); }

bool RenderTexture::saveToFile(const std::string& path,
                               const std::function<void(RenderTexture*, const std::string&)>& done) {
  std::string full = path;
  if (!std::filesystem::path(path).is_absolute())
    full = (std::filesystem::path(FileUtils::getInstance()->getWritablePath()) / path).string();
  std::string error;
  if (!getImage().savePng(full, &error)) {
    ENGINE_LOG_ERROR("RENDER", "cannot save the render texture as \"%s\": %s", full.c_str(), error.c_str());
    return false;
  }
  // The callback runs before this method returns, only after a successful save, and receives the
  // resolved path.
  if (done) done(this, full);
  return true;
}

void RenderTexture::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
  const Color4B color(getDisplayedColor(), getDisplayedOpacity());
  if (color.a == 0) return;
  renderer->addRect(_texture.get(), Rect(Vec2::ZERO, _contentSize), transform, color);
}

}  // namespace engine
