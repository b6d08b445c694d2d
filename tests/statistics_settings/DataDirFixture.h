#pragma once
// A private writable directory (and settings store) per test.
#include <gtest/gtest.h>

#include <string>

class DataDirTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string readFile(const std::string& name) const;
  void writeFile(const std::string& name, const std::string& bytes) const;
  bool fileExists(const std::string& name) const;
  void removeFile(const std::string& name) const;

  std::string dataDir;  // ends with '/'
};
