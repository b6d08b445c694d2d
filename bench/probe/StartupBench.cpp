// Start-up to the first interactive frame (540 x 960, headless, a first launch), beside its
// floor: decoding the PNGs that frame needed (those the game decoded on its main thread by
// then) with SDL_image alone. Each is a whole process, run in turn; the figures are
// whole-process wall times. `background` counts what the texture loader decoded meanwhile.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../game/BenchStats.h"
#include "ChildProcess.h"

namespace {

std::string resources() {
  const char* root = std::getenv("TARVIX_RESOURCES");
  return root ? root : TARVIX_BENCH_RESOURCES;
}

std::string freshDataDir() {
  char pattern[] = "/tmp/tarvix-startup-XXXXXX";
  return mkdtemp(pattern) ? std::string(pattern) + "/" : std::string();
}

ChildRun startGame(const std::string& list = "") {
  const std::string data = freshDataDir();
  ChildRun run = runChild({GAME_PROBE, "startup", resources(), data, list});
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
  return run;
}

std::size_t lineCount(const std::string& path) {
  std::ifstream in(path);
  std::size_t count = 0;
  for (std::string line; std::getline(in, line);) count += line.empty() ? 0 : 1;
  return count;
}

void BM_StartupToFirstInteractiveFrame(benchmark::State& state) {
  const std::string list = std::filesystem::temp_directory_path() / "tarvix-startup-decoded.txt";
  const ChildRun first = startGame(list);
  if (!first.started || first.exitStatus != 0) {
    state.SkipWithError("the start-up probe failed (are the resources built?)");
    return;
  }
  int frames = 0, decoded = 0, background = 0;
  double seconds = 0;
  std::sscanf(first.output.c_str(), "frames %d seconds %lf decoded %d background %d", &frames, &seconds,
              &decoded, &background);
  Samples game, decode;
  for (auto _ : state) {
    const ChildRun run = startGame();
    const ChildRun floor = runChild({GAME_PROBE, "decode", list});
    if (run.exitStatus != 0 || floor.exitStatus != 0) {
      state.SkipWithError("a probe run failed");
      return;
    }
    game.add(run.wallSeconds);
    decode.add(floor.wallSeconds);
    state.SetIterationTime(run.wallSeconds);
  }
  state.counters["frames"] = frames;
  state.counters["pngs"] = static_cast<double>(lineCount(list));
  state.counters["background"] = background;
  state.counters["startup_ms"] = game.median() * 1e3;
  state.counters["decode_ms"] = decode.median() * 1e3;
  reportRatio(state, "ratio", game, decode);
}
BENCHMARK(BM_StartupToFirstInteractiveFrame)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
