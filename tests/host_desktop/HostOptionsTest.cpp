// The desktop host's command line: every option, and the mistakes a user makes.
#include <gtest/gtest.h>

#include "HostOptions.h"

namespace tarvix::host {
namespace {

// An empty argument list is valid input, so every value checked here is a default and not the
// result of a flag. The seed is an optional that stays empty, which lets "no seed given" be told
// apart from a seed of 0.
TEST(HostOptions, DefaultsAreAPortraitWindow) {
  const ParseResult r = parseHostOptions({});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.options.width, 540);
  EXPECT_EQ(r.options.height, 960);
  EXPECT_FALSE(r.options.headless);
  EXPECT_TRUE(r.options.videos);
  EXPECT_FALSE(r.options.seed.has_value());
  EXPECT_TRUE(r.options.timeUrls.empty());  // the build's time servers
}

TEST(HostOptions, ParsesEveryOption) {
  // The options --tap and --screenshot may be repeated, and each use appends in command-line
  // order, which is why the taps are checked by index. A tap reads as x,y@frame: "270,300@12"
  // gives x 270, y 300 and frame 12, while "10.5,20@0" shows that fractions and frame 0 are
  // accepted.
  const ParseResult r =
      parseHostOptions({"--size", "320x480", "--headless", "--frames", "90", "--tap", "270,300@12", "--tap",
                        "10.5,20@0", "--screenshot", "/tmp/a@b.png@30", "--seed", "42", "--data-dir",
                        "/tmp/d", "--videos", "off", "--offline"});
  ASSERT_TRUE(r.ok) << r.error;
  const HostOptions& o = r.options;
  EXPECT_EQ(o.width, 320);
  EXPECT_EQ(o.height, 480);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 90);
  // The count is asserted and not merely expected, because the next lines index the vector and a
  // short one must stop the test first.
  ASSERT_EQ(o.taps.size(), 2u);
  EXPECT_FLOAT_EQ(o.taps[0].x, 270);
  EXPECT_FLOAT_EQ(o.taps[0].y, 300);
  EXPECT_EQ(o.taps[0].frame, 12);
  EXPECT_FLOAT_EQ(o.taps[1].x, 10.5f);
  ASSERT_EQ(o.screenshots.size(), 1u);
  EXPECT_EQ(o.screenshots[0].path, "/tmp/a@b.png");  // the frame follows the last '@'
  EXPECT_EQ(o.screenshots[0].frame, 30);
  // Comparing an optional with a plain value holds only when it contains that value, so this also
  // fails if the seed was never set.
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_FALSE(o.videos);
  EXPECT_TRUE(o.offline);
}

TEST(HostOptions, DebugLinesOnlyWhenAskedFor) {
  EXPECT_FALSE(parseHostOptions({}).options.verbose);
  const ParseResult r = parseHostOptions({"--headless", "--verbose"});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.options.verbose);
}

TEST(HostOptions, RejectsMalformedValuesWithAMessage) {
  // Each row is a command line that must be refused: a value in the wrong form ("540" has no
  // height, "0x960" has a zero width), an option whose value is absent because the list ends, an
  // unknown option, or a third --time-url where two are the limit. Rows must not be empty, since
  // the loop reads args[0] for its messages.
  const std::vector<std::vector<std::string>> bad = {
      {"--size", "540"},
      {"--size", "0x960"},
      {"--size", "axb"},
      {"--frames", "-3"},
      {"--frames"},
      {"--tap", "1,2"},
      {"--tap", "1@5"},
      {"--tap", "x,2@5"},
      {"--screenshot", "shot.png"},
      {"--screenshot", "@5"},
      {"--seed", "minus"},
      {"--videos", "maybe"},
      {"--data-dir"},
      {"--fullscreen"},
      {"--time-url"},
      {"--time-url", "ftp://127.0.0.1/"},
      {"--time-url", "127.0.0.1:8080"},
      {"--time-url", "http://"},
      {"--time-url", "http://a/", "--time-url", "http://b/", "--time-url", "http://c/"},
  };
  for (const auto& args : bad) {
    const ParseResult r = parseHostOptions(args);
    EXPECT_FALSE(r.ok) << args[0];
    EXPECT_FALSE(r.error.empty()) << args[0];
  }
}

TEST(HostOptions, TimeUrlsArePrimaryThenFallback) {
  const ParseResult one = parseHostOptions({"--time-url", "http://127.0.0.1:8080/"});
  ASSERT_TRUE(one.ok) << one.error;
  EXPECT_EQ(one.options.timeUrls, std::vector<std::string>{"http://127.0.0.1:8080/"});

  const ParseResult two = parseHostOptions(
      {"--time-url", "http://127.0.0.1:8080/", "--headless", "--time-url", "HTTPS://time.test/"});
  ASSERT_TRUE(two.ok) << two.error;
  // The extra parentheses are needed because the preprocessor would otherwise split the braced
  // list at its comma and hand the macro too many arguments. The upper-case scheme is accepted and
  // kept as typed, and the --headless between the two URLs does not disturb their order.
  EXPECT_EQ(two.options.timeUrls, (std::vector<std::string>{"http://127.0.0.1:8080/", "HTTPS://time.test/"}));
  EXPECT_TRUE(two.options.headless);
}

TEST(HostOptions, SessionsAutoplayAndToursAreOneDriverAtATime) {
  // Recording goes together with scripted taps or the bot, whereas a replay with a tap or the bot
  // is among the clashes below.
  const ParseResult record =
      parseHostOptions({"--record", "s.session", "--tap", "1,2@3", "--autoplay-stages", "5"});
  ASSERT_TRUE(record.ok) << record.error;
  EXPECT_EQ(record.options.recordPath, "s.session");
  EXPECT_TRUE(record.options.autoplay) << "a stage count implies the bot";
  EXPECT_EQ(record.options.autoplayStages, 5);
  EXPECT_TRUE(record.options.locked());

  const ParseResult replay = parseHostOptions({"--replay", "s.session", "--mark-shots", "out", "--headless"});
  ASSERT_TRUE(replay.ok) << replay.error;
  EXPECT_EQ(replay.options.replayPath, "s.session");
  EXPECT_EQ(replay.options.markShotsDir, "out");
  EXPECT_TRUE(replay.options.locked());
  EXPECT_FALSE(parseHostOptions({"--headless"}).options.locked()) << "a plain run talks to the real world";

  const ParseResult copy = parseHostOptions({"--replay", "script.session", "--record", "checked.session"});
  ASSERT_TRUE(copy.ok) << "a replay recorded again: a script becomes a checked session";

  // The text after the last '@' decides the frame. "/tmp/final.png@end" yields the special end
  // value, while "at@end@9" splits into path "at@end" and frame 9, so "end" has no meaning inside
  // a path.
  const ParseResult last =
      parseHostOptions({"--screenshot", "/tmp/final.png@end", "--screenshot", "at@end@9"});
  ASSERT_TRUE(last.ok) << last.error;
  EXPECT_EQ(last.options.screenshots[0].path, "/tmp/final.png");
  EXPECT_EQ(last.options.screenshots[0].frame, ScheduledScreenshot::kAtEnd);
  EXPECT_EQ(last.options.screenshots[1].path, "at@end");
  EXPECT_EQ(last.options.screenshots[1].frame, 9);

  // The first four rows combine two sources of input. The others are incomplete or empty on their
  // own: --mark-shots, for instance, was accepted above next to --replay but is refused without
  // it, and a stage count must be at least 1.
  const std::vector<std::vector<std::string>> clashes = {
      {"--replay", "a", "--autoplay"},
      {"--replay", "a", "--tour", "t"},
      {"--replay", "a", "--tap", "1,2@3"},
      {"--autoplay", "--tour", "t"},
      {"--mark-shots", "out"},
      {"--autoplay-stages", "0"},
      {"--record"},
      {"--replay", ""},
      {"--tour"},
  };
  for (const auto& args : clashes) {
    const ParseResult r = parseHostOptions(args);
    // Some rows have only one or two arguments, so the third is read only after the size check.
    EXPECT_FALSE(r.ok) << args[0] << " " << (args.size() > 2 ? args[2] : "");
    EXPECT_FALSE(r.error.empty());
  }
}

// --help has one line for every option, and every option it names is one the parser knows.
TEST(HostOptions, HelpDescribesEveryOptionTheParserKnows) {
  const std::string help = hostUsage();
  const std::vector<std::string> names = hostOptionNames();
  // A lower bound lets options be added without touching this line, and it keeps the loop from
  // passing on an empty list.
  EXPECT_GE(names.size(), 19u);
  for (const std::string& name : names) {
    // The trailing space stops a name from matching as the start of a longer one, such as
    // --autoplay within --autoplay-stages.
    const auto at = help.find("  " + name + " ");
    ASSERT_NE(at, std::string::npos) << name;
    // If the last help line has no newline, find returns npos and the length stays larger than
    // what is left, so substr simply takes the rest of the text.
    const std::string line = help.substr(at, help.find('\n', at) - at);
    EXPECT_GT(line.size(), name.size() + 20) << "a description follows " << name;
    std::vector<std::string> args = {name};
    if (name == "--help" || name == "--version") {
      EXPECT_TRUE(parseHostOptions(args).ok);
      continue;
    }
    // A name given alone may well fail for want of a value, and that is fine here. Only the
    // "unknown option" wording counts as a failure, so this check depends on the parser keeping
    // that text.
    const ParseResult r = parseHostOptions(args);
    EXPECT_EQ(r.error.find("unknown option"), std::string::npos) << name << ": " << r.error;
  }
  EXPECT_TRUE(parseHostOptions({"--version"}).versionRequested);
  EXPECT_STRNE(hostVersion(), "");
}

TEST(HostOptions, TheConnectionCheckFindsATimeServersHostAndPort) {
  // In each row host and port are either both set or both null. Without a port in the URL the
  // scheme supplies it, 443 for https and 80 for http; user information is dropped, and the
  // brackets around an IPv6 address are removed.
  const struct {
    const char* url;
    const char* host;  // null: not a URL the check can use
    const char* port;
  } rows[] = {
      {"http://127.0.0.1:8080/time", "127.0.0.1", "8080"},
      {"HTTPS://time.test/", "time.test", "443"},
      {"http://time.test", "time.test", "80"},
      {"http://user@time.test:81?x", "time.test", "81"},
      {"http://[::1]:9000/", "::1", "9000"},
      {"http://[::1]/", "::1", "80"},
      {"http://time.test:0/", nullptr, nullptr},
      {"http://time.test:99999/", nullptr, nullptr},
      {"http://time.test:http/", nullptr, nullptr},
      {"http://[::1/", nullptr, nullptr},
      {"http://:80/", nullptr, nullptr},
      {"ftp://time.test/", nullptr, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.url);
    // The marker text proves that a refused URL leaves both outputs untouched: for port 99999 the
    // host could be read, yet it must not be written.
    std::string host = "unchanged", port = "unchanged";
    const bool found = hostAndPortOf(row.url, host, port);
    EXPECT_EQ(found, row.host != nullptr);
    EXPECT_EQ(host, row.host ? row.host : "unchanged");
    EXPECT_EQ(port, row.port ? row.port : "unchanged");
  }
}

}  // namespace
}  // namespace tarvix::host
