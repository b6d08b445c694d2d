/*
 * Keeps one C file handle, where null means that no recording is running: record and close return
 * at once on it, and a failed write closes it and sets it to null. write itself needs an open
 * handle, which its callers check first.
 */
#include "SessionRecorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"

namespace tarvix::host {
namespace {
constexpr const char* kTag = "SESSION";
}

// Leaves the file without an end line, which only close() writes.
SessionRecorder::~SessionRecorder() {
  if (_file) std::fclose(_file);
}

bool SessionRecorder::open(const std::string& path, const SessionHeader& header) {
  if (_file) std::fclose(_file);
  _path = path;
  _lastFrame = 0;
  _file = std::fopen(path.c_str(), "w");
  if (!_file) {
    ENGINE_LOG_ERROR(kTag, "cannot write the session %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  return write(formatSessionHeader(header));
}

void SessionRecorder::record(const SessionEvent& event) {
  if (!_file) return;
  _lastFrame = std::max(_lastFrame, event.frame);
  write(formatSessionEvent(event));
}

// With events up to frame 120, close(100) puts the end at 120; with no events, close(0) puts it at
// 1.
void SessionRecorder::close(int lastFrame) {
  if (!_file) return;
  SessionEvent end;
  // Never before an event already written: the file must still read.
  end.frame = std::max({1, lastFrame, _lastFrame});
  end.kind = SessionEventKind::End;
  write(formatSessionEvent(end));
  // The write above may have failed and closed the file already, so the handle is tested again.
  if (_file && std::fclose(_file) != 0)
    ENGINE_LOG_ERROR(kTag, "the session %s may be incomplete: %s", _path.c_str(), std::strerror(errno));
  _file = nullptr;
}

bool SessionRecorder::write(const std::string& text) {
  if (std::fputs(text.c_str(), _file) >= 0 && std::fflush(_file) == 0) return true;
  ENGINE_LOG_ERROR(kTag, "writing the session %s failed (%s); the recording stops here", _path.c_str(),
                   std::strerror(errno));
  std::fclose(_file);
  _file = nullptr;
  return false;
}

}  // namespace tarvix::host
