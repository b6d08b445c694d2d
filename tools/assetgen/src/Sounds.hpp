#pragma once
#include "Synth.hpp"
#include <string>
namespace assetgen {
// The sound named by its path below "MP3/" without ".mp3"; empty when unknown.
Buf effectSound(const std::string& name);
// One of the three hit sounds of a boss (variant 1..3) by its hit-sound stem.
Buf bossHitSound(const std::string& stem, int variant);
}
