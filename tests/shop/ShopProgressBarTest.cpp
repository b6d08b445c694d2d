// The progress bars of the lower shop pages: the fill is the share owned, in floating point,
// and an empty group shows an empty bar.
#include <gtest/gtest.h>

#include "GameTest.h"
#include "progression/ShopProgressBar.h"
#include "progression/ShopScreenTuning.h"

namespace {

// Builds a bar from a frame image, a fill colour and a title, gives it an owned count and a total,
// and reads the fill and labels back. The third argument of setProgress decides whether the fill
// jumps there at once or moves over the following frames, so only the animated case runs frames
// before its reads.
class ShopProgressBarTest : public GameTest {};

TEST_F(ShopProgressBarTest, FillIsTheOwnedShareAndEmptyForNothingToOwn) {
  requireResources();
  const struct {
    int owned;
    int total;
    float percent;
    const char* count;
  } rows[] = {
      {0, 32, 0, "0/32"},     {1, 32, 3.125f, "1/32"}, {16, 32, 50, "16/32"}, {31, 32, 96.875f, "31/32"},
      {32, 32, 100, "32/32"}, {0, 0, 0, "0/0"},        {3, 0, 0, "3/0"},
  };
  ShopProgressBar* bar =
      ShopProgressBar::create("shop/bar1.png", shop_screen::kBossesBarFill, "BOSSES DEFEATED");
  ASSERT_NE(bar, nullptr);
  scene->addChild(bar);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.count);
    // No frame runs before the fill is read. 1 of 32 must give 3.125, which whole-number
    // percentages would lose, and 3 of 0 must give 0 instead of dividing by zero.
    bar->setProgress(row.owned, row.total, false);
    EXPECT_FLOAT_EQ(bar->getFill()->getPercentage(), row.percent);
    EXPECT_EQ(bar->getCountLabel()->getString(), row.count);
  }
}

TEST_F(ShopProgressBarTest, AnimatedFillMovesOverHalfASecondAndLabelsSitSideBySide) {
  requireResources();
  ShopProgressBar* bar =
      ShopProgressBar::create("shop/bar3.png", shop_screen::kVideosBarFill, "KNIVES UNLOCKED");
  ASSERT_NE(bar, nullptr);
  scene->addChild(bar);
  bar->setProgress(8, 32, true);
  // 8 of 32 is 25 percent. Fifteen frames are about 0.25 s, so the fill is on its way; 20 more
  // pass the half second.
  frames(15);
  const float halfway = bar->getFill()->getPercentage();
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 25);
  frames(20);
  EXPECT_FLOAT_EQ(bar->getFill()->getPercentage(), 25);

  const engine::Rect count = bar->getCountLabel()->getBoundingBox();
  const engine::Rect title = bar->getTitleLabel()->getBoundingBox();
  EXPECT_NEAR(title.getMinX() - count.getMaxX(), bar->getContentSize().width * shop_screen::kBarLabelGap,
              0.5f);
  EXPECT_NEAR((count.getMinX() + title.getMaxX()) * 0.5f, bar->getContentSize().width * 0.5f, 0.5f)
      << "the pair is centred on the bar";
  EXPECT_EQ(bar->getFill()->getColor(), shop_screen::kVideosBarFill);
}

TEST_F(ShopProgressBarTest, AMissingFrameImageMakesNoBar) {
  EXPECT_EQ(ShopProgressBar::create("shop/no_such_bar.png", shop_screen::kPacksBarFill, "X"), nullptr);
}

}  // namespace
