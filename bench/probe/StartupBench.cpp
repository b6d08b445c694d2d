// Start-up to the first interactive frame (540 x 960, headless, a first launch), beside its
// floor: decoding the PNGs that frame needed (those the game decoded on its main thread by
// then) with SDL_image alone. Each is a process of its own, run in turn, timed from its start
// to the line it prints when it is there (its ending is not counted). `background` counts
// what the texture loader decoded meanwhile; `in_process_ms` is the time from main() on,
// `launch_ms` of it to the end of launching (the engine, the offscreen surface, the splash)
// and `second_step_ms` the frame of the second start-up step (skeletons, sounds, services,
// the main scene), from a first run.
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

/// What the probe says of its start-up.
struct ProbeLine {
  int frames = 0, decoded = 0, background = 0;
  double seconds = 0, launched = 0, slowest = 0;
};

ProbeLine readLine(const ChildRun& run) {
  ProbeLine line;
  std::sscanf(run.output.c_str(), "frames %d seconds %lf decoded %d background %d launched %lf slowest %lf",
              &line.frames, &line.seconds, &line.decoded, &line.background, &line.launched, &line.slowest);
  return line;
}

void BM_StartupToFirstInteractiveFrame(benchmark::State& state) {
  const std::string list = std::filesystem::temp_directory_path() / "tarvix-startup-decoded.txt";
  const ChildRun first = startGame(list);
  if (!first.started || first.exitStatus != 0) {
    state.SkipWithError("the start-up probe failed (are the resources built?)");
    return;
  }
  ProbeLine line = readLine(first);
  Samples game, decode, inProcess, launch, secondStep;
  for (auto _ : state) {
    const ChildRun run = startGame();
    const ChildRun floor = runChild({GAME_PROBE, "decode", list});
    if (run.exitStatus != 0 || floor.exitStatus != 0) {
      state.SkipWithError("a probe run failed");
      return;
    }
    // Up to the line each prints when it is there: a process's start counts, its ending not.
    game.add(run.firstLineSeconds);
    decode.add(floor.firstLineSeconds);
    line = readLine(run);
    inProcess.add(line.seconds);
    launch.add(line.launched);
    secondStep.add(line.slowest);
    state.SetIterationTime(run.firstLineSeconds);
  }
  state.counters["frames"] = line.frames;
  state.counters["pngs"] = static_cast<double>(lineCount(list));
  state.counters["background"] = line.background;
  state.counters["in_process_ms"] = inProcess.median() * 1e3;
  state.counters["launch_ms"] = launch.median() * 1e3;
  state.counters["second_step_ms"] = secondStep.median() * 1e3;
  state.counters["startup_ms"] = game.median() * 1e3;
  state.counters["decode_ms"] = decode.median() * 1e3;
  reportRatio(state, "ratio", game, decode);
}
BENCHMARK(BM_StartupToFirstInteractiveFrame)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
