// 3000 frames of scripted play (PlayScript.h) in the headless desktop host with no screenshot
// due, so no frame is drawn: the wall time of a scripted run, and its peak memory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../game/BenchStats.h"
#include "ChildProcess.h"
#include "PlayScript.h"

namespace {

// Every iteration starts a new host process with its own empty data directory, so nothing saved by
// one run reaches the next. The time reported is the child's wall time, which leaves out making
// and removing that directory.
void BM_HeadlessPlay(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  Samples wall, memory;
  for (auto _ : state) {
    char pattern[] = "/tmp/tarvix-hostrun-XXXXXX";
    if (!mkdtemp(pattern)) {
      state.SkipWithError("no temporary directory");
      return;
    }
    // The fixed seed, disabled videos and offline mode keep the runs alike.
    std::vector<std::string> args = {TARVIX_HOST, "--headless",
                                     "--size",    std::to_string(width) + "x" + std::to_string(height),
                                     "--frames",  std::to_string(play_script::kFrames),
                                     "--seed",    "1",
                                     "--videos",  "off",
                                     "--offline", "--data-dir",
                                     pattern};
    // Taps are worked out for this screen size, and each is passed behind its own `--tap`.
    for (const std::string& tap : play_script::taps(width, height)) {
      args.push_back("--tap");
      args.push_back(tap);
    }
    const ChildRun run = runChild(args);
    std::error_code ignored;
    // Removed before the result is checked, so a failed run leaves no directory behind either.
    std::filesystem::remove_all(pattern, ignored);
    if (!run.started || run.exitStatus != 0) {
      state.SkipWithError("the host run failed (is tarvix built with its resources?)");
      return;
    }
    wall.add(run.wallSeconds);
    memory.add(run.peakMegabytes);
    state.SetIterationTime(run.wallSeconds);
  }
  // With three iterations the median is the middle run, so one slow run doesn't shift it.
  state.counters["wall_s"] = wall.median();
  state.counters["peak_MB"] = memory.median();
}
BENCHMARK(BM_HeadlessPlay)->Args({540, 960})->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
