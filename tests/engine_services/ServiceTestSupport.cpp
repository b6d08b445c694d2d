/*
 * Gives tests a private directory and a log recorder, both tied to a scope, and helpers that
 * handle whole files. Fixture writes throw on failure so that a test can't go on with a bad file,
 * while reading and listing give an empty result instead. The recorder's destructor clears the log
 * sink rather than putting an earlier one back, so recorders should not overlap.
 */
#include "ServiceTestSupport.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace services_test {

ScratchDir::ScratchDir() {
  // A writable array, because mkdtemp replaces the X's in place.
  char pattern[] = "/tmp/tarvix-services-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
  _path = std::string(pattern) + "/";
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // A test may leave a read-only folder behind; make it removable first.
  for (auto it = std::filesystem::recursive_directory_iterator(_path, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // Runs before the increment, since that is the step that enters a folder and needs its read
    // permission.
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(_path, ignored);
}

LogRecorder::LogRecorder() {
  // The sink holds `this` and may run on other threads, hence the lock and the ban on copying.
  engine::setLogSink([this](engine::LogLevel, const std::string& tag, const std::string& message) {
    std::lock_guard lock(_mutex);
    _lines.push_back("[" + tag + "] " + message);
  });
}

LogRecorder::~LogRecorder() { engine::setLogSink({}); }

int LogRecorder::count(const std::string& tag, const std::string& text) const {
  const std::string prefix = "[" + tag + "] ";
  std::lock_guard lock(_mutex);
  return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const std::string& line) {
    // The text is searched only after the prefix, so a match inside the tag doesn't count. An
    // empty text matches each line of the tag.
    return line.rfind(prefix, 0) == 0 && line.find(text, prefix.size()) != std::string::npos;
  }));
}

std::vector<std::string> LogRecorder::lines() const {
  std::lock_guard lock(_mutex);
  return _lines;
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write fixture " + path);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> listDirectory(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code ec;
  // With an error code, a missing directory gives an empty list instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace services_test
