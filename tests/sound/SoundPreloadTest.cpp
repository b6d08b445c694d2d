// Start-up preloading and the first-launch rule for the two switches.
#include <algorithm>
#include <set>

#include "SoundFixture.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"

using engine::AudioEventType;

namespace {

// Covers what preload_sounds does at start-up: it queues the effects, sets both volumes and
// applies the first-launch rule. Decoding is left to later frames, so the tests run the queue
// before they look at the preloaded paths, while volumes and switches are checked straight after
// the call. The first launch is recognised by a key in the settings store, so the store's contents
// decide whether the player's switches are overwritten. Boss hit sounds are told apart by their
// folder prefix and must stay out of this queue.
bool isBossHit(const std::string& path) { return path.rfind("MP3/boss_hit/", 0) == 0; }

}  // namespace

TEST_F(SoundTest, PreloadAsksForEveryShippedEffectOnceAndNoBossHitSound) {
  SoundDirector::preload_sounds();
  EXPECT_TRUE(pathsOf(AudioEventType::PreloadEffect).empty()) << "nothing is decoded in the calling frame";
  runQueuedPreloads();
  const auto preloaded = pathsOf(AudioEventType::PreloadEffect);

  // Putting the paths into a set removes repeats, so equal sizes mean that no file was queued
  // twice.
  const std::set<std::string> unique(preloaded.begin(), preloaded.end());
  EXPECT_EQ(unique.size(), preloaded.size()) << "a file was preloaded twice";
  EXPECT_EQ(preloaded.size(), 59u);

  const auto shipped = shippedSoundFiles();
  ASSERT_FALSE(shipped.empty()) << "the artwork manifest lists no sounds";
  std::set<std::string> effects;
  for (const auto& file : shipped) {
    if (!isBossHit(file)) effects.insert(file);
  }
  // Set equality works both ways: a shipped effect that is never preloaded fails, and so does a
  // preloaded path that is not shipped.
  EXPECT_EQ(unique, effects);
  EXPECT_EQ(std::count_if(preloaded.begin(), preloaded.end(), isBossHit), 0);
  // Bare stems are what the name lookup returns without a variant. They name no file, so the
  // preload has to expand throws into numbered variants and leave the generic boss hit out.
  EXPECT_EQ(unique.count("MP3/boss_hit/ev_hit_.mp3"), 0u);
  EXPECT_EQ(unique.count("MP3/ev_throw_.mp3"), 0u);
}

TEST_F(SoundTest, PreloadAppliesBothVolumesAtOnce) {
  // The two switches are set differently, so volumes that were swapped would show up below.
  SoundDirector::setSoundEffectsOn(true);
  SoundDirector::setBackgroundMusicOn(false);
  // Marks the first launch as done. Without it the preload would switch both on and the music
  // volume would be 0.5 instead of 0.
  engine::UserDefault::getInstance()->setBoolForKey(SoundDirector::kFirstLaunchKey, true);
  events.clear();

  SoundDirector::preload_sounds();
  ASSERT_GE(events.size(), 2u);
  // Takes the last two events, so earlier ones are allowed. The order here is effects and then
  // music, the reverse of setSound. No frame has run, so the volumes do not wait for the queue.
  const auto& effects = events[events.size() - 2];
  const auto& music = events.back();
  EXPECT_EQ(effects.type, AudioEventType::EffectsVolume);
  EXPECT_FLOAT_EQ(effects.volume, 1.0f);
  EXPECT_EQ(music.type, AudioEventType::MusicVolume);
  EXPECT_FLOAT_EQ(music.volume, 0.0f);
}

TEST_F(SoundTest, FirstLaunchSwitchesBothOnAndLaterLaunchesKeepThePlayersChoice) {
  auto& store = *engine::UserDefault::getInstance();
  // The rule depends on this key being absent, so the test means nothing if the store is not
  // fresh.
  ASSERT_FALSE(store.hasKey(SoundDirector::kFirstLaunchKey));

  SoundDirector::preload_sounds();
  EXPECT_TRUE(SoundDirector::is_sound_effects_enabled());
  EXPECT_TRUE(SoundDirector::is_music_enabled());
  EXPECT_TRUE(store.getBoolForKey(SoundDirector::kFirstLaunchKey, false));
  EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 1.0f);
  EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.5f);

  SoundDirector::setSoundEffectsOn(false);

  // The next launch: a new director over the same store, reopened from disk.
  SoundDirector::destroyInstance();
  // Reopening makes the store read from disk, so the choice survives only if it was really saved.
  store.reopen();
  SoundDirector::preload_sounds();
  EXPECT_FALSE(SoundDirector::is_sound_effects_enabled());
  EXPECT_TRUE(SoundDirector::is_music_enabled());
  EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 0.0f);

  // The third: the player switched music off as well.
  SoundDirector::setBackgroundMusicOn(false);
  // Destroying the director again leaves the store as the only carrier of both choices into the
  // third launch.
  SoundDirector::destroyInstance();
  store.reopen();
  SoundDirector::preload_sounds();
  EXPECT_FALSE(SoundDirector::is_sound_effects_enabled());
  EXPECT_FALSE(SoundDirector::is_music_enabled());
  EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.0f);
}
