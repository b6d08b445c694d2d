/*
 * Turns a run of float samples into levels in dB and times in seconds. measureLevels finds the
 * peak first, because the onset threshold hangs on it, then takes the loudness from loudnessDb and
 * slides a 10 ms window of its own over the unfiltered samples. Both windows keep a running sum,
 * so the cost grows with the sample count and not with the window length.
 */
#include "Loudness.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

// The floor keeps log10 away from zero: 1.0 gives 0 dB, 0.5 about -6.02, silence -200.
double toDb(double amplitude) { return amplitude > 1e-10 ? 20 * std::log10(amplitude) : -200; }
double fromDb(double db) { return std::pow(10.0, db / 20); }

double loudnessDb(const float* samples, std::size_t count, int rate) {
  if (count == 0 || rate <= 0) return -200;
  // First-order high-pass, then the mean square over a sliding window (running sum).
  const double a = std::exp(-2 * M_PI * kLoudnessHighPassHz / rate);
  std::vector<double> squared(count);
  double previousIn = 0, previousOut = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double out = a * (previousOut + samples[i] - previousIn);
    previousIn = samples[i];
    previousOut = out;
    squared[i] = out * out;
  }
  const std::size_t window = std::max<std::size_t>(1, std::size_t(kLoudnessWindowSeconds * rate));
  double sum = 0, best = 0;
  for (std::size_t i = 0; i < count; ++i) {
    sum += squared[i];
    if (i >= window) sum -= squared[i - window];
    best = std::max(best, sum);
  }
  // A sound shorter than the window is heard over the window all the same.
  return toDb(std::sqrt(std::max(0.0, best) / double(window)));
}

SoundLevels measureLevels(const float* samples, std::size_t count, int rate) {
  SoundLevels levels;
  if (count == 0 || rate <= 0) return levels;
  std::size_t peakAt = 0;
  float peak = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const float magnitude = std::fabs(samples[i]);
    if (magnitude > peak) {
      peak = magnitude;
      peakAt = i;
    }
  }
  // 10 dB down is about 0.316 of the peak. The scan stops at the peak sample at the latest; in a
  // silent buffer the threshold is 0 and the onset stays at 0.
  const double threshold = peak * fromDb(-kOnsetBelowPeakDb);
  std::size_t onset = 0;
  while (onset < count && std::fabs(samples[onset]) < threshold) ++onset;
  levels.peakDb = toDb(peak);
  levels.peakSeconds = double(peakAt) / rate;
  levels.onsetSeconds = double(onset) / rate;
  levels.loudnessDb = loudnessDb(samples, count, rate);
  const std::size_t window = std::max<std::size_t>(1, std::size_t(0.01 * rate));
  // Starting below zero lets the first sample set the swell even in silence, where the sum never
  // exceeds 0.
  double sum = 0, best = -1;
  for (std::size_t i = 0; i < count; ++i) {
    sum += double(samples[i]) * samples[i];
    if (i >= window) sum -= double(samples[i - window]) * samples[i - window];
    if (sum > best) {
      best = sum;
      // Steps back half a window from its last sample. At 44100 Hz the window is 441, so i = 1000
      // gives 779.5 samples, about 17.7 ms.
      levels.swellSeconds = (double(i) - double(std::min(i, window)) / 2) / rate;
    }
  }
  return levels;
}

}  // namespace assetgen
