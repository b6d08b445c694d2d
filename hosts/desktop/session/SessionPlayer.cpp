/*
 * Walks the session's events with one forward cursor that never turns back, so frames must be
 * asked for in rising order.
 */
#include "SessionPlayer.h"

namespace tarvix::host {

SessionPlayer::SessionPlayer(Session session) : _session(std::move(session)) {
  for (const SessionEvent& event : _session.events)
    if (event.kind == SessionEventKind::End) _hasEnd = true;
}

std::vector<SessionEvent> SessionPlayer::take(int frame) {
  std::vector<SessionEvent> due;
  const auto& events = _session.events;
  // With events at frames 3, 3 and 5, take(4) drops both threes and returns nothing; take(5) then
  // returns the last.
  while (_next < events.size() && events[_next].frame <= frame) {
    if (events[_next].frame == frame) due.push_back(events[_next]);
    ++_next;
  }
  return due;
}

int SessionPlayer::lastFrame() const { return _session.events.empty() ? 0 : _session.events.back().frame; }

}  // namespace tarvix::host
