#pragma once
// What the audio engine reports to its observer: every call that changes what is heard,
// whether or not a device is open, so that tests and tools can see what the game played.
#include <string>

namespace engine {

enum class AudioEventType {
  PreloadEffect,
  PlayEffect,
  StopEffect,
  StopAllEffects,
  PauseAllEffects,
  ResumeAllEffects,
  UnloadEffect,
  EffectsVolume,
  PlayMusic,
  StopMusic,
  PauseMusic,
  ResumeMusic,
  MusicVolume,
};

struct AudioEvent {
  AudioEventType type = AudioEventType::PlayEffect;
  std::string path;      // as the caller gave it
  std::string fullPath;  // as found through the file lookup; empty when missing
  unsigned id = 0;       // the effect's id (0: none, or the play failed)
  bool loop = false;
  float pitch = 1.0f;
  float pan = 0.0f;
  float gain = 1.0f;
  /// Play: the effect's volume as set on the mixer (effects volume x gain); volume events:
  /// the new volume.
  float volume = 0.0f;
  /// Whether it took effect: the sound loaded, the effect started, something was stopped.
  bool ok = false;
};

}  // namespace engine
