#pragma once
// Hands out a read session's events frame by frame, in file order.
#include <vector>

#include "SessionFormat.h"

namespace tarvix::host {

class SessionPlayer {
 public:
  explicit SessionPlayer(Session session);

  const SessionHeader& header() const { return _session.header; }
  /// The events of `frame` not yet handed out (earlier ones left behind are dropped: frames
  /// are asked for in order).
  std::vector<SessionEvent> take(int frame);
  /// The frame of the end line, or of the last event when the run stopped without one (a
  /// crash while recording); 0 for a session without events.
  int lastFrame() const;
  bool hasEnd() const { return _hasEnd; }
  std::size_t eventCount() const { return _session.events.size(); }

 private:
  Session _session;
  std::size_t _next = 0;
  bool _hasEnd = false;
};

}  // namespace tarvix::host
