// Reading, posing and drawing a skeleton: what a frame and a load cost.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonBinary.h"
#include "engine/skeleton/SkeletonJson.h"

using namespace engine;
using namespace engine::skeleton;

namespace {

// Returns the whole skeleton fixture as raw bytes, or an empty string when the file cannot be
// opened.
std::string fixture() {
  std::ifstream in(TARVIX_SKELETON_FIXTURE, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::shared_ptr<Atlas> atlas() {
  // The function-local static builds the atlas on the first call; later calls just copy the
  // shared_ptr, so the readers do not parse the atlas text again.
  static std::shared_ptr<Atlas> shared = Atlas::createFromText(
      "hero.png\nsize: 64,32\nred\n  bounds: 0,0,16,16\ngreen\n  bounds: 16,0,16,16\n"
      "blue\n  bounds: 32,0,16,16\nbar\n  rotate: true\n  bounds: 48,0,16,8\n",
      [](const std::string&) {
        Texture2D* page = Texture2D::createWithImage(Image(64, 32), "hero.png");
        page->retain();  // kept for the whole run
        return page;
      });
  return shared;
}

void ReadJson(benchmark::State& state) {
  // Read before the loop, so that file access stays out of the measured time.
  const std::string text = fixture();
  for (auto _ : state) {
    SkeletonJson reader(atlas());
    benchmark::DoNotOptimize(reader.readSkeletonData(text));
  }
  // Iterations times input size lets the library report bytes per second; both factors are widened
  // first so that the product is computed in 64 bits.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(ReadJson);

void ReadBinary(benchmark::State& state) {
  // Needs no atlas here: this data just serves as the source for the binary writer, while the
  // timed reader below gets the atlas.
  const auto data = SkeletonJson().readSkeletonData(fixture());
  // Converting the JSON fixture in memory lets both read benchmarks load the same skeleton.
  const std::vector<uint8_t> bytes = SkeletonBinary::write(*data);
  for (auto _ : state) {
    SkeletonBinary reader(atlas());
    benchmark::DoNotOptimize(reader.readSkeletonData(bytes.data(), bytes.size()));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(ReadBinary);

/// One frame of one node: advance, pose, world transforms, draw into the command list.
void FrameOfOneNode(benchmark::State& state) {
  const auto data = SkeletonJson(atlas()).readSkeletonData(fixture());
  // The node is given a raw pointer, so `data` is held by this function until after the node's
  // release.
  SkeletonAnimation* node = SkeletonAnimation::createWithData(data.get());
  node->retain();
  node->setAnimation(0, "walk", true);
  // A second track, so each update has two looping animations to advance.
  node->setAnimation(1, "idle", true);
  Renderer renderer;
  for (auto _ : state) {
    node->update(1.0f / 60);
    // Emptied each round; otherwise the quads of earlier frames would pile up and later iterations
    // would measure a growing list.
    renderer.clear();
    node->visit(&renderer, AffineTransform::identity(), 0);
    benchmark::DoNotOptimize(renderer.getQuadCount());
  }
  node->release();
}
BENCHMARK(FrameOfOneNode);

}  // namespace

BENCHMARK_MAIN();
