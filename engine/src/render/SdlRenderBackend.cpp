/*
 * Replays a Renderer's recorded commands through SDL into one of three targets: an owned surface,
 * a frame texture shown scaled in a window, or the window itself. draw() clears the target and
 * turns quad commands into SDL_RenderGeometry() calls; present() then puts the result on screen,
 * and readPixels() copies it back. Textures are uploaded on first use and kept with the Texture2D
 * under this backend's token until its version changes. Points count upwards from the bottom and
 * SDL pixels downwards from the top, so vertices and clips are flipped on the way.
 */
#include "render/SdlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/app/Letterbox.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// SDL's software renderer draws an axis-aligned quad as a plain rectangle copy, which drops a
// quarter turn of its texture (a sprite at exactly 90 or 270 degrees shows unturned). Such a
// quad gets one corner moved by a hundredth of a pixel so it goes through the triangle path.
void avoidRectangleFastPath(SDL_Vertex* corners) {
  const bool axisAligned = corners[0].position.x == corners[3].position.x &&
                           corners[1].position.x == corners[2].position.x &&
                           corners[0].position.y == corners[1].position.y &&
                           corners[2].position.y == corners[3].position.y;
  // A quarter turn swaps the roles of the edges: the side from corner 0 to 1 now runs along screen
  // y. After a half turn v is still equal at corners 0 and 1, so that quad counts as upright below
  // and stays as it is.
  const bool axisAlignedTurned = corners[0].position.y == corners[3].position.y &&
                                 corners[1].position.y == corners[2].position.y &&
                                 corners[0].position.x == corners[1].position.x &&
                                 corners[2].position.x == corners[3].position.x;
  if (!axisAligned && !axisAlignedTurned) return;
  // Upright texture: u runs along the bottom edge (corner 0 to 1) on screen x.
  const bool textureUpright = corners[0].tex_coord.y == corners[1].tex_coord.y && axisAligned;
  if (textureUpright) return;
  corners[2].position.x += 0.01f;
}

// SDL's software renderer maps textures wrongly onto large triangles: past some size (which
// depends on the texture's and the triangle's size together, from about 700 pixels on) one
// triangle of a quad shows a shifted, rescaled part of its texture. Measured up to 2048-pixel
// textures, pieces of at most this many pixels a side are always mapped right, so larger
// textured quads are drawn as a grid of such pieces.
constexpr float kLargestTexturedPiece = 512.0f;

// Bilinear blend of the four corners; the weights sum to 1. At (0.5, 0) corners 0 and 1 count half
// each, so reds of 0 and 255 give 127.5, rounded to 128.
SDL_Vertex mix(const SDL_Vertex* corners, float s, float t) {
  // Corners 0, 1, 2, 3 sit at (s, t) = (0, 0), (1, 0), (1, 1), (0, 1).
  const float w[4] = {(1 - s) * (1 - t), s * (1 - t), s * t, (1 - s) * t};
  float x = 0, y = 0, u = 0, v = 0, r = 0, g = 0, b = 0, a = 0;
  for (int k = 0; k < 4; ++k) {
    x += w[k] * corners[k].position.x;
    y += w[k] * corners[k].position.y;
    u += w[k] * corners[k].tex_coord.x;
    v += w[k] * corners[k].tex_coord.y;
    r += w[k] * corners[k].color.r;
    g += w[k] * corners[k].color.g;
    b += w[k] * corners[k].color.b;
    a += w[k] * corners[k].color.a;
  }
  auto channel = [](float value) { return Uint8(std::clamp(std::lround(value), 0L, 255L)); };
  return SDL_Vertex{SDL_FPoint{x, y}, SDL_Color{channel(r), channel(g), channel(b), channel(a)}, SDL_FPoint{u, v}};
}

int piecesAlong(const SDL_FPoint& from, const SDL_FPoint& to) {
  const float length = std::hypot(to.x - from.x, to.y - from.y);
  // A length of 512 gives 1 piece, 513 gives 2 and 1300 gives 3; a quad of no length still gets 1,
  // which keeps the divisions by the count valid.
  return std::max(1, int(std::ceil(length / kLargestTexturedPiece)));
}

void destroySdlTexture(void* handle) { SDL_DestroyTexture(static_cast<SDL_Texture*>(handle)); }

void unpremultiply(Image& image) {
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    const unsigned a = image.pixels[i + 3];
    // Alpha 0 would divide by zero and 255 changes nothing. Otherwise half the alpha is added to
    // round: a stored 64 at alpha 128 becomes (64 * 255 + 64) / 128 = 128. The cap holds back
    // colours brighter than their alpha.
    if (a == 0 || a == 255) continue;
    for (std::size_t k = 0; k < 3; ++k)
      image.pixels[i + k] = uint8_t(std::min(255u, (image.pixels[i + k] * 255u + a / 2) / a));
  }
}

SDL_BlendMode toSdl(BlendMode mode) {
  return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}
}  // namespace

// The int behind the token is never used; the pointer's identity marks which texture copies are
// this backend's.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface)
    : _renderer(renderer), _surface(surface), _token(std::make_shared<int>(0)) {}

SdlRenderBackend::~SdlRenderBackend() {
  // The renderer frees every texture made on it; textures must not free them again.
  _token.reset();
  // The frame goes before the renderer it was made on, and the surface last, since a software
  // renderer draws into it.
  if (_frame) SDL_DestroyTexture(_frame);
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_surface) SDL_FreeSurface(_surface);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createOffscreen(int width, int height) {
  if (width <= 0 || height <= 0) {
    ENGINE_LOG_ERROR("RENDER", "offscreen surface of %d x %d refused", width, height);
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    ENGINE_LOG_ERROR("RENDER", "cannot make a %d x %d surface: %s", width, height, SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    ENGINE_LOG_ERROR("RENDER", "cannot make a software renderer: %s", SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<SdlRenderBackend>(renderer, surface);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createScaledWindow(SDL_Renderer* renderer, int width,
                                                                       int height) {
  // Each failure returns before a backend exists, because the backend's destructor would destroy
  // the caller's renderer.
  if (!renderer || width <= 0 || height <= 0 || !SDL_RenderTargetSupported(renderer)) return nullptr;
  SDL_Texture* frame =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!frame) {
    ENGINE_LOG_DEBUG("RENDER", "no %d x %d frame texture: %s", width, height, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);
  // With no blending, the frame replaces what is in the window whatever alpha it holds.
  SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
  auto backend = std::make_unique<SdlRenderBackend>(renderer, nullptr);
  backend->_frame = frame;
  return backend;
}

Size SdlRenderBackend::getPixelSize() const {
  if (_surface) return Size(float(_surface->w), float(_surface->h));
  if (_frame) {
    int w = 0, h = 0;
    SDL_QueryTexture(_frame, nullptr, nullptr, &w, &h);
    return Size(float(w), float(h));
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  return Size(float(w), float(h));
}

void SdlRenderBackend::clear(const Color4B& color) {
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  // Premultiplied storage needs the colour scaled first: 200 at alpha 128 is stored as 100.
  if (_premultiplied)
    SDL_SetRenderDrawColor(_renderer, uint8_t(color.r * color.a / 255), uint8_t(color.g * color.a / 255),
                           uint8_t(color.b * color.a / 255), color.a);
  else
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
  SDL_RenderClear(_renderer);
}

void SdlRenderBackend::draw(const Renderer& renderer, const Color4B& clearColor) {
  // The frame stays the render target until present() switches to the window.
  if (_frame) SDL_SetRenderTarget(_renderer, _frame);
  clear(clearColor);
  drawCommands(renderer, 1.0f);
}

void SdlRenderBackend::present() {
  if (_surface) return;
  if (_frame) {
    // Null selects the window. It is wiped to black first, so the borders the scaled frame leaves
    // are black in every frame.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    const Rect shown = letterboxRect(getPixelSize(), Size(float(w), float(h)));
    const SDL_Rect where{int(std::lround(shown.getMinX())), int(std::lround(shown.getMinY())),
                         int(std::lround(shown.size.width)), int(std::lround(shown.size.height))};
    SDL_RenderCopy(_renderer, _frame, nullptr, &where);
  }
  SDL_RenderPresent(_renderer);
}

// Rounds the edges rather than the size, so two rectangles that share an edge in points share it
// in pixels too. With a height of 600, y from 100 to 150 becomes top 450 and bottom 500.
SDL_Rect SdlRenderBackend::toPixels(const Rect& worldRect, float pixelsPerPoint) const {
  const Size size = getPixelSize();
  const long x0 = std::lround(worldRect.getMinX() * pixelsPerPoint);
  const long x1 = std::lround(worldRect.getMaxX() * pixelsPerPoint);
  const long top = std::lround(size.height - worldRect.getMaxY() * pixelsPerPoint);
  const long bottom = std::lround(size.height - worldRect.getMinY() * pixelsPerPoint);
  return SDL_Rect{int(x0), int(top), int(std::max(0L, x1 - x0)), int(std::max(0L, bottom - top))};
}

void SdlRenderBackend::applyClip(const SDL_Rect* clip) { SDL_RenderSetClipRect(_renderer, clip); }

SDL_Texture* SdlRenderBackend::textureFor(Texture2D* texture) {
  Texture2D::BackendCopy* copy = texture->findBackendCopy(_token);
  SDL_Texture* sdl = copy ? static_cast<SDL_Texture*>(copy->handle) : nullptr;
  // An unchanged version means the uploaded pixels still hold. Otherwise a texture of the right
  // size is refilled in place, and it is replaced only when the image's size differs.
  if (copy && copy->version == texture->getVersion()) return sdl;
  const Image& image = texture->getImage();
  int w = 0, h = 0;
  if (sdl) SDL_QueryTexture(sdl, nullptr, nullptr, &w, &h);
  if (!sdl || w != image.width || h != image.height) {
    if (sdl) SDL_DestroyTexture(sdl);
    sdl = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                            image.width, image.height);
    if (!sdl) {
      ENGINE_LOG_ERROR("RENDER", "cannot upload a %d x %d texture: %s", image.width, image.height,
                       SDL_GetError());
      // The old texture is already freed, so its handle must go. The version stays old, which
      // makes the next draw try again.
      if (copy) copy->handle = nullptr;
      return nullptr;
    }
    if (copy)
      copy->handle = sdl;
    else
      copy = &texture->addBackendCopy(_token, sdl, &destroySdlTexture);
  }
  SDL_UpdateTexture(sdl, nullptr, image.pixels.data(), image.width * 4);
  SDL_SetTextureScaleMode(sdl, texture->isLinearFilter() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  copy->version = texture->getVersion();
  return sdl;
}

void SdlRenderBackend::drawCommands(const Renderer& renderer, float pixelsPerPoint) {
  _drawCalls = 0;
  const float height = getPixelSize().height;
  const std::vector<Vertex>& vertices = renderer.getVertices();
  int clipDepth = 0;
  bool clipEmpty = false;
  applyClip(nullptr);
  for (const RenderCommand& command : renderer.getCommands()) {
    switch (command.type) {
      case RenderCommandType::PushClip:
      case RenderCommandType::PopClip: {
        // Push and pop are handled alike, as both carry the clip to use from here on; the depth
        // only tells when none is left. Push A, push B, pop leaves depth 1 and A's rectangle.
        clipDepth += command.type == RenderCommandType::PushClip ? 1 : -1;
        if (clipDepth <= 0) {
          clipDepth = 0;
          clipEmpty = false;
          applyClip(nullptr);
        } else {
          const SDL_Rect clip = toPixels(command.clip, pixelsPerPoint);
          // An empty clip hides everything; SDL would read a 0 x 0 rectangle as "no clip".
          clipEmpty = clip.w <= 0 || clip.h <= 0;
          if (!clipEmpty) applyClip(&clip);
        }
        break;
      }
      case RenderCommandType::Custom:
        if (command.custom) command.custom();
        break;
      case RenderCommandType::Quads: {
        // Breaks here leave the switch, not the loop: the command is skipped and the next one
        // still runs.
        if (clipEmpty || command.quadCount == 0) break;
        SDL_Texture* texture = nullptr;
        if (command.texture) {
          texture = textureFor(command.texture);
          if (!texture) break;
          SDL_SetTextureBlendMode(texture, toSdl(command.blend));
        } else {
          SDL_SetRenderDrawBlendMode(_renderer, toSdl(command.blend));
        }
        _vertices.clear();
        _indices.clear();
        for (std::size_t q = 0; q < command.quadCount; ++q) {
          const std::size_t first = (command.firstQuad + q) * 4;
          SDL_Vertex corners[4];
          for (std::size_t k = 0; k < 4; ++k) {
            const Vertex& v = vertices[first + k];
            corners[k].position = SDL_FPoint{v.position.x * pixelsPerPoint, height - v.position.y * pixelsPerPoint};
            corners[k].color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
            corners[k].tex_coord = SDL_FPoint{v.u, v.v};
          }
          // Measured along the two edges that meet at corner 0, taking the opposite ones as
          // equally long. A textured quad of 1300 x 600 pixels becomes 3 x 2 pieces, with 24
          // vertices and 36 indices; one without a texture stays whole.
          const int across = texture ? piecesAlong(corners[0].position, corners[1].position) : 1;
          const int up = texture ? piecesAlong(corners[0].position, corners[3].position) : 1;
          for (int j = 0; j < up; ++j) {
            for (int i = 0; i < across; ++i) {
              const int base = int(_vertices.size());
              if (across == 1 && up == 1) {
                _vertices.insert(_vertices.end(), corners, corners + 4);
              } else {
                // A piece's end is computed just like its neighbour's start, so both get the same
                // value on the shared edge.
                const float s0 = float(i) / across, s1 = float(i + 1) / across;
                const float t0 = float(j) / up, t1 = float(j + 1) / up;
                _vertices.push_back(mix(corners, s0, t0));
                _vertices.push_back(mix(corners, s1, t0));
                _vertices.push_back(mix(corners, s1, t1));
                _vertices.push_back(mix(corners, s0, t1));
              }
              avoidRectangleFastPath(&_vertices[std::size_t(base)]);
              const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
              _indices.insert(_indices.end(), quad, quad + 6);
            }
          }
        }
        SDL_RenderGeometry(_renderer, texture, _vertices.data(), int(_vertices.size()), _indices.data(),
                           int(_indices.size()));
        ++_drawCalls;
        break;
      }
    }
  }
  // Leaves no clip behind even if pushes and pops did not match, then sends the queued drawing on
  // to the target.
  applyClip(nullptr);
  SDL_RenderFlush(_renderer);
}

bool SdlRenderBackend::readPixels(Image& out) const {
  const Size size = getPixelSize();
  out = Image(int(size.width), int(size.height));
  if (out.empty()) return false;
  // SDL queues drawing; without the flush the surface could lack the latest commands.
  SDL_RenderFlush(_renderer);
  if (_surface) {
    SDL_LockSurface(_surface);
    // Copied row by row because a surface's pitch may be larger than width * 4.
    for (int y = 0; y < out.height; ++y)
      std::memcpy(&out.pixels[std::size_t(y) * out.width * 4],
                  static_cast<const uint8_t*>(_surface->pixels) + std::size_t(y) * _surface->pitch,
                  std::size_t(out.width) * 4);
    SDL_UnlockSurface(_surface);
    if (_premultiplied) unpremultiply(out);
    return true;
  }
  // A scaled window reads its frame, at the frame's size, not the window.
  SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
  // After present() the window is the target, so the frame is selected for the read and the
  // earlier target put back, also when the read fails.
  if (_frame) SDL_SetRenderTarget(_renderer, _frame);
  const int read =
      SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), out.width * 4);
  if (_frame) SDL_SetRenderTarget(_renderer, previous);
  if (read != 0) {
    ENGINE_LOG_ERROR("RENDER", "cannot read the frame back: %s", SDL_GetError());
    out = Image();
    return false;
  }
  return true;
}

}  // namespace engine
