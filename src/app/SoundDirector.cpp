/*
 * Turns a sound value into a file path and plays, preloads or unloads that file. The value indexes
 * the stem table, a variant digit follows where the sound has variants, and fullSoundPath()
 * completes the path; playing and preloading share this route, so they agree on the file names.
 * The switches are read from the store at each use, and the refresh methods carry them over to the
 * engine's volumes. On a fresh install preload() has to run first, since the switches read as off
 * until it stores them.
 */
#include "app/SoundDirector.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/base/Random.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"

namespace {

constexpr float kEffectsOnVolume = 1.0f;
constexpr float kMusicOnVolume = 0.5f;
// Holds for the seven sounds with variants and for the boss hits alike, so raising it calls for
// another recording of each of them.
constexpr int kVariantCount = 3;
// The loop bound of the preload: wider than the table, so that a sound added to the table is
// preloaded without touching this file.
constexpr int kPreloadRange = 500;

// Indexed by the gSound value, so the order must match the enum. A stem ending in an underscore
// expects a variant number after it. The array size must grow with the list: a size larger than
// the list leaves null stems at the end, which cannot be made into strings.
constexpr std::array<const char*, 46> kStems = {
    "ev_button_click",
    "ev_throw_",
    "hit/ev_hit_",
    "hit/ev_knife_clash_",
    "hit/ev_apple_hit_",
    "ev_target_appear_",
    "ev_game_over",
    "ev_hit_last",
    "ev_hit_last_special",
    "ev_spike_",
    "boss_hit/ev_hit_",
    "ev_shop_random_beep",
    "ev_shop_random_unlock",
    "ev_shop_random_activate",
    "ev_shop_select_item",
    "ev_shop_select_locked_item",
    "ev_shop_pop_up_unlock",
    "ev_shop_select_item_confirm",
    "ev_conitinue_timer",
    "ev_logo",
    "ev_video_watched_3",
    "ev_apples_coins",
    "ev_buttons_appear_3",
    "ev_boss_fight_hit",
    "ev_boss_defeated_rare",
    "ev_boss_defeated_legendary",
    "ev_boss_defeated",
    "ev_boss_defeated_end",
    "ev_boss_fight_rare",
    "ev_boss_fight_legendary",
    "ev_bought",
    "ev_apple_pie_state",
    "ev_aqua_helmet_state",
    "ev_camera_state",
    "ev_fan_state",
    "ev_grill_state",
    "ev_knight_helmet_state",
    "ev_xp_bar_pop",
    "ev_xp_bar_fill",
    "ev_xp_unlocked_popup",
    "powerups/ev_pwr_up_second_chance",
    "powerups/ev_pwr_up_extra_continue",
    "powerups/ev_pwr_up_extra_apples",
    "hit/ev_apple_hit_gold_",
    "ev_double_xp",
    "ev_random_knife_switch",
};

// Indexed by boss - 2012.
constexpr std::array<const char*, 34> kBossStems = {
    "button",        "candy",   "casino_token", "cheese",    "coke",         "compass",
    "deathstar",     "diamond", "diver_helmet", "donut",     "fortune_wheel", "gear",
    "lemon",         "moon",    "pseudo_batman", "pumpkin",  "shield",       "sushi",
    "tire",          "tomato",  "vinyl",        "wool_ball", "matroshka",    "waffle",
    "baskorb",       "life_belt", "saw",        "balloon",   "disco",        "grill",
    "armor_helmet",  "fan",     "camera",       "apple_pie",
};

const std::vector<gSound>& randomRangeSounds() {
  static const std::vector<gSound> sounds = {SOUND_THROW,  SOUND_HIT,   SOUND_KNIFE_ON_KNIFE,
                                             SOUND_APPLE_HIT, SOUND_TARGET_APPEAR, SOUND_SPIKE,
                                             SOUND_APPLE_HIT_GOLD};
  return sounds;
}

std::string numberText(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", value);
  return text;
}

std::shared_ptr<SoundDirector>& sharedSlot() {
  static std::shared_ptr<SoundDirector> instance;
  return instance;
}

engine::UserDefault& store() { return *engine::UserDefault::getInstance(); }
engine::AudioEngine& audio() { return *engine::AudioEngine::getInstance(); }

}  // namespace

const std::shared_ptr<SoundDirector>& SoundDirector::getInstance() {
  std::shared_ptr<SoundDirector>& slot = sharedSlot();
  if (!slot) {
    // A counted engine object: the handle gives back the creator's reference.
    slot = std::shared_ptr<SoundDirector>(new SoundDirector(), [](SoundDirector* d) { d->release(); });
  }
  return slot;
}

// A caller that copied the handle keeps the old object alive; the next getInstance() makes a new
// one with no continue sound remembered.
void SoundDirector::destroyInstance() { sharedSlot().reset(); }

SoundDirector::SoundDirector() = default;
SoundDirector::~SoundDirector() = default;

// --- static operations ----------------------------------------------------------------------

void SoundDirector::playSound(gSound sound, sound_play_type type, bool loop) {
  if (!is_sound_effects_enabled() || sound == SOUND_NONE) return;
  const auto& director = getInstance();
  audio().playEffect(director->fullSoundPath(director->gSoundName(sound, type)), loop, 1.0f, 0.0f,
                     1.0f);
}

void SoundDirector::preload_sounds() { getInstance()->preload(); }

bool SoundDirector::is_sound_effects_enabled() { return store().getBoolForKey(kSoundEffectsKey, false); }

bool SoundDirector::is_music_enabled() { return store().getBoolForKey(kMusicKey, false); }

void SoundDirector::setSoundEffectsOn(bool on) {
  // The store is written first because the refresh reads the switch back from it; the other way
  // round would apply the old setting.
  store().setBoolForKey(kSoundEffectsKey, on);
  getInstance()->refresh_sound_effects();
}

void SoundDirector::setBackgroundMusicOn(bool on) {
  store().setBoolForKey(kMusicKey, on);
  getInstance()->refresh_music();
}

void SoundDirector::setSound(bool on) {
  setBackgroundMusicOn(on);
  setSoundEffectsOn(on);
}

// --- names ----------------------------------------------------------------------------------

std::string SoundDirector::gSoundName(gSound sound, sound_play_type type) {
  // The negative check comes before the cast, which would turn a negative value into a huge index.
  // The empty result is also what ends up skipping the unused values in preload().
  if (sound < 0 || static_cast<std::size_t>(sound) >= kStems.size()) return {};
  std::string name = kStems[static_cast<std::size_t>(sound)];
  if (!is_random_range_sound(sound)) return name;
  if (type == SOUND_PLAY_RANDOM) {
    name += numberText(engine::randomInt(1, kVariantCount));
  } else if (type >= SOUND_PLAY_VARIANT_1 && type <= SOUND_PLAY_VARIANT_4) {
    // The enumerator's own value becomes the digit, so SOUND_THROW with the value 2 gives
    // "ev_throw_2". preload() casts plain numbers from 1 up to this type and relies on the same
    // match. Other play types leave the bare stem.
    name += numberText(type);
  }
  return name;
}

std::string SoundDirector::fullSoundPath(const std::string& name) { return "MP3/" + name + ".mp3"; }

std::string SoundDirector::get_boss_hit_sound_name(SHOP_ITEM boss, int variant) {
  std::string name = std::string(kStems[SOUND_BOSS_HIT]) + numberText(variant) + "_";
  // The bounds keep the index inside the boss table, so the range of boss items and the table must
  // grow together. The first boss with variant 2 gives "boss_hit/ev_hit_2_button".
  if (boss >= SHOP_ITEM_FIRST_BOSS && boss <= SHOP_ITEM_LAST_BOSS) {
    name += kBossStems[static_cast<std::size_t>(boss - SHOP_ITEM_FIRST_BOSS)];
  }
  return name;
}

bool SoundDirector::is_random_range_sound(gSound sound) {
  const auto& sounds = randomRangeSounds();
  return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
}

int SoundDirector::get_sound_random_count(gSound sound) {
  return is_random_range_sound(sound) ? kVariantCount : 0;
}

std::vector<gSound> SoundDirector::getRandomRangeSounds() { return randomRangeSounds(); }

// --- playback -------------------------------------------------------------------------------

void SoundDirector::preload() {
  // The flag is missing only until the first run stores it; later launches skip this block and so
  // keep the player's own choice of switches.
  if (!store().getBoolForKey(kFirstLaunchKey, false)) {
    setSound(true);
    store().setBoolForKey(kFirstLaunchKey, true);
  }
  for (int value = 0; value < kPreloadRange; ++value) {
    const auto sound = static_cast<gSound>(value);
    // This stem is incomplete without a variant and a boss, so there is no single file to queue;
    // preload_boss_hit_sound() does it for a given boss.
    if (sound == SOUND_BOSS_HIT) continue;
    if (is_random_range_sound(sound)) {
      for (int variant = 1; variant <= get_sound_random_count(sound); ++variant) {
        const std::string name = gSoundName(sound, static_cast<sound_play_type>(variant));
        if (!name.empty()) audio().queueEffectPreload(fullSoundPath(name));
      }
    } else {
      // Values past the end of the table get an empty name and queue nothing. With 46 stems, the
      // boss one left out and seven sounds in three variants, 38 + 21 = 59 files are queued.
      const std::string name = gSoundName(sound, SOUND_PLAY_NO_VARIANT);
      if (!name.empty()) audio().queueEffectPreload(fullSoundPath(name));
    }
  }
  // On later launches no setter has run by now, so this is where the stored switches reach the
  // engine's volumes.
  refresh_sound_effects();
  refresh_music();
}

void SoundDirector::refresh_sound_effects() {
  audio().setEffectsVolume(is_sound_effects_enabled() ? kEffectsOnVolume : 0.0f);
}

void SoundDirector::refresh_music() {
  audio().setBackgroundMusicVolume(is_music_enabled() ? kMusicOnVolume : 0.0f);
}

// Only the latest id is kept, so stop a running countdown before starting another. The id stays
// set when the sound ends by itself, until stopContinueSound() clears it.
void SoundDirector::playContinueSound() {
  continue_sound_id = audio().playEffect(
      fullSoundPath(gSoundName(SOUND_CONTINUE_TIMER, SOUND_PLAY_NO_VARIANT)), false, 1.0f, 0.0f, 1.0f);
}

void SoundDirector::stopContinueSound() {
  // Zero means that no countdown is remembered, which makes a second stop harmless.
  if (continue_sound_id == 0) return;
  audio().stopEffect(continue_sound_id);
  continue_sound_id = 0;
}

void SoundDirector::preload_boss_hit_sound(SHOP_ITEM boss) {
  for (int variant = 1; variant <= kVariantCount; ++variant) {
    audio().queueEffectPreload(fullSoundPath(get_boss_hit_sound_name(boss, variant)));
  }
}

// Must build the same names as preload_boss_hit_sound(), or files loaded for the boss would stay
// in memory.
void SoundDirector::unload_boss_hit_sound(SHOP_ITEM boss) {
  for (int variant = 1; variant <= kVariantCount; ++variant) {
    audio().unloadEffect(fullSoundPath(get_boss_hit_sound_name(boss, variant)));
  }
}

void SoundDirector::playLastHitSound(SHOP_ITEM boss) {
  // This method does not go through playSound(), so it checks the switch itself.
  if (!is_sound_effects_enabled()) return;
  const int variant = engine::randomInt(1, kVariantCount);
  audio().playEffect(fullSoundPath(get_boss_hit_sound_name(boss, variant)), false, 1.0f, 0.0f, 1.0f);
}
