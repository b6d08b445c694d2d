#include "engine/render/Texture2D.h"

#include <algorithm>

#include "engine/base/Director.h"

namespace engine {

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

Texture2D::~Texture2D() {
  for (BackendCopy& copy : _copies)
    if (!copy.owner.expired() && copy.destroy) copy.destroy(copy.handle);
}

Size Texture2D::getContentSize() const {
  const float scale = Director::getInstance()->getContentScaleFactor();
  return Size(float(_image.width) / scale, float(_image.height) / scale);
}

void Texture2D::updateImage(Image image) {
  _image = std::move(image);
  ++_version;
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
  return _copies.back();
}

}  // namespace engine
