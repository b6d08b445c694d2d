/*
 * Checks how the settings switches get their defaults, where they are stored and who answers for
 * them. The tests drive the static Settings calls against a store private to each test and reopen
 * that store to imitate a later launch. Raw key lookups show where a value went: random mode is
 * found under an enciphered key, while sounds and music are compared with SoundDirector.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DataDirFixture.h"
#include "app/SoundDirector.h"
#include "engine/platform/UserDefault.h"
#include "progression/SPEncryption.h"
#include "progression/Settings.h"

namespace {

using SettingsTest = DataDirTest;

TEST_F(SettingsTest, FreshInstallHasRandomModeOffAndVibrationOnAfterStartUp) {
  EXPECT_FALSE(Settings::getStateOn(SETTINGS_TYPE_RANDOM_KNIFE));
  // With nothing stored, vibration reads as off like any other switch, so the "on" expected below
  // has to come from the start-up call.
  EXPECT_FALSE(Settings::getStateOn(SETTINGS_TYPE_VIBRATION));
  Settings::set_first_state_as_enabled(SETTINGS_TYPE_VIBRATION);  // what start-up does
  EXPECT_TRUE(Settings::getStateOn(SETTINGS_TYPE_VIBRATION));
  EXPECT_FALSE(Settings::getStateOn(SETTINGS_TYPE_RANDOM_KNIFE));
}

TEST_F(SettingsTest, FirstLaunchDefaultDoesNotOverrideThePlayersChoice) {
  Settings::set_first_state_as_enabled(SETTINGS_TYPE_VIBRATION);
  Settings::setStateOn(SETTINGS_TYPE_VIBRATION, false);
  // A stored "off" has to count as a choice already made. If the default looked only at the
  // current value, "off" would look the same as "never set" and vibration would come back on here.
  Settings::set_first_state_as_enabled(SETTINGS_TYPE_VIBRATION);
  EXPECT_FALSE(Settings::getStateOn(SETTINGS_TYPE_VIBRATION));
  // Also after the store is opened again, as on a later launch.
  engine::UserDefault::getInstance()->reopen();
  Settings::set_first_state_as_enabled(SETTINGS_TYPE_VIBRATION);
  EXPECT_FALSE(Settings::getStateOn(SETTINGS_TYPE_VIBRATION));
}

TEST_F(SettingsTest, OwnSwitchesAreStoredEncipheredUnderTheirTypesKey) {
  Settings::setStateOn(SETTINGS_TYPE_RANDOM_KNIFE, true);
  auto store = engine::UserDefault::getInstance();
  EXPECT_FALSE(store->hasKey("settings_5")) << "never under the plain key";
  // The key is enciphered as well as the value, so this lookup works only because encryptString
  // gives the same text for the same input.
  const std::string stored = store->getStringForKey(SPEncryption::encryptString("settings_5").c_str());
  EXPECT_EQ(SPEncryption::decryptString(stored), "1");
  EXPECT_TRUE(Settings::getStateOn(SETTINGS_TYPE_RANDOM_KNIFE));
  // Toggling as the main scene does.
  Settings::setStateOn(SETTINGS_TYPE_RANDOM_KNIFE, !Settings::getStateOn(SETTINGS_TYPE_RANDOM_KNIFE));
  EXPECT_FALSE(Settings::getStateOn(SETTINGS_TYPE_RANDOM_KNIFE));
}

TEST_F(SettingsTest, SoundsAndMusicBelongToTheSoundDirector) {
  const settings_type types[] = {SETTINGS_TYPE_SOUNDS, SETTINGS_TYPE_MUSIC};
  for (settings_type type : types) {
    // The sequence forces a change in both directions, whatever state the first call finds.
    for (bool on : {true, false, true}) {
      Settings::setStateOn(type, on);
      const bool director = type == SETTINGS_TYPE_SOUNDS ? SoundDirector::is_sound_effects_enabled()
                                                         : SoundDirector::is_music_enabled();
      EXPECT_EQ(director, on) << "type " << type;
      EXPECT_EQ(Settings::getStateOn(type), on) << "type " << type;
    }
  }
  auto store = engine::UserDefault::getInstance();
  // Sounds and music are types 1 and 2; after three writes each, neither may have an entry like
  // the one random mode gets for type 5.
  EXPECT_FALSE(store->hasKey(SPEncryption::encryptString("settings_1").c_str()));
  EXPECT_FALSE(store->hasKey(SPEncryption::encryptString("settings_2").c_str()));
}

TEST_F(SettingsTest, LaunchVibrationDefaultWithAndWithoutHaptics) {
  struct Launch {
    bool haptics;
    int session;
    bool vibrationAfter;
  };
  // A device without haptics: off on the first launch only; the player's later "on" stays.
  for (const Launch& launch : {Launch{false, 0, false}, Launch{false, 1, false}}) {
    Settings::apply_launch_vibration_default(launch.haptics, launch.session);
    EXPECT_EQ(Settings::getStateOn(SETTINGS_TYPE_VIBRATION), launch.vibrationAfter) << launch.session;
  }
  Settings::setStateOn(SETTINGS_TYPE_VIBRATION, true);
  engine::UserDefault::getInstance()->reopen();
  // The session number alone must not trigger the switch-off: something that outlives the reopen
  // has to block it, or the player's "on" would be lost here.
  Settings::apply_launch_vibration_default(false, 0);  // even a session counter read as 0 again
  EXPECT_TRUE(Settings::getStateOn(SETTINGS_TYPE_VIBRATION)) << "switched off once only";
}

TEST_F(SettingsTest, LaunchVibrationDefaultIsOnWithHaptics) {
  Settings::apply_launch_vibration_default(true, 0);
  EXPECT_TRUE(Settings::getStateOn(SETTINGS_TYPE_VIBRATION));
  Settings::apply_launch_vibration_default(true, 1);
  EXPECT_TRUE(Settings::getStateOn(SETTINGS_TYPE_VIBRATION));
}

TEST(SettingsNames, RowsAndNames) {
  EXPECT_EQ(Settings::getItems(), (std::vector<settings_type>{SETTINGS_TYPE_SOUNDS, SETTINGS_TYPE_VIBRATION}));
  // MUSIC has a name although getItems lists no row for it, so neither list can be derived from
  // the other. A type without a name gives an empty string.
  const struct {
    int type;
    const char* name;
  } rows[] = {{1, "SOUNDS"}, {2, "MUSIC"}, {4, "VIBRATION"}, {5, ""}, {3, ""}, {0, ""}, {99, ""}};
  for (const auto& row : rows) {
    EXPECT_EQ(Settings::getName(static_cast<settings_type>(row.type)), row.name) << row.type;
  }
}

}  // namespace
