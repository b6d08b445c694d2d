#pragma once
// A fresh director with a small offscreen surface and one running scene. Frames run at the
// fixed 1/60 s; `frame()` draws one and reads its pixels back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Director.h"
#include "engine/render/Image.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

namespace engine::testing {

class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 200;

  void SetUp() override;
  void TearDown() override;

  /// Runs one frame and returns what it drew.
  const Image& frame();
  /// The colour at a point of the last frame (points: y up from the bottom left).
  Color4B at(float x, float y) const;
  /// Keeps the last frame as <TARVIX_TEST_OUTPUT>/render/<name>.png for review.
  void keep(const std::string& name) const;
  /// Where a test may write files of its own (see renderOutputPath).
  static std::string outputPath(const std::string& name);

  Scene* scene = nullptr;
  Renderer renderer;
  std::unique_ptr<RenderBackend> backend;
  Image pixels;
};

/// <TARVIX_TEST_OUTPUT>/render/<name>, the folder created.
std::string renderOutputPath(const std::string& name);

/// A `w` x `h` texture whose left half is `left` and right half `right`.
Texture2D* makeTwoToneTexture(int w, int h, const Color4B& left, const Color4B& right);

/// Channels within `tolerance` of each other.
::testing::AssertionResult colorNear(const Color4B& actual, const Color4B& expected, int tolerance = 3);

}  // namespace engine::testing
