/*
 * Reads and writes the player's switches, sending music and sounds to SoundDirector and keeping
 * the others as booleans in SPUserDefault. Launch defaults go through the same setStateOn as the
 * player's choices, and a separate stored flag for each default keeps it from being applied twice.
 */
#include "progression/Settings.h"

#include <string>

#include "app/SoundDirector.h"
#include "platform/PlatformManager.h"
#include "progression/SPUserDefault.h"

namespace {

constexpr const char* kVibrationDisabledKey = "vibration_disabled";

std::string stateKey(settings_type type) { return "settings_" + std::to_string(static_cast<int>(type)); }

std::string firstKey(settings_type type) {
  return "settings_first_" + std::to_string(static_cast<int>(type));
}

}  // namespace

std::vector<settings_type> Settings::getItems() {
  std::vector<settings_type> items{SETTINGS_TYPE_SOUNDS};
  if (!PlatformManager::isIpad()) items.push_back(SETTINGS_TYPE_VIBRATION);
  return items;
}

std::string Settings::getName(settings_type type) {
  switch (type) {
    case SETTINGS_TYPE_SOUNDS: return "SOUNDS";
    case SETTINGS_TYPE_MUSIC: return "MUSIC";
    case SETTINGS_TYPE_VIBRATION: return "VIBRATION";
    default: return "";
  }
}

// Types without a case of their own, vibration and random knife among them, share the default
// branch; type 4 is read from "settings_4".
bool Settings::getStateOn(settings_type type) {
  switch (type) {
    case SETTINGS_TYPE_MUSIC: return SoundDirector::is_music_enabled();
    case SETTINGS_TYPE_SOUNDS: return SoundDirector::is_sound_effects_enabled();
    default: return SPUserDefault::getInstance()->getBoolForKey(stateKey(type).c_str(), false);
  }
}

void Settings::setStateOn(settings_type type, bool on) {
  switch (type) {
    case SETTINGS_TYPE_MUSIC: SoundDirector::setBackgroundMusicOn(on); break;
    case SETTINGS_TYPE_SOUNDS: SoundDirector::setSoundEffectsOn(on); break;
    default: SPUserDefault::getInstance()->setBoolForKey(stateKey(type).c_str(), on); break;
  }
}

void Settings::set_first_state_as_enabled(settings_type type) {
  const std::string key = firstKey(type);
  auto store = SPUserDefault::getInstance();
  if (store->getBoolForKey(key.c_str(), false)) return;
  // The flag is separate from the state because a stored "off" and a missing entry both read as
  // false.
  store->setBoolForKey(key.c_str(), true);
  setStateOn(type, true);
}

void Settings::apply_launch_vibration_default(bool hapticsAvailable, int session) {
  // This has to come before the haptics check. On a first launch without haptics the switch goes
  // on here and off below; in the reverse order this call would turn it on again.
  set_first_state_as_enabled(SETTINGS_TYPE_VIBRATION);
  const auto& store = SPUserDefault::getInstance();
  if (session == 0 && !hapticsAvailable && !store->getBoolForKey(kVibrationDisabledKey, false)) {
    store->setBoolForKey(kVibrationDisabledKey, true);
    setStateOn(SETTINGS_TYPE_VIBRATION, false);
  }
}
