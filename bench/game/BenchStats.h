#pragma once
// Samples of one measured thing and the figures the benchmarks print: median, percentiles,
// maximum, and the ratio of two medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

class Samples {
 public:
  void add(double seconds) { _values.push_back(seconds); }
  bool empty() const { return _values.empty(); }
  std::size_t size() const { return _values.size(); }
  /// The value below which `fraction` (0..1) of the samples lie.
  double quantile(double fraction) const {
    if (_values.empty()) return 0;
    std::vector<double> sorted = _values;
    std::sort(sorted.begin(), sorted.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
  }
  double median() const { return quantile(0.5); }
  double max() const { return _values.empty() ? 0 : *std::max_element(_values.begin(), _values.end()); }

 private:
  std::vector<double> _values;
};

/// Seconds spent in `work`.
template <class Work>
double timed(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Puts `samples` on the benchmark's line as microseconds under `name`: its median, and with
/// `spread` its 90th percentile and maximum too.
inline void reportMicroseconds(benchmark::State& state, const std::string& name, const Samples& samples,
                               bool spread = false) {
  state.counters[name + "_us"] = samples.median() * 1e6;
  if (!spread) return;
  state.counters[name + "_p90_us"] = samples.quantile(0.9) * 1e6;
  state.counters[name + "_max_us"] = samples.max() * 1e6;
}

/// The ratio of two medians, on the benchmark's line as `name`.
inline void reportRatio(benchmark::State& state, const std::string& name, const Samples& work,
                        const Samples& floor) {
  state.counters[name] = floor.median() > 0 ? work.median() / floor.median() : 0;
}
