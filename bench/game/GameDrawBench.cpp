// One drawn gameplay frame of the main scene at 540 x 960 on SDL's software rasteriser (the
// offscreen backend), beside its floor: a software renderer of the same size clearing its
// surface and copying one full-screen opaque image onto it unscaled, the least any
// full-screen frame costs there.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchGame.h"
#include "BenchStats.h"
#include "engine/base/Director.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "gameplay/Gameplayb2d.h"

namespace {

/// The floor: a surface, its software renderer and one opaque full-screen texture.
struct CopyFloor {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;

  CopyFloor(int width, int height) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) return;
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    std::vector<Uint32> pixels(std::size_t(width) * std::size_t(height));
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff000000u | Uint32(i * 2654435761u >> 8);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  ~CopyFloor() {
    if (renderer) SDL_DestroyRenderer(renderer);  // frees the texture too
    if (surface) SDL_FreeSurface(surface);
  }
  void frame() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderFlush(renderer);
  }
};

void BM_DrawnGameplayFrame(benchmark::State& state) {
  BenchGame game;
  if (!game.open()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  const engine::Size screen = game.screen();
  auto backend = engine::RenderBackend::createOffscreen(int(screen.width), int(screen.height));
  engine::Renderer renderer;
  engine::installRenderBackend(&renderer, backend.get());
  if (!game.play({})) {
    engine::installRenderBackend(nullptr, nullptr);
    state.SkipWithError("the main scene could not be played");
    return;
  }
  for (int i = 0; i < 3; ++i) {  // a few knives in the log
    game.tapMiddle();
    game.frames(30);
  }

  CopyFloor copy(int(screen.width), int(screen.height));
  const auto& director = engine::Director::getInstance();
  Samples work, floor;
  for (auto _ : state) {
    const double seconds = timed([&] { director->drawScene(); });
    work.add(seconds);
    floor.add(timed([&] { copy.frame(); }));
    state.SetIterationTime(seconds);
  }
  state.counters["quads"] = static_cast<double>(renderer.getQuadCount());
  state.counters["draw_calls"] = static_cast<double>(backend->getLastDrawCalls());
  reportMicroseconds(state, "frame", work);
  reportMicroseconds(state, "copy_floor", floor);
  reportRatio(state, "ratio", work, floor);
  engine::installRenderBackend(nullptr, nullptr);
}
BENCHMARK(BM_DrawnGameplayFrame)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
