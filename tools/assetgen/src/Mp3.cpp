#include "Mp3.hpp"

#include <lame/lame.h>

#include <algorithm>
#include <mutex>

namespace assetgen {

std::vector<unsigned char> encodeMp3(const Buf& samples) {
  lame_global_flags* gf = lame_init();
  lame_set_in_samplerate(gf, kSampleRate);
  lame_set_out_samplerate(gf, kSampleRate);
  lame_set_num_channels(gf, 1);
  lame_set_mode(gf, MONO);
  lame_set_brate(gf, 96);
  lame_set_quality(gf, 5);
  // The info frame carries the encoder's delay and padding; without it every decoder plays
  // about 25 ms of silence first and a tap's sound comes late.
  lame_set_bWriteVbrTag(gf, 1);
  std::vector<unsigned char> out;
  if (lame_init_params(gf) < 0) {
    lame_close(gf);
    return out;
  }
  const int n = static_cast<int>(samples.size());
  std::vector<unsigned char> buf(static_cast<size_t>(1.25 * n + 7200 + 8192));
  int got = lame_encode_buffer_ieee_float(gf, samples.data(), samples.data(), n, buf.data(),
                                          static_cast<int>(buf.size()));
  if (got > 0) out.insert(out.end(), buf.begin(), buf.begin() + got);
  got = lame_encode_flush(gf, buf.data(), static_cast<int>(buf.size()));
  if (got > 0) out.insert(out.end(), buf.begin(), buf.begin() + got);
  // The encoder left room for the info frame at the start; it can be written only now that
  // the length is known.
  const size_t tag = lame_get_lametag_frame(gf, buf.data(), buf.size());
  if (tag > 0 && tag <= out.size()) std::copy(buf.begin(), buf.begin() + static_cast<long>(tag), out.begin());
  lame_close(gf);
  return out;
}

Buf decodeMp3(const std::vector<unsigned char>& mp3) {
  // The decoder shares tables between its instances: one at a time.
  static std::mutex decoding;
  std::lock_guard<std::mutex> lock(decoding);
  Buf out;
  hip_t hip = hip_decode_init();
  if (hip == nullptr) return out;
  std::vector<unsigned char> input(mp3);
  std::vector<short> left(1152 * 2), right(1152 * 2);
  // The first call takes every byte; each later one hands back at most one frame (none for
  // the info frame), so the loop is bounded by the number of frames the bytes can hold.
  int got = hip_decode1(hip, input.data(), input.size(), left.data(), right.data());
  for (size_t calls = 0; got >= 0 && calls < mp3.size() / 24 + 4; ++calls) {
    for (int i = 0; i < got; ++i) out.push_back(static_cast<float>(left[static_cast<size_t>(i)]) / 32768.0f);
    got = hip_decode1(hip, input.data(), 0, left.data(), right.data());
  }
  hip_decode_exit(hip);
  return out;
}

}  // namespace assetgen
