#pragma once
// The last stage of the effects mix. The mixer adds its channels in floating point without
// clipping; this brings the sum back under the ceiling before it reaches the sound card.
// Below the ceiling it does nothing. A frame that would pass it lowers the gain at once
// (so no sample ever clips); the gain then returns to 1 over the release time.
//
// Runs on the audio thread; a limiter belongs to one stream and is not shared.
namespace engine {

class PeakLimiter {
 public:
  /// Highest sample magnitude that leaves the limiter (-0.2 dB re full scale).
  static constexpr float kCeiling = 0.977f;
  /// Time for the gain to come most of the way back after a loud moment, in seconds.
  static constexpr float kReleaseSeconds = 0.08f;

  explicit PeakLimiter(int sampleRate = 44100);

  /// Limits `frames` interleaved frames of `channels` samples in place. Samples that are not
  /// numbers become silence.
  void process(float* samples, int frames, int channels);
  /// The gain applied to the last frame: 1 when nothing was loud.
  float gain() const { return _gain; }

 private:
  float _gain = 1.0f;
  float _release;  // per-frame step back towards 1
};

}  // namespace engine
