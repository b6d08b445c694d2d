#pragma once
// Writes a session as it happens: the header when it opens, then each event as one line,
// flushed at once, so that a run that crashes leaves every event before the crash behind
// (the replay then reaches the crash). The `end` line comes with close().
#include <cstdio>
#include <string>

#include "SessionFormat.h"

namespace tarvix::host {

class SessionRecorder {
 public:
  SessionRecorder() = default;
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;
  ~SessionRecorder();

  /// Creates (or empties) the file and writes the header. False (logged) when it cannot.
  bool open(const std::string& path, const SessionHeader& header);
  /// Appends one event. A failed write is logged once and ends the recording.
  void record(const SessionEvent& event);
  /// Writes the end line at `lastFrame` (or at the last event's frame, when later) and closes
  /// the file.
  void close(int lastFrame);
  bool isOpen() const { return _file != nullptr; }
  const std::string& path() const { return _path; }

 private:
  bool write(const std::string& text);

  std::FILE* _file = nullptr;
  std::string _path;
  int _lastFrame = 0;
};

}  // namespace tarvix::host
