#pragma once
// The desktop host's connection check: a real TCP connection to a well-known server with a
// short timeout, made on a worker thread so the main thread never waits for the network.
//
// The check is synchronous for the game, so it answers the last result and, when that is
// older than `refreshFrames` frames (counted by the scheduler), starts a new probe. The first
// probe starts when the service is installed; until it answers the device counts as
// offline. `--offline` makes every answer false and never probes; a pinned monitor (a run
// that must repeat exactly) answers true without probing, unless offline.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

class DesktopHostBridge;

struct ConnectionSettings {
  bool offline = false;
  bool pinned = false;
  std::string host = "deb.debian.org";
  std::string port = "80";
  /// How long one connection attempt may take, in milliseconds.
  int timeoutMilliseconds = 1500;
  /// How old (in frames) an answer may be before a query starts a new probe.
  int refreshFrames = 600;
};

class ConnectionMonitor {
 public:
  explicit ConnectionMonitor(ConnectionSettings settings = {});
  ~ConnectionMonitor();
  ConnectionMonitor(const ConnectionMonitor&) = delete;
  ConnectionMonitor& operator=(const ConnectionMonitor&) = delete;

  void install(DesktopHostBridge& bridge);
  void uninstall();

  /// The host method: the last answer (starting a fresh probe when it is stale).
  bool isOnline();
  /// Probes on the calling thread and stores the answer (tests, and the worker's body).
  bool probeNow();
  /// Waits for a probe under way (tests).
  void waitForProbe();

  /// One TCP connection attempt to host:port within the timeout.
  static bool canConnect(const std::string& host, const std::string& port, int timeoutMilliseconds);

 private:
  void startProbe();

  ConnectionSettings _settings;
  std::atomic<bool> _online{false};
  std::atomic<bool> _probing{false};
  std::thread _worker;
  long _framesSinceAnswer = 0;
  bool _installed = false;
};
