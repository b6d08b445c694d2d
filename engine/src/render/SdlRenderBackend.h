#pragma once
// The SDL backend: a window's renderer, or a software renderer on a surface it owns.
// Private to the engine; everything above sees RenderBackend.
//
// In a window the frame is drawn into a texture at the frame size and shown scaled to fit the
// window (Letterbox.h), so a resized window keeps the layout it started with.
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Texture2D;

class SdlRenderBackend : public RenderBackend {
 public:
  /// Takes ownership of `renderer`, and of `surface` when given (the offscreen case).
  SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface);
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  /// A software surface backend; null (logged) on failure.
  static std::unique_ptr<SdlRenderBackend> createOffscreen(int width, int height);
  /// A window's renderer (taken over) drawing frames of `width` x `height` that are shown
  /// scaled to the window. Null, with the renderer left alone, when it cannot draw into
  /// textures.
  static std::unique_ptr<SdlRenderBackend> createScaledWindow(SDL_Renderer* renderer, int width, int height);

  void draw(const Renderer& renderer, const Color4B& clearColor) override;
  void present() override;
  Size getPixelSize() const override;
  bool readPixels(Image& out) const override;
  std::size_t getLastDrawCalls() const override { return _drawCalls; }

  /// Fills the whole surface with `color`, alpha included (no blending).
  void clear(const Color4B& color);
  /// Draws the commands over what is there; one point is `pixelsPerPoint` pixels.
  void drawCommands(const Renderer& renderer, float pixelsPerPoint);

  SDL_Renderer* sdlRenderer() const { return _renderer; }

  /// For surfaces with transparent areas (render textures). SDL's blend adds the source's
  /// colour times its alpha to the destination times (1 - alpha): the correct "over" only
  /// when the destination holds premultiplied colour. So such a surface stores premultiplied
  /// colour, and readPixels() hands back straight colour like every other image.
  void setPremultipliedSurface(bool premultiplied) { _premultiplied = premultiplied; }

 private:
  SDL_Texture* textureFor(Texture2D* texture);
  void applyClip(const SDL_Rect* clip);
  SDL_Rect toPixels(const Rect& worldRect, float pixelsPerPoint) const;

  SDL_Renderer* _renderer = nullptr;
  SDL_Surface* _surface = nullptr;
  SDL_Texture* _frame = nullptr;  // scaled window: the frame drawn at its own size
  std::shared_ptr<void> _token;  // textures' copies die with it
  std::vector<SDL_Vertex> _vertices;
  std::vector<int> _indices;
  std::size_t _drawCalls = 0;
  bool _premultiplied = false;
};

}  // namespace engine
