/*
 * Plays sound effects and one music track through SDL_mixer, and tells an observer what was asked
 * for and whether it worked. The device opens on first need; volumes set before that are stored
 * and applied later. Effects are decoded once into _chunks, keyed by full path, and _channels
 * holds the id, chunk and gain for the mixer channel of the same index. An entry can outlive its
 * sound, so ids are checked against the mixer too. Playback is halted before samples or music are
 * freed.
 */
#include "engine/platform/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "SoundLibraryMessages.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PeakLimiter.h"

namespace engine {

namespace {

constexpr const char* kTag = "AudioEngine";
constexpr int kChannels = 32;

float clampUnit(float value) {
  // std::clamp would let NaN through, and lround has no defined result for it.
  if (!std::isfinite(value)) return 0.0f;
  return std::clamp(value, 0.0f, 1.0f);
}

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
int mixerVolume(float unit) { return static_cast<int>(std::lround(clampUnit(unit) * MIX_MAX_VOLUME)); }

}  // namespace

const std::shared_ptr<AudioEngine>& AudioEngine::getInstance() {
  static const std::shared_ptr<AudioEngine> instance = std::make_shared<AudioEngine>();
  return instance;
}

// Only the device and the loaded sounds go. The object stays, and a later request can open the
// device again.
void AudioEngine::destroyInstance() { getInstance()->closeDevice(); }

AudioEngine::~AudioEngine() { closeDevice(); }

// --- device -------------------------------------------------------------------------------

bool AudioEngine::ensureDevice() {
  if (_deviceOpen) return true;
  // A failed attempt is not repeated on every play; closeDevice() clears _deviceTried and so
  // permits another.
  if (_deviceTried || !_deviceAllowed) return false;
  _deviceTried = true;
  _deviceOpen = openDevice();
  if (!_deviceOpen) ENGINE_LOG_WARN(kTag, "no audio device at all; sounds are reported but not heard");
  return _deviceOpen;
}

bool AudioEngine::openDevice() {
  const auto tryOpen = [] {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kMixFormat.rate, kMixFormat.floatSamples ? AUDIO_F32SYS : AUDIO_S16SYS, kMixFormat.channels,
                      kMixFormat.bufferFrames) != 0) {
      // Undoes the init above, so the second attempt starts the subsystem afresh and picks its
      // driver again.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    return true;
  };

  routeSoundLibraryMessagesToLog();
  if (!tryOpen()) {
    // No sound card (a server, a container, a test run): the silent driver keeps every
    // channel and timing behaving as on a real device. It must override SDL_AUDIODRIVER.
    ENGINE_LOG_DEBUG(kTag, "audio device unavailable (%s); using the dummy driver", SDL_GetError());
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!tryOpen()) {
      ENGINE_LOG_WARN(kTag, "cannot open the dummy audio driver either: %s", SDL_GetError());
      return false;
    }
    ENGINE_LOG_WARN(kTag, "no sound card found; the game plays without sound");
  }
  const int decoders = Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  // A missing decoder is no reason to fail, since other formats still play.
  if ((decoders & MIX_INIT_MP3) == 0) ENGINE_LOG_WARN(kTag, "no MP3 decoder: %s", Mix_GetError());

  const char* driver = SDL_GetCurrentAudioDriver();
  _driverName = driver != nullptr ? driver : "";
  Mix_AllocateChannels(kChannels);
  // One entry for each mixer channel, so an index here is also the channel number.
  _channels.assign(kChannels, Channel{});
  Mix_VolumeMusic(mixerVolume(_musicVolume));

  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  // limitMix() reads the stream as floats, so it is installed only if the device really opened
  // with that format. Limiter and channel count are set before the hook, because the audio thread
  // may call it at once.
  if (format == AUDIO_F32SYS) {
    _limiter = std::make_unique<PeakLimiter>(rate);
    _mixChannels = channels;
    Mix_SetPostMix(&AudioEngine::limitMix, this);
  }
  return true;
}

void AudioEngine::limitMix(void* self, unsigned char* stream, int bytes) {
  auto* engine = static_cast<AudioEngine*>(self);
  const int channels = engine->_mixChannels;
  if (!engine->_limiter || channels <= 0) return;
  // A frame is one sample for each channel: 4096 bytes of stereo floats make 512 frames.
  const int frames = bytes / int(sizeof(float) * std::size_t(channels));
  engine->_limiter->process(reinterpret_cast<float*>(stream), frames, channels);
}

void AudioEngine::closeDevice() {
  if (_deviceOpen) {
    // The mixer must stop reading before the music and chunks below are freed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  if (_music != nullptr) Mix_FreeMusic(_music);
  _music = nullptr;
  _musicPath.clear();
  for (auto& [path, chunk] : _chunks) Mix_FreeChunk(chunk);
  _chunks.clear();
  _unloadable.clear();
  _queuedPreloads.clear();  // the frame update finds nothing and goes
  _channels.clear();
  if (_deviceOpen) {
    // The hook is removed and the device closed before _limiter is reset, so the audio thread
    // cannot reach a freed limiter.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  _limiter.reset();
  _mixChannels = 0;
  _deviceOpen = false;
  _deviceTried = false;
  _driverName.clear();
}

void AudioEngine::setDeviceAllowed(bool allowed) {
  _deviceAllowed = allowed;
  // Closing also frees the loaded sounds; ensureDevice() refuses to open again until this is
  // allowed.
  if (!allowed) closeDevice();
}

// Asking can open the device as a side effect.
bool AudioEngine::hasDevice() { return ensureDevice(); }

void AudioEngine::report(const AudioEvent& event) const {
  if (_observer) _observer(event);
}

// --- effects ------------------------------------------------------------------------------

Mix_Chunk* AudioEngine::loadChunk(const std::string& fullPath) {
  if (fullPath.empty()) return nullptr;
  if (auto found = _chunks.find(fullPath); found != _chunks.end()) return found->second;
  // The device is checked first, so a file requested without one is not recorded as unloadable and
  // can still load later.
  if (!ensureDevice() || _unloadable.count(fullPath) != 0) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
  if (chunk == nullptr) {
    // Remembered so that a broken file costs one log line, not one per play.
    ENGINE_LOG_WARN(kTag, "cannot load %s: %s", fullPath.c_str(), Mix_GetError());
    _unloadable.insert(fullPath);
    return nullptr;
  }
  _chunks.emplace(fullPath, chunk);
  return chunk;
}

void AudioEngine::preloadEffect(const std::string& path) {
  AudioEvent event;
  event.type = AudioEventType::PreloadEffect;
  event.path = path;
  event.fullPath = FileUtils::getInstance()->fullPathForFilename(path);
  event.ok = loadChunk(event.fullPath) != nullptr;
  report(event);
}

void AudioEngine::queueEffectPreload(const std::string& path) {
  if (std::find(_queuedPreloads.begin(), _queuedPreloads.end(), path) != _queuedPreloads.end()) return;
  _queuedPreloads.push_back(path);
  // Decoding every effect at start-up would hold one frame for tens of milliseconds; one a
  // frame fits beside whatever the frame draws.
  Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false, [this](float) {
    // The update ends one frame after the last load: with two paths queued, frames one and two
    // load, and frame three finds the queue empty.
    if (!preloadQueuedEffect()) Director::getInstance()->getScheduler()->unscheduleUpdate(this);
  });
}

bool AudioEngine::preloadQueuedEffect() {
  if (_queuedPreloads.empty()) return false;
  // The path is taken out of the queue before loading, because the observer called by
  // preloadEffect() may change the queue.
  const std::string path = std::move(_queuedPreloads.front());
  _queuedPreloads.pop_front();
  preloadEffect(path);
  return true;
}

int AudioEngine::findChannel(unsigned id) const {
  // Zero stands for no effect and marks unused entries, so it must not match one of them.
  if (id == 0) return -1;
  for (std::size_t i = 0; i < _channels.size(); ++i) {
    if (_channels[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

int AudioEngine::freeChannel() const {
  for (std::size_t i = 0; i < _channels.size(); ++i) {
    if (Mix_Playing(static_cast<int>(i)) == 0) return static_cast<int>(i);  // paused counts as busy
  }
  return -1;
}

void AudioEngine::applyVolume(int channel) {
  // An effects volume of 0.5 and a gain of 0.5 give 0.25, which is 32 for the mixer.
  Mix_Volume(channel, mixerVolume(_effectsVolume * _channels[static_cast<std::size_t>(channel)].gain));
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                 float gain) {
  AudioEvent event;
  event.type = AudioEventType::PlayEffect;
  event.path = path;
  event.loop = loop;
  event.pitch = pitch;
  event.pan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
  event.gain = clampUnit(gain);
  // This is the intended volume; it is replaced below by the mixer's rounded one if the effect
  // starts.
  event.volume = clampUnit(_effectsVolume * event.gain);
  event.fullPath = FileUtils::getInstance()->fullPathForFilename(path);

  Mix_Chunk* chunk = loadChunk(event.fullPath);
  const int channel = chunk != nullptr ? freeChannel() : -1;
  if (chunk != nullptr && channel < 0) ENGINE_LOG_WARN(kTag, "every channel is busy; %s not played", path.c_str());
  if (channel >= 0) {
    Channel& slot = _channels[static_cast<std::size_t>(channel)];
    slot.gain = event.gain;
    slot.chunk = chunk;
    // The mixer keeps a channel's volume and panning from its previous effect: set both
    // before this one starts.
    applyVolume(channel);
    // Panning only lowers the far side. A pan of 0.5 gives left 128 and right 255, and a pan of 0
    // gives 255 on both.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - event.pan)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + event.pan)));
    Mix_SetPanning(channel, left, right);
    // For channels the count means extra repeats: 0 plays once and -1 loops without end.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) == channel) {
      slot.id = _nextId++;
      // After the counter wraps around, zero is skipped because it means no effect.
      if (_nextId == 0) _nextId = 1;
      event.id = slot.id;
      event.volume = static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
      event.ok = true;
    } else {
      ENGINE_LOG_WARN(kTag, "cannot play %s: %s", path.c_str(), Mix_GetError());
      // Otherwise the entry would keep the chunk and gain of an effect that never started.
      slot = Channel{};
    }
  }
  report(event);
  return event.id;
}

void AudioEngine::stopEffect(unsigned id) {
  AudioEvent event;
  event.type = AudioEventType::StopEffect;
  event.id = id;
  const int channel = _deviceOpen ? findChannel(id) : -1;
  if (channel >= 0) {
    // Read before halting. An effect that has already ended is still found by its id, but reports
    // ok as false.
    event.ok = Mix_Playing(channel) != 0;
    Mix_HaltChannel(channel);
    _channels[static_cast<std::size_t>(channel)] = Channel{};
  }
  report(event);
}

void AudioEngine::stopAllEffects() {
  AudioEvent event;
  event.type = AudioEventType::StopAllEffects;
  if (_deviceOpen) {
    event.ok = Mix_Playing(-1) > 0;
    Mix_HaltChannel(-1);
    std::fill(_channels.begin(), _channels.end(), Channel{});
  }
  report(event);
}

void AudioEngine::pauseAllEffects() {
  AudioEvent event;
  event.type = AudioEventType::PauseAllEffects;
  if (_deviceOpen) {
    event.ok = true;
    // Paused channels still count as playing, so freeChannel() does not hand them out.
    Mix_Pause(-1);
  }
  report(event);
}

void AudioEngine::resumeAllEffects() {
  AudioEvent event;
  event.type = AudioEventType::ResumeAllEffects;
  if (_deviceOpen) {
    event.ok = true;
    Mix_Resume(-1);
  }
  report(event);
}

void AudioEngine::unloadEffect(const std::string& path) {
  AudioEvent event;
  event.type = AudioEventType::UnloadEffect;
  event.path = path;
  event.fullPath = FileUtils::getInstance()->fullPathForFilename(path);
  // Not to be loaded again after this, when its turn comes.
  _queuedPreloads.erase(std::remove(_queuedPreloads.begin(), _queuedPreloads.end(), path), _queuedPreloads.end());
  if (auto found = _chunks.find(event.fullPath); found != _chunks.end()) {
    // The mixer must not be reading the samples when they are freed.
    for (std::size_t i = 0; i < _channels.size(); ++i) {
      // Entries of finished effects match too; clearing them leaves no pointer to the freed chunk.
      if (_channels[i].chunk == found->second) {
        Mix_HaltChannel(static_cast<int>(i));
        _channels[i] = Channel{};
      }
    }
    Mix_FreeChunk(found->second);
    _chunks.erase(found);
    event.ok = true;
  }
  // Gives a file that failed earlier another chance to load.
  _unloadable.erase(event.fullPath);
  report(event);
}

void AudioEngine::setEffectsVolume(float volume) {
  // The old volume stays, and no event is reported.
  if (!std::isfinite(volume)) {
    ENGINE_LOG_WARN(kTag, "effects volume is not a number; kept at %.2f", _effectsVolume);
    return;
  }
  _effectsVolume = clampUnit(volume);
  if (_deviceOpen) {
    for (std::size_t i = 0; i < _channels.size(); ++i) {
      // Unused entries are skipped, since playEffect() sets the volume before it starts a sound.
      // With a gain of 0.5, a new volume of 0.8 gives 51 of 128.
      if (_channels[i].id != 0) applyVolume(static_cast<int>(i));
    }
  }
  AudioEvent event;
  event.type = AudioEventType::EffectsVolume;
  event.volume = _effectsVolume;
  event.ok = true;
  report(event);
}

bool AudioEngine::isEffectPlaying(unsigned id) const {
  const int channel = _deviceOpen ? findChannel(id) : -1;
  return channel >= 0 && Mix_Playing(channel) != 0;
}

float AudioEngine::getEffectVolume(unsigned id) const {
  // -1 tells an effect that is not playing from one playing at volume 0.
  if (!isEffectPlaying(id)) return -1.0f;
  return static_cast<float>(Mix_Volume(findChannel(id), -1)) / MIX_MAX_VOLUME;
}

// --- music --------------------------------------------------------------------------------

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  AudioEvent event;
  event.type = AudioEventType::PlayMusic;
  event.path = path;
  event.loop = loop;
  event.volume = _musicVolume;
  event.fullPath = FileUtils::getInstance()->fullPathForFilename(path);
  if (!event.fullPath.empty() && ensureDevice()) {
    // The track already loaded is started again without reading the file.
    if (_music == nullptr || _musicPath != event.fullPath) {
      Mix_HaltMusic();
      if (_music != nullptr) Mix_FreeMusic(_music);
      _music = Mix_LoadMUS(event.fullPath.c_str());
      // If loading fails, the path is cleared along with the music. The previous track has already
      // been freed, so silence follows.
      _musicPath = _music != nullptr ? event.fullPath : std::string();
      if (_music == nullptr) ENGINE_LOG_WARN(kTag, "cannot load music %s: %s", path.c_str(), Mix_GetError());
    }
    if (_music != nullptr) {
      Mix_VolumeMusic(mixerVolume(_musicVolume));
      // Unlike the count for channels, 1 means a single play here.
      event.ok = Mix_PlayMusic(_music, loop ? -1 : 1) == 0;
      if (!event.ok) ENGINE_LOG_WARN(kTag, "cannot play music %s: %s", path.c_str(), Mix_GetError());
    }
  }
  report(event);
}

void AudioEngine::stopBackgroundMusic() {
  AudioEvent event;
  event.type = AudioEventType::StopMusic;
  event.path = _musicPath;
  if (_deviceOpen) {
    // Asked before halting, while the answer still tells whether there was anything to stop. The
    // music stays loaded for a later play.
    event.ok = Mix_PlayingMusic() != 0;
    Mix_HaltMusic();
  }
  report(event);
}

void AudioEngine::pauseBackgroundMusic() {
  AudioEvent event;
  event.type = AudioEventType::PauseMusic;
  if (_deviceOpen && Mix_PlayingMusic() != 0) {
    Mix_PauseMusic();
    event.ok = true;
  }
  report(event);
}

void AudioEngine::resumeBackgroundMusic() {
  AudioEvent event;
  event.type = AudioEventType::ResumeMusic;
  if (_deviceOpen && Mix_PausedMusic() != 0) {
    Mix_ResumeMusic();
    event.ok = true;
  }
  report(event);
}

bool AudioEngine::isBackgroundMusicPlaying() const {
  // The mixer reports paused music as playing, so the pause is tested separately.
  return _deviceOpen && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  if (!std::isfinite(volume)) {
    ENGINE_LOG_WARN(kTag, "music volume is not a number; kept at %.2f", _musicVolume);
    return;
  }
  // Kept even without a device; openDevice() applies it later.
  _musicVolume = clampUnit(volume);
  if (_deviceOpen) Mix_VolumeMusic(mixerVolume(_musicVolume));
  AudioEvent event;
  event.type = AudioEventType::MusicVolume;
  event.volume = _musicVolume;
  event.ok = true;
  report(event);
}

}  // namespace engine
