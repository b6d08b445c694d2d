#pragma once
// The model behind the player's switches. Sound effects and music belong to the sound
// director, which keeps them in the engine's store; this model forwards to it. The other
// switches it stores itself, enciphered, under "settings_%i" with the type (default off),
// and remembers under "settings_first_%i" that a type got its first-launch default.
#include <string>
#include <vector>

#include "progression/SettingsType.h"

class Settings {
 public:
  /// The rows of the settings screen: sounds, then vibration unless the device is a tablet.
  static std::vector<settings_type> getItems();
  /// "SOUNDS", "MUSIC", "VIBRATION"; empty for any other type.
  static std::string getName(settings_type type);
  static bool getStateOn(settings_type type);
  static void setStateOn(settings_type type, bool on);
  /// Switches `type` on the first time it is called for that type, and never again, so the
  /// player's later choice stays.
  static void set_first_state_as_enabled(settings_type type);
  /// The launch default of vibration: on from the very first run, except that a device
  /// without haptics (`hapticsAvailable` false) starts with it off on its first launch
  /// (`session` 0), once, remembered under "vibration_disabled"; the player may switch it
  /// back on and it stays on.
  static void apply_launch_vibration_default(bool hapticsAvailable, int session);
};
