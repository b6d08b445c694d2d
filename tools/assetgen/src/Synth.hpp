// A small synthesiser: tones, noise, plucks and struck modes with envelopes and filters.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

inline constexpr int kSampleRate = 44100;

using Buf = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw };

struct Env {
  double attack = 0.002;  // seconds
  double decay = 0.2;     // exponential time constant after the attack
};

Buf silence(double seconds);

// A tone sweeping exponentially from f0 to f1 over dur.
void addTone(Buf& b, double t0, double dur, double f0, double f1, Wave w, double amp, Env env,
             double vibratoHz = 0, double vibratoDepth = 0);
// Noise through a band-pass whose centre sweeps from c0 to c1 Hz (q: narrowness).
void addNoise(Buf& b, double t0, double dur, double amp, Env env, double c0, double c1, double q,
              uint32_t seed);
// A plucked string (Karplus-Strong), brightness 0..1.
void addPluck(Buf& b, double t0, double freq, double dur, double amp, double brightness,
              uint32_t seed);
// A struck object: damped sinusoidal modes.
void addModes(Buf& b, double t0, const std::vector<double>& freqs, const std::vector<double>& decays,
              const std::vector<double>& amps, double amp);
// A chord of plucks or tones, note by note with a delay between them.
void addArpeggio(Buf& b, double t0, const std::vector<double>& freqs, double step, double noteDur,
                 double amp, Wave w, Env env);

void lowpass(Buf& b, double cutoff);
void highpass(Buf& b, double cutoff);

// How loud a finished sound is: its loudness (Loudness.hpp) and the ceiling its peaks are
// rounded off under, both in dB re full scale. The ceiling leaves room for the sounds that
// play together.
struct Level {
  double loudnessDb;
  double ceilingDb;
};
// Trims trailing silence, caps the length (fading the cut) and brings the sound to its level.
void finish(Buf& b, Level level, double maxSeconds = 1.45);
// Gain towards the loudness, with the peaks above the knee rounded off below the ceiling.
// A sound whose peaks would need more than kMaxRoundingDb of rounding stays quieter.
void applyLevel(Buf& b, Level level);
inline constexpr double kMaxRoundingDb = 6;

double noteHz(int midi);

}  // namespace assetgen
