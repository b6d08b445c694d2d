#include "DisplayLoss.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {
namespace {

int gExitCode = 1;

[[noreturn]] void stopNow() {
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(gExitCode);
}

// Must not return: Xlib would exit() right after.
int onConnectionLost(Display*) {
  ENGINE_LOG_ERROR("APP", "the display went away; the game stops here (its progress is saved)");
  stopNow();
}

// An error no part of SDL was waiting for; the default handler would exit() too.
int onUnexpectedError(Display*, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable)
    ENGINE_LOG_ERROR("APP",
                     "the window was destroyed from outside; the game stops here (its progress is saved)");
  else
    ENGINE_LOG_ERROR("APP", "the display refused a request (X error %d, request %d); the game stops here",
                     int(error->error_code), int(error->request_code));
  stopNow();
}

}  // namespace

void installDisplayLossHandler(int exitCode) {
  gExitCode = exitCode;
  // SDL loads the library itself; only the copy it loaded is of interest.
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (x11 == nullptr) return;
  using SetIoHandler = XIOErrorHandler (*)(XIOErrorHandler);
  using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
  auto setIo = reinterpret_cast<SetIoHandler>(dlsym(x11, "XSetIOErrorHandler"));
  auto setError = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler"));
  if (setIo != nullptr) setIo(&onConnectionLost);
  if (setError != nullptr) setError(&onUnexpectedError);
  dlclose(x11);  // the reference taken above; SDL's own stays
}

}  // namespace engine
