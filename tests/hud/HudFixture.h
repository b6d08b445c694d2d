#pragma once
// A fresh director with a 540 x 960 view at the content scale the screen metrics give that
// screen, the generated HD resources and a private writable directory (an empty settings
// store), for every test. Frames are the fixed 1/60 s.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

class HudTest : public ::testing::Test {
 protected:
  static constexpr float kWidth = 540;
  static constexpr float kHeight = 960;
  /// 768 / (0.8 x 540): the content scale of a 540-wide screen.
  static float contentScale() { return 768.0f / (0.8f * kWidth); }

  void SetUp() override;
  void TearDown() override;

  void frames(int count) { engine::Director::getInstance()->stepFixedFrames(count); }
  engine::EventDispatcher* input() { return engine::Director::getInstance()->getEventDispatcher(); }
  /// Fails the test when the generated images are not there.
  static void requireResources();

  engine::Scene* scene = nullptr;
  std::string dataDir;
};
