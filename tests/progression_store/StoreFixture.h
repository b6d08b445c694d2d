#pragma once
// A private writable directory per test (the settings store lives there too), and a log
// recorder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Points the engine's writable directory (and its settings store) at `path`.
  void useWritablePath(const std::string& path);
  std::string readFile(const std::string& name) const;
  void writeFile(const std::string& name, const std::string& bytes) const;
  bool fileExists(const std::string& name) const;
  /// How many logged lines contain `text`.
  int logged(const std::string& text) const;

  std::string dataDir;  // ends with '/'
  std::vector<std::string> logLines;
};

/// Takes over the reference that `new` gave.
template <class T>
engine::RefPtr<T> adopt(T* object) {
  engine::RefPtr<T> handle(object);
  object->release();
  return handle;
}
