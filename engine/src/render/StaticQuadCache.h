#pragma once
// Large quads that stay where they are (a screen's background) cost SDL's software rasteriser
// a full pass of per-pixel triangle sampling every frame. This cache draws such a quad once
// into a copy of the surface's size with SDL itself (the same texture, the same vertices, no
// blending), and from then on copies that result onto the frame unscaled.
//
// The copy is exact only where the sampled result is fully opaque or fully transparent
// pixel by pixel (blending an opaque pixel replaces the destination, a transparent one leaves
// it, in every blitter SDL has), so a quad qualifies only when its drawing shows nothing
// else. It also has to be plain: the same white, opaque colour at its four corners, alpha
// blending, no clip in force. A quad is cached the second frame in a row it is drawn; an entry
// not drawn in a frame is dropped at the end of that frame. A copy that is opaque all over
// hides whatever was drawn under it: the backend skips those quads.
#include <SDL.h>

#include <array>
#include <vector>

namespace engine {

class StaticQuadCache {
 public:
  /// `format`: the surface's pixel format (the copies are made in it).
  StaticQuadCache(SDL_Renderer* renderer, Uint32 format) : _renderer(renderer), _format(format) {}
  ~StaticQuadCache();
  StaticQuadCache(const StaticQuadCache&) = delete;
  StaticQuadCache& operator=(const StaticQuadCache&) = delete;

  /// Whether a quad is worth caching at all: large and plain (see above).
  static bool isCandidate(const SDL_Vertex quad[4], int surfaceWidth, int surfaceHeight);
  /// Draws the quad from the cache and returns true; false when the caller must draw it
  /// itself (first sight, or a result the cache cannot copy exactly). `version` names the
  /// texture's pixels: a new version is a new quad. `triangles` and `indices` are how the
  /// caller draws it (for a large quad, pieces): the copy is made of exactly those.
  bool draw(SDL_Texture* texture, unsigned version, const SDL_Vertex quad[4],
            const std::vector<SDL_Vertex>& triangles, const std::vector<int>& indices, int surfaceWidth,
            int surfaceHeight);
  /// The area a cached, fully opaque copy of this quad covers, or null: what is drawn there
  /// before it is hidden by it. Changes nothing.
  const SDL_Rect* opaqueCover(SDL_Texture* texture, unsigned version, const SDL_Vertex quad[4]);
  /// Drops the entries this frame did not draw.
  void endFrame();
  std::size_t size() const { return _entries.size(); }

 private:
  struct Entry {
    SDL_Texture* source = nullptr;
    unsigned version = 0;
    std::array<float, 16> corners{};  // positions and texture coordinates
    SDL_Texture* copy = nullptr;      // null: seen once only, or not copyable exactly
    SDL_Rect area{};
    bool built = false;   // the copy was tried
    bool opaque = false;  // every pixel of the copy is opaque
    bool usedThisFrame = false;
  };
  static std::array<float, 16> cornersOf(const SDL_Vertex quad[4]);
  Entry* find(SDL_Texture* texture, unsigned version, const std::array<float, 16>& corners);
  /// Renders the quad alone and keeps the result when it can be copied exactly.
  void build(Entry& entry, const SDL_Vertex quad[4], const std::vector<SDL_Vertex>& triangles,
             const std::vector<int>& indices, int surfaceWidth, int surfaceHeight);

  SDL_Renderer* _renderer;
  Uint32 _format;
  std::vector<Entry> _entries;
};

}  // namespace engine
