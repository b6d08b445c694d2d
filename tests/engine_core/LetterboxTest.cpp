// A resized window shows the frame as large as fits, centred, with bars.
#include <gtest/gtest.h>

#include "engine/app/Letterbox.h"

namespace engine {
namespace {

TEST(Letterbox, TheFrameFitsTheWindowWithBarsWhereTheShapesDiffer) {
  const Size frame(540, 960);
  struct Case {
    Size window;
    Rect shown;
  };
  const Case cases[] = {
      {Size(540, 960), Rect(0, 0, 540, 960)},             // as opened
      {Size(270, 480), Rect(0, 0, 270, 480)},             // smaller, same shape
      {Size(900, 700), Rect(253.125f, 0, 393.75f, 700)},  // wide: bars at the sides
      {Size(540, 1200), Rect(0, 120, 540, 960)},          // tall: bars at the top and bottom
      {Size(1080, 960), Rect(270, 0, 540, 960)},          // twice as wide: the frame keeps its size
  };
  for (const Case& c : cases) {
    const Rect r = letterboxRect(frame, c.window);
    EXPECT_FLOAT_EQ(r.getMinX(), c.shown.getMinX()) << c.window.width << "x" << c.window.height;
    EXPECT_FLOAT_EQ(r.getMinY(), c.shown.getMinY()) << c.window.width << "x" << c.window.height;
    EXPECT_FLOAT_EQ(r.size.width, c.shown.size.width) << c.window.width << "x" << c.window.height;
    EXPECT_FLOAT_EQ(r.size.height, c.shown.size.height) << c.window.width << "x" << c.window.height;
  }
}

TEST(Letterbox, NothingShowsInAnEmptyWindowOrOfAnEmptyFrame) {
  EXPECT_EQ(letterboxRect(Size(540, 960), Size(0, 700)), Rect());
  EXPECT_EQ(letterboxRect(Size(0, 0), Size(900, 700)), Rect());
}

}  // namespace
}  // namespace engine
