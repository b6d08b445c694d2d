#pragma once
// The world outside the game, locked to the frames of a recorded (or replayed, or autoplayed)
// run, so that the run repeats exactly:
//
//   random      the shared engine is seeded with the session's seed
//   wall clock  the session's clock at frame 0, one second further every 60 frames
//   network     nothing leaves the machine: every HTTP request is answered at the next
//               frame, online with an empty answer dated by that clock (the world time reads
//               its Date header), offline with a failure; the connection check (the host's
//               ConnectionMonitor, pinned) says the same as `online`
//
// A window run at 1/60 s keeps this clock close to the real one; a headless run moves it as
// fast as the frames go.
#include <ctime>
#include <optional>
#include <string>

#include "SessionFormat.h"

namespace engine {
class HttpRequest;
class HttpResponse;
}  // namespace engine

namespace tarvix::host {

class SessionWorld {
 public:
  explicit SessionWorld(const SessionHeader& header) : _header(header) {}
  SessionWorld(const SessionWorld&) = delete;
  SessionWorld& operator=(const SessionWorld&) = delete;
  ~SessionWorld();

  /// Seeds the random engine, installs the clock and the local answers. Main thread.
  void install();
  /// Puts the system's clock and the network back.
  void uninstall();
  /// Frames run so far (the clock reads from it).
  void setFrame(int frame) { _frame = frame; }

  std::time_t now() const;
  /// The answer every request gets.
  std::optional<engine::HttpResponse> answer(const engine::HttpRequest& request) const;
  /// "Tue, 20 Dec 2016 22:40:05 GMT" for `time`.
  static std::string httpDate(std::time_t time);

 private:
  SessionHeader _header;
  int _frame = 0;
  bool _installed = false;
};

}  // namespace tarvix::host
