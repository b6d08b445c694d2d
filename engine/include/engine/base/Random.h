#pragma once
// The process-wide random engine: one mt19937 shared by every random choice, seedable so that
// tests and headless runs repeat exactly.
#include <cstdint>
#include <random>

namespace engine {

std::mt19937& randomEngine();
void seedRandom(uint32_t seed);
/// Uniform integer in [low, high], both inclusive (the bounds may come in either order).
int randomInt(int low, int high);
/// Uniform real in [low, high).
float randomReal(float low, float high);

}  // namespace engine
