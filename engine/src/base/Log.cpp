/*
 * Formats printf-style messages, writes those at or above a minimum level to stderr and hands each
 * one to the sink, if set. The mutex and the sink are function-local statics, so they exist by the
 * first call even during static initialisation. A failed assertion bypasses all this and aborts.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

// The texture loader and the HTTP worker log too, so lines are serialised.
std::mutex& logMutex() {
  static std::mutex mutex;
  return mutex;
}

std::function<void(LogLevel, const std::string&, const std::string&)>& logSink() {
  static std::function<void(LogLevel, const std::string&, const std::string&)> sink;
  return sink;
}

LogLevel gMinimumLevel = LogLevel::Debug;

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Off:
      break;
  }
  return "?";
}

}  // namespace

void log(LogLevel level, const char* tag, const char* format, ...) {
  // A longer message is cut to 2047 characters plus the terminator.
  char buffer[2048];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);

  std::lock_guard<std::mutex> lock(logMutex());
  if (level >= gMinimumLevel) std::fprintf(stderr, "[%s] %s: %s\n", tag, levelName(level), buffer);
  // The minimum level does not apply here. The lock is still held, so a sink must not call log()
  // or setLogSink().
  if (logSink()) logSink()(level, tag, buffer);
}

void setLogSink(std::function<void(LogLevel, const std::string&, const std::string&)> sink) {
  std::lock_guard<std::mutex> lock(logMutex());
  logSink() = std::move(sink);
}

void setLogLevel(LogLevel minimum) { gMinimumLevel = minimum; }

void assertionFailed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n  %s\n", file, line, condition, message);
  std::abort();
}

}  // namespace engine
