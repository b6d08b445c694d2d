/*
 * Limits interleaved float samples in place with one gain shared by the channels of a frame; it
 * drops at once on a peak and climbs back towards 1, carrying over between calls.
 */
#include "engine/platform/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

PeakLimiter::PeakLimiter(int sampleRate)
    : _release(1.0f - std::exp(-1.0f / (kReleaseSeconds * float(std::max(1, sampleRate))))) {}

void PeakLimiter::process(float* samples, int frames, int channels) {
  if (samples == nullptr || frames <= 0 || channels <= 0) return;
  for (int frame = 0; frame < frames; ++frame) {
    float* at = samples + std::ptrdiff_t(frame) * channels;
    float peak = 0;
    for (int c = 0; c < channels; ++c) {
      if (!std::isfinite(at[c])) at[c] = 0;
      peak = std::max(peak, std::fabs(at[c]));
    }
    _gain += (1.0f - _gain) * _release;
    // From a gain of 1, a peak of twice kCeiling gives 0.5 within the same frame.
    if (peak * _gain > kCeiling) _gain = kCeiling / peak;
    // The clamp only catches the rounding of the division above.
    for (int c = 0; c < channels; ++c) at[c] = std::clamp(at[c] * _gain, -kCeiling, kCeiling);
  }
}

}  // namespace engine
