#pragma once
// The simple audio engine: short effects on mixer channels, one background music track,
// and a volume for each. Paths are resource names, found through FileUtils.
//
// The device opens on first use. When the system's audio driver cannot be opened (no sound
// card), the silent "dummy" driver is used instead and one warning says so; when even that
// fails, or the device is not allowed, nothing is heard but every call is still reported to
// the observer (plays then return 0). The mix passes a peak limiter, so effects that play
// together never clip. Main thread only.
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/AudioEvent.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class PeakLimiter;

/// What the mixer plays: every effect is converted to this when it is loaded.
struct AudioMixFormat {
  int rate = 44100;   ///< samples per second
  int channels = 2;   ///< stereo, for panning
  /// Floating point: the mixer sums channels without clipping and the peak limiter brings
  /// the sum under full scale (PeakLimiter.h).
  bool floatSamples = true;
  int bufferFrames = 512;  ///< frames per mixing pass: 11.6 ms, the delay the mixer adds
};

class AudioEngine {
 public:
  static constexpr AudioMixFormat kMixFormat{};

  using Observer = std::function<void(const AudioEvent& event)>;

  static const std::shared_ptr<AudioEngine>& getInstance();
  /// Stops and frees everything and closes the device; the next use opens it again.
  /// The shared instance stays the same object (volumes and observer are kept).
  static void destroyInstance();

  AudioEngine() = default;
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;
  ~AudioEngine();

  // --- effects --------------------------------------------------------------------------
  void preloadEffect(const std::string& path);
  /// Preloads the effect soon: one queued effect a frame from the next frame on, in the order
  /// queued, each reported as a preload then. An effect played before its turn loads at once,
  /// as any effect does. A path queued already is not queued twice.
  void queueEffectPreload(const std::string& path);
  /// Preloads the next queued effect now; false when the queue is empty.
  bool preloadQueuedEffect();
  std::size_t getQueuedPreloadCount() const { return _queuedPreloads.size(); }
  /// Starts the effect (loading it first if needed) at effects volume x gain, pan -1 (left)
  /// to 1 (right). The mixer cannot change pitch; it is accepted and reported only.
  /// Returns the effect's id, or 0 when nothing plays.
  unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                      float pan = 0.0f, float gain = 1.0f);
  void stopEffect(unsigned id);
  void stopAllEffects();
  void pauseAllEffects();
  void resumeAllEffects();
  /// Stops the effect wherever it plays and frees it.
  void unloadEffect(const std::string& path);
  /// 0..1; applies at once to effects that are playing.
  void setEffectsVolume(float volume);
  float getEffectsVolume() const { return _effectsVolume; }
  bool isEffectPlaying(unsigned id) const;
  /// The mixer's volume (0..1) for a playing effect; -1 when it is not playing.
  float getEffectVolume(unsigned id) const;

  // --- background music -----------------------------------------------------------------
  void playBackgroundMusic(const std::string& path, bool loop = true);
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying() const;
  /// 0..1; kept while no music plays and applied to the next.
  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume() const { return _musicVolume; }

  // --- device and observation -----------------------------------------------------------
  /// False: never open the device (a run that must stay silent). Closing happens at once.
  void setDeviceAllowed(bool allowed);
  /// Opens the device if it is not yet tried; whether one is open.
  bool hasDevice();
  /// The SDL audio driver in use ("pulseaudio", "dummy", ...); empty without a device.
  const std::string& getDriverName() const { return _driverName; }
  void setObserver(Observer observer) { _observer = std::move(observer); }

 private:
  struct Channel {
    unsigned id = 0;
    float gain = 1.0f;
    Mix_Chunk* chunk = nullptr;
  };

  bool ensureDevice();
  bool openDevice();
  static void limitMix(void* self, unsigned char* stream, int bytes);
  void closeDevice();
  Mix_Chunk* loadChunk(const std::string& fullPath);
  int findChannel(unsigned id) const;
  int freeChannel() const;
  void applyVolume(int channel);
  void report(const AudioEvent& event) const;

  float _effectsVolume = 1.0f;
  float _musicVolume = 1.0f;
  bool _deviceAllowed = true;
  bool _deviceTried = false;
  bool _deviceOpen = false;
  std::string _driverName;
  unsigned _nextId = 1;
  std::vector<Channel> _channels;
  std::unordered_map<std::string, Mix_Chunk*> _chunks;  // by full path
  std::set<std::string> _unloadable;                      // full paths that failed to load
  std::deque<std::string> _queuedPreloads;                // resource names, in order
  Mix_Music* _music = nullptr;
  std::string _musicPath;
  Observer _observer;
  std::unique_ptr<PeakLimiter> _limiter;  // while the device is open; used on the audio thread
  int _mixChannels = 0;
};

}  // namespace engine
