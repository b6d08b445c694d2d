#pragma once
// A private writable directory (document and settings store) per test, and a shop state
// that loads from it afresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progression/ShopManager.h"

class ShopStateTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Forgets the shared manager; the next call loads the files as they are now.
  ShopManager& reload();
  ShopManager& shop() { return *ShopManager::getInstance(); }

  /// The shop document's file, raw and deciphered.
  std::string rawDocument() const;
  std::string documentText() const;
  void writeDocument(const std::string& bytes) const;
  bool documentExists() const;
  void removeDocument() const;
  /// The integers of one stored list, read back from the file itself.
  std::vector<int> storedList(const char* key) const;
  /// The member names of the stored root, in file order.
  std::vector<std::string> storedKeys() const;

  int storedSelection() const;
  int logged(const std::string& text) const;

  std::string dataDir;  // ends with '/'
  std::vector<std::string> logLines;
};

/// The 32 knife-pack knives, in the order a first launch adds them.
std::vector<int> packKnives();
