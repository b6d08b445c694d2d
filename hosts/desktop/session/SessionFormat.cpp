/*
 * Reads and writes recorded sessions as text, one header value or event per line. Parsing first
 * demands a valid opening line, then hands each later line to a reader that sorts it into header
 * or event, checks it and appends to the session. A bad opening line rejects the whole input,
 * while a bad later line is logged, counted and skipped. Writing uses the same word table as
 * reading, so both directions agree on the event names.
 */
#include "SessionFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <istream>
#include <sstream>

#include "engine/base/Log.h"

namespace tarvix::host {
namespace {

constexpr const char* kTag = "SESSION";

struct Word {
  const char* text;
  SessionEventKind kind;
};
// Serves both directions, so each word and each kind may appear once. The shorthands "tap" and
// "back" are absent because each stands for two events; they are read but never written.
constexpr Word kWords[] = {
    {"touch-began", SessionEventKind::TouchBegan},
    {"touch-moved", SessionEventKind::TouchMoved},
    {"touch-ended", SessionEventKind::TouchEnded},
    {"back-pressed", SessionEventKind::BackPressed},
    {"back-released", SessionEventKind::BackReleased},
    {"background", SessionEventKind::Background},
    {"foreground", SessionEventKind::Foreground},
    {"mark", SessionEventKind::Mark},
    {"check", SessionEventKind::Check},
    {"end", SessionEventKind::End},
};

// Accepts a number only if it fills the whole text: "12" passes; "12x", " 12", "+12" and an empty
// text fail. After a failure the output may already be changed, as "12x" leaves 12 in it.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end;
}

// The finite test is needed because from_chars also reads "inf" and "nan" as floats.
bool parsePoint(const std::string& x, const std::string& y, SessionEvent& event) {
  return parseNumber(x, event.x) && parseNumber(y, event.y) && std::isfinite(event.x) &&
         std::isfinite(event.y);
}

// A mark names a picture file: letters, digits, '.', '_' and '-' only, and not a dot first,
// so that no mark reaches outside the folder its pictures go to.
bool isMarkName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  for (const char c : name) {
    const bool fits = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '_' || c == '-';
    if (!fits) return false;
  }
  return true;
}

// Wants score, stage and apples once each, in any order. The first two words are the frame and
// "check", so the pairs start at index 2.
bool parseCheck(const std::vector<std::string>& words, SessionState& state) {
  bool score = false, stage = false, apples = false;
  for (std::size_t i = 2; i < words.size(); ++i) {
    const auto equals = words[i].find('=');
    if (equals == std::string::npos) return false;
    const std::string key = words[i].substr(0, equals);
    const std::string value = words[i].substr(equals + 1);
    int* field = key == "score"    ? &state.score
                 : key == "stage"  ? &state.stage
                 : key == "apples" ? &state.apples
                                   : nullptr;
    bool* seen = key == "score" ? &score : key == "stage" ? &stage : key == "apples" ? &apples : nullptr;
    // Refuses an unknown key, a repeated key and a value that is not a whole number.
    if (!field || *seen || !parseNumber(value, *field)) return false;
    *seen = true;
  }
  return score && stage && apples;
}

// Splits at any run of whitespace, so no word is ever empty and callers may look at a word's first
// character. A carriage return at the line's end disappears too.
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// Nine significant digits are enough for a float to read back as exactly the same value: 0.1f is
// written as 0.100000001.
std::string formatFloat(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// Holds what must be remembered between lines: the last frame, whether an event was accepted and
// whether the end was reached. It keeps references to the source name and the session, so both
// must outlive it.
class Reader {
 public:
  Reader(const std::string& source, Session& out) : _source(source), _out(out) {}

  void line(int number, const std::string& text) {
    _number = number;
    const std::vector<std::string> words = splitWords(text);
    if (words.empty() || words[0][0] == '#') return;
    const char first = words[0][0];
    // The first character decides: events start with their frame number, header lines with a key.
    if (first >= '0' && first <= '9') {
      event(words);
    } else if (_sawEvent) {
      damaged("a header line after the events");
    } else {
      header(words);
    }
  }

 private:
  // Returns nothing, so the void parsing functions can report and leave in one statement.
  void damaged(const char* why) {
    ENGINE_LOG_WARN(kTag, "%s line %d: %s; skipped", _source.c_str(), _number, why);
    _out.skippedLines += 1;
  }

  // Header lines may come in any order. A repeated key overrides the earlier value, and a missing
  // one leaves the session's default.
  void header(const std::vector<std::string>& words) {
    SessionHeader& h = _out.header;
    if (words.size() != 2) return damaged("a header line wants one value");
    const std::string& key = words[0];
    const std::string& value = words[1];
    if (key == "seed") {
      if (!parseNumber(value, h.seed)) damaged("the seed is not a number from 0 to 4294967295");
    } else if (key == "size") {
      const auto x = value.find('x');
      // Both sides are read into locals, so a bad size leaves the header's width and height as
      // they were. "1080x1920" splits at the 'x' into 1080 and 1920.
      int width = 0, height = 0;
      if (x == std::string::npos || !parseNumber(value.substr(0, x), width) ||
          !parseNumber(value.substr(x + 1), height) || width < 16 || height < 16 || width > 8192 ||
          height > 8192)
        return damaged("the size wants WxH, 16 to 8192 each");
      h.width = width;
      h.height = height;
    } else if (key == "clock") {
      int64_t clock = 0;
      if (!parseNumber(value, clock) || clock < 0) return damaged("the clock wants seconds since the epoch");
      h.clock = clock;
    } else if (key == "online") {
      if (value != "yes" && value != "no") return damaged("online wants yes or no");
      h.online = value == "yes";
    } else if (key == "videos") {
      if (value != "on" && value != "off") return damaged("videos wants on or off");
      h.videos = value == "on";
    } else if (key == "data") {
      if (value != "fresh" && value != "existing") return damaged("data wants fresh or existing");
      h.freshData = value == "fresh";
    } else {
      damaged("an unknown header line");
    }
  }

  void event(const std::vector<std::string>& words) {
    SessionEvent e;
    if (!parseNumber(words[0], e.frame) || e.frame < 1) return damaged("the frame is not a number from 1 on");
    // Equal frames are allowed, so several events can share one; only going backwards is refused.
    // Replaying can therefore walk the list once from front to back.
    if (e.frame < _lastFrame) return damaged("the frame is earlier than the line before");
    if (_ended) return damaged("an event after the end");
    // Must come before the next two lines, which read the second word and subtract 2 from an
    // unsigned count.
    if (words.size() < 2) return damaged("no event after the frame");
    const std::string& word = words[1];
    const std::size_t arguments = words.size() - 2;

    // One shorthand line becomes two events in the same frame: "120 tap 10 20" gives a touch began
    // and a touch ended, both at frame 120 and at (10, 20).
    if (word == "tap" || word == "back") {
      const bool tap = word == "tap";
      if (arguments != (tap ? 2u : 0u)) return damaged(tap ? "tap wants X Y" : "back wants nothing more");
      if (tap && !parsePoint(words[2], words[3], e)) return damaged("tap wants X Y in points");
      e.kind = tap ? SessionEventKind::TouchBegan : SessionEventKind::BackPressed;
      add(e);
      e.kind = tap ? SessionEventKind::TouchEnded : SessionEventKind::BackReleased;
      add(e);
      return;
    }
    const Word* found = nullptr;
    for (const Word& candidate : kWords)
      if (word == candidate.text) found = &candidate;
    if (!found) return damaged("an unknown event");
    e.kind = found->kind;
    switch (e.kind) {
      case SessionEventKind::TouchBegan:
      case SessionEventKind::TouchMoved:
      case SessionEventKind::TouchEnded:
        if (arguments != 2 || !parsePoint(words[2], words[3], e))
          return damaged("a touch wants X Y in points");
        break;
      case SessionEventKind::Mark:
        if (arguments != 1 || !isMarkName(words[2]))
          return damaged("a mark wants one name of letters, digits, '.', '_' and '-'");
        e.name = words[2];
        break;
      case SessionEventKind::Check:
        if (!parseCheck(words, e.state)) return damaged("a check wants score=S stage=T apples=A");
        break;
      // The back key, background, foreground and end events carry no arguments.
      default:
        if (arguments != 0) return damaged("this event wants nothing more");
        break;
    }
    // Set only after the line passed its checks, so a damaged end line does not cut off the events
    // behind it.
    if (e.kind == SessionEventKind::End) _ended = true;
    add(e);
  }

  // Only accepted events move the state on: a skipped line neither raises the frame limit nor
  // closes the header.
  void add(const SessionEvent& e) {
    _sawEvent = true;
    _lastFrame = e.frame;
    _out.events.push_back(e);
  }

  const std::string& _source;
  Session& _out;
  int _number = 0;
  int _lastFrame = 0;
  bool _sawEvent = false;
  bool _ended = false;
};

}  // namespace

const char* sessionEventWord(SessionEventKind kind) {
  for (const Word& word : kWords)
    if (word.kind == kind) return word.text;
  return "?";
}

// Writes the opening line and every header value in the words the reader accepts, including those
// equal to the defaults.
std::string formatSessionHeader(const SessionHeader& header) {
  std::ostringstream out;
  out << kSessionMagic << ' ' << kSessionVersion << '\n'
      << "seed " << header.seed << '\n'
      << "size " << header.width << 'x' << header.height << '\n'
      << "clock " << header.clock << '\n'
      << "online " << (header.online ? "yes" : "no") << '\n'
      << "videos " << (header.videos ? "on" : "off") << '\n'
      << "data " << (header.freshData ? "fresh" : "existing") << '\n';
  return out.str();
}

// Gives one complete line with its newline. The arguments match what the reader demands for each
// kind, such as "120 check score=3 stage=2 apples=7".
std::string formatSessionEvent(const SessionEvent& event) {
  std::string line = std::to_string(event.frame) + ' ' + sessionEventWord(event.kind);
  switch (event.kind) {
    case SessionEventKind::TouchBegan:
    case SessionEventKind::TouchMoved:
    case SessionEventKind::TouchEnded:
      line += ' ' + formatFloat(event.x) + ' ' + formatFloat(event.y);
      break;
    case SessionEventKind::Mark:
      line += ' ' + event.name;
      break;
    case SessionEventKind::Check:
      line += " score=" + std::to_string(event.state.score) + " stage=" + std::to_string(event.state.stage) +
              " apples=" + std::to_string(event.state.apples);
      break;
    default:
      break;
  }
  return line + '\n';
}

// Returns false only when no valid opening line is found. Damaged lines after it still give true,
// so a caller that wants a flawless session must also look at the skipped count.
bool parseSession(std::istream& in, const std::string& source, Session& out) {
  // Clears earlier contents first, so a failed parse leaves a default session.
  out = Session{};
  std::string text;
  int number = 0;
  bool started = false;
  Reader reader(source, out);
  while (std::getline(in, text)) {
    // Counts blank and comment lines too, so the numbers in warnings match the file.
    ++number;
    if (!started) {
      const std::vector<std::string> words = splitWords(text);
      if (words.empty() || words[0][0] == '#') continue;
      int version = 0;
      if (words.size() != 2 || words[0] != kSessionMagic || !parseNumber(words[1], version)) {
        ENGINE_LOG_ERROR(kTag, "%s is not a recorded session (its first line is not \"%s %d\")",
                         source.c_str(), kSessionMagic, kSessionVersion);
        return false;
      }
      // Older versions from 1 on are accepted; a newer one is refused outright, before any of its
      // lines are read.
      if (version < 1 || version > kSessionVersion) {
        ENGINE_LOG_ERROR(kTag, "%s is a session of version %d; this program reads version %d", source.c_str(),
                         version, kSessionVersion);
        return false;
      }
      started = true;
      continue;
    }
    reader.line(number, text);
  }
  // Also reached when the input holds nothing but blank lines and comments.
  if (!started) {
    ENGINE_LOG_ERROR(kTag, "%s is empty: not a recorded session", source.c_str());
    return false;
  }
  return true;
}

// The path doubles as the source name in the parser's messages. If the file cannot be opened, the
// session is left untouched.
bool readSessionFile(const std::string& path, Session& out) {
  std::ifstream in(path);
  if (!in) {
    ENGINE_LOG_ERROR(kTag, "cannot open the session %s", path.c_str());
    return false;
  }
  return parseSession(in, path, out);
}

}  // namespace tarvix::host
