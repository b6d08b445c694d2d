#pragma once
// The scripted play the whole-run benchmarks share: play tapped on the menu at frame 120,
// then from frame 200 every 10 frames a tap that throws during play, in turn with the places
// of "no thanks" and "restart", so that lost games go on to new ones. Places are fractions
// of the 9:16 play box, so the same script plays at any screen size.
#include <cstdio>
#include <string>
#include <vector>

namespace play_script {

inline constexpr int kFrames = 3000;

/// Taps as "X,Y@FRAME" in points (y up) for a screen of `width` x `height`.
inline std::vector<std::string> taps(int width, int height, int frames = kFrames) {
  float w = float(width), h = float(width) * 1.77f;
  if (h > float(height)) {
    h = float(height);
    w = float(height) * 0.5625f;
  }
  const float x0 = (float(width) - w) / 2, y0 = (float(height) - h) / 2;
  auto at = [&](float fx, float fy, int frame) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f,%.0f@%d", x0 + fx * w, y0 + fy * h, frame);
    return std::string(text);
  };
  std::vector<std::string> out = {at(0.7f, 0.3f, 120)};
  const float places[3][2] = {{0.5f, 0.416f}, {0.5f, 0.1275f}, {0.5f, 0.2834f}};  // throw, no thanks, restart
  int turn = 0;
  for (int frame = 200; frame < frames; frame += 10, ++turn)
    out.push_back(at(places[turn % 3][0], places[turn % 3][1], frame));
  return out;
}

}  // namespace play_script
