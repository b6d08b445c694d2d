#pragma once
// Small helpers shared by the service tests: a scratch directory and a log recorder.
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace services_test {

/// A fresh directory under /tmp, removed with everything in it at the end of the scope.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  /// The directory, with a trailing '/'.
  const std::string& path() const { return _path; }
  std::string operator/(const std::string& name) const { return _path + name; }

 private:
  std::string _path;
};

/// Records every log line while it lives (from any thread).
class LogRecorder {
 public:
  LogRecorder();
  ~LogRecorder();
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  /// Lines of this tag that contain `text`.
  int count(const std::string& tag, const std::string& text = {}) const;
  std::vector<std::string> lines() const;

 private:
  mutable std::mutex _mutex;
  std::vector<std::string> _lines;  // "[TAG] message"
};

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);
/// Names in `directory`, sorted.
std::vector<std::string> listDirectory(const std::string& directory);

}  // namespace services_test
