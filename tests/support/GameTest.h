#pragma once
// The fixture of game tests: a fresh director with a view of the test's screen (540 x 960 by
// default) at the content scale the screen metrics give a 540-wide screen, the generated HD
// resources, a private writable directory (an empty settings store) and a closed audio device.
// Frames are the fixed 1/60 s.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

class GameTest : public ::testing::Test {
 protected:
  static constexpr float kWidth = 540;
  static constexpr float kHeight = 960;
  /// 768 / (0.8 x 540): the content scale of a 540-wide screen.
  static float contentScale() { return 768.0f / (0.8f * kWidth); }

  void SetUp() override;
  void TearDown() override;

  /// Replaces the view and the running scene: a screen of another size.
  void useScreen(const engine::Size& size);
  void frames(int count) { engine::Director::getInstance()->stepFixedFrames(count); }
  engine::EventDispatcher* input() { return engine::Director::getInstance()->getEventDispatcher(); }
  /// A whole tap: began and ended at `point`.
  void tap(const engine::Vec2& point, int id = 1) {
    input()->dispatchTouchBegan(id, point);
    input()->dispatchTouchEnded(id, point);
  }
  /// Fails the test when the generated images are not there.
  static void requireResources();

  engine::Scene* scene = nullptr;
  std::string dataDir;
};
