// What reaches the audio engine when the game plays a sound, with the switches on and off.
#include <set>

#include "SoundFixture.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"

using engine::AudioEventType;

namespace {

// Compares what the director asks for with what the audio engine recorded. Each test sets the
// switches and any files it needs, clears the fixture's event list, makes its calls and then
// filters the list by event type. An event is recorded even when no file exists, so path tests can
// run without files, while checks of ok or of a live id need a real one. Ordinary effects are not
// requested at all when switched off, but the continue sound still runs at volume 0, so that it
// can become audible later.
void expectPlainEffect(const engine::AudioEvent& play, bool loop) {
  EXPECT_EQ(play.loop, loop);
  EXPECT_FLOAT_EQ(play.pitch, 1.0f);
  EXPECT_FLOAT_EQ(play.pan, 0.0f);
  EXPECT_FLOAT_EQ(play.gain, 1.0f);
}

}  // namespace

TEST_F(SoundTest, PlaySoundPlaysTheChosenVariantAtFullVolume) {
  SoundDirector::setSoundEffectsOn(true);
  // Only this file exists, so the first play below can succeed while the second has nothing to
  // open.
  addSoundFile("MP3/ev_throw_2.mp3");
  // Drops what the set-up and the switch recorded, so that the counts below cover the tested calls
  // alone.
  events.clear();

  SoundDirector::playSound(SOUND_THROW, SOUND_PLAY_VARIANT_2, false);
  // This sound has no variants, so asking for the third must still give the plain name.
  SoundDirector::playSound(SOUND_GAME_OVER, SOUND_PLAY_VARIANT_3, true);

  const auto plays = eventsOf(AudioEventType::PlayEffect);
  // A fatal check, because the lines below index both entries.
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].path, "MP3/ev_throw_2.mp3");
  expectPlainEffect(plays[0], false);
  EXPECT_FLOAT_EQ(plays[0].volume, 1.0f);
  EXPECT_TRUE(plays[0].ok) << "the real file should have started";
  EXPECT_EQ(plays[1].path, "MP3/ev_game_over.mp3");
  expectPlainEffect(plays[1], true);
  // No file for it here: asked for all the same, nothing heard.
  EXPECT_FALSE(plays[1].ok);
}

TEST_F(SoundTest, SwitchedOffEffectsPlayNothing) {
  SoundDirector::setSoundEffectsOn(false);
  // With the file in place for item 2015, silence cannot be put down to a missing file when
  // variant 1 is drawn.
  addSoundFile("MP3/boss_hit/ev_hit_1_cheese.mp3");
  events.clear();

  SoundDirector::playSound(SOUND_BUTTON_CLICK, SOUND_PLAY_RANDOM, false);
  SoundDirector::playSound(SOUND_THROW, SOUND_PLAY_RANDOM, true);
  director().playLastHitSound(2015);

  // No request may exist at all: a play at volume 0 would fail this check too.
  EXPECT_TRUE(eventsOf(AudioEventType::PlayEffect).empty());
}

TEST_F(SoundTest, NoSoundPlaysNothingEvenWithEffectsOn) {
  SoundDirector::setSoundEffectsOn(true);
  events.clear();
  // The name for this value is empty, which would turn into the path "MP3/.mp3". The call has to
  // stop before it asks the engine for that.
  SoundDirector::playSound(SOUND_NONE, SOUND_PLAY_RANDOM, false);
  EXPECT_TRUE(eventsOf(AudioEventType::PlayEffect).empty());
}

TEST_F(SoundTest, ContinueSoundPlaysSilentlyWhenEffectsAreOffAndStopsByItsId) {
  addSoundFile("MP3/ev_conitinue_timer.mp3");
  const auto& audio = engine::AudioEngine::getInstance();
  // Both passes use the same director, so the second also shows that the sound can start again
  // after it was stopped.
  for (const bool effectsOn : {false, true}) {
    SCOPED_TRACE(effectsOn ? "effects on" : "effects off");
    SoundDirector::setSoundEffectsOn(effectsOn);
    events.clear();

    director().playContinueSound();
    const auto plays = eventsOf(AudioEventType::PlayEffect);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, "MP3/ev_conitinue_timer.mp3");
    expectPlainEffect(plays[0], false);
    // The request is made either way and only its volume follows the switch.
    EXPECT_FLOAT_EQ(plays[0].volume, effectsOn ? 1.0f : 0.0f);

    // Zero stands for no running sound, so a real id is needed before the engine can be queried
    // with it.
    const unsigned id = director().getContinueSoundId();
    ASSERT_NE(id, 0u) << "the dummy device should play the file";
    EXPECT_EQ(id, plays[0].id);
    EXPECT_TRUE(audio->isEffectPlaying(id));
    // Asks the engine for the live volume, since the recorded event shows only what was requested.
    EXPECT_FLOAT_EQ(audio->getEffectVolume(id), effectsOn ? 1.0f : 0.0f);

    director().stopContinueSound();
    const auto stops = eventsOf(AudioEventType::StopEffect);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].id, id);
    // The stop reports success only if the id still named a running sound, so it also proves that
    // the director kept the right one.
    EXPECT_TRUE(stops[0].ok);
    EXPECT_FALSE(audio->isEffectPlaying(id));
  }
}

TEST_F(SoundTest, SwitchingEffectsOnLaterMakesTheRunningContinueSoundAudible) {
  addSoundFile("MP3/ev_conitinue_timer.mp3");
  SoundDirector::setSoundEffectsOn(false);
  director().playContinueSound();
  const unsigned id = director().getContinueSoundId();
  ASSERT_NE(id, 0u);
  // The sound started at volume 0 and is not restarted: the switch has to raise the instance that
  // is already playing, under the same id.
  SoundDirector::setSoundEffectsOn(true);
  EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectVolume(id), 1.0f);
  director().stopContinueSound();
}

TEST_F(SoundTest, StoppingAContinueSoundThatNeverStartedStopsNothing) {
  events.clear();
  // Nothing has been played in this test, so there is no id to stop and the engine must not be
  // asked to stop one.
  director().stopContinueSound();
  EXPECT_TRUE(eventsOf(AudioEventType::StopEffect).empty());
}

TEST_F(SoundTest, BossHitSoundsLoadAndUnloadPerBoss) {
  for (int variant = 1; variant <= 3; ++variant) {
    addSoundFile("MP3/boss_hit/ev_hit_" + std::to_string(variant) + "_cheese.mp3");
  }
  // Also fixes the order: variants 1, 2 and 3 are requested in turn, both on loading and on
  // unloading.
  const std::vector<std::string> cheese = {"MP3/boss_hit/ev_hit_1_cheese.mp3", "MP3/boss_hit/ev_hit_2_cheese.mp3",
                                           "MP3/boss_hit/ev_hit_3_cheese.mp3"};
  events.clear();
  director().preload_boss_hit_sound(2015);
  // Preloading only queues the files, so without these frames the list of preload events would
  // still be empty.
  runQueuedPreloads();
  EXPECT_EQ(pathsOf(AudioEventType::PreloadEffect), cheese);
  for (const auto& preload : eventsOf(AudioEventType::PreloadEffect)) EXPECT_TRUE(preload.ok) << preload.path;

  events.clear();
  // Unloading is not queued: its events are expected straight after the call, with no frames run
  // in between.
  director().unload_boss_hit_sound(2015);
  EXPECT_EQ(pathsOf(AudioEventType::UnloadEffect), cheese);
  // ok: each one had been loaded and is now freed.
  for (const auto& unload : eventsOf(AudioEventType::UnloadEffect)) EXPECT_TRUE(unload.ok) << unload.path;

  events.clear();
  // No files were written for this boss, so only the requested paths are compared and not whether
  // they loaded.
  director().preload_boss_hit_sound(2038);
  runQueuedPreloads();
  EXPECT_EQ(pathsOf(AudioEventType::PreloadEffect),
            (std::vector<std::string>{"MP3/boss_hit/ev_hit_1_saw.mp3", "MP3/boss_hit/ev_hit_2_saw.mp3",
                                      "MP3/boss_hit/ev_hit_3_saw.mp3"}));
}

TEST_F(SoundTest, LastHitSoundPicksOneOfTheBossVariantsAtRandom) {
  SoundDirector::setSoundEffectsOn(true);
  events.clear();
  // No files are needed, because the requests are recorded whether or not they can be played. An
  // even spread would give each variant about 20 of the 60, well above the bound of 5 below.
  for (int i = 0; i < 60; ++i) director().playLastHitSound(2032);
  const auto plays = eventsOf(AudioEventType::PlayEffect);
  ASSERT_EQ(plays.size(), 60u);
  std::multiset<std::string> paths;
  for (const auto& play : plays) {
    expectPlainEffect(play, false);
    paths.insert(play.path);
  }
  for (int variant = 1; variant <= 3; ++variant) {
    const std::string path = "MP3/boss_hit/ev_hit_" + std::to_string(variant) + "_vinyl.mp3";
    EXPECT_GT(paths.count(path), 5u) << path;
  }
  // Exactly three distinct paths, so together with the loop above no name outside the boss's own
  // variants was drawn.
  EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), 3u);
}

TEST_F(SoundTest, SwitchesAreStoredPlainInTheEngineStoreAndSetTheVolumes) {
  auto& store = *engine::UserDefault::getInstance();
  // The store starts empty, and a switch that was never stored reads as off.
  EXPECT_FALSE(SoundDirector::is_sound_effects_enabled());
  EXPECT_FALSE(SoundDirector::is_music_enabled());

  SoundDirector::setBackgroundMusicOn(true);
  // The fallback is the opposite of the expected value, so true can only have come from the store.
  // The effects check below does the same with a fallback of true.
  EXPECT_TRUE(store.getBoolForKey(SoundDirector::kMusicKey, false));
  EXPECT_TRUE(SoundDirector::is_music_enabled());
  // Music that is switched on plays at half volume, while effects use the full 1.0.
  EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.5f);

  SoundDirector::setSoundEffectsOn(false);
  EXPECT_TRUE(store.hasKey(SoundDirector::kSoundEffectsKey));
  EXPECT_FALSE(store.getBoolForKey(SoundDirector::kSoundEffectsKey, true));
  EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 0.0f);

  // Both at once: music first, then effects.
  events.clear();
  SoundDirector::setSound(true);
  // One volume event for each switch and nothing else, which lets the lines below rely on the
  // positions.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, AudioEventType::MusicVolume);
  EXPECT_FLOAT_EQ(events[0].volume, 0.5f);
  EXPECT_EQ(events[1].type, AudioEventType::EffectsVolume);
  EXPECT_FLOAT_EQ(events[1].volume, 1.0f);
  EXPECT_TRUE(SoundDirector::is_sound_effects_enabled());

  SoundDirector::setSound(false);
  EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 0.0f);
  EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.0f);
}
