#include "Mp3.hpp"

#include <lame/lame.h>

namespace assetgen {

std::vector<unsigned char> encodeMp3(const Buf& samples) {
  lame_global_flags* gf = lame_init();
  lame_set_in_samplerate(gf, kSampleRate);
  lame_set_out_samplerate(gf, kSampleRate);
  lame_set_num_channels(gf, 1);
  lame_set_mode(gf, MONO);
  lame_set_brate(gf, 96);
  lame_set_quality(gf, 5);
  lame_set_bWriteVbrTag(gf, 0);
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
  lame_close(gf);
  return out;
}

}  // namespace assetgen
