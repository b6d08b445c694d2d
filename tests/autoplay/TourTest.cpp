// Tours read strictly: the gallery's own tour reads, and a line that does not is named with
// its number (a tour with a wrong line would take the wrong pictures).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Tour.h"
#include "engine/base/Log.h"

namespace tarvix::autoplay {
namespace {

TEST(Tour, TheGallerysTourReads) {
  const char* source = std::getenv("TARVIX_SOURCE_DIR");
  // Stops here when the variable is unset, because building a string from a null pointer below is
  // undefined.
  ASSERT_NE(source, nullptr);
  Tour tour;
  ASSERT_TRUE(tour.load(std::string(source) + "/tools/gallery/tour.txt"));
  // A lower bound rather than an exact count, so steps can be added to the tour without changing
  // this test.
  EXPECT_GE(tour.stepCount(), 20u);
  EXPECT_FALSE(tour.finished());
}

TEST(Tour, EveryVerbReadsAndBadLinesAreNamed) {
  Tour good;
  EXPECT_TRUE(
      good.parse("# comment\n\nwait 3\nawait menu\nawait game-over 20\nplay-until boss-defeat\nlose\n"
                 "press menu.play\nback\ntap 0.5 0.25\ndrag 0.9 0.5 0.1 0.5 12\nmark 02-menu\n"
                 "swipe shop.pages left\nswipe shop.pages right\nlose-until extra-continue-animation\n"
                 "dismiss-until game-over\nawait shop 5\npress shop.random-mode\n",
                 "good"));
  // Eighteen lines go in; the comment and the blank line make no step, which leaves 16.
  EXPECT_EQ(good.stepCount(), 16u);

  // The entries cover missing and surplus words, negative or non-numeric counts, unknown screens
  // and buttons, points outside 0 to 1, a drag of zero length in time and a mark whose name would
  // lead out of its directory.
  const std::vector<std::string> bad = {
      "wait",
      "wait -1",
      "wait x",
      "await",
      "await nowhere",
      "await menu -2",
      "play-until menu 5",
      "lose now",
      "press menu.fly",
      "press",
      "tap 0.5",
      "tap 1.5 0.5",
      "tap -0.1 0.2",
      "drag 0 0 1 1 0",
      "mark",
      "mark ../x",
      "mark a b",
      "jump",
      "back twice",
      "swipe shop.pages up",
      "swipe menu left",
      "swipe",
      "lose-until",
      "lose-until nowhere",
      "dismiss-until",
      "press shop.nothing",
  };
  for (const std::string& line : bad) {
    std::vector<std::string> logged;
    engine::setLogSink([&logged](engine::LogLevel, const std::string&, const std::string& message) {
      logged.push_back(message);
    });
    Tour tour;
    EXPECT_FALSE(tour.parse("wait 1\n" + line + "\nmark fine\n", "bad.tour")) << line;
    // The sink holds a reference to this round's local list, so it is removed before the assertion
    // below can leave the test and destroy that list.
    engine::setLogSink({});
    ASSERT_EQ(logged.size(), 1u) << line;
    EXPECT_NE(logged[0].find("bad.tour line 2"), std::string::npos) << logged[0];
  }
}

}  // namespace
}  // namespace tarvix::autoplay
