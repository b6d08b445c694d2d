#pragma once
// Told when a remote image has its picture. The one operation has an empty default body.
namespace engine {
class Texture2D;
}

class SPURLImageDelegate {
 public:
  virtual ~SPURLImageDelegate() = default;
  virtual void urlImageDidLoadTexture(engine::Texture2D* texture) {}
};
