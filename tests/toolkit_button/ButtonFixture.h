#pragma once
// A fresh director with a 540 x 960 view at the content scale of that screen, the generated
// HD resources, a private writable directory (so the sound switches start unset) and a
// recorder of every effect the audio engine is asked to play. The device stays closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void frames(int count) { engine::Director::getInstance()->stepFixedFrames(count); }
  engine::EventDispatcher* input() { return engine::Director::getInstance()->getEventDispatcher(); }
  /// A whole tap: began and ended at `point`.
  void tap(const engine::Vec2& point, int id = 1) {
    input()->dispatchTouchBegan(id, point);
    input()->dispatchTouchEnded(id, point);
  }

  engine::Scene* scene = nullptr;
  std::string dataDir;
  std::vector<std::string> playedEffects;
};
