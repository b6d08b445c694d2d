// The page dots: their row's size, where each dot sits and which one is lit.
#include <gtest/gtest.h>

#include "GameTest.h"
#include "toolkit/SPPageControl.h"

namespace {

using engine::Color3B;

const Color3B kInactive(0, 0, 0);
const Color3B kActive(15, 147, 140);

class PageControlTest : public GameTest {
 protected:
  // The base set-up has to be called by hand, since an override replaces it. The resources are
  // required because the dots are drawn from an image.
  void SetUp() override {
    GameTest::SetUp();
    requireResources();
  }
};

TEST_F(PageControlTest, TheRowIsAsWideAsItsDotsAndGaps) {
  struct Case {
    float size;
    float spacing;
    int count;
  };
  // Five dots of 20 with gaps of 10 make 4 * 10 + 5 * 20 = 140. A single dot has no gap, so the
  // row is just the dot's 30.
  for (const Case& c : {Case{20, 10, 5}, Case{16, 4, 9}, Case{30, 0, 1}, Case{12, 8, 2}}) {
    SCOPED_TRACE(c.count);
    SPPageControl* dots = SPPageControl::create(c.size, c.spacing, c.count, kInactive, kActive);
    ASSERT_NE(dots, nullptr);
    // A dot is scaled to the control's height: as wide as it is high for the round image.
    EXPECT_FLOAT_EQ(dots->getContentSize().width, (c.count - 1) * c.spacing + c.count * c.size);
    EXPECT_FLOAT_EQ(dots->getContentSize().height, c.size);
    ASSERT_EQ(dots->getDots().size(), static_cast<std::size_t>(c.count));
    for (int i = 0; i < c.count; ++i) {
      engine::Sprite* dot = dots->getIndocatorDotByIndex(i);
      ASSERT_NE(dot, nullptr);
      // The bounding box is read because it includes the dot's scale, which the content size does
      // not.
      EXPECT_FLOAT_EQ(dot->getBoundingBox().size.height, c.size);
      // This is the dot's centre: with size 20 and spacing 10, dot 2 sits at 30 * 2 + 10 = 70.
      EXPECT_FLOAT_EQ(dot->getPositionX(), (c.size + c.spacing) * i + c.size * 0.5f);
      EXPECT_FLOAT_EQ(dot->getPositionY(), c.size * 0.5f);
      EXPECT_EQ(dot->getColor(), kInactive);
    }
    // One past the last index gives null, so callers can probe a dot without knowing the count.
    EXPECT_EQ(dots->getIndocatorDotByIndex(c.count), nullptr);
  }
}

TEST_F(PageControlTest, OneDotIsActiveAndTheOthersInactive) {
  SPPageControl* dots = SPPageControl::create(20, 10, 5, kInactive, kActive);
  scene->addChild(dots);
  dots->setActiveDot(2, false);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(dots->getIndocatorDotByIndex(i)->getColor(), i == 2 ? kActive : kInactive) << i;
  // Lighting another dot must also put out the one lit before; the caller does not reset it.
  dots->setActiveDot(4, false);
  EXPECT_EQ(dots->getIndocatorDotByIndex(2)->getColor(), kInactive);
  EXPECT_EQ(dots->getIndocatorDotByIndex(4)->getColor(), kActive);
}

TEST_F(PageControlTest, AnAnimatedChangeTintsOverAFewFrames) {
  SPPageControl* dots = SPPageControl::create(20, 10, 3, kInactive, kActive);
  scene->addChild(dots);
  dots->setActiveDot(1, true);
  EXPECT_EQ(dots->getIndocatorDotByIndex(1)->getColor(), kInactive) << "not at once";
  // Four frames are about 0.07 s of a 0.15 s tint, so the colour must lie strictly between the two
  // ends. Green is compared because it has the widest range, 0 to 147.
  frames(4);
  const Color3B halfway = dots->getIndocatorDotByIndex(1)->getColor();
  EXPECT_GT(halfway.g, 0);
  EXPECT_LT(halfway.g, kActive.g);
  dots->setActiveDot(0, true);  // a newer change takes over the running tint
  frames(10);                   // 0.15 s and more
  EXPECT_EQ(dots->getIndocatorDotByIndex(0)->getColor(), kActive);
  // Dot 1 was caught halfway through its tint and must still go all the way back, not keep the
  // mixed colour.
  EXPECT_EQ(dots->getIndocatorDotByIndex(1)->getColor(), kInactive);
}

}  // namespace
