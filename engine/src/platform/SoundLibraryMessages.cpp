#include "SoundLibraryMessages.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

#include "engine/base/Log.h"

namespace engine {
namespace {

// The handler type of snd_lib_error_set_handler(), declared here so that the engine needs
// neither the library's headers nor the library itself: SDL loads it only when it probes.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
using AlsaSetHandler = int (*)(AlsaErrorHandler handler);

void logAlsaMessage(const char* file, int line, const char* function, int, const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  ENGINE_LOG_DEBUG("AudioEngine", "ALSA %s:%d (%s): %s", file ? file : "?", line, function ? function : "?",
                   text);
}

}  // namespace

void routeSoundLibraryMessagesToLog() {
  static bool done = false;
  if (done) return;
  done = true;
  // The same shared object SDL opens later (one copy per process), kept loaded for good so
  // the handler stays in place.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  auto setHandler = reinterpret_cast<AlsaSetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) setHandler(&logAlsaMessage);
}

}  // namespace engine
