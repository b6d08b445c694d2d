#pragma once
#include "Synth.hpp"
#include <vector>
namespace assetgen {
// Mono 44.1 kHz samples to MP3 bytes; no tags, so the bytes depend on the samples only.
std::vector<unsigned char> encodeMp3(const Buf& samples);
}
