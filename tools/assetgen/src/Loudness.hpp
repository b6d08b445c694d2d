// How the mix is judged. The generator levels each sound with these measures and the tests
// check the decoded files with the same ones, so "as loud as a hit" means one thing.
#pragma once

#include <cstddef>

namespace assetgen {

/// Window of the loudness measure: short sounds are heard by their loudest tenth of a second.
inline constexpr double kLoudnessWindowSeconds = 0.1;
/// Small speakers give little below this; the loudness measure leaves it out.
inline constexpr double kLoudnessHighPassHz = 150;
/// A sound has started once it comes this close to its peak.
inline constexpr double kOnsetBelowPeakDb = 10;

struct SoundLevels {
  double peakDb = -200;      ///< loudest sample, dB re full scale
  double loudnessDb = -200;  ///< loudest 100 ms, RMS after the high-pass, dB re full scale
  double onsetSeconds = 0;   ///< first sample within kOnsetBelowPeakDb of the peak
  double peakSeconds = 0;    ///< where the loudest sample is
  double swellSeconds = 0;   ///< middle of the loudest 10 ms: where the sound is at its fullest
};

SoundLevels measureLevels(const float* samples, std::size_t count, int rate);
double loudnessDb(const float* samples, std::size_t count, int rate);

double toDb(double amplitude);
double fromDb(double db);

}  // namespace assetgen
