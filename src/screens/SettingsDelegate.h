#pragma once
// What the settings screen tells its owner (the main scene): a switch changed, so the sound
// director and the knife in play can follow it.
#include "progression/SettingsType.h"

class SettingsDelegate {
 public:
  virtual ~SettingsDelegate() = default;
  virtual void settings_did_change(settings_type type) {}
};
