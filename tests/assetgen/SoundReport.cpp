// assetgen_sound_report [SET]: the figures the mix is judged by, for every generated sound of
// a resource set (HD by default) as the game decodes it, by role, and for the overlaps of
// play. For reading; the test checks the same figures against their limits.
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "SoundAnalysis.h"

namespace {

// Gives an empty string when the file cannot be read, which main meets as a parse error.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Returns 1 when the manifest or the mixer is unavailable, otherwise 0. Levels outside a role's
// range and sounds that do not decode are printed without changing the exit code.
int main(int argc, char** argv) {
  const std::string set = argc > 1 ? argv[1] : "HD";
  const char* root = std::getenv("TARVIX_RESOURCES");
  const std::string resources = std::string(root ? root : "resources") + "/" + set + "/";
  rapidjson::Document manifest;
  manifest.Parse(readFile(ASSETGEN_MANIFEST_PATH).c_str());
  if (manifest.HasParseError() || !manifest.HasMember("sounds")) {
    std::fprintf(stderr, "sound report: cannot read %s\n", ASSETGEN_MANIFEST_PATH);
    return 1;
  }
  std::vector<std::string> sounds;
  for (const auto& s : manifest["sounds"].GetArray()) sounds.emplace_back(s.GetString());

  soundcheck::MixerDecoder decoder;
  if (!decoder.isOpen()) {
    std::fprintf(stderr, "sound report: no mixer: %s\n", decoder.error().c_str());
    return 1;
  }
  // Keeps the samples of each decoded sound, because the overlap section at the end mixes them in
  // pairs.
  std::map<std::string, std::vector<float>> decoded;
  // Ordered by the enum, so the role summary comes out in the order in which Role declares its
  // values.
  std::map<soundcheck::Role, std::vector<double>> loudness;
  int onTime = 0;
  std::printf("%-48s %-11s %8s %8s %8s %8s %9s\n", "sound", "role", "onset", "peak at", "fullest", "peak",
              "loudness");
  for (const std::string& sound : sounds) {
    std::vector<float> samples = decoder.decode(resources + sound);
    if (samples.empty()) {
      std::printf("%-48s does not decode: %s\n", sound.c_str(), decoder.error().c_str());
      // A sound that does not decode gets its own line and stays out of both maps, so later totals
      // leave it out.
      continue;
    }
    const assetgen::SoundLevels levels =
        assetgen::measureLevels(samples.data(), samples.size(), decoder.rate());
    const soundcheck::Role role = soundcheck::roleOf(sound);
    loudness[role].push_back(levels.loudnessDb);
    // Exactly 5 ms still counts, the same limit the mix test applies.
    if (levels.onsetSeconds <= 0.005) ++onTime;
    std::printf("%-48s %-11s %6.1fms %6.1fms %6.1fms %6.1fdB %7.1fdB\n", sound.c_str(),
                soundcheck::roleInfo(role).name, levels.onsetSeconds * 1000, levels.peakSeconds * 1000,
                levels.swellSeconds * 1000, levels.peakDb, levels.loudnessDb);
    // Moved last, since the measurement above reads from the same vector.
    decoded[sound] = std::move(samples);
  }
  // The total is the number of sounds decoded, not the number listed in the manifest.
  std::printf("\n%d of %zu sounds reach their onset within 5 ms\n\nloudness by role (dB):\n", onTime,
              decoded.size());
  for (const auto& [role, values] : loudness) {
    // A role enters the map together with its first value, so the list is not empty and both
    // iterators can be dereferenced.
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    std::printf("  %-11s %4zu sounds  %6.1f to %6.1f (spread %.1f)\n", soundcheck::roleInfo(role).name,
                values.size(), *low, *high, *high - *low);
  }
  std::printf("\noverlap peaks, dB re full scale (at the game's offset / worst within its jitter):\n");
  const int rate = decoder.rate();
  for (const soundcheck::Overlap& overlap : soundcheck::gameOverlaps()) {
    // If each pair of an overlap is skipped, these starting values are what gets printed.
    double atOffset = -200, worst = -200;
    for (const std::string& a : soundcheck::filesOfStem(overlap.firstStem, sounds))
      for (const std::string& b : soundcheck::filesOfStem(overlap.secondStem, sounds)) {
        // Checked first because operator[] would add an empty entry for a sound that did not
        // decode.
        if (!decoded.count(a) || !decoded.count(b)) continue;
        atOffset = std::max(
            atOffset, soundcheck::mixPeakDb(decoded[a], decoded[b], long(overlap.offsetSeconds * rate)));
        const long from = long((overlap.offsetSeconds - overlap.jitterSeconds) * rate);
        const long to = long((overlap.offsetSeconds + overlap.jitterSeconds) * rate);
        // The same sweep as in the mix test: from 0 or later, in steps of about 1 ms. For the
        // throw and the hit at 44100 Hz it runs from frame 2205 to about 5145.
        for (long offset = std::max(0L, from); offset <= to; offset += rate / 1000)
          worst = std::max(worst, soundcheck::mixPeakDb(decoded[a], decoded[b], offset));
      }
    std::printf("  %-34s %+6.1f / %+6.1f\n", overlap.what, atOffset, worst);
  }
  return 0;
}
