// 3000 frames of play in the headless desktop host: play on the menu, then every 10 frames a
// tap that throws during play, and in turn the places of "no thanks" and "restart", so that
// lost games go on to new ones. Measured: the whole run's wall time and the process's peak
// resident memory.
//
// HeadlessPlay has no screenshot due, so no frame is drawn: the time of a scripted run.
// PlayMemory saves a screenshot every 15 frames into a scratch folder, so that what play shows
// is drawn (and uploaded to the renderer) as in a window: the memory a player's game takes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../game/BenchStats.h"
#include "ChildProcess.h"

namespace {

constexpr int kFrames = 3000;

struct Box {
  float x, y, width, height;
  /// The point at fractions of the 9:16 play box, in points (y up).
  std::string at(float fx, float fy, int frame) const {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f,%.0f@%d", x + fx * width, y + fy * height, frame);
    return text;
  }
};

Box playBox(int width, int height) {
  float w = float(width), h = float(width) * 1.77f;
  if (h > float(height)) {
    h = float(height);
    w = float(height) * 0.5625f;
  }
  return {(float(width) - w) / 2, (float(height) - h) / 2, w, h};
}

std::vector<std::string> playArguments(int width, int height, const std::string& dataDir, int shotEvery) {
  const Box box = playBox(width, height);
  std::vector<std::string> args = {TARVIX_HOST,
                                   "--headless",
                                   "--size",
                                   std::to_string(width) + "x" + std::to_string(height),
                                   "--frames",
                                   std::to_string(kFrames),
                                   "--seed",
                                   "1",
                                   "--videos",
                                   "off",
                                   "--offline",
                                   "--data-dir",
                                   dataDir,
                                   "--tap",
                                   box.at(0.7f, 0.3f, 120)};
  const float places[3][2] = {{0.5f, 0.416f}, {0.5f, 0.1275f}, {0.5f, 0.2834f}};  // throw, no thanks, restart
  int turn = 0;
  for (int frame = 200; frame < kFrames; frame += 10, ++turn) {
    args.push_back("--tap");
    args.push_back(box.at(places[turn % 3][0], places[turn % 3][1], frame));
  }
  for (int frame = shotEvery; shotEvery > 0 && frame <= kFrames; frame += shotEvery) {
    args.push_back("--screenshot");
    args.push_back(dataDir + "/shot.png@" + std::to_string(frame));
  }
  return args;
}

void runPlay(benchmark::State& state, int shotEvery) {
  const int width = int(state.range(0)), height = int(state.range(1));
  Samples wall, memory;
  for (auto _ : state) {
    char pattern[] = "/tmp/tarvix-hostrun-XXXXXX";
    if (!mkdtemp(pattern)) {
      state.SkipWithError("no temporary directory");
      return;
    }
    const ChildRun run = runChild(playArguments(width, height, pattern, shotEvery));
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    if (!run.started || run.exitStatus != 0) {
      state.SkipWithError("the host run failed (is tarvix built with its resources?)");
      return;
    }
    wall.add(run.wallSeconds);
    memory.add(run.peakMegabytes);
    state.SetIterationTime(run.wallSeconds);
  }
  state.counters["wall_s"] = wall.median();
  state.counters["peak_MB"] = memory.median();
  state.counters["peak_max_MB"] = memory.max();
}
void BM_HeadlessPlay(benchmark::State& state) { runPlay(state, 0); }
BENCHMARK(BM_HeadlessPlay)->Args({540, 960})->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

void BM_PlayMemory(benchmark::State& state) { runPlay(state, 15); }
BENCHMARK(BM_PlayMemory)
    ->Args({540, 960})
    ->Args({1536, 2048})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
