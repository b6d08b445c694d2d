/*
 * Gives each sound test its own temporary folders and a known starting state for the engine's
 * shared objects. SetUp points the file, settings and audio singletons at those folders and
 * records every audio event it is told of; the helpers then write playable files, step frames and
 * filter the recorded events. TearDown detaches the recorder, destroys the audio engine and only
 * then removes the folders. The list of shipped sounds is separate and needs no fixture.
 */
#include "SoundFixture.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <rapidjson/document.h>

#include "engine/base/Random.h"
#include "engine/base/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace {

// mkdtemp replaces the X's in place, hence the writable buffer. Returns an empty string on
// failure; otherwise the closing slash lets callers append a file name directly.
std::string makeTempDir(const char* prefix) {
  std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern + "/";
}

// Lowest byte first, as WAVE files need on any host: 22050 (0x5622) in four bytes is 22 56 00 00.
void putLE(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Two seconds of a quiet 440 Hz square wave, 16-bit mono: long enough to still be playing
// while a test looks at it.
std::string toneWave() {
  constexpr std::uint32_t kRate = 22050;
  constexpr std::uint32_t kSamples = kRate * 2;
  std::string data;
  for (std::uint32_t i = 0; i < kSamples; ++i) {
    // 440 Hz means 880 half waves a second, so the sign flips about every 25 samples: sample 25
    // still gives 0, sample 26 gives 1.
    const std::int16_t sample = ((i * 880 / kRate) % 2 == 0) ? 2000 : -2000;
    putLE(data, static_cast<std::uint16_t>(sample), 2);
  }
  std::string wave = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 36 for the rest of the header plus 88200 of
  // samples.
  putLE(wave, 36 + static_cast<std::uint32_t>(data.size()), 4);
  wave += "WAVEfmt ";
  putLE(wave, 16, 4);
  putLE(wave, 1, 2);  // PCM
  putLE(wave, 1, 2);  // mono
  putLE(wave, kRate, 4);
  putLE(wave, kRate * 2, 4);
  putLE(wave, 2, 2);
  putLE(wave, 16, 2);
  wave += "data";
  putLE(wave, static_cast<std::uint32_t>(data.size()), 4);
  return wave + data;
}

}  // namespace

void SoundTest::SetUp() {
  dataDir = makeTempDir("tarvix-sound-data");
  resourceDir = makeTempDir("tarvix-sound-res");
  ASSERT_FALSE(dataDir.empty());
  ASSERT_FALSE(resourceDir.empty());

  const auto& files = engine::FileUtils::getInstance();
  _savedResourceRoot = files->getResourceRoot();
  _savedSearchPaths = files->getSearchPaths();
  files->setResourceRoot(resourceDir);
  files->setSearchPaths({});
  files->setWritablePath(dataDir);
  // Reopened after the writable path has changed, so that it can take up the new folder.
  engine::UserDefault::getInstance()->reopen();

  SoundDirector::destroyInstance();
  // A fixed seed makes random choices repeat from run to run.
  engine::seedRandom(20240611);

  const auto& audio = engine::AudioEngine::getInstance();
  audio->stopAllEffects();
  audio->setEffectsVolume(1.0f);
  audio->setBackgroundMusicVolume(1.0f);
  audio->setObserver([this](const engine::AudioEvent& event) { events.push_back(event); });
  // Drops whatever was recorded while setting up.
  events.clear();
}

void SoundTest::runQueuedPreloads() const {
  const auto& audio = engine::AudioEngine::getInstance();
  // The frame limit turns a stuck queue into a failed check rather than an endless loop.
  for (int frame = 0; frame < 500 && audio->getQueuedPreloadCount() > 0; ++frame)
    engine::Director::getInstance()->stepFixedFrames(1);
  EXPECT_EQ(audio->getQueuedPreloadCount(), 0u);
}

void SoundTest::TearDown() {
  const auto& audio = engine::AudioEngine::getInstance();
  // The observer holds a pointer to this fixture and must go before the fixture does.
  audio->setObserver({});
  // Frees every loaded chunk before the files it came from disappear.
  engine::AudioEngine::destroyInstance();
  SoundDirector::destroyInstance();
  engine::UserDefault::getInstance()->close();
  engine::FileUtils::getInstance()->setResourceRoot(_savedResourceRoot);
  engine::FileUtils::getInstance()->setSearchPaths(_savedSearchPaths);
  std::error_code ignored;
  // With an error code the removal does not throw, so a leftover file cannot break the teardown.
  std::filesystem::remove_all(dataDir, ignored);
  std::filesystem::remove_all(resourceDir, ignored);
}

void SoundTest::addSoundFile(const std::string& name) const {
  const std::filesystem::path path = resourceDir + name;
  // A name may contain subfolders, which are created first.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << toneWave();
}

// Returns copies in the order of recording, repeats included.
std::vector<engine::AudioEvent> SoundTest::eventsOf(engine::AudioEventType type) const {
  std::vector<engine::AudioEvent> matching;
  for (const auto& event : events) {
    if (event.type == type) matching.push_back(event);
  }
  return matching;
}

std::vector<std::string> SoundTest::pathsOf(engine::AudioEventType type) const {
  std::vector<std::string> paths;
  for (const auto& event : eventsOf(type)) paths.push_back(event.path);
  return paths;
}

// An unset variable, an unreadable manifest and one without sounds all give an empty list, so
// callers that loop over it should check for that.
std::vector<std::string> shippedSoundFiles() {
  const char* source = std::getenv("TARVIX_SOURCE_DIR");
  if (source == nullptr) return {};
  std::ifstream in(std::string(source) + "/tools/assetgen/manifest.json");
  std::stringstream text;
  text << in.rdbuf();
  rapidjson::Document manifest;
  manifest.Parse(text.str().c_str());
  std::vector<std::string> files;
  // IsObject comes first because HasMember may only be asked of an object; a failed parse leaves
  // the document null.
  if (!manifest.IsObject() || !manifest.HasMember("sounds") || !manifest["sounds"].IsArray()) return files;
  for (const auto& entry : manifest["sounds"].GetArray()) {
    if (entry.IsString()) files.emplace_back(entry.GetString());
  }
  return files;
}
