// Boss hit sounds: one material per boss (rubber, glass, metal, crust...), three strikes each.
#include "Rng.hpp"
#include "SoundRoles.hpp"
#include "Sounds.hpp"

#include <cmath>
#include <map>

namespace assetgen {

namespace {

// Describes how a boss sounds when struck. modes and decays are matched by index and must have
// equal length; leaving both empty turns the ringing layer off. A zero thump, squish or crackle
// skips that layer too.
struct Material {
  std::vector<double> modes;   // Hz
  std::vector<double> decays;  // s
  double thump;                // low body frequency, 0 for none
  double noiseCentre;          // transient colour
  double squish;               // soft, wet layer amount 0..1
  double crackle;              // dry grains amount 0..1
  double ring;                 // modal amount
};

const std::map<std::string, Material>& materials() {
  // Built on the first call and shared afterwards. Values follow the member order of Material:
  // modes, decays, thump, noiseCentre, squish, crackle, ring.
  static const std::map<std::string, Material> m = {
      {"button", {{1500, 3300}, {0.06, 0.04}, 0, 4000, 0, 0, 0.8}},
      {"candy", {{2100, 4700, 6100}, {0.05, 0.04, 0.03}, 0, 5000, 0, 0.8, 0.8}},
      {"casino_token", {{1700, 3900}, {0.08, 0.05}, 0, 4500, 0, 0.2, 0.8}},
      {"cheese", {{}, {}, 160, 900, 0.8, 0, 0}},
      {"coke", {{900, 2300, 4100}, {0.12, 0.08, 0.05}, 180, 4000, 0, 0, 0.6}},
      {"compass", {{1300, 2900, 4300}, {0.18, 0.12, 0.08}, 0, 5000, 0, 0, 0.7}},
      {"deathstar", {{220, 560, 1240}, {0.4, 0.25, 0.15}, 70, 1200, 0, 0, 0.8}},
      {"diamond", {{2600, 5100, 7300}, {0.3, 0.2, 0.12}, 0, 7000, 0, 0, 0.85}},
      {"diver_helmet", {{480, 1150, 2100}, {0.35, 0.22, 0.15}, 90, 2500, 0, 0, 0.9}},
      {"donut", {{}, {}, 140, 700, 0.9, 0, 0}},
      {"fortune_wheel", {{700, 1500}, {0.05, 0.03}, 150, 2500, 0, 0.4, 0.5}},
      {"gear", {{900, 2100, 3500}, {0.2, 0.12, 0.08}, 110, 3500, 0, 0.2, 0.8}},
      {"lemon", {{}, {}, 220, 1300, 0.9, 0.1, 0}},
      {"moon", {{300, 720}, {0.08, 0.05}, 90, 1500, 0, 0.5, 0.4}},
      {"pseudo_batman", {{800, 1900, 3100}, {0.1, 0.07, 0.05}, 120, 3000, 0, 0, 0.7}},
      {"pumpkin", {{180, 390}, {0.08, 0.05}, 110, 800, 0.5, 0, 0.5}},
      {"shield", {{380, 830, 1900}, {0.12, 0.08, 0.1}, 120, 2000, 0, 0.2, 0.6}},
      {"sushi", {{}, {}, 180, 1100, 0.7, 0.2, 0}},
      {"tire", {{95, 210}, {0.06, 0.04}, 80, 1000, 0.8, 0, 0.7}},
      {"tomato", {{}, {}, 170, 1000, 1.0, 0, 0}},
      {"vinyl", {{1200, 2700}, {0.07, 0.05}, 0, 3500, 0, 0.4, 0.8}},
      {"wool_ball", {{}, {}, 120, 500, 0.5, 0, 0}},
      {"matroshka", {{520, 1040, 1600}, {0.06, 0.04, 0.03}, 160, 1800, 0, 0, 0.8}},
      {"waffle", {{}, {}, 200, 2500, 0.2, 0.9, 0}},
      {"baskorb", {{}, {}, 150, 2200, 0, 1.0, 0}},
      {"life_belt", {{130, 290}, {0.07, 0.05}, 100, 1000, 0.5, 0, 0.6}},
      {"saw", {{1600, 3700, 5400}, {0.35, 0.25, 0.15}, 0, 6000, 0, 0, 0.8}},
      {"balloon", {{180, 360}, {0.1, 0.06}, 140, 600, 0.3, 0, 0.6}},
      {"disco", {{2300, 4600, 6900}, {0.2, 0.12, 0.08}, 0, 6000, 0, 0.3, 0.95}},
      {"grill", {{700, 1700, 2900}, {0.15, 0.1, 0.06}, 110, 3500, 0, 0.2, 0.7}},
      {"armor_helmet", {{620, 1480, 2650, 3900}, {0.3, 0.2, 0.14, 0.1}, 100, 3000, 0, 0, 0.9}},
      {"fan", {{1100, 2400}, {0.04, 0.03}, 130, 2500, 0, 0.2, 0.6}},
      {"camera", {{1900, 3500}, {0.06, 0.04}, 0, 4500, 0, 0.5, 1.0}},
      {"apple_pie", {{}, {}, 180, 1800, 0.6, 0.6, 0}},
  };
  return m;
}

}  // namespace

// Mixes the layers of one strike into a single buffer and then finishes it at the level for hits.
// The same stem and variant give the same seed, so a sound can be rebuilt.
Sound bossHitSound(const std::string& stem, int variant) {
  const auto& all = materials();
  auto it = all.find(stem);
  // An unknown stem or a variant outside 1 to 3 gives an empty Sound, so callers must be ready for
  // one.
  if (it == all.end() || variant < 1 || variant > 3) return {};
  const Material& mat = it->second;
  // One pitch factor scales the frequencies of all layers, so a variant sounds like the same
  // object struck differently. The diamond's 2600 Hz mode becomes 2808 in variant 2 and 2392 in
  // variant 3.
  const double p = (variant == 1) ? 1.0 : (variant == 2 ? 1.08 : 0.92);
  uint32_t seed = 2166136261u;  // FNV-1a: the same seed on every platform
  // Reading bytes as unsigned char keeps the hash the same where plain char is signed. The
  // multiplication wraps at 32 bits by design of the hash.
  for (unsigned char ch : stem) seed = (seed ^ ch) * 16777619u;
  // The remainder keeps the result below 700000, so nothing overflows here. Steps of 7 leave room
  // for the variant, which gives the three strikes of a stem different seeds.
  seed = (seed % 100000) * 7 + static_cast<uint32_t>(variant);
  Buf b = silence(0.05);
  // The knife's own bite is in every hit so all bosses stay one family.
  addNoise(b, 0, 0.04, 0.45, Env{0.001, 0.008}, 5000 * p, 3000 * p, 1.2, seed);
  // The first pitch is 1.6 times the second, which gives a falling thud: 256 and 160 Hz for cheese
  // in variant 1.
  if (mat.thump > 0) addTone(b, 0, 0.2, mat.thump * 1.6 * p, mat.thump * p, Wave::Sine, 0.8, Env{0.001, 0.05});
  if (!mat.modes.empty()) {
    // Scales a copy, because the table is shared by all calls.
    std::vector<double> f;
    for (double m : mat.modes) f.push_back(m * p);
    // Four strengths cover the longest mode list in the table, that of armor_helmet; a fifth mode
    // would need another value here.
    addModes(b, 0, f, mat.decays, {0.7, 0.45, 0.3, 0.2}, 0.7 * mat.ring);
  }
  // The material's own transient, present for every boss. Its second centre is 60% of the first,
  // so the diamond goes from 7000 to 4200 Hz in variant 1. The seed offset makes this noise differ
  // from the bite.
  addNoise(b, 0, 0.08, 0.5, Env{0.001, 0.02}, mat.noiseCentre * p, mat.noiseCentre * 0.6 * p, 1.5, seed + 11);
  if (mat.squish > 0) {
    // The wet layer pairs low noise with a falling tone, and both grow with squish.
    addNoise(b, 0.005, 0.22, 0.7 * mat.squish, Env{0.01, 0.06}, 900 * p, 250 * p, 2.5, seed + 21);
    addTone(b, 0.01, 0.15, 320 * p, 140 * p, Wave::Sine, 0.35 * mat.squish, Env{0.005, 0.04});
  }
  if (mat.crackle > 0) {
    // A generator seeded from the strike places ten short grains within the first 0.14 s. Each
    // grain also gets its own noise seed, or they would all repeat one texture.
    Rng rng(seed + 31);
    for (int i = 0; i < 10; ++i)
      addNoise(b, rng.range(0, 0.14), 0.03, 0.5 * mat.crackle, Env{0.0005, 0.006}, rng.range(1800, 5000) * p,
               rng.range(1200, 3000) * p, 2.5, seed + 40 + i);
  }
  const Level level = levelOf(SoundRole::Hit);
  // Runs after the last layer so that it works on the complete mix.
  finish(b, level, 1.0);
  return {b, level};
}

}  // namespace assetgen
