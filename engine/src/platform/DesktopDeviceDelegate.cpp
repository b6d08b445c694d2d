#include <SDL.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/DeviceDelegate.h"

namespace engine {

namespace {

constexpr const char* kTag = "Device";

// The program's full path: as given when it names a path, else the first match in PATH.
std::string findProgram(const std::string& program) {
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos) {
    return ::access(program.c_str(), X_OK) == 0 ? program : std::string();
  }
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (folder.empty()) continue;
    const std::string candidate = folder + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

SDL_Window* findWindow() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
  if (SDL_Window* focused = SDL_GetKeyboardFocus()) return focused;
  // Window ids count up from 1; the game has one window, seldom the first id after tests.
  for (Uint32 id = 1; id < 64; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  }
  return nullptr;
}

}  // namespace

void DesktopDeviceDelegate::vibrate(float seconds) {
  ENGINE_LOG_INFO(kTag, "vibrate %.2f s (no vibration motor here)", static_cast<double>(seconds));
}

bool DesktopDeviceDelegate::openURL(const std::string& url) {
  const std::string program = findProgram(_opener);
  if (program.empty()) {
    ENGINE_LOG_WARN(kTag, "no program '%s' to open links with", _opener.c_str());
    return false;
  }
  // Everything the child needs is built before fork: after it, only calls that are safe in
  // the child of a threaded process (fork, setsid, open, dup2, execv, _exit).
  std::string argument0 = program;
  std::string argument1 = url;
  char* const argv[] = {argument0.data(), argument1.data(), nullptr};

  // Forking twice hands the opener to init, so nobody has to wait for it and no zombie is
  // left behind however long the browser runs.
  const pid_t child = ::fork();
  if (child < 0) {
    ENGINE_LOG_WARN(kTag, "cannot start %s: %s", program.c_str(), std::strerror(errno));
    return false;
  }
  if (child == 0) {
    const pid_t opener = ::fork();
    if (opener == 0) {
      ::setsid();
      const int devnull = ::open("/dev/null", O_RDONLY);
      if (devnull >= 0) ::dup2(devnull, STDIN_FILENO);
      ::execv(program.c_str(), argv);
      ::_exit(127);
    }
    ::_exit(opener < 0 ? 1 : 0);
  }
  int status = 0;
  pid_t waited;
  do {
    waited = ::waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  // ECHILD: the process ignores SIGCHLD and the child was reaped already.
  if (waited < 0) return errno == ECHILD;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void DesktopDeviceDelegate::showMessageBox(const std::string& message, const std::string& title) {
  if (SDL_Window* window = findWindow()) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), window) == 0) {
      return;
    }
    ENGINE_LOG_WARN(kTag, "cannot show a message box: %s", SDL_GetError());
  }
  ENGINE_LOG_INFO(kTag, "message box \"%s\": %s", title.c_str(), message.c_str());
}

}  // namespace engine
