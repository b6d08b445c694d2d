/*
 * Feeds synthetic interleaved stereo to a fresh limiter in each test, then checks the samples it
 * rewrote in place and the gain it reports. One helper builds the tones and the other measures the
 * largest absolute sample. Vectors count samples while process counts frames, so a stereo vector's
 * size is halved on the way in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/platform/PeakLimiter.h"

using engine::PeakLimiter;

namespace {

constexpr int kRate = 44100;

// Interleaved stereo: the same sine on both channels.
std::vector<float> sine(double seconds, double amplitude, double frequency = 440) {
  std::vector<float> out;
  // The cast drops any part of a frame: 0.05 s gives 2205 frames, which become 4410 samples.
  const int frames = int(seconds * kRate);
  for (int i = 0; i < frames; ++i) {
    const float v = float(amplitude * std::sin(2 * M_PI * frequency * i / kRate));
    out.push_back(v);
    out.push_back(v);
  }
  return out;
}

// `from` is a sample index, not a frame index. A NaN never raises the peak, because std::max keeps
// its first argument when the comparison is false.
float peakOf(const std::vector<float>& samples, std::size_t from = 0) {
  float peak = 0;
  for (std::size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

}  // namespace

TEST(PeakLimiter, LeavesAMixUnderTheCeilingAlone) {
  PeakLimiter limiter(kRate);
  const std::vector<float> in = sine(0.2, 0.9);
  std::vector<float> out = in;
  limiter.process(out.data(), int(out.size() / 2), 2);
  // Exact equality, so even a delay of one frame or a rounding in the last bit would fail.
  EXPECT_EQ(out, in);
  EXPECT_EQ(limiter.gain(), 1.0f);
}

TEST(PeakLimiter, ThreeLoudEffectsTogetherNeverClip) {
  // What the mixer hands over when three effects near full scale start together.
  PeakLimiter limiter(kRate);
  std::vector<float> mix = sine(0.3, 0.8, 440);
  const std::vector<float> b = sine(0.3, 0.8, 660), c = sine(0.3, 0.8, 1320);
  // Three peaks of 0.8 can add up to at most 2.4; the assertion below makes sure the limiter
  // really has work to do.
  for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += b[i] + c[i];
  ASSERT_GT(peakOf(mix), 1.5f);
  // In buffers of 512 frames, as the mixer calls it.
  for (std::size_t frame = 0; frame < mix.size() / 2; frame += 512)
    limiter.process(mix.data() + frame * 2, int(std::min<std::size_t>(512, mix.size() / 2 - frame)), 2);
  EXPECT_LE(peakOf(mix), PeakLimiter::kCeiling);
  EXPECT_GT(peakOf(mix), 0.9f * PeakLimiter::kCeiling) << "limited, not silenced";
}

TEST(PeakLimiter, GainComesBackAfterTheLoudMoment) {
  PeakLimiter limiter(kRate);
  std::vector<float> loud = sine(0.05, 2.0);
  limiter.process(loud.data(), int(loud.size() / 2), 2);
  EXPECT_LT(limiter.gain(), 0.5f);
  // Half a second of a quiet tone later the quiet tone is whole again.
  std::vector<float> quiet = sine(0.5, 0.3);
  // process overwrites its buffer, so the input is kept for the comparison.
  const std::vector<float> original = quiet;
  limiter.process(quiet.data(), int(quiet.size() / 2), 2);
  EXPECT_GT(limiter.gain(), 0.99f);
  // Skips the part where the gain is still recovering: 4410 frames are 8820 samples, so the check
  // starts at sample 35280 of 44100.
  const std::size_t lastTenth = quiet.size() - std::size_t(0.1 * kRate) * 2;
  EXPECT_NEAR(peakOf(quiet, lastTenth), peakOf(original, lastTenth), 0.005f);
}

TEST(PeakLimiter, SamplesThatAreNotNumbersBecomeSilence) {
  PeakLimiter limiter(kRate);
  std::vector<float> mix = {0.5f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(), 0.25f};
  limiter.process(mix.data(), 2, 2);
  EXPECT_EQ(mix, (std::vector<float>{0.5f, 0.0f, 0.0f, 0.25f}));
  // The infinity must not count as a peak, or it would pull the gain down for the sound that
  // follows.
  EXPECT_EQ(limiter.gain(), 1.0f);
}
