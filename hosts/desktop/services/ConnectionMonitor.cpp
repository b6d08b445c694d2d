/*
 * Answers from a stored flag while a worker thread refreshes that flag by a TCP connect. The flag
 * and the probing mark are atomics because both threads touch them; the frame counter and the
 * thread handle are used only outside the worker. A query never joins a probe that is still
 * running, so it returns whatever is stored at that moment.
 */
#include "ConnectionMonitor.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "platform/DesktopHostBridge.h"
#include "platform/HostMethods.h"

ConnectionMonitor::ConnectionMonitor(ConnectionSettings settings) : _settings(std::move(settings)) {}

// The worker uses this object, and destroying a joinable std::thread ends the program, so a
// running probe is waited for here.
ConnectionMonitor::~ConnectionMonitor() {
  uninstall();
  if (_worker.joinable()) _worker.join();
}

void ConnectionMonitor::install(DesktopHostBridge& bridge) {
  bridge.registerMethod(host_method::kCheckConnection.name,
                        DesktopHostBridge::BooleanHandler([this] { return isOnline(); }));
  engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false,
                                                                  [this](float) { ++_framesSinceAnswer; });
  _installed = true;
  if (!_settings.offline && !_settings.pinned) startProbe();
}

void ConnectionMonitor::uninstall() {
  if (!_installed) return;
  engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
  _installed = false;
}

bool ConnectionMonitor::isOnline() {
  if (_settings.offline) return false;
  if (_settings.pinned) return true;
  // The count restarts when a probe starts, not when it answers. With the default 600, a query at
  // 599 only reads the flag; one at 600 also starts a probe, without waiting for it.
  if (_framesSinceAnswer >= _settings.refreshFrames) startProbe();
  return _online.load();
}

bool ConnectionMonitor::probeNow() {
  const bool online =
      !_settings.offline && canConnect(_settings.host, _settings.port, _settings.timeoutMilliseconds);
  _online.store(online);
  return online;
}

void ConnectionMonitor::startProbe() {
  // The exchange claims the probe: if one is already running, the old value is true and nothing
  // more starts.
  if (_probing.exchange(true)) return;
  if (_worker.joinable()) _worker.join();  // the previous probe has finished
  _framesSinceAnswer = 0;
  _worker = std::thread([this] {
    probeNow();
    _probing.store(false);
  });
}

void ConnectionMonitor::waitForProbe() {
  if (_worker.joinable()) _worker.join();
}

bool ConnectionMonitor::canConnect(const std::string& host, const std::string& port,
                                   int timeoutMilliseconds) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* addresses = nullptr;
  if (getaddrinfo(host.c_str(), port.c_str(), &hints, &addresses) != 0 || !addresses) return false;
  bool connected = false;
  for (addrinfo* address = addresses; address && !connected; address = address->ai_next) {
    const int socket = ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                address->ai_protocol);
    if (socket < 0) continue;
    // A non-blocking connect usually fails with EINPROGRESS; the poll below then waits for its
    // outcome, with the full timeout for each address.
    if (::connect(socket, address->ai_addr, address->ai_addrlen) == 0) {
      connected = true;
    } else if (errno == EINPROGRESS) {
      pollfd waiting{socket, POLLOUT, 0};
      if (::poll(&waiting, 1, timeoutMilliseconds) == 1) {
        int error = 0;
        socklen_t length = sizeof error;
        // A refused connection also ends the poll, so only SO_ERROR equal to 0 means connected.
        connected = getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
      }
    }
    ::close(socket);
  }
  freeaddrinfo(addresses);
  return connected;
}
