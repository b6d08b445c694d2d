// Wall time of resource generation: the full tree, and each family alone.
// Run under `taskset -c 0,1` to see what a two-core machine takes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Each pass clears the output directory first, so the tool can't reuse files from the pass before.
// The clearing and the shell's start fall inside the measured time along with the tool itself.
// `args` goes into the shell command unquoted, so it may hold several words, as in `--only
// images`.
void generate(benchmark::State& state, const std::string& args) {
  const auto out = std::filesystem::temp_directory_path() / "assetgen-bench";
  for (auto _ : state) {
    std::filesystem::remove_all(out);
    const std::string cmd = std::string(ASSETGEN_BIN) + " --manifest " + ASSETGEN_MANIFEST_PATH +
                            " --out " + out.string() + " " + args + " > /dev/null";
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("assetgen failed");
  }
  // Runs after the loop has ended, so this last removal isn't timed.
  std::filesystem::remove_all(out);
}

void BM_Full(benchmark::State& s) { generate(s, ""); }
void BM_Images(benchmark::State& s) { generate(s, "--only images"); }
void BM_Sounds(benchmark::State& s) { generate(s, "--only sounds"); }
void BM_Skeletons(benchmark::State& s) { generate(s, "--only skeletons"); }

// Real time is needed because the work happens in a child process, which this process's own CPU
// clock doesn't count.
BENCHMARK(BM_Full)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Images)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Sounds)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Skeletons)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
