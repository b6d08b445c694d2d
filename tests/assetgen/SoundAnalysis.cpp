/*
 * Supplies the measurements and tables that the mix test and the sound report share. A resource
 * name leads to a role, and the role to a loudness range; a second table lists pairs of sounds
 * that overlap in play. The decoder turns a file into one channel of float samples at the rate the
 * mixer really opened. For an overlap, the stems are expanded into files, and the decoded samples
 * of each pair are summed at an offset to find the peak. Offsets are in frames, so callers convert
 * seconds with the decoder's rate.
 */
#include "SoundAnalysis.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/AudioEngine.h"

namespace soundcheck {

namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

// Each role has one row: its name, then the lowest and highest loudness in dB. A new role needs a
// row as well, or roleInfo falls back to the range of the throw.
const std::vector<RoleInfo>& allRoles() {
  // Loudness as assetgen::loudnessDb measures it. The hits set the level of play; the clash
  // that loses sits at or above them; the stage start and the UI stay under them.
  static const std::vector<RoleInfo> roles = {
      {Role::Throw, "throw", -25, -19},
      {Role::Hit, "hit", -21, -16},
      {Role::Apple, "apple", -23, -17},
      {Role::BossHit, "boss hit", -21, -16},
      {Role::Loss, "loss", -19, -14},
      {Role::LossRing, "loss ring", -24, -18},
      {Role::GameOver, "game over", -19, -13},
      {Role::StageStart, "stage start", -24, -18},
      {Role::BossIntro, "boss intro", -19, -13},
      {Role::BossPhase, "boss phase", -23, -16},
      {Role::Reward, "reward", -20, -14},
      {Role::Ui, "ui", -26, -19},
  };
  return roles;
}

// A role without a row gets the first entry, so the returned reference is valid for any value.
const RoleInfo& roleInfo(Role role) {
  for (const RoleInfo& info : allRoles())
    if (info.role == role) return info;
  return allRoles().front();
}

// The first matching prefix wins, so the order matters. Clashes and apples also live under "hit/"
// and must be tested before the general "hit/" line: "MP3/hit/ev_apple_hit_gold_1.mp3" is an
// Apple, not a Hit.
Role roleOf(const std::string& path) {
  const std::string name = startsWith(path, "MP3/") ? path.substr(4) : path;
  if (startsWith(name, "ev_throw_")) return Role::Throw;
  if (startsWith(name, "boss_hit/")) return Role::BossHit;
  if (startsWith(name, "hit/ev_knife_clash_")) return Role::Loss;
  if (startsWith(name, "ev_spike_")) return Role::LossRing;
  if (startsWith(name, "hit/ev_apple_hit_")) return Role::Apple;
  if (startsWith(name, "hit/") || startsWith(name, "ev_hit_last")) return Role::Hit;
  if (startsWith(name, "ev_game_over")) return Role::GameOver;
  if (startsWith(name, "ev_target_appear_")) return Role::StageStart;
  if (startsWith(name, "ev_boss_fight_")) return Role::BossIntro;
  // "_state.mp3" has 10 characters. The size test comes first so that name.size() - 10 cannot wrap
  // around on a short name.
  if (name.size() > 10 && name.compare(name.size() - 10, 10, "_state.mp3") == 0) return Role::BossPhase;
  if (startsWith(name, "ev_button") || startsWith(name, "ev_shop_random_beep") ||
      startsWith(name, "ev_shop_random_activate") || startsWith(name, "ev_shop_select") ||
      startsWith(name, "ev_random_knife_switch") || startsWith(name, "ev_conitinue_timer"))
    return Role::Ui;
  // Whatever matched nothing above counts as a reward, so a new sound with an unknown prefix is
  // held to that range.
  return Role::Reward;
}

// On failure the object still exists but stays closed, with the reason in error(), so callers
// check isOpen() first.
MixerDecoder::MixerDecoder() {
  const engine::AudioMixFormat& mix = engine::AudioEngine::kMixFormat;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    _error = SDL_GetError();
    return;
  }
  const Uint16 format = mix.floatSamples ? AUDIO_F32SYS : AUDIO_S16SYS;
  if (Mix_OpenAudio(mix.rate, format, mix.channels, mix.bufferFrames) != 0) {
    _error = Mix_GetError();
    // Undone here because the destructor returns early for a decoder that never opened.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  int rate = 0, channels = 0;
  Uint16 obtained = 0;
  // The rate, channels and format obtained may differ from those requested, and decode() has to
  // split the bytes by the real ones.
  Mix_QuerySpec(&rate, &obtained, &channels);
  _rate = rate;
  _channels = channels;
  _format = obtained;
  _open = true;
}

MixerDecoder::~MixerDecoder() {
  if (!_open) return;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<float> MixerDecoder::decode(const std::string& path) {
  std::vector<float> out;
  if (!_open) return out;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (chunk == nullptr) {
    _error = Mix_GetError();
    return out;
  }
  const int bytesPerSample = SDL_AUDIO_BITSIZE(_format) / 8;
  // A frame holds one sample per channel. In 16-bit stereo it takes 4 bytes, so 400 bytes give 100
  // frames.
  const std::size_t frames = chunk->alen / std::size_t(bytesPerSample * _channels);
  out.resize(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    // Points at the first sample of the frame, which is the left channel; the others are skipped.
    const Uint8* at = chunk->abuf + i * std::size_t(bytesPerSample * _channels);
    if (SDL_AUDIO_ISFLOAT(_format)) {
      float value = 0;
      // Copying the bytes avoids reading a float through a byte pointer of another type and
      // alignment.
      std::memcpy(&value, at, sizeof value);
      out[i] = value;
    } else {
      Sint16 value = 0;
      std::memcpy(&value, at, sizeof value);
      // Dividing by 32768 maps -32768 to exactly -1, while 32767 stays just under 1.
      out[i] = float(value) / 32768.0f;
    }
  }
  Mix_FreeChunk(chunk);
  return out;
}

// Each row gives a label, two stems, the offset and the jitter, both in seconds. 5 / 60.0 with 2 /
// 60.0 covers three to seven frames, about 50 to 117 ms; 0.35 with 0.35 covers 0 to 0.7 s.
const std::vector<Overlap>& gameOverlaps() {
  // Offsets from the play code: a throw reaches the target in five frames; an apple on the
  // rim is cut in the frame of the hit; the burst of the last knife comes one frame after
  // its hit; the next target appears after the burst's 0.65 s, but a boss intro can bring
  // it sooner, so every offset up to then is checked.
  static const std::vector<Overlap> overlaps = {
      {"throw, then the knife sticks", "ev_throw_", "hit/ev_hit_", 5 / 60.0, 2 / 60.0},
      {"throw, then a boss is hit", "ev_throw_", "boss_hit/ev_hit_1_saw", 5 / 60.0, 2 / 60.0},
      {"throw, then the losing clash", "ev_throw_", "hit/ev_knife_clash_", 5 / 60.0, 2 / 60.0},
      {"hit and apple", "hit/ev_hit_", "hit/ev_apple_hit_", 0, 1 / 60.0},
      {"hit and golden apple", "hit/ev_hit_", "hit/ev_apple_hit_gold_", 0, 1 / 60.0},
      {"losing clash and its spike", "hit/ev_knife_clash_", "ev_spike_", 0, 1 / 60.0},
      {"last hit and the burst", "hit/ev_hit_", "ev_hit_last", 1 / 60.0, 1 / 60.0},
      {"boss's last hit and its burst", "boss_hit/ev_hit_1_saw", "ev_hit_last_special", 1 / 60.0, 1 / 60.0},
      {"burst and the next target", "ev_hit_last", "ev_target_appear_", 0.35, 0.35},
  };
  return overlaps;
}

std::vector<std::string> filesOfStem(const std::string& stem, const std::vector<std::string>& sounds) {
  std::vector<std::string> files;
  for (const std::string& sound : sounds) {
    // Takes off four characters at each end, so a name must have at least eight:
    // "MP3/hit/ev_hit_1.mp3" becomes "hit/ev_hit_1".
    const std::string name = sound.substr(4, sound.size() - 8);  // "MP3/" ... ".mp3"
    // Matches the stem itself or the stem plus one digit from 1 to 3. The length test keeps
    // "hit/ev_apple_hit_gold_1" out of the stem "hit/ev_apple_hit_".
    if (name == stem)
      files.push_back(sound);
    else if (name.size() == stem.size() + 1 && startsWith(name, stem.c_str()) && name.back() >= '1' &&
             name.back() <= '3')
      files.push_back(sound);
  }
  return files;
}

// Covers the span from the earlier start to the later end. With 100 and 50 frames at offset 80 it
// runs to 130, and both sounds add up in frames 80 to 99. A negative offset starts the second
// sound first.
double mixPeakDb(const std::vector<float>& first, const std::vector<float>& second, long offsetFrames) {
  const long begin = std::min(0L, offsetFrames);
  const long end = std::max(long(first.size()), offsetFrames + long(second.size()));
  float peak = 0;
  for (long i = begin; i < end; ++i) {
    float sum = 0;
    if (i >= 0 && i < long(first.size())) sum += first[std::size_t(i)];
    const long j = i - offsetFrames;
    if (j >= 0 && j < long(second.size())) sum += second[std::size_t(j)];
    // The sum is not clamped, so a mix that would clip gives a peak above 1 and a positive dB
    // value.
    peak = std::max(peak, std::fabs(sum));
  }
  return assetgen::toDb(peak);
}

}  // namespace soundcheck
