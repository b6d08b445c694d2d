// The session text format: what is written reads back the same, the shorthands expand, and a
// damaged line is logged with its number and skipped while the rest still plays.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "SessionFormat.h"
#include "engine/base/Log.h"

namespace tarvix::host {
namespace {

// Collects log messages for as long as it lives, each as "[tag] message". The sink holds this
// object's address, so the object must stay where it was built, and two must not overlap: the
// first to be destroyed would clear the sink for both.
class LogLines {
 public:
  LogLines() {
    engine::setLogSink([this](engine::LogLevel, const std::string& tag, const std::string& message) {
      lines.push_back("[" + tag + "] " + message);
    });
  }
  // Without this reset the sink would go on writing into a destroyed object at the next log
  // message.
  ~LogLines() { engine::setLogSink({}); }
  std::vector<std::string> lines;
};

bool readText(const std::string& text, Session& out) {
  std::istringstream in(text);
  return parseSession(in, "test.session", out);
}

// Builds an expected event to be compared as a whole with a parsed one.
SessionEvent touch(int frame, SessionEventKind kind, float x, float y) {
  SessionEvent e;
  e.frame = frame;
  e.kind = kind;
  e.x = x;
  e.y = y;
  return e;
}

SessionEvent plain(int frame, SessionEventKind kind) { return touch(frame, kind, 0, 0); }

TEST(SessionFormat, EveryEventAndTheHeaderRoundTrip) {
  SessionHeader header;
  // This is the largest 32-bit unsigned value; reading it through a signed int would lose it.
  header.seed = 4294967295u;
  header.width = 1080;
  header.height = 2340;
  header.clock = 1700000000;
  // A header that leaves this out reads as online, so false proves that the line was both written
  // and read.
  header.online = false;
  header.videos = false;
  header.freshData = false;

  // Values such as 480.1f and one third have no exact short decimal form, so the writer must print
  // enough digits (nine significant ones suffice for a float). Frames 1 and 2 each occur twice:
  // events may share a frame, and their order must survive.
  std::vector<SessionEvent> events = {
      touch(1, SessionEventKind::TouchBegan, 270.25f, 480.1f),
      touch(1, SessionEventKind::TouchMoved, 1.0f / 3.0f, -2.5f),  // a drag may leave the window
      touch(2, SessionEventKind::TouchEnded, 1079.999f, 0),
      plain(2, SessionEventKind::BackPressed),
      plain(3, SessionEventKind::BackReleased),
      plain(40, SessionEventKind::Background),
      plain(160, SessionEventKind::Foreground),
  };
  SessionEvent mark = plain(161, SessionEventKind::Mark);
  // Digits, letters, a hyphen, an underscore and an inner dot are all valid in a mark's name; a
  // slash or a leading dot is refused, as the damaged lines further down show.
  mark.name = "02-menu_v1.5";
  events.push_back(mark);
  SessionEvent check = plain(600, SessionEventKind::Check);
  check.state = {12, 3, 40};
  events.push_back(check);
  events.push_back(plain(601, SessionEventKind::End));

  std::string text = formatSessionHeader(header);
  for (const SessionEvent& e : events) text += formatSessionEvent(e);

  Session read;
  ASSERT_TRUE(readText(text, read)) << text;
  EXPECT_EQ(read.skippedLines, 0);
  EXPECT_EQ(read.header.seed, header.seed);
  EXPECT_EQ(read.header.width, 1080);
  EXPECT_EQ(read.header.height, 2340);
  EXPECT_EQ(read.header.clock, 1700000000);
  EXPECT_FALSE(read.header.online);
  EXPECT_FALSE(read.header.videos);
  EXPECT_FALSE(read.header.freshData);
  EXPECT_EQ(read.events, events) << "points come back to the last bit\n" << text;
}

TEST(SessionFormat, TapAndBackAreBothHalvesInOneFrame) {
  Session read;
  // Comments and blank lines may come even before the signature line. The two event lines give
  // four events, since each shorthand becomes two.
  ASSERT_TRUE(
      readText("# a hand-written script\n\ntarvix-session 1\nseed 5\n"
               "  # indented comment\n100 tap 378 288.5\n130 back\n",
               read));
  ASSERT_EQ(read.events.size(), 4u);
  EXPECT_EQ(read.events[0], touch(100, SessionEventKind::TouchBegan, 378, 288.5f));
  EXPECT_EQ(read.events[1], touch(100, SessionEventKind::TouchEnded, 378, 288.5f));
  EXPECT_EQ(read.events[2], plain(130, SessionEventKind::BackPressed));
  EXPECT_EQ(read.events[3], plain(130, SessionEventKind::BackReleased));
  EXPECT_EQ(read.header.width, 540) << "what the header leaves out keeps its default";
  EXPECT_TRUE(read.header.online);
}

TEST(SessionFormat, DamagedLinesAreLoggedWithTheirNumberAndSkipped) {
  // Each entry is damaged in its own way: an unreadable value, one that is well-formed but not
  // accepted ("size 8x8", "clock -5", frame 0), an unknown word, or missing, surplus or repeated
  // fields. "nan" is listed because common number parsers accept it, yet it is no usable point.
  const std::vector<std::string> damaged = {
      "seed minus",
      "size 540",
      "size 8x8",
      "clock -5",
      "online maybe",
      "videos loud",
      "data old",
      "colour blue",
      "seed",
      "0 tap 1 2",
      "12",
      "12 jump",
      "12 tap 1",
      "12 tap x 2",
      "12 tap 1 2 3",
      "12 touch-began nan 2",
      "12 back now",
      "12 mark",
      "12 mark ../escape",
      "12 mark .hidden",
      "12 mark a/b",
      "12 check score=1",
      "12 check score=1 stage=2 apples=x",
      "12 check score=1 score=2 stage=2 apples=3",
  };
  for (const std::string& line : damaged) {
    LogLines log;
    Session read;
    ASSERT_TRUE(readText("tarvix-session 1\n" + line + "\n20 tap 5 6\n", read)) << line;
    EXPECT_EQ(read.skippedLines, 1) << line;
    ASSERT_EQ(read.events.size(), 2u) << "the line after a damaged one still plays: " << line;
    EXPECT_EQ(read.events[0].frame, 20);
    ASSERT_EQ(log.lines.size(), 1u) << line;
    EXPECT_NE(log.lines[0].find("test.session line 2"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("skipped"), std::string::npos) << log.lines[0];
  }
}

TEST(SessionFormat, OrderMattersAfterTheFirstEvent) {
  LogLines log;
  Session read;
  ASSERT_TRUE(
      readText("tarvix-session 1\n"
               "50 tap 1 1\n"
               "seed 9\n"      // a header line among the events
               "40 tap 2 2\n"  // earlier than the line before
               "60 back\n"
               "70 end\n"
               "80 tap 3 3\n",  // after the end
               read));
  EXPECT_EQ(read.skippedLines, 3);
  EXPECT_EQ(read.header.seed, 0u);
  ASSERT_EQ(read.events.size(), 5u);
  EXPECT_EQ(read.events.back().kind, SessionEventKind::End);
  EXPECT_EQ(read.events.back().frame, 70);
  ASSERT_EQ(log.lines.size(), 3u);
  EXPECT_NE(log.lines[0].find("line 3"), std::string::npos);
  EXPECT_NE(log.lines[1].find("line 4"), std::string::npos);
  EXPECT_NE(log.lines[2].find("line 7"), std::string::npos);
}

TEST(SessionFormat, NotASessionOrAVersionFromTheFuture) {
  // Unlike a damaged line, a bad first line refuses the whole text: the signature must be present,
  // in lower case, and followed by exactly version 1.
  const std::vector<std::string> refused = {"",
                                            "# only a comment\n",
                                            "seed 5\n10 tap 1 1\n",
                                            "tarvix-session\n",
                                            "tarvix-session 2\n",
                                            "tarvix-session 0\n",
                                            "TARVIX-SESSION 1\n"};
  for (const std::string& text : refused) {
    LogLines log;
    Session read;
    EXPECT_FALSE(readText(text, read)) << text;
    EXPECT_EQ(log.lines.size(), 1u) << "one clear line: " << text;
  }
  LogLines log;
  Session read;
  // A file that cannot be opened is also reported once, with its path, so the user can see which
  // one was meant.
  EXPECT_FALSE(readSessionFile("/nonexistent/folder/x.session", read));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("/nonexistent/folder/x.session"), std::string::npos);
}

}  // namespace
}  // namespace tarvix::host
