#pragma once
#include "Synth.hpp"
#include <string>
namespace assetgen {
// A finished sound and the level it was brought to.
struct Sound {
  Buf samples;
  Level level{};
};
// The sound named by its path below "MP3/" without ".mp3"; no samples when unknown.
Sound effectSound(const std::string& name);
// One of the three hit sounds of a boss (variant 1..3) by its hit-sound stem.
Sound bossHitSound(const std::string& stem, int variant);
}
