#pragma once
// A fresh director with a 540 x 960 view and a running scene, and a private writable
// directory (so the settings store starts empty) for every test.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Director.h"
#include "engine/scene/Scene.h"

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void frames(int count) { engine::Director::getInstance()->stepFixedFrames(count); }

  engine::Scene* scene = nullptr;
  std::string dataDir;
};
