#pragma once
// A fresh director with a 540 x 960 view and one running scene, for every test.
#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/base/View.h"
#include "engine/scene/Scene.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Runs `frames` frames of 1/60 s.
  void frames(int count) { Director::getInstance()->stepFixedFrames(count); }

  Scene* scene = nullptr;
};

/// A node that counts its lifecycle calls and its destruction.
struct Probe {
  int enters = 0;
  int exits = 0;
  int cleanups = 0;
  bool destroyed = false;
};

}  // namespace engine::testing
