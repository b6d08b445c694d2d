#pragma once
// Backends draw a frame's command list (see Renderer.h) onto a surface.
//
//   none       draws nothing: logic tests and servers.
//   offscreen  a software surface of any size: headless runs, screenshots, pixel tests.
//              With SDL_RENDER_DRIVER=software frames are identical run to run.
//   window     the renderer of a window; made by the application runner (AppRunner.h).
//
// Points map one to one onto surface pixels, y flipped (points are y up, pixels y down).
// Textured and plain quads are drawn as two triangles each, a command's quads in one call;
// clip rectangles become the surface's clip; custom commands run in their place.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Image.h"

namespace engine {

class Renderer;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  /// Clears to `clearColor` and draws every command of `renderer`.
  virtual void draw(const Renderer& renderer, const Color4B& clearColor) = 0;
  /// Shows the frame (windows); nothing for surfaces.
  virtual void present() {}
  /// The surface size in pixels.
  virtual Size getPixelSize() const = 0;
  /// The last frame's pixels; false (and `out` empty) when the backend keeps none.
  virtual bool readPixels(Image& out) const = 0;
  /// Writes the last frame as a PNG. Logs and returns false when it cannot.
  bool saveScreenshot(const std::string& path) const;
  /// Number of draw calls the last frame made (one per quad command).
  virtual std::size_t getLastDrawCalls() const { return 0; }
  /// Quads of the last frame drawn from a copy kept since an earlier frame instead of being
  /// rasterised again, and quads left out because such a copy covered them: backends may do
  /// either where the pixels come out the same.
  virtual std::size_t getLastCopiedQuads() const { return 0; }
  virtual std::size_t getLastHiddenQuads() const { return 0; }

  static std::unique_ptr<RenderBackend> createNone(const Size& pixelSize = Size::ZERO);
  /// A software surface of `width` x `height` pixels; null (logged) when it cannot be made.
  static std::unique_ptr<RenderBackend> createOffscreen(int width, int height);
};

/// Makes the director visit its scene into `renderer` each frame and draw it with `backend`
/// (cleared to the director's clear colour). Both must outlive their use; pass nulls to detach.
void installRenderBackend(Renderer* renderer, RenderBackend* backend);

}  // namespace engine
