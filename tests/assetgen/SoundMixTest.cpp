// The generated sounds as the game hears them (decoded by SDL_mixer at the engine's mix format):
// each starts on its first beat, sits at the loudness of its role, and the sounds that play
// together in the game leave headroom.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "SoundAnalysis.h"

namespace {

using soundcheck::Role;

// An unreadable manifest comes back as an empty string, which the suite setup then reports as a
// parse error.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Decoded {
  std::vector<float> samples;
  assetgen::SoundLevels levels;
  Role role;
};

// Every sound of the HD set, decoded once for the whole suite.
class SoundMix : public ::testing::Test {
 protected:
  // Fills names, sounds and decoder, which the tests share. An ASSERT that fails here leaves the
  // setup early, with the sounds gathered up to that point.
  static void SetUpTestSuite() {
    rapidjson::Document manifest;
    manifest.Parse(readFile(ASSETGEN_MANIFEST_PATH).c_str());
    ASSERT_FALSE(manifest.HasParseError());
    for (const auto& s : manifest["sounds"].GetArray()) names.emplace_back(s.GetString());
    // Held by pointer so that the mixer opens here and closes in TearDownTestSuite, not during
    // static initialisation and destruction.
    decoder = new soundcheck::MixerDecoder();
    ASSERT_TRUE(decoder->isOpen()) << decoder->error();
    const char* root = std::getenv("TARVIX_RESOURCES");
    const std::string set = std::string(root ? root : "resources") + "/HD/";
    for (const std::string& name : names) {
      Decoded d;
      d.samples = decoder->decode(set + name);
      ASSERT_FALSE(d.samples.empty()) << name << ": " << decoder->error();
      // Measured at the decoder's own rate, since the onset, peak and swell times are in seconds.
      // It has to happen before d is moved into the map.
      d.levels = assetgen::measureLevels(d.samples.data(), d.samples.size(), decoder->rate());
      d.role = soundcheck::roleOf(name);
      sounds[name] = std::move(d);
    }
  }
  static void TearDownTestSuite() {
    delete decoder;
    decoder = nullptr;
  }
  static double ms(double seconds) { return seconds * 1000; }
  // The pointers lead into the sounds map, whose entries stay in place after the setup.
  static std::vector<const Decoded*> withPrefix(const std::string& prefix) {
    std::vector<const Decoded*> found;
    for (const auto& [name, d] : sounds)
      if (name.rfind(prefix, 0) == 0) found.push_back(&d);
    return found;
  }

  static inline std::vector<std::string> names;
  static inline std::map<std::string, Decoded> sounds;
  static inline soundcheck::MixerDecoder* decoder = nullptr;
};

TEST_F(SoundMix, EverySoundStartsOnItsFirstBeat) {
  // Pinning the count first keeps the loop from passing on an empty or partly filled map.
  ASSERT_EQ(sounds.size(), 161u);
  for (const auto& [name, d] : sounds) EXPECT_LE(ms(d.levels.onsetSeconds), 5.0) << name;
}

TEST_F(SoundMix, TheThrowIsHeardBeforeTheKnifeArrives) {
  // The knife sticks five frames (83 ms) after the tap: the whoosh must be over its best by then.
  const auto throws = withPrefix("MP3/ev_throw_");
  ASSERT_EQ(throws.size(), 3u);
  for (const Decoded* d : throws) {
    // Both the peak and the swell must fall within 40 ms, less than half of the 83 ms until the
    // knife sticks.
    EXPECT_LE(ms(d->levels.peakSeconds), 40.0);
    EXPECT_LE(ms(d->levels.swellSeconds), 40.0);
  }
}

TEST_F(SoundMix, EachSoundIsAsLoudAsItsRole) {
  for (const auto& [name, d] : sounds) {
    // The range comes from the role table, so a sound whose name maps to another role is held to
    // other limits.
    const soundcheck::RoleInfo& role = soundcheck::roleInfo(d.role);
    EXPECT_GE(d.levels.loudnessDb, role.minLoudnessDb) << name << " is too quiet for a " << role.name;
    EXPECT_LE(d.levels.loudnessDb, role.maxLoudnessDb) << name << " is too loud for a " << role.name;
  }
}

TEST_F(SoundMix, TheRolesStandInOrder) {
  // Returns the loudest or the quietest value of a group. The starting values of -200 and 200 lie
  // outside the levels expected; an empty group would return them unchanged, which is why the
  // group sizes are asserted first.
  const auto loudness = [](const std::vector<const Decoded*>& group, bool loudest) {
    double value = loudest ? -200 : 200;
    for (const Decoded* d : group)
      value = loudest ? std::max(value, d->levels.loudnessDb) : std::min(value, d->levels.loudnessDb);
    return value;
  };
  const auto hits = withPrefix("MP3/hit/ev_hit_");
  const auto clashes = withPrefix("MP3/hit/ev_knife_clash_");
  const auto stageStarts = withPrefix("MP3/ev_target_appear_");
  const auto bossHits = withPrefix("MP3/boss_hit/");
  ASSERT_EQ(hits.size(), 3u);
  ASSERT_EQ(clashes.size(), 3u);
  ASSERT_EQ(stageStarts.size(), 3u);
  ASSERT_EQ(bossHits.size(), 102u);
  // Compares the extremes: if the loudest hit is at -17 dB, even the quietest clash must reach
  // -17.
  EXPECT_GE(loudness(clashes, false), loudness(hits, true)) << "the losing clash is less present than a hit";
  // The other way round and strict: the loudest stage start must stay below the quietest hit.
  EXPECT_LT(loudness(stageStarts, true), loudness(hits, false)) << "a new target is louder than a hit";
  EXPECT_LE(loudness(bossHits, true) - loudness(bossHits, false), 3.0) << "boss hits are uneven";
}

TEST_F(SoundMix, SoundsThatPlayTogetherDoNotClip) {
  const int rate = decoder->rate();
  for (const soundcheck::Overlap& overlap : soundcheck::gameOverlaps()) {
    const auto firsts = soundcheck::filesOfStem(overlap.firstStem, names);
    const auto seconds = soundcheck::filesOfStem(overlap.secondStem, names);
    // A stem that matches no file would leave nothing to mix, and worst would pass at its starting
    // value.
    ASSERT_FALSE(firsts.empty() || seconds.empty()) << overlap.what;
    double worst = -200;
    std::string where;
    for (const std::string& a : firsts)
      for (const std::string& b : seconds) {
        // The window starts no earlier than 0, so the second sound does not begin before the
        // first. An offset of 0 with a jitter of 1 / 60.0 is tried from 0 to about 16.7 ms.
        const long from = std::max(0L, long((overlap.offsetSeconds - overlap.jitterSeconds) * rate));
        const long to = long((overlap.offsetSeconds + overlap.jitterSeconds) * rate);
        // Steps by about one millisecond: 44 frames at 44100 Hz. The rate must be at least 1000
        // for the step to be above zero.
        for (long offset = from; offset <= to; offset += rate / 1000) {
          // Both names come from the manifest list decoded in the setup, so the lookups find
          // existing entries.
          const double peak = soundcheck::mixPeakDb(sounds[a].samples, sounds[b].samples, offset);
          if (peak > worst) {
            worst = peak;
            where = a + " + " + b + " at " + std::to_string(offset * 1000 / rate) + " ms";
          }
        }
      }
    // -0.5 dB is about 0.944 of full scale, which leaves a small margin below clipping.
    EXPECT_LE(worst, -0.5) << overlap.what << ": " << where;
  }
}

}  // namespace
