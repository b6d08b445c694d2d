#pragma once
// A fresh director with a view of the test's screen size at the content scale the screen
// metrics give a 540-wide screen, the generated HD resources and a private writable
// directory, for every test.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Replaces the view and the running scene: a screen of another size.
  void useScreen(const engine::Size& size);
  void frames(int count) { engine::Director::getInstance()->stepFixedFrames(count); }
  engine::EventDispatcher* input() { return engine::Director::getInstance()->getEventDispatcher(); }
  void tap(const engine::Vec2& point, int id = 1) {
    input()->dispatchTouchBegan(id, point);
    input()->dispatchTouchEnded(id, point);
  }

  engine::Scene* scene = nullptr;
  std::string dataDir;
};
