// The knife column and the stage row: their layout, their colours and the boss stage.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "gameplay/KnifesBar.h"
#include "gameplay/LevelsBar.h"

namespace {

using engine::Color3B;
using engine::Vec2;

// Builds each bar in a live scene, drives it through its setters and reads the sprites back. The
// helpers knives() and levels() add a bar to the scene and call prepare(), which lays out the
// items. A test then calls set_current_knife() or set_current_level() and checks once for what
// changes at once and again after frames(n) for what an action has to finish. Timings are counted
// at 60 frames a second, so 24 frames are 0.4 s.
constexpr Color3B kRemaining{119, 178, 186};
constexpr Color3B kSpent{4, 10, 12};
constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kGold{244, 181, 76};
constexpr Color3B kRed{233, 85, 68};

class BarsTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // A fatal failure in SetUp makes googletest skip the test body, so no test goes on to index an
    // empty item list.
    requireResources();
  }
  // Returns the bar already laid out. The bottom centre anchor means a taller column grows upward
  // from y = 100.
  KnifesBar* knives(float width, int count) {
    KnifesBar* bar = KnifesBar::create();
    bar->setAnchorPoint(Vec2(0.5f, 0));
    bar->setPosition(43, 100);
    scene->addChild(bar);
    bar->prepare(width, count);
    return bar;
  }
  LevelsBar* levels(float height) {
    LevelsBar* bar = LevelsBar::create();
    bar->setPosition(270, 900);
    scene->addChild(bar);
    bar->prepare(height);
    return bar;
  }
};

// --- knives ---------------------------------------------------------------------------------

TEST_F(BarsTest, EmptyKnifeBarHasNoHeight) {
  KnifesBar* bar = knives(27, 0);
  EXPECT_TRUE(bar->items.empty());
  // The height of n icons includes n - 1 gaps, which for n = 0 would give one negative gap, -2.7
  // at this width. The empty bar must report exactly 0 and still keep its width.
  EXPECT_EQ(bar->getContentSize(), engine::Size(27, 0));
  EXPECT_EQ(bar->getChildrenCount(), 0u);
}

TEST_F(BarsTest, KnifeIconsStackUpwardWithGapsAndFadeIn) {
  const float w = 27;
  KnifesBar* bar = knives(w, 7);
  ASSERT_EQ(bar->items.size(), 7u);
  // The height is measured because only the width is given; the expected layout is then built from
  // it.
  const float iconHeight = bar->items[0]->getBoundingBox().size.height;
  EXPECT_NEAR(bar->items[0]->getBoundingBox().size.width, w, 1e-3);
  // Seven icons have six gaps between them, each a tenth of the width: 6 * 2.7 = 16.2 on top of
  // the icons.
  EXPECT_NEAR(bar->getContentSize().height, 7 * iconHeight + 6 * 0.1f * w, 1e-3);
  for (std::size_t i = 0; i < bar->items.size(); ++i) {
    EXPECT_NEAR(bar->items[i]->getPositionY(), iconHeight / 2 + i * (iconHeight + 0.1f * w), 1e-3) << i;
    EXPECT_FLOAT_EQ(bar->items[i]->getPositionX(), w / 2);
    EXPECT_EQ(bar->items[i]->getOpacity(), 0);
    EXPECT_EQ(bar->items[i]->getColor(), kRemaining) << "every knife still to throw";
  }
  // 12 frames are 0.2 s, by which time every icon has to be fully opaque.
  frames(12);
  for (engine::Sprite* icon : bar->items) EXPECT_EQ(icon->getOpacity(), 255);

  // A second prepare() on the same bar has to replace the icons, not add to them: 3 children, not
  // 10.
  bar->prepare(w, 3);
  EXPECT_EQ(bar->items.size(), 3u);
  EXPECT_EQ(bar->getChildrenCount(), 3u) << "the old icons are gone";
}

// Both before and count are numbers of knives still to throw, out of seven.
struct KnifeCase {
  const char* name;
  int before;
  int count;
  bool animate;
  int tinting;  // icons that tint back to the remaining colour
};

class KnifeColourTest : public BarsTest, public ::testing::WithParamInterface<KnifeCase> {};

TEST_P(KnifeColourTest, SpentKnivesDarkenFromTheTop) {
  const KnifeCase& c = GetParam();
  KnifesBar* bar = knives(27, 7);
  bar->set_current_knife(c.before, false);
  // This is the call under test; the one before it only sets the starting colours, without
  // actions.
  bar->set_current_knife(c.count, c.animate);
  int tinting = 0;
  for (int i = 0; i < 7; ++i) {
    engine::Sprite* icon = bar->items[i];
    const bool running = icon->getNumberOfRunningActionsByTag(KnifesBar::kTintActionTag) > 0;
    tinting += running;
    // Index 0 is the lowest icon, so with count 4 the icons 4, 5 and 6 are the spent ones at the
    // top.
    if (i >= c.count) {
      EXPECT_EQ(icon->getColor(), kSpent) << "icon " << i << " is spent at once";
      EXPECT_FALSE(running);
    } else if (!c.animate) {
      EXPECT_EQ(icon->getColor(), kRemaining) << i;
    }
  }
  EXPECT_EQ(tinting, c.tinting);
  // Animated icons may be between two colours until now, so their colour is checked only after the
  // tints have had time to end.
  frames(24);  // 0.4 s
  for (int i = 0; i < 7; ++i) EXPECT_EQ(bar->items[i]->getColor(), i < c.count ? kRemaining : kSpent) << i;
}

// Going from 3 to 5 expects five tints, not two: every icon below the count gets the action, even
// those that already have the colour. With count 0 there is no such icon, so the animated case
// expects none.
INSTANTIATE_TEST_SUITE_P(Counts, KnifeColourTest,
                         ::testing::Values(KnifeCase{"three_spent", 7, 4, false, 0},
                                           KnifeCase{"all_spent_animated_is_immediate", 7, 0, true, 0},
                                           KnifeCase{"continue_brings_two_back", 3, 5, true, 5},
                                           KnifeCase{"none_spent", 0, 7, false, 0}),
                         [](const ::testing::TestParamInfo<KnifeCase>& param) {
                           return std::string(param.param.name);
                         });

// --- stages ---------------------------------------------------------------------------------

TEST_F(BarsTest, StageRowHasFourDotsAndTheBossIcon) {
  const float h = 27;
  LevelsBar* bar = levels(h);
  ASSERT_EQ(bar->items.size(), 5u);
  // Runs along the row as the expected left edge of the next item.
  float x = 0;
  for (int i = 0; i < 5; ++i) {
    engine::Sprite* item = bar->items[i];
    const engine::Rect box = item->getBoundingBox();
    EXPECT_NEAR(box.size.height, (i < 4 ? 0.5f : 1.0f) * h, 1e-3) << i;
    EXPECT_NEAR(box.getMinX(), x, 1e-3) << i;
    EXPECT_FLOAT_EQ(item->getPositionY(), h / 2);
    EXPECT_EQ(item->getOpacity(), 0) << "the controller fades them in";
    // Each dot is followed by a gap of 13.5, half the row height. The boss icon has none after it,
    // so x ends as the full width of the row.
    x = box.getMaxX() + (i < 4 ? 0.5f * h : 0);
  }
  EXPECT_NEAR(bar->getContentSize().width, x, 1e-3);
  EXPECT_EQ(bar->getBossHome(), bar->items[4]->getPosition());
  EXPECT_EQ(bar->current, 0);
  EXPECT_EQ(bar->items[0]->getColor(), kGold);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(bar->items[i]->getColor(), kWhite);
}

TEST_F(BarsTest, ReachedStagesAreGoldAndTheCurrentOnePops) {
  LevelsBar* bar = levels(27);
  bar->set_current_level(2, false);
  EXPECT_EQ(bar->current, 2);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(bar->items[i]->getColor(), i <= 2 ? kGold : kWhite) << i;

  bar->set_current_level(0, false);
  // Read before the animated call, because the pop changes the scale at once or within a few
  // frames.
  const float rest = bar->items[3]->getScale();
  bar->set_current_level(3, true);
  for (int i = 0; i <= 3; ++i)
    EXPECT_EQ(bar->items[i]->getNumberOfRunningActionsByTag(LevelsBar::kTintActionTag), 1u) << i;
  frames(2);
  EXPECT_GT(bar->items[3]->getScale(), 1.5f * rest) << "the pop";
  EXPECT_FLOAT_EQ(bar->items[2]->getScale(), bar->items[0]->getScale()) << "only the current one pops";
  frames(30);
  EXPECT_NEAR(bar->items[3]->getScale(), rest, 1e-3);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(bar->items[i]->getColor(), i <= 3 ? kGold : kWhite) << i;
  EXPECT_FALSE(bar->getBossMode());
}

TEST_F(BarsTest, BossStageCentresTheRedBossIconAndTheNextStageBringsTheRowBack) {
  LevelsBar* bar = levels(27);
  // Makes the row visible first; otherwise the dots would already be at opacity 0 and the fade out
  // would prove nothing.
  for (engine::Sprite* item : bar->items) item->setOpacity(255);
  bar->set_current_level(3, false);

  bar->set_current_level(4, true);
  EXPECT_TRUE(bar->getBossMode());
  frames(31);  // 0.5 s and a frame
  engine::Sprite* boss = bar->items[4];
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bar->items[i]->getOpacity(), 0) << i;
  EXPECT_NEAR(boss->getPositionX(), bar->getContentSize().width / 2, 1e-3);
  EXPECT_FLOAT_EQ(boss->getPositionY(), bar->getBossHome().y);
  EXPECT_EQ(boss->getColor(), kRed);

  bar->set_current_level(0, true);
  EXPECT_TRUE(bar->getBossMode()) << "boss mode stays set";
  EXPECT_EQ(boss->getColor(), kWhite) << "no longer reached";
  // Item 0 is still a reached stage, so it is left out here and checked after the frames have run.
  for (int i = 1; i < 4; ++i) EXPECT_EQ(bar->items[i]->getColor(), kWhite) << i;
  frames(25);  // 0.4 s and a frame
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bar->items[i]->getOpacity(), 255) << i;
  EXPECT_EQ(bar->items[0]->getColor(), kGold);
  EXPECT_EQ(boss->getPosition(), bar->getBossHome());
  EXPECT_EQ(boss->getColor(), kWhite);
}

TEST_F(BarsTest, LeavingTheBossStageEarlyStillSendsTheIconHome) {
  LevelsBar* bar = levels(27);
  bar->set_current_level(4, true);
  // 10 frames are about 0.17 s of the 0.5 s move.
  frames(10);  // the move to the middle is under way
  bar->set_current_level(0, true);
  // 35 frames have now passed since the boss call, more than the whole move needs, so a move that
  // was never stopped would have dragged the icon away from home.
  frames(25);
  EXPECT_EQ(bar->items[4]->getPosition(), bar->getBossHome());
  EXPECT_EQ(bar->items[4]->getColor(), kWhite);
}

}  // namespace
