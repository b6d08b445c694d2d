#pragma once
// Plays the game's sound effects by symbolic name through the engine's audio engine.
//
// Every file is "MP3/" + name + ".mp3". Seven sounds have three recorded variants, picked by
// the play type; the boss hit sounds are loaded only while their boss is on screen.
//
// The two switches (sound effects, music) and the first-launch flag live in the engine's
// key-value store directly, unenciphered, unlike every other setting (they need no cipher to
// be read). A fresh install starts with both switched on. Nothing starts
// background music; the music switch only sets the music volume. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "app/SoundTypes.h"
#include "engine/base/Ref.h"
#include "progression/ShopTypes.h"

class SoundDirector : public engine::Ref {
 public:
  static constexpr const char* kSoundEffectsKey = "gamesoundEffects";
  static constexpr const char* kMusicKey = "gamemusic";
  static constexpr const char* kFirstLaunchKey = "sound_first_launch";

  /// Created on first use.
  static const std::shared_ptr<SoundDirector>& getInstance();
  /// Drops the shared instance (and the continue sound's id it holds). For tests; the game
  /// never calls it.
  static void destroyInstance();

  ~SoundDirector() override;

  // --- static operations (they use the shared instance) --------------------------------
  /// Nothing when sound effects are off or the sound is SOUND_NONE.
  static void playSound(gSound sound, sound_play_type type = SOUND_PLAY_RANDOM, bool loop = false);
  /// The shared instance's preload(); start-up calls it once.
  static void preload_sounds();
  static bool is_sound_effects_enabled();
  static bool is_music_enabled();
  /// Stores the switch, then applies the effects volume.
  static void setSoundEffectsOn(bool on);
  /// Stores the switch, then applies the music volume.
  static void setBackgroundMusicOn(bool on);
  /// Both switches, music first.
  static void setSound(bool on);

  // --- names ----------------------------------------------------------------------------
  /// The stem, followed for a sound with variants by the variant the play type picks.
  /// Empty for values outside the table.
  std::string gSoundName(gSound sound, sound_play_type type);
  std::string fullSoundPath(const std::string& name);
  /// "boss_hit/ev_hit_" + variant + "_" + the boss's stem (nothing after the underscore for
  /// items that are not bosses).
  std::string get_boss_hit_sound_name(SHOP_ITEM boss, int variant);

  bool is_random_range_sound(gSound sound);
  /// 3 for the sounds with variants, else 0.
  int get_sound_random_count(gSound sound);
  /// The sounds with variants, in table order.
  std::vector<gSound> getRandomRangeSounds();

  // --- playback -------------------------------------------------------------------------
  /// Switches both on at the first launch, queues every effect but the boss hit sounds for
  /// preloading (one a frame from the next frame on), then applies both volumes.
  void preload();
  /// Effects volume 1 when sound effects are on, else 0.
  void refresh_sound_effects();
  /// Music volume 0.5 when music is on, else 0.
  void refresh_music();

  /// The continue countdown; plays whatever the switch says, because the effects volume
  /// already silences it when effects are off. Remembers the effect's id.
  void playContinueSound();
  void stopContinueSound();
  unsigned getContinueSoundId() const { return continue_sound_id; }

  /// Queues the boss's three hit sounds for preloading, one a frame; unloading takes them out
  /// of the queue too.
  void preload_boss_hit_sound(SHOP_ITEM boss);
  void unload_boss_hit_sound(SHOP_ITEM boss);
  /// One of the boss's three hit variants at random, when sound effects are on.
  void playLastHitSound(SHOP_ITEM boss);

 private:
  SoundDirector();

  unsigned continue_sound_id = 0;
};
