#pragma once
// An offscreen picture that subtrees are drawn into, saved as a PNG or shown by a sprite.
//
// Its size is in points; it holds size x content scale pixels, and the world's points
// (0, 0)-(width, height) land on it, so a node drawn into it appears where it would on a
// screen of that size. Drawing blends over what is there; clear() sets every pixel,
// alpha included. As a node it shows its picture over its content box (anchor: centre).
#include <functional>
#include <memory>
#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

class SdlRenderBackend;

class RenderTexture : public Node {
 public:
  static RenderTexture* create(int width, int height);
  bool init(int width, int height);
  ~RenderTexture() override;

  /// Sets every pixel to `color` (transparent black clears it).
  void clear(const Color4B& color);
  /// Collect commands between begin() and end(): visit nodes into getRenderer() in between.
  void begin();
  Renderer* getRenderer() { return &_renderer; }
  void end();
  /// Draws `node`'s subtree where it sits in the world (its parent's transform applied).
  void render(Node* node);
  /// Draws `node`'s subtree under `parentTransform`.
  void render(Node* node, const AffineTransform& parentTransform);

  /// Writes a PNG with alpha. A relative name goes into the writable directory when the
  /// file layer provides one. `done` (optional) receives the full path after a success.
  bool saveToFile(const std::string& path,
                  const std::function<void(RenderTexture*, const std::string&)>& done = {});

  /// The picture (rows top-down); the same pixels as the texture.
  const Image& getImage() const;
  Texture2D* getTexture() const { return _texture.get(); }
  /// A sprite showing the picture; add it anywhere (this node draws the same picture itself).
  Sprite* getSprite() const { return _sprite.get(); }

  void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

 private:
  void refreshTexture();

  std::unique_ptr<SdlRenderBackend> _backend;
  Renderer _renderer;
  RefPtr<Texture2D> _texture;
  RefPtr<Sprite> _sprite;
  float _pixelsPerPoint = 1;
  bool _inFrame = false;
};

}  // namespace engine
