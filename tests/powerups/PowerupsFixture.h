#pragma once
// A private writable directory (so the document and the settings store start empty), a fresh
// power-ups manager and a seeded random engine for every test.
#include <gtest/gtest.h>

#include <string>

#include "progression/PowerupsManager.h"

class PowerupsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  PowerupsManager& manager() { return *PowerupsManager::getInstance(); }
  /// The next launch: the manager loads again from the files as they are.
  void relaunch();

  /// The stored document, deciphered.
  std::string storedText() const;
  void writeStoredText(const std::string& json) const;

  std::string dataDir;  // ends with '/'
};
