#pragma once
// A recorded session: everything from outside that a run of the game depends on, as text, so
// that the run can be played again exactly (tarvix --record FILE, tarvix --replay FILE).
//
//   tarvix-session 1                the first line: the format and its version
//   # any comment                   blank lines and lines starting with '#' are ignored
//   seed 1234                       the shared random engine's seed
//   size 540x960                    the surface in pixels (= points)
//   clock 1700000000                the wall clock at frame 0, seconds since the epoch; it
//                                   moves on by one second every 60 frames
//   online yes|no                   whether the connection check and the time server answer
//   videos on|off                   whether rewarded videos are offered
//   data fresh|existing             whether the writable folder was empty at the start
//   <frame> touch-began X Y         one finger, in points (origin bottom left, y up)
//   <frame> touch-moved X Y
//   <frame> touch-ended X Y
//   <frame> tap X Y                 touch-began and touch-ended in one frame
//   <frame> back-pressed            the back key (Escape)
//   <frame> back-released
//   <frame> back                    back-pressed and back-released in one frame
//   <frame> background              the application goes to the background
//   <frame> foreground              and comes back
//   <frame> mark NAME               a named moment (a screenshot of the gallery)
//   <frame> check score=S stage=T apples=A
//                                   what the recording saw after that frame; a replay
//                                   compares
//   <frame> end                     the last frame of the run
//
// Header lines come before the events; events come in frame order, and an event of frame F
// reaches the game before frame F runs. Frames count from 1, the first frame after launch.
// A damaged line (unknown word, bad number, a frame earlier than the one before) is logged
// with its line number and skipped; the rest of the file still plays.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace tarvix::host {

inline constexpr const char* kSessionMagic = "tarvix-session";
inline constexpr int kSessionVersion = 1;

struct SessionHeader {
  uint32_t seed = 0;
  int width = 540;
  int height = 960;
  int64_t clock = 0;
  bool online = true;
  bool videos = true;
  bool freshData = true;
};

/// What a check line holds: the game as the recording saw it.
struct SessionState {
  int score = 0;
  int stage = 0;
  int apples = 0;
  bool operator==(const SessionState&) const = default;
};

enum class SessionEventKind {
  TouchBegan,
  TouchMoved,
  TouchEnded,
  BackPressed,
  BackReleased,
  Background,
  Foreground,
  Mark,
  Check,
  End,
};

struct SessionEvent {
  int frame = 0;
  SessionEventKind kind = SessionEventKind::TouchBegan;
  float x = 0;  ///< touches
  float y = 0;
  std::string name;    ///< mark
  SessionState state;  ///< check
  bool operator==(const SessionEvent&) const = default;
};

struct Session {
  SessionHeader header;
  std::vector<SessionEvent> events;
  /// Lines that were logged and skipped.
  int skippedLines = 0;
};

/// The header block, from the first line to the data line, each line ending in '\n'.
std::string formatSessionHeader(const SessionHeader& header);
/// One event line, ending in '\n'. Points are written so that they read back exactly.
std::string formatSessionEvent(const SessionEvent& event);

/// Reads a session; `source` names it in the log. False (logged) when the text does not
/// start with the format's first line or its version is one this program cannot read;
/// damaged lines after it are logged and skipped.
bool parseSession(std::istream& in, const std::string& source, Session& out);
/// parseSession of a file; false (logged) when it cannot be opened.
bool readSessionFile(const std::string& path, Session& out);

/// "touch-began", "mark", ...
const char* sessionEventWord(SessionEventKind kind);

}  // namespace tarvix::host
