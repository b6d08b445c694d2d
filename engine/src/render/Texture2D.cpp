/*
 * Keeps one decoded image together with the copies that render backends make of it. Once a backend
 * reports through pixelsCopied that it has its copy, a texture that has a path drops its own
 * pixels; getImage decodes the file again when they are asked for later. New pixels get a new
 * version from one shared counter, so an older backend copy can be told apart.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "render/FreedPixels.h"

namespace engine {

unsigned Texture2D::nextVersion() {
  // Counting starts at 1, so the 0 given to a fresh backend copy matches no texture version until
  // the counter wraps.
  static std::atomic<unsigned> last{0};
  return ++last;
}

Texture2D* Texture2D::createWithImage(Image image, const std::string& path) {
  auto* texture = new Texture2D();
  if (!texture->init(std::move(image), path)) {
    delete texture;
    return nullptr;
  }
  texture->autorelease();
  return texture;
}

bool Texture2D::init(Image image, const std::string& path) {
  if (image.empty()) return false;
  _image = std::move(image);
  _path = path;
  return true;
}

Texture2D* Texture2D::createForFile(const std::string& path, int width, int height) {
  if (path.empty() || width <= 0 || height <= 0) return nullptr;
  auto* texture = new Texture2D();
  texture->_image.width = width;
  texture->_image.height = height;
  texture->_path = path;
  // Only the size is known here; marking the pixels as released makes the first getImage decode
  // the path.
  texture->_pixelsReleased = true;
  texture->autorelease();
  return texture;
}

Texture2D::~Texture2D() {
  std::size_t copies = 0;
  for (BackendCopy& copy : _copies) {
    if (!copy.owner.expired() && copy.destroy) {
      copy.destroy(copy.handle);
      ++copies;
    }
  }
  // Four bytes per pixel: a 256x128 image that still holds its pixels and had one live copy
  // reports 131072 * 2 = 262144 bytes.
  const std::size_t bytes = std::size_t(_image.width) * std::size_t(_image.height) * 4;
  detail::pixelsFreed(bytes * (copies + (_pixelsReleased ? 0 : 1)));
}

Size Texture2D::getContentSize() const {
  const float scale = Director::getInstance()->getContentScaleFactor();
  return Size(float(_image.width) / scale, float(_image.height) / scale);
}

void Texture2D::updateImage(Image image) {
  _image = std::move(image);
  _pixelsReleased = false;
  _version = nextVersion();
}

void Texture2D::pixelsCopied() {
  _copied = true;
  // Without a path there is nothing to decode again, so the pixels must stay.
  if (_path.empty() || _keepPixels || _pixelsReleased) return;
  detail::pixelsFreed(_image.pixels.size());
  // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
  std::vector<uint8_t>().swap(_image.pixels);
  _pixelsReleased = true;
}

const Image& Texture2D::getImage() const {
  if (!_pixelsReleased) return _image;
  _pixelsReleased = false;
  // Pixels wanted again after a copy was made stay from now on, which avoids a decode after every
  // later copy.
  _keepPixels = _copied;
  Image again;
  std::string error;
  if (Image::loadFile(_path, again, &error) && again.width == _image.width && again.height == _image.height) {
    _image = std::move(again);
  } else {
    ENGINE_LOG_ERROR("TEXTURE", "\"%s\" cannot be decoded (%s); it shows transparent", _path.c_str(),
                     error.empty() ? "its size changed" : error.c_str());
    _image = Image(_image.width, _image.height);
  }
  return _image;
}

Texture2D::BackendCopy* Texture2D::findBackendCopy(const std::shared_ptr<void>& owner) {
  // Forget copies of backends that are gone; their renderer freed them already.
  _copies.erase(std::remove_if(_copies.begin(), _copies.end(),
                               [](const BackendCopy& c) { return c.owner.expired(); }),
                _copies.end());
  for (BackendCopy& copy : _copies)
    if (copy.ownerKey == owner.get()) return &copy;
  return nullptr;
}

Texture2D::BackendCopy& Texture2D::addBackendCopy(const std::shared_ptr<void>& owner, void* handle,
                                                  void (*destroy)(void*)) {
  BackendCopy copy;
  copy.owner = owner;
  copy.ownerKey = owner.get();
  copy.handle = handle;
  copy.destroy = destroy;
  copy.version = 0;
  _copies.push_back(copy);
  // The reference points into the vector, so it holds only until the next add or the next purge in
  // findBackendCopy.
  return _copies.back();
}

}  // namespace engine
