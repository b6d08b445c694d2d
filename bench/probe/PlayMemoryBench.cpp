// The memory a player's game takes: 3000 frames of scripted play (PlayScript.h), every frame
// drawn as in a window, at 540 x 960 (the HD set) and at 1536 x 2048 (the HDR set). Measured:
// the probe process's peak resident memory, and its wall time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../game/BenchStats.h"
#include "ChildProcess.h"
#include "PlayScript.h"

namespace {

void BM_PlayMemory(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  const char* root = std::getenv("TARVIX_RESOURCES");
  Samples wall, memory;
  for (auto _ : state) {
    char pattern[] = "/tmp/tarvix-playmemory-XXXXXX";
    if (!mkdtemp(pattern)) {
      state.SkipWithError("no temporary directory");
      return;
    }
    std::vector<std::string> args = {GAME_PROBE,
                                     "play",
                                     root ? root : TARVIX_BENCH_RESOURCES,
                                     pattern,
                                     std::to_string(width),
                                     std::to_string(height),
                                     std::to_string(play_script::kFrames)};
    for (const std::string& tap : play_script::taps(width, height)) args.push_back(tap);
    const ChildRun run = runChild(args);
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    if (!run.started || run.exitStatus != 0) {
      state.SkipWithError("the probe's play failed (are the resources built?)");
      return;
    }
    wall.add(run.wallSeconds);
    memory.add(run.peakMegabytes);
    state.SetIterationTime(run.wallSeconds);
  }
  state.counters["peak_MB"] = memory.median();
  state.counters["peak_max_MB"] = memory.max();
  state.counters["wall_s"] = wall.median();
}
BENCHMARK(BM_PlayMemory)
    ->Args({540, 960})
    ->Args({1536, 2048})
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
