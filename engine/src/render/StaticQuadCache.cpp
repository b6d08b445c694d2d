/*
 * Spares the cost of redrawing large quads that stay the same from frame to frame, by keeping
 * their rendered pixels in a texture. The first draw() of a quad only records it and returns
 * false, so the caller draws it itself; the next matching one builds the copy, and from then on
 * the copy is blitted. A quad whose pixels are not all opaque or clear gets no copy and keeps
 * returning false. endFrame() has to follow each frame, as it drops quads not drawn in it.
 */
#include "render/StaticQuadCache.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool isPlainWhite(const SDL_Color& c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

}  // namespace

// Has to run while the renderer still exists, as the copies are textures of it.
StaticQuadCache::~StaticQuadCache() {
  for (Entry& entry : _entries)
    if (entry.copy) SDL_DestroyTexture(entry.copy);
}

// Takes the bounding box cut to the surface. On 800 x 600, a quad reaching from -200 to 400 across
// counts as 400 wide; with 300 visible rows it makes 400 * 300 * 4 = 480000, just enough. Testing
// both sides above 0 stops two negative ones from multiplying into a pass.
bool StaticQuadCache::isCandidate(const SDL_Vertex quad[4], int surfaceWidth, int surfaceHeight) {
  for (int i = 0; i < 4; ++i)
    if (!isPlainWhite(quad[i].color)) return false;
  float minX = quad[0].position.x, maxX = minX, minY = quad[0].position.y, maxY = minY;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, quad[i].position.x);
    maxX = std::max(maxX, quad[i].position.x);
    minY = std::min(minY, quad[i].position.y);
    maxY = std::max(maxY, quad[i].position.y);
  }
  const float visibleW = std::min(maxX, float(surfaceWidth)) - std::max(minX, 0.0f);
  const float visibleH = std::min(maxY, float(surfaceHeight)) - std::max(minY, 0.0f);
  // Only quads that cover a quarter of the surface pay for their copy.
  return visibleW > 0 && visibleH > 0 &&
         visibleW * visibleH * 4 >= float(surfaceWidth) * float(surfaceHeight);
}

// Colour is left out of the key, so draw() relies on its quads being white, as isCandidate()
// demands.
std::array<float, 16> StaticQuadCache::cornersOf(const SDL_Vertex quad[4]) {
  std::array<float, 16> corners{};
  for (int i = 0; i < 4; ++i) {
    corners[std::size_t(i) * 4] = quad[i].position.x;
    corners[std::size_t(i) * 4 + 1] = quad[i].position.y;
    corners[std::size_t(i) * 4 + 2] = quad[i].tex_coord.x;
    corners[std::size_t(i) * 4 + 3] = quad[i].tex_coord.y;
  }
  return corners;
}

// Compares floats exactly: a quad that moves at all, or a texture with a new version, counts as a
// new one.
StaticQuadCache::Entry* StaticQuadCache::find(SDL_Texture* texture, unsigned version,
                                              const std::array<float, 16>& corners) {
  for (Entry& entry : _entries)
    if (entry.source == texture && entry.version == version && entry.corners == corners) return &entry;
  return nullptr;
}

bool StaticQuadCache::draw(SDL_Texture* texture, unsigned version, const SDL_Vertex quad[4],
                           const std::vector<SDL_Vertex>& triangles, const std::vector<int>& indices,
                           int surfaceWidth, int surfaceHeight) {
  const std::array<float, 16> corners = cornersOf(quad);
  Entry* entry = find(texture, version, corners);
  if (!entry) {
    Entry seen;
    seen.source = texture;
    seen.version = version;
    seen.corners = corners;
    seen.usedThisFrame = true;
    _entries.push_back(seen);
    return false;
  }
  // Marked even when there is no copy, so a failed entry stays known and is not built again every
  // frame.
  entry->usedThisFrame = true;
  if (!entry->built) build(*entry, quad, triangles, indices, surfaceWidth, surfaceHeight);
  if (!entry->copy) return false;
  return SDL_RenderCopy(_renderer, entry->copy, &entry->area, &entry->area) == 0;
}

// The result points into an entry, so use it before the next draw() or endFrame(), which can add
// or drop entries.
const SDL_Rect* StaticQuadCache::opaqueCover(SDL_Texture* texture, unsigned version,
                                             const SDL_Vertex quad[4]) {
  const Entry* entry = find(texture, version, cornersOf(quad));
  return entry && entry->copy && entry->opaque ? &entry->area : nullptr;
}

void StaticQuadCache::build(Entry& entry, const SDL_Vertex quad[4], const std::vector<SDL_Vertex>& triangles,
                            const std::vector<int>& indices, int surfaceWidth, int surfaceHeight) {
  entry.built = true;
  SDL_Texture* target =
      SDL_CreateTexture(_renderer, _format, SDL_TEXTUREACCESS_TARGET, surfaceWidth, surfaceHeight);
  if (!target) return;
  // Saves the state changed below; the restore near the end comes before either outcome is acted
  // on.
  SDL_BlendMode sourceBlend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(entry.source, &sourceBlend);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRenderDrawColor(_renderer, &r, &g, &b, &a);
  SDL_BlendMode drawBlend = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(_renderer, &drawBlend);
  SDL_Texture* previousTarget = SDL_GetRenderTarget(_renderer);

  // The quad alone, sampled as SDL samples it, onto transparent black.
  SDL_SetRenderTarget(_renderer, target);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
  SDL_RenderClear(_renderer);
  // Without blending, the texture's own alpha lands in the copy, where the check below can read
  // it.
  SDL_SetTextureBlendMode(entry.source, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(_renderer, entry.source, triangles.data(), int(triangles.size()), indices.data(),
                     int(indices.size()));

  float minX = quad[0].position.x, maxX = minX, minY = quad[0].position.y, maxY = minY;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, quad[i].position.x);
    maxX = std::max(maxX, quad[i].position.x);
    minY = std::min(minY, quad[i].position.y);
    maxY = std::max(maxY, quad[i].position.y);
  }
  // One pixel more on every side than the quad can touch; what it did not touch stays clear.
  const int x0 = std::max(0, int(std::floor(minX)) - 1), y0 = std::max(0, int(std::floor(minY)) - 1);
  // Right and bottom edges are exclusive: x from 10.3 to 20.6 gives 9 to 22, a width of 13.
  const int x1 = std::min(surfaceWidth, int(std::ceil(maxX)) + 1),
            y1 = std::min(surfaceHeight, int(std::ceil(maxY)) + 1);
  // The copy is the drawing itself: read back (a strip at a time, to spare memory) only to
  // see that every pixel is opaque or clear.
  bool copyable = x1 > x0 && y1 > y0;
  bool allOpaque = true;
  if (copyable) {
    entry.area = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    constexpr int kStrip = 64;
    std::vector<Uint32> strip(std::size_t(entry.area.w) * kStrip);
    for (int y = y0; copyable && y < y1; y += kStrip) {
      const SDL_Rect rows{x0, y, entry.area.w, std::min(kStrip, y1 - y)};
      copyable = SDL_RenderReadPixels(_renderer, &rows, SDL_PIXELFORMAT_RGBA32, strip.data(), rows.w * 4) == 0;
      for (std::size_t i = 0; copyable && i < std::size_t(rows.w) * std::size_t(rows.h); ++i) {
        // RGBA32 keeps alpha in the fourth byte whatever the machine's byte order.
        const Uint8 alpha = reinterpret_cast<const Uint8*>(&strip[i])[3];
        copyable = alpha == 0 || alpha == 255;  // a blend of anything else depends on the blitter
        // The clear margin counts too: a quad with an untouched pixel beside it is not opaque,
        // while one that fills the surface can be.
        allOpaque = allOpaque && alpha == 255;
      }
    }
  }
  SDL_SetRenderTarget(_renderer, previousTarget);
  SDL_SetTextureBlendMode(entry.source, sourceBlend);
  SDL_SetRenderDrawBlendMode(_renderer, drawBlend);
  SDL_SetRenderDrawColor(_renderer, r, g, b, a);
  if (!copyable) {
    SDL_DestroyTexture(target);
    return;
  }
  entry.copy = target;
  // Fully opaque, blending is replacing: a plain copy gives the same pixels, faster.
  SDL_SetTextureBlendMode(entry.copy, allOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  entry.opaque = allOpaque;
}

void StaticQuadCache::endFrame() {
  for (Entry& entry : _entries) {
    // The erase below removes these entries, so their textures have to be freed first.
    if (!entry.usedThisFrame && entry.copy) {
      SDL_DestroyTexture(entry.copy);
      entry.copy = nullptr;
    }
  }
  std::erase_if(_entries, [](const Entry& entry) { return !entry.usedThisFrame; });
  for (Entry& entry : _entries) entry.usedThisFrame = false;
}

}  // namespace engine
