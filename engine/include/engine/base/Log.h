#pragma once
// The engine's log. One tagged line per event: "[TAG] message". Data errors go through
// here (and fall back to a usable default); programmer errors are asserted.
#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

/// Off is only for setLogLevel: it keeps stderr quiet (fuzzing, benchmarks).
enum class LogLevel { Debug, Info, Warning, Error, Off };

/// Writes one line to stderr (and to the sink, when one is installed).
void log(LogLevel level, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

/// Installs a function that receives every line as well; tests use it to observe the log.
/// Pass an empty function to remove it.
void setLogSink(std::function<void(LogLevel, const std::string& tag, const std::string& message)> sink);

/// Silences lines below this level on stderr (the sink still sees them). Default: Debug.
void setLogLevel(LogLevel minimum);

}  // namespace engine

#define ENGINE_LOG_DEBUG(tag, ...) ::engine::log(::engine::LogLevel::Debug, tag, __VA_ARGS__)
#define ENGINE_LOG_INFO(tag, ...) ::engine::log(::engine::LogLevel::Info, tag, __VA_ARGS__)
#define ENGINE_LOG_WARN(tag, ...) ::engine::log(::engine::LogLevel::Warning, tag, __VA_ARGS__)
#define ENGINE_LOG_ERROR(tag, ...) ::engine::log(::engine::LogLevel::Error, tag, __VA_ARGS__)

/// Programmer errors: the message says how to fix the call.
#define ENGINE_ASSERT(condition, message)                                                     \
  do {                                                                                        \
    if (!(condition)) ::engine::assertionFailed(#condition, message, __FILE__, __LINE__);      \
  } while (0)

namespace engine {
[[noreturn]] void assertionFailed(const char* condition, const char* message, const char* file,
                                  int line);
}
