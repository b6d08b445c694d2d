/*
 * Drives the shared audio engine with generated tones and checks it in two ways: by its queries,
 * and by the events it sends to an observer. The fixture writes the tones to a scratch folder,
 * points the file lookup there and records events in call order, failed calls included. The engine
 * and the file lookup are singletons, so a setting changed in one test would reach the next unless
 * it is put back. Some tests also close the device and let the next call open it again under
 * another driver.
 */
#include "engine/platform/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <lame/lame.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "ServiceTestSupport.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/FileUtils.h"

using engine::AudioEngine;
using engine::AudioEvent;
using engine::AudioEventType;
using engine::Director;
using engine::FileUtils;
using services_test::LogRecorder;
using services_test::ScratchDir;
using services_test::writeFile;

namespace {

// A mono 16-bit PCM WAV of a sine tone.
std::string toneWav(double seconds, double frequency) {
  const std::uint32_t rate = 22050;
  // The fraction is cut off: 0.5 seconds at 22050 gives 11025 samples, or 22050 bytes of data.
  const auto samples = static_cast<std::uint32_t>(seconds * rate);
  std::string wav;
  // WAV numbers are little-endian. Shifting out the lowest byte first gives that order on any
  // host.
  const auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>(v >> (8 * i))); };
  const auto put16 = [&](std::uint16_t v) { for (int i = 0; i < 2; ++i) wav.push_back(static_cast<char>(v >> (8 * i))); };
  wav += "RIFF";
  // This size leaves out the tag and the size field themselves: 36 more header bytes plus the
  // data, 22086 for half a second.
  put32(36 + samples * 2);
  wav += "WAVEfmt ";
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(rate);
  // Bytes per second, from 2 bytes per mono sample. The next two fields repeat that as bytes per
  // sample frame and bits per sample.
  put32(rate * 2);
  put16(2);
  put16(16);
  wav += "data";
  put32(samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i) {
    // The value goes through a signed type first, because converting a negative double straight to
    // an unsigned type is undefined. This way -8000 becomes 57536, the same 16 bits.
    put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * frequency * i / rate))));
  }
  return wav;
}

// Volumes are stored in 128 steps, so a gain of 0.2 is 25.6 steps and cannot be kept exactly.
// Comparisons allow one step of error.
constexpr float kStep = 1.0f / 128;  // the mixer's volume resolution

class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Taken before anything is changed, so that TearDown() can put the lookup back.
    savedRoot = FileUtils::getInstance()->getResourceRoot();
    savedSearch = FileUtils::getInstance()->getSearchPaths();
    writeFile(dir / "res/HD/sfx/beep.wav", toneWav(0.5, 880));
    writeFile(dir / "res/HD/sfx/long.wav", toneWav(2.0, 440));
    // Carries the opening tag of a WAV with nothing valid after it, for the tests of failed
    // decoding.
    writeFile(dir / "res/broken.wav", "RIFF but not really a sound");
    FileUtils::getInstance()->setResourceRoot(dir / "res");
    FileUtils::getInstance()->setSearchPaths({"HD"});
    audio->setObserver([this](const AudioEvent& event) { events.push_back(event); });
  }
  void TearDown() override {
    // The engine can still be called through `audio` after this, as the lines below and the driver
    // tests do.
    AudioEngine::destroyInstance();
    // The observer holds a pointer to this fixture and must not stay behind in the engine, which
    // outlives it.
    audio->setObserver({});
    audio->setEffectsVolume(1.0f);
    audio->setBackgroundMusicVolume(1.0f);
    audio->setDeviceAllowed(true);
    FileUtils::getInstance()->setResourceRoot(savedRoot);
    FileUtils::getInstance()->setSearchPaths(savedSearch);
  }
  // Keeps the recorded order, so tests can match an index to the order of their calls.
  std::vector<AudioEvent> eventsOf(AudioEventType type) const {
    std::vector<AudioEvent> found;
    for (const AudioEvent& event : events) {
      if (event.type == type) found.push_back(event);
    }
    return found;
  }

  ScratchDir dir;
  std::string savedRoot;
  std::vector<std::string> savedSearch;
  const std::shared_ptr<AudioEngine>& audio = AudioEngine::getInstance();
  std::vector<AudioEvent> events;
};

TEST_F(AudioEngineTest, QueuedPreloadsLoadOneAFrameInOrderAndAPlayDoesNotWait) {
  writeFile(dir / "res/HD/sfx/third.wav", toneWav(0.2, 660));
  writeFile(dir / "res/HD/sfx/dropped.wav", toneWav(0.2, 550));
  const auto& director = Director::getInstance();
  for (const char* path : {"sfx/beep.wav", "sfx/long.wav", "sfx/beep.wav", "sfx/third.wav", "sfx/dropped.wav"})
    audio->queueEffectPreload(path);
  // Five paths were queued and beep.wav came twice, so four remain.
  EXPECT_EQ(audio->getQueuedPreloadCount(), 4u) << "a path queued already is not queued twice";
  EXPECT_TRUE(eventsOf(AudioEventType::PreloadEffect).empty());

  director->stepFixedFrames(1);
  ASSERT_EQ(eventsOf(AudioEventType::PreloadEffect).size(), 1u) << "one a frame";
  EXPECT_NE(audio->playEffect("sfx/third.wav"), 0u) << "played before its turn: loaded at once";
  audio->unloadEffect("sfx/dropped.wav");  // freed before its turn: never loaded after
  // Two files are left, so five frames also show that nothing more is loaded once the queue is
  // empty.
  director->stepFixedFrames(5);

  std::vector<std::string> preloaded;
  for (const AudioEvent& event : eventsOf(AudioEventType::PreloadEffect)) {
    preloaded.push_back(event.path);
    EXPECT_TRUE(event.ok) << event.path;
  }
  // third.wav keeps its place and still reports a preload although it was played earlier, while
  // the unloaded file has left the queue.
  EXPECT_EQ(preloaded, (std::vector<std::string>{"sfx/beep.wav", "sfx/long.wav", "sfx/third.wav"}));
  EXPECT_EQ(audio->getQueuedPreloadCount(), 0u);
  EXPECT_FALSE(director->getScheduler()->hasUpdate(audio.get())) << "the frame update goes when the queue is empty";
}

TEST_F(AudioEngineTest, PlaysAndStopsEffectsById) {
  ASSERT_TRUE(audio->hasDevice());
  // A looping sound cannot run out during the test, so it stops just when it is told to.
  const unsigned first = audio->playEffect("sfx/long.wav", true, 1.5f, -0.5f, 0.8f);
  const unsigned second = audio->playEffect("sfx/long.wav", true);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_NE(first, second);
  EXPECT_TRUE(audio->isEffectPlaying(first));
  EXPECT_TRUE(audio->isEffectPlaying(second));

  audio->stopEffect(first);
  EXPECT_FALSE(audio->isEffectPlaying(first));
  EXPECT_TRUE(audio->isEffectPlaying(second));
  audio->stopEffect(first);  // already stopped: nothing to do
  audio->stopEffect(0);
  audio->stopAllEffects();
  EXPECT_FALSE(audio->isEffectPlaying(second));

  const auto plays = eventsOf(AudioEventType::PlayEffect);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].path, "sfx/long.wav");
  EXPECT_EQ(plays[0].fullPath, dir / "res/HD/sfx/long.wav");
  EXPECT_EQ(plays[0].id, first);
  EXPECT_TRUE(plays[0].loop);
  // Pitch, pan and gain are reported as passed in and compare exactly. The volume is the one the
  // mixer holds, so it may be off by a step.
  EXPECT_EQ(plays[0].pitch, 1.5f);
  EXPECT_EQ(plays[0].pan, -0.5f);
  EXPECT_EQ(plays[0].gain, 0.8f);
  EXPECT_NEAR(plays[0].volume, 0.8f, kStep);
  EXPECT_TRUE(plays[0].ok);

  const auto stops = eventsOf(AudioEventType::StopEffect);
  // A call that stops nothing is reported too, with ok false: here the repeated stop of the first
  // id and the stop of id 0.
  ASSERT_EQ(stops.size(), 3u);
  EXPECT_EQ(stops[0].id, first);
  EXPECT_TRUE(stops[0].ok);
  EXPECT_FALSE(stops[1].ok);
  EXPECT_FALSE(stops[2].ok);
  ASSERT_EQ(eventsOf(AudioEventType::StopAllEffects).size(), 1u);
  EXPECT_TRUE(eventsOf(AudioEventType::StopAllEffects)[0].ok);
}

// The mixer keeps a channel's volume from its last effect; each play must set its own.
TEST_F(AudioEngineTest, EveryPlaySetsItsOwnVolume) {
  struct Case {
    float effectsVolume;
    float gain;
    float expected;
  };
  // Expected is the effects volume times the gain, with the gain capped first: 0.5 x 0.5 is 0.25
  // and 1 x 7 is 1. The quiet case comes before the loud one, so a volume left over on the channel
  // would show as 0.2 instead of 1.
  const Case cases[] = {
      {1.0f, 0.2f, 0.2f}, {1.0f, 1.0f, 1.0f}, {0.5f, 1.0f, 0.5f},
      {0.5f, 0.5f, 0.25f}, {0.0f, 1.0f, 0.0f}, {1.0f, 7.0f, 1.0f},  // gain is capped at 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.effectsVolume << " x " << c.gain);
    audio->setEffectsVolume(c.effectsVolume);
    const unsigned id = audio->playEffect("sfx/long.wav", true, 1.0f, 0.0f, c.gain);
    ASSERT_NE(id, 0u);  // a silent effect still plays (and can be stopped by id)
    EXPECT_NEAR(audio->getEffectVolume(id), c.expected, kStep);
    EXPECT_NEAR(events.back().volume, c.expected, kStep);
    // Stopping frees the channel, so the next case can land on the same one.
    audio->stopEffect(id);
  }
}

TEST_F(AudioEngineTest, VolumeChangesReachPlayingEffects) {
  const unsigned loud = audio->playEffect("sfx/long.wav", true, 1, 0, 1.0f);
  const unsigned quiet = audio->playEffect("sfx/long.wav", true, 1, 0, 0.5f);
  // The engine has to remember each effect's own gain, since the new volume is the product of the
  // two: 0.5 x 0.5 gives 0.25 for the quiet one.
  audio->setEffectsVolume(0.5f);
  EXPECT_EQ(audio->getEffectsVolume(), 0.5f);
  EXPECT_NEAR(audio->getEffectVolume(loud), 0.5f, kStep);
  EXPECT_NEAR(audio->getEffectVolume(quiet), 0.25f, kStep);
  // Out of range values are clamped, here to 0.
  audio->setEffectsVolume(-3.0f);
  EXPECT_EQ(audio->getEffectsVolume(), 0.0f);
  audio->setEffectsVolume(NAN);  // ignored
  EXPECT_EQ(audio->getEffectsVolume(), 0.0f);
  EXPECT_EQ(audio->getEffectVolume(loud), 0.0f);
  // An unknown id gives -1, which cannot be mistaken for a silent effect at 0.
  EXPECT_EQ(audio->getEffectVolume(12345), -1.0f);
  const auto changes = eventsOf(AudioEventType::EffectsVolume);
  // The NaN call sends no event, and the event for -3 carries the clamped 0.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].volume, 0.5f);
  EXPECT_EQ(changes[1].volume, 0.0f);
}

TEST_F(AudioEngineTest, PreloadUnloadAndMissingFiles) {
  LogRecorder log;
  audio->preloadEffect("sfx/beep.wav");
  audio->preloadEffect("sfx/nowhere.wav");
  audio->preloadEffect("broken.wav");
  const unsigned playing = audio->playEffect("sfx/beep.wav", true);
  EXPECT_EQ(audio->playEffect("sfx/nowhere.wav"), 0u);
  EXPECT_EQ(audio->playEffect("broken.wav"), 0u);
  EXPECT_EQ(audio->playEffect("broken.wav"), 0u);
  EXPECT_EQ(log.count("AudioEngine", "broken.wav"), 1);  // one line, not one per play

  audio->unloadEffect("sfx/beep.wav");  // stops it before freeing it
  EXPECT_FALSE(audio->isEffectPlaying(playing));
  audio->unloadEffect("sfx/beep.wav");
  const unsigned again = audio->playEffect("sfx/beep.wav");  // loads again
  EXPECT_NE(again, 0u);

  const auto preloads = eventsOf(AudioEventType::PreloadEffect);
  ASSERT_EQ(preloads.size(), 3u);
  EXPECT_TRUE(preloads[0].ok);
  EXPECT_FALSE(preloads[1].ok);
  // A file that is not found has no resolved path, so the event keeps just the name it was asked
  // for.
  EXPECT_EQ(preloads[1].fullPath, "");
  EXPECT_FALSE(preloads[2].ok);
  const auto unloads = eventsOf(AudioEventType::UnloadEffect);
  // The second unload found nothing loaded, since the first had freed the sound, and is reported
  // with ok false.
  ASSERT_EQ(unloads.size(), 2u);
  EXPECT_TRUE(unloads[0].ok);
  EXPECT_FALSE(unloads[1].ok);
  const auto plays = eventsOf(AudioEventType::PlayEffect);
  // Failed plays count as well: beep, nowhere, broken twice, then beep again.
  ASSERT_EQ(plays.size(), 5u);
  EXPECT_FALSE(plays[1].ok);
  EXPECT_EQ(plays[1].path, "sfx/nowhere.wav");
}

TEST_F(AudioEngineTest, PauseAndResumeAllEffects) {
  const unsigned id = audio->playEffect("sfx/long.wav", true);
  audio->pauseAllEffects();
  // A paused effect keeps its channel, so a new one has to find a free channel and must not
  // replace it.
  const unsigned during = audio->playEffect("sfx/beep.wav", true);  // takes another channel
  EXPECT_NE(during, 0u);
  audio->resumeAllEffects();
  EXPECT_TRUE(audio->isEffectPlaying(id));
  EXPECT_TRUE(audio->isEffectPlaying(during));
  EXPECT_EQ(eventsOf(AudioEventType::PauseAllEffects).size(), 1u);
  EXPECT_EQ(eventsOf(AudioEventType::ResumeAllEffects).size(), 1u);
}

TEST_F(AudioEngineTest, BackgroundMusic) {
  audio->setBackgroundMusicVolume(0.5f);
  audio->playBackgroundMusic("sfx/long.wav", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->pauseBackgroundMusic();
  // Paused music counts as not playing, though it can still be resumed.
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->resumeBackgroundMusic();
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->setBackgroundMusicVolume(0.0f);
  EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
  audio->stopBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());

  const auto plays = eventsOf(AudioEventType::PlayMusic);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_TRUE(plays[0].ok);
  // The event holds the volume at the time of the play call, not the 0 set later.
  EXPECT_EQ(plays[0].volume, 0.5f);
  EXPECT_TRUE(eventsOf(AudioEventType::StopMusic).at(0).ok);
}

TEST_F(AudioEngineTest, UnknownDriverFallsBackToDummy) {
  // Closes the open device. The driver is chosen when a device is opened, so the new variable has
  // no effect before the next hasDevice().
  AudioEngine::destroyInstance();
  const char* saved = std::getenv("SDL_AUDIODRIVER");
  // Copied into a string, because setenv() may invalidate the pointer that getenv() returned.
  const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // The results go into locals and are checked after the variable has been restored.
  const bool opened = audio->hasDevice();
  const std::string driver = audio->getDriverName();
  const unsigned id = audio->playEffect("sfx/long.wav", true);
  if (previous) setenv("SDL_AUDIODRIVER", previous->c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");

  EXPECT_TRUE(opened);
  EXPECT_EQ(driver, "dummy");
  EXPECT_NE(id, 0u);
  EXPECT_TRUE(audio->isEffectPlaying(id));
}

// The mix the game hears is the one the sound checks decode at: the mixer runs at the
// engine's mix format, in floating point so the limiter sees the sum before any clipping.
TEST_F(AudioEngineTest, TheMixerRunsAtTheEngineMixFormat) {
  ASSERT_TRUE(audio->hasDevice());
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // Reports the format of the device as opened, which may differ from the one requested. A result
  // of 0 means no device is open.
  ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
  EXPECT_EQ(rate, AudioEngine::kMixFormat.rate);
  EXPECT_EQ(channels, AudioEngine::kMixFormat.channels);
  EXPECT_EQ(format, AUDIO_F32SYS);
  // The buffer length is a delay: at 48000 frames a second, for example, 512 frames last about 11
  // ms.
  EXPECT_LE(AudioEngine::kMixFormat.bufferFrames, 512) << "a tap's sound waits for the mixer's buffer";
}

// Without a sound card the system's sound library writes its own error lines; the player
// should see one line of ours instead.
TEST_F(AudioEngineTest, NoSoundCardIsOneLineNotTheSoundLibrarys) {
  AudioEngine::destroyInstance();
  const char* saved = std::getenv("SDL_AUDIODRIVER");
  const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, nullptr, SDL_HINT_OVERRIDE);
  // Lines below warning level would otherwise land in the captured text, which is compared as a
  // whole.
  engine::setLogLevel(engine::LogLevel::Warning);
  // Everything written to stderr meanwhile goes to a file.
  const std::string capture = dir / "stderr.txt";
  // Text still in the buffer would end up in the capture file once the descriptor is switched.
  std::fflush(stderr);
  const int savedStderr = dup(2);
  FILE* file = std::fopen(capture.c_str(), "w");
  ASSERT_NE(file, nullptr);
  // Descriptor 2 itself is redirected, so output that the sound library writes by its own means is
  // caught too.
  dup2(fileno(file), 2);
  const bool opened = audio->hasDevice();
  // Flushed before the descriptor is put back, so that the buffered lines go to the file and not
  // to the console.
  std::fflush(stderr);
  dup2(savedStderr, 2);
  close(savedStderr);
  std::fclose(file);
  engine::setLogLevel(engine::LogLevel::Debug);
  if (previous) setenv("SDL_AUDIODRIVER", previous->c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  const std::string written = services_test::readFile(capture);

  ASSERT_TRUE(opened);
  // With a real sound card the open succeeds without a warning, so there is nothing to compare.
  if (audio->getDriverName() != "dummy") GTEST_SKIP() << "this machine has a sound card";
  // An exact match fails on an extra line from the library as well as on a missing one from the
  // engine.
  EXPECT_EQ(written, "[AudioEngine] warning: no sound card found; the game plays without sound\n");
}

TEST_F(AudioEngineTest, WithoutADeviceCallsAreStillObserved) {
  audio->setDeviceAllowed(false);
  EXPECT_FALSE(audio->hasDevice());
  audio->setEffectsVolume(0.5f);
  audio->preloadEffect("sfx/beep.wav");
  const unsigned id = audio->playEffect("sfx/beep.wav", false, 1.0f, 0.25f, 0.5f);
  audio->stopEffect(id);
  audio->unloadEffect("sfx/beep.wav");

  // The id is 0 because nothing was played, yet the calls still reach the observer.
  EXPECT_EQ(id, 0u);
  // The first event is the volume change. setDeviceAllowed() and hasDevice() send none.
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[1].type, AudioEventType::PreloadEffect);
  EXPECT_FALSE(events[1].ok);
  EXPECT_EQ(events[2].type, AudioEventType::PlayEffect);
  EXPECT_EQ(events[2].path, "sfx/beep.wav");
  EXPECT_EQ(events[2].fullPath, dir / "res/HD/sfx/beep.wav");
  EXPECT_EQ(events[2].pan, 0.25f);
  // The volume is worked out without a mixer: effects volume 0.5 times gain 0.5. The path is
  // resolved without a device as well.
  EXPECT_EQ(events[2].volume, 0.25f);
  EXPECT_FALSE(events[2].ok);
  EXPECT_EQ(events[3].type, AudioEventType::StopEffect);
  EXPECT_EQ(events[4].type, AudioEventType::UnloadEffect);
}

// The game's sounds are MP3 files, encoded the way the artwork generator does it; the mixer
// must decode them as effects.
std::string toneMp3(double seconds) {
  const int rate = 44100;
  std::vector<short> samples(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<short>(8000 * std::sin(2 * M_PI * 660 * static_cast<double>(i) / rate));
  }
  lame_global_flags* lame = lame_init();
  lame_set_in_samplerate(lame, rate);
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, 96);
  lame_set_bWriteVbrTag(lame, 0);
  std::string mp3;
  // If the encoder refuses the settings, the string stays empty and the encoder is still closed
  // below.
  if (lame_init_params(lame) == 0) {
    // The worst case LAME gives for one call is 1.25 times the samples plus 7200 bytes: 34762 for
    // half a second.
    std::vector<unsigned char> buffer(samples.size() * 5 / 4 + 7200);
    // In mono the right channel is not used, so the same samples are passed for both. A negative
    // result is an error code and must not be taken as a length.
    int bytes = lame_encode_buffer(lame, samples.data(), samples.data(), static_cast<int>(samples.size()),
                                   buffer.data(), static_cast<int>(buffer.size()));
    if (bytes > 0) mp3.append(reinterpret_cast<char*>(buffer.data()), static_cast<std::size_t>(bytes));
    // The encoder holds back the last samples until it is flushed, and without this the tone would
    // lose its end. The buffer can be reused because its bytes have been copied already.
    bytes = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
    if (bytes > 0) mp3.append(reinterpret_cast<char*>(buffer.data()), static_cast<std::size_t>(bytes));
  }
  lame_close(lame);
  return mp3;
}

TEST_F(AudioEngineTest, PlaysMp3Effects) {
  const std::string mp3 = toneMp3(0.5);
  // Half a second at 96 kbit/s is about 6000 bytes, so this low limit catches an encoding that
  // failed or came out nearly empty.
  ASSERT_GT(mp3.size(), 1000u);
  writeFile(dir / "res/HD/MP3/ev_tone.mp3", mp3);
  audio->preloadEffect("MP3/ev_tone.mp3");
  // The preload's event is the latest one here, and its ok flag shows that the MP3 was decoded.
  EXPECT_TRUE(events.back().ok);
  const unsigned id = audio->playEffect("MP3/ev_tone.mp3", true);
  EXPECT_NE(id, 0u);
  EXPECT_TRUE(audio->isEffectPlaying(id));
}

}  // namespace
