/*
 * Draws numbers from one shared Mersenne Twister, seeded from the random device on first use;
 * reseeding makes the sequence that follows repeatable.
 */
#include "engine/base/Random.h"

#include <utility>

namespace engine {

std::mt19937& randomEngine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

void seedRandom(uint32_t seed) { randomEngine().seed(seed); }

// Both ends can be drawn, and swapped bounds are accepted.
int randomInt(int low, int high) {
  if (high < low) std::swap(low, high);
  return std::uniform_int_distribution<int>(low, high)(randomEngine());
}

float randomReal(float low, float high) {
  if (high < low) std::swap(low, high);
  if (high == low) return low;
  return std::uniform_real_distribution<float>(low, high)(randomEngine());
}

}  // namespace engine
