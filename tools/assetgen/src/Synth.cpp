/*
 * Builds sounds by adding generated samples onto a float buffer that grows as needed, so layers
 * can overlap. Each generator turns seconds into sample positions, calls ensure, then adds into
 * its range; addModes and addArpeggio are loops over addTone. The filters rewrite the whole
 * buffer, so they affect only what was added before them. finish belongs last, because it trims,
 * caps, levels and fades the mixed result.
 */
#include "Synth.hpp"

#include "Loudness.hpp"
#include "Rng.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Linear attack, then exponential decay from 1: with attack 0.002 and decay 0.2, t = 0.001 gives
// 0.5 and t = 0.202 gives e^-1, about 0.37. A zero attack never reaches the division.
double envAt(double t, double dur, const Env& e) {
  if (t < 0 || t > dur) return 0;
  double v = t < e.attack ? t / e.attack : std::exp(-(t - e.attack) / std::max(1e-4, e.decay));
  const double tail = 0.006;
  // Ramps the last 6 ms to zero, since a note cut off mid-decay would click.
  if (dur - t < tail) v *= (dur - t) / tail;
  return v;
}

double wave(Wave w, double phase) {
  const double p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return std::sin(2 * M_PI * p);
    case Wave::Triangle: return 4 * std::abs(p - 0.5) - 1;
    case Wave::Square: return std::tanh(6 * std::sin(2 * M_PI * p)) * 0.8;
    case Wave::Saw: return 2 * p - 1;
  }
  return 0;
}

void ensure(Buf& b, size_t n) {
  if (b.size() < n) b.resize(n, 0.f);
}

}  // namespace

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Buf silence(double seconds) { return Buf(static_cast<size_t>(seconds * kSampleRate), 0.f); }

void addTone(Buf& b, double t0, double dur, double f0, double f1, Wave w, double amp, Env env,
             double vibratoHz, double vibratoDepth) {
  const size_t s0 = static_cast<size_t>(t0 * kSampleRate);
  const size_t n = static_cast<size_t>(dur * kSampleRate);
  ensure(b, s0 + n);
  double phase = 0;
  const double ratio = f1 / f0;
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / kSampleRate;
    // The sweep is even in pitch: from 200 to 800 Hz the halfway frequency is 400. f0 must not be
    // zero.
    double f = f0 * std::pow(ratio, t / dur);
    if (vibratoHz > 0) f *= 1 + vibratoDepth * std::sin(2 * M_PI * vibratoHz * t);
    // Phase is summed in cycles, which keeps the wave continuous while the pitch moves.
    phase += f / kSampleRate;
    b[s0 + i] += static_cast<float>(amp * envAt(t, dur, env) * wave(w, phase));
  }
}

void addNoise(Buf& b, double t0, double dur, double amp, Env env, double c0, double c1, double q,
              uint32_t seed) {
  const size_t s0 = static_cast<size_t>(t0 * kSampleRate);
  const size_t n = static_cast<size_t>(dur * kSampleRate);
  ensure(b, s0 + n);
  Rng rng(seed);
  // State-variable band-pass.
  double low = 0, band = 0;
  const double damp = 1.0 / std::max(0.5, q);
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / kSampleRate;
    const double c = c0 * std::pow(c1 / c0, t / dur);
    // Limiting the centre to 44100 / 6 = 7350 Hz holds f to at most 2 * sin(pi / 6) = 1.
    const double f = 2 * std::sin(M_PI * std::min(c, kSampleRate / 6.0) / kSampleRate);
    const double x = rng.range(-1, 1);
    low += f * band;
    const double high = x - low - damp * band;
    band += f * high;
    b[s0 + i] += static_cast<float>(amp * envAt(t, dur, env) * band * 1.5);
  }
}

void addPluck(Buf& b, double t0, double freq, double dur, double amp, double brightness,
              uint32_t seed) {
  const size_t s0 = static_cast<size_t>(t0 * kSampleRate);
  const size_t n = static_cast<size_t>(dur * kSampleRate);
  ensure(b, s0 + n);
  // Whole samples only: 440 Hz gives 100 samples, which sounds at 441 Hz.
  const size_t period = std::max<size_t>(2, static_cast<size_t>(kSampleRate / freq));
  std::vector<double> line(period);
  Rng rng(seed);
  for (auto& v : line) v = rng.range(-1, 1);
  const double blend = 0.5 + 0.49 * brightness;
  size_t idx = 0;
  for (size_t i = 0; i < n; ++i) {
    const double cur = line[idx];
    const double nxt = line[(idx + 1) % period];
    // Averaging with the next value wears off high frequencies on each trip round the line;
    // brightness 0 averages evenly, 1 keeps 99 percent of the current value.
    line[idx] = (blend * cur + (1 - blend) * nxt) * 0.996;
    const double t = double(i) / kSampleRate;
    double fade = 1;
    if (dur - t < 0.01) fade = (dur - t) / 0.01;
    b[s0 + i] += static_cast<float>(amp * cur * fade);
    idx = (idx + 1) % period;
  }
}

// decays needs an entry for each frequency, while missing amps fall back to 0.5. Five times the
// longest decay leaves that mode at e^-5, under 1 percent.
void addModes(Buf& b, double t0, const std::vector<double>& freqs, const std::vector<double>& decays,
              const std::vector<double>& amps, double amp) {
  double longest = 0;
  for (double d : decays) longest = std::max(longest, d);
  const double dur = longest * 5;
  for (size_t k = 0; k < freqs.size(); ++k)
    addTone(b, t0, dur, freqs[k], freqs[k] * 0.995, Wave::Sine,
            amp * (k < amps.size() ? amps[k] : 0.5), Env{0.0008, decays[k]});
}

void addArpeggio(Buf& b, double t0, const std::vector<double>& freqs, double step, double noteDur,
                 double amp, Wave w, Env env) {
  for (size_t i = 0; i < freqs.size(); ++i)
    addTone(b, t0 + i * step, noteDur, freqs[i], freqs[i], w, amp, env);
}

void lowpass(Buf& b, double cutoff) {
  const double a = 1 - std::exp(-2 * M_PI * cutoff / kSampleRate);
  double y = 0;
  for (auto& s : b) {
    y += a * (s - y);
    s = static_cast<float>(y);
  }
}

void highpass(Buf& b, double cutoff) {
  const double a = 1 - std::exp(-2 * M_PI * cutoff / kSampleRate);
  double y = 0;
  for (auto& s : b) {
    y += a * (s - y);
    s = static_cast<float>(s - y);
  }
}

namespace {

// Leaves samples below the knee alone and bends the rest smoothly towards the ceiling, which
// it never reaches: transients lose their very tip, nothing else changes.
float rounded(float x, double knee, double ceiling) {
  const double magnitude = std::abs(x);
  if (magnitude <= knee) return x;
  const double room = ceiling - knee;
  const double bent = knee + room * std::tanh((magnitude - knee) / room);
  return static_cast<float>(x < 0 ? -bent : bent);
}

}  // namespace

void applyLevel(Buf& b, Level level) {
  if (b.empty()) return;
  float peak = 0;
  for (float s : b) peak = std::max(peak, std::abs(s));
  if (peak <= 0) return;
  const double ceiling = fromDb(level.ceilingDb);
  const double knee = ceiling * fromDb(-4);
  // Past this gain the rounding would flatten the sound; better a little quieter.
  const double maxGain = ceiling / peak * fromDb(kMaxRoundingDb);
  // Each pass starts from this copy, so rounding is not applied on top of rounding.
  const Buf source = b;
  double gain = fromDb(level.loudnessDb - loudnessDb(source.data(), source.size(), kSampleRate));
  for (int pass = 0; pass < 6; ++pass) {
    gain = std::min(gain, maxGain);
    for (size_t i = 0; i < b.size(); ++i) b[i] = rounded(static_cast<float>(source[i] * gain), knee, ceiling);
    const double miss = level.loudnessDb - loudnessDb(b.data(), b.size(), kSampleRate);
    // Rounding lowers the loudness, so the gain is corrected by the remaining miss, for at most
    // six passes. Once the gain is capped and the sound is still too quiet, more passes cannot
    // help.
    if (std::abs(miss) < 0.05 || (miss > 0 && gain >= maxGain)) break;
    gain *= fromDb(miss);
  }
}

void finish(Buf& b, Level level, double maxSeconds) {
  size_t end = b.size();
  while (end > kSampleRate / 20 && std::abs(b[end - 1]) < 1e-4f) --end;
  b.resize(end);
  const size_t cap = static_cast<size_t>(maxSeconds * kSampleRate);
  if (b.size() > cap) {
    b.resize(cap);
    // The cut is faded before levelling, so the loudness is measured on the shortened sound.
    const size_t tail = std::min<size_t>(cap, kSampleRate / 6);
    for (size_t i = 0; i < tail; ++i) b[cap - 1 - i] *= static_cast<float>(i) / tail;
  }
  applyLevel(b, level);
  // A last fade of 10 ms (441 samples) ends the sound on exactly zero.
  const size_t fade = std::min<size_t>(b.size(), kSampleRate / 100);
  for (size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / fade;
}

}  // namespace assetgen
