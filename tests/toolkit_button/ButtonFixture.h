#pragma once
// The shared game fixture plus a recorder of every effect the audio engine is asked to play
// (the device stays closed).
#include <string>
#include <vector>

#include "GameTest.h"

class ButtonTest : public GameTest {
 protected:
  void SetUp() override;

  std::vector<std::string> playedEffects;
};
