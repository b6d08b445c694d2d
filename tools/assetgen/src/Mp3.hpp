#pragma once
#include "Synth.hpp"
#include <vector>
namespace assetgen {
// Mono 44.1 kHz samples to MP3 bytes with an info frame (delay and padding, so decoders start
// on the first sample), no other tags: the bytes depend on the samples only.
std::vector<unsigned char> encodeMp3(const Buf& samples);
// The samples a decoder makes of them (not trimmed: for levels, not for timing).
Buf decodeMp3(const std::vector<unsigned char>& mp3);
}
