#pragma once
// A new player per test: a private writable directory (shop document and settings store), a
// freshly loaded shop state, a seeded random engine and the session's table values at their
// start.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gameplay/Level.h"

class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Starts the session values as a new game does: no wood rolled, no last pattern.
  void newGame(int appleCooldown);
  void setBestScore(int score);
  void defeat(std::initializer_list<int> bosses);
  level_struct stage(int n) { return Level::get_level_by_id(n, 0); }

  int appleCooldown() const;
  int lastPattern() const;

  std::string dataDir;
};

/// The rim angles of the pre-stuck knives, in order; checks each is the default knife.
std::vector<float> knifeAngles(const level_struct& level);
/// Angles as a set of whole degrees (every table angle is whole).
std::multiset<int> degrees(const std::vector<float>& angles);
int sign(float value);
