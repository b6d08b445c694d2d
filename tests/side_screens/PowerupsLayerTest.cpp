// The power-ups screen on its own: locked and unlocked rows, the XP bar's fill and level, and
// the header that fades as the list scrolls up and grows as it is pulled down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SideScreensFixture.h"
#include "engine/render/Texture2D.h"
#include "progression/Powerups.h"
#include "progression/PowerupsManager.h"
#include "screens/GameLayer.h"
#include "screens/PowerupsLayer.h"
#include "screens/PowerupsLayerCell.h"
#include "toolkit/SPCollectionView.h"
#include "toolkit/XpBar.h"

namespace {

// The tests put progress into PowerupsManager, open the screen and compare its rows, XP bar and
// header with that progress. The order matters: levels, unlocks and XP are set before open(),
// which creates the layer, starts its entrance and runs a frame. The header is driven in two ways:
// by calling the layer's scroll and drag handlers directly with exact distances, which allows
// exact expectations, and by real touches, which show that the list itself reports to those
// handlers. Layout numbers are fractions of the container returned by box().
class PowerupsLayerTest : public SideScreenTest {
 protected:
  PowerupsLayer* open() {
    PowerupsLayer* layer = PowerupsLayer::create();
    EXPECT_NE(layer, nullptr);
    scene->addChild(layer, 250);
    layer->animateOnEnter();
    frames(1);
    return layer;
  }
  // A cell of another class becomes a null entry instead of being dropped, so an index here still
  // matches the index in the list.
  static std::vector<PowerupsLayerCell*> rows(PowerupsLayer* layer) {
    std::vector<PowerupsLayerCell*> cells;
    for (SPCollectionViewCell* cell : layer->getCollectionView()->getCells())
      cells.push_back(dynamic_cast<PowerupsLayerCell*>(cell));
    return cells;
  }
  // A sprite without a texture gives an empty path, so a search in it fails as a normal
  // expectation instead of reading through null.
  static std::string imageOf(const engine::Sprite* sprite) {
    return sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
  }
  /// The container of a layer on the test's screen.
  static engine::Size box() { return GameLayer::containerSizeFor(engine::Size(kWidth, kHeight)); }
};

TEST_F(PowerupsLayerTest, WithNothingUnlockedEveryRowIsANumberedGreyPlaceholder) {
  PowerupsLayer* layer = open();
  const std::vector<PowerupsLayerCell*> cells = rows(layer);
  const std::vector<POWERUP_TYPE> order = Powerups::get_all_powerup_list_for_layer();
  // The loop below indexes both lists with one counter, so a difference in length has to end the
  // test.
  ASSERT_EQ(cells.size(), order.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE(i);
    PowerupsLayerCell* cell = cells[i];
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getType(), order[i]);
    // The number is the row's place counted from 1: index 0 reads POWER-UP 1.
    EXPECT_EQ(cell->getTextLabel()->getString(), "POWER-UP " + std::to_string(i + 1));
    EXPECT_EQ(cell->getTextLabel()->getColor(), engine::Color3B(114, 142, 154));
    EXPECT_FLOAT_EQ(cell->getTextLabel()->getFontSize(), 0.22f * cell->getContentSize().height);
    // A locked row's bar is fainter than an unlocked one's: 22 of 255 is about 9 percent, against
    // 61, about 24 percent.
    EXPECT_EQ(cell->getBar()->getOpacity(), 22);
    EXPECT_NE(imageOf(cell->getIcon()).find("powerups/locked.png"), std::string::npos)
        << imageOf(cell->getIcon());
    EXPECT_FLOAT_EQ(cell->getContentSize().height, 0.115f * box().height);
  }
  // Rows from top to bottom in the list's order.
  for (std::size_t i = 1; i < cells.size(); ++i)
    EXPECT_GT(worldCentre(cells[i - 1]).y, worldCentre(cells[i]).y);
}

TEST_F(PowerupsLayerTest, UnlockedRowsShowTheirIconAndDescription) {
  const auto& powerups = PowerupsManager::getInstance();
  // Both the levels and the unlock flags are in place before open(), so the rows are built from
  // them.
  powerups->add_powerup_levels({{POWERUP_SECOND_CHANCE, 2}, {POWERUP_APPLES_FOR_VIDEO, 1}});
  powerups->set_powerup_unlocked(POWERUP_SECOND_CHANCE);
  powerups->set_powerup_unlocked(POWERUP_APPLES_FOR_VIDEO);
  PowerupsLayer* layer = open();
  int unlocked = 0;
  for (PowerupsLayerCell* cell : rows(layer)) {
    SCOPED_TRACE(static_cast<int>(cell->getType()));
    // This local hides the fixture's open() inside the loop; the layer has already been opened
    // above.
    const bool open = cell->getType() == POWERUP_SECOND_CHANCE || cell->getType() == POWERUP_APPLES_FOR_VIDEO;
    if (!open) {
      // Unlocking other rows does not renumber the placeholders: the number still comes from the
      // row's own index in the whole list.
      EXPECT_EQ(cell->getTextLabel()->getString(), "POWER-UP " + std::to_string(cell->getItemIndex() + 1));
      continue;
    }
    ++unlocked;
    EXPECT_EQ(cell->getTextLabel()->getString(),
              Powerups::get_powerup_description_by_type(cell->getType(), false));
    EXPECT_EQ(cell->getTextLabel()->getColor(), engine::Color3B::WHITE);
    EXPECT_FLOAT_EQ(cell->getTextLabel()->getFontSize(), 0.2f * cell->getContentSize().height);
    EXPECT_EQ(cell->getBar()->getOpacity(), 61);
    EXPECT_NE(imageOf(cell->getIcon()).find(Powerups::get_powerup_icon_by_type(cell->getType())),
              std::string::npos);
  }
  // Without this count the test would pass if neither power-up were listed, since the checks above
  // would simply not run.
  EXPECT_EQ(unlocked, 2);
  // The loop takes its expected text from the same source as the row may, so one literal text is
  // pinned here. It also fixes the second chance as the first row of the list.
  EXPECT_EQ(rows(layer)[0]->getTextLabel()->getString(), "7% FOR SECOND CHANCE");
}

TEST_F(PowerupsLayerTest, XpBarFillsByTheShareOfTheRequirementWithinZeroToHundred) {
  const int requirement = Powerups::get_powerup_requarement();
  // The table below gives XP and percent as the same number, which holds just for a requirement of
  // 100.
  ASSERT_EQ(requirement, 100);
  struct Case {
    int xp;
    float percent;
  };
  // 37 of 100 gives 37 percent; 260 is cut to 100 and -20 is raised to 0.
  for (const Case& c :
       {Case{0, 0}, Case{1, 1}, Case{37, 37}, Case{99, 99}, Case{100, 100}, Case{260, 100}, Case{-20, 0}}) {
    SCOPED_TRACE(c.xp);
    PowerupsManager::getInstance()->set_current_powerup_xp(c.xp);
    PowerupsLayer* layer = open();
    ASSERT_NE(layer->getXpBar(), nullptr);
    EXPECT_FLOAT_EQ(layer->getXpBar()->getLeadFill()->getPercentage(), c.percent);
    EXPECT_FLOAT_EQ(layer->getXpBar()->getTrailFill()->getPercentage(), c.percent);
    // Takes the layer away so that the next case does not open its screen on top of this one.
    layer->removeFromParent();
  }
  // A requirement other than 100 shows that the XP is really divided by it: 125 of 250 is 50
  // percent.
  EXPECT_FLOAT_EQ(PowerupsLayer::xpPercentage(125, 250), 50);
  // Zero cannot be a divisor, so it is a case of its own: some XP fills the bar, while no XP
  // leaves it empty.
  EXPECT_FLOAT_EQ(PowerupsLayer::xpPercentage(5, 0), 100) << "no requirement: anything is enough";
  EXPECT_FLOAT_EQ(PowerupsLayer::xpPercentage(0, 0), 0);
}

TEST_F(PowerupsLayerTest, LevelIsTheCompletedCountPlusOne) {
  // Two completed power-ups make level 3, so a player with none completed is at level 1.
  PowerupsManager::getInstance()->add_completed_powerup_count(2);
  PowerupsLayer* layer = open();
  ASSERT_NE(layer->getLevelLabel(), nullptr);
  EXPECT_EQ(layer->getLevelLabel()->getString(), "LEVEL 3");
  // As a child of the bar, the label moves and grows with it when the list is pulled down.
  EXPECT_EQ(layer->getLevelLabel()->getParent(), layer->getXpBar());
  EXPECT_EQ(layer->getHintLabel()->getString(), "DEFEAT BOSSES TO GAIN XP");
  EXPECT_EQ(layer->getTitle()->getString(), "POWER-UPS");
  // The icon and the title side by side, the icon first, 0.02 C.w apart.
  const engine::Rect icon = layer->getTitleIcon()->getBoundingBox();
  const engine::Rect title = layer->getTitle()->getBoundingBox();
  EXPECT_NEAR(title.getMinX() - icon.getMaxX(), 0.02f * box().width, 0.01f);
  // It is the pair that is centred: the middle between the icon's left edge and the title's right
  // edge falls on the screen's centre, so the title alone sits to the right of it.
  EXPECT_NEAR((icon.getMinX() + title.getMaxX()) / 2, kWidth / 2, 0.01f);
}

TEST_F(PowerupsLayerTest, ScrollingUpHidesTheBarAfterTwoAndAHalfPercentTheTitleAfterTen) {
  PowerupsLayer* layer = open();
  SPCollectionView* list = layer->getCollectionView();
  const float h = box().height;
  struct Case {
    float scrolled;  ///< of the container height
    int bar, hint, title;
  };
  // Opacity falls in a straight line, 255 * (1 - scrolled / limit), with limits of 0.025 for the
  // bar, 0.05 for the hint and 0.1 for the title. At 0.0125 the bar is at half, 127, the hint at
  // three quarters, 191, and the title at 223. Past its limit a part stays at 0, and a list pulled
  // down, the negative case, leaves all at 255.
  for (const Case& c :
       {Case{0, 255, 255, 255}, Case{0.0125f, 127, 191, 223}, Case{0.025f, 0, 127, 191},
        Case{0.05f, 0, 0, 127}, Case{0.1f, 0, 0, 0}, Case{0.3f, 0, 0, 0}, Case{-0.05f, 255, 255, 255}}) {
    SCOPED_TRACE(c.scrolled);
    // The handler gets the container's position, which equals the list's height when nothing is
    // scrolled. The scrolled distance is therefore added to that height.
    layer->didScrollViewContainerSetPosition(list,
                                             engine::Vec2(0, list->getContentSize().height + c.scrolled * h));
    // Opacity is a whole number, so a value such as 127.5 may land on either side; the tolerance
    // of 1 allows for it.
    EXPECT_NEAR(layer->getXpBar()->getOpacity(), c.bar, 1);
    // The two fills and the level label are nodes of their own and are checked one by one, as a
    // faded bar could otherwise leave them showing.
    EXPECT_NEAR(layer->getXpBar()->getLeadFill()->getOpacity(), c.bar, 1);
    EXPECT_NEAR(layer->getXpBar()->getTrailFill()->getOpacity(), c.bar, 1);
    EXPECT_NEAR(layer->getLevelLabel()->getOpacity(), c.bar, 1);
    EXPECT_NEAR(layer->getHintLabel()->getOpacity(), c.hint, 1);
    EXPECT_NEAR(layer->getTitle()->getOpacity(), c.title, 1);
    EXPECT_NEAR(layer->getTitleIcon()->getOpacity(), c.title, 1);
  }
}

TEST_F(PowerupsLayerTest, DraggingTheListUpFadesTheHeaderAndItComesBackOnRelease) {
  PowerupsLayer* layer = open();
  const engine::Vec2 start(kWidth / 2, kHeight * 0.4f);
  input()->dispatchTouchBegan(1, start);
  // The finger moves 30 points a frame, with a frame run before each move, so the list follows in
  // steps as it would under a real drag.
  for (int i = 1; i <= 10; ++i) {
    frames(1);
    input()->dispatchTouchMoved(1, start + engine::Vec2(0, 30.0f * static_cast<float>(i)));
  }
  frames(1);
  EXPECT_EQ(layer->getXpBar()->getOpacity(), 0) << "300 points of drag show about 100 past the end";
  EXPECT_EQ(layer->getLevelLabel()->getOpacity(), 0);
  EXPECT_LT(layer->getTitle()->getOpacity(), 255);
  input()->dispatchTouchEnded(1, start + engine::Vec2(0, 300));
  // Four seconds at 60 frames a second, time enough for the list to spring back and settle.
  frames(240);
  // Back at the end of the list, which on this screen lies a little below the start.
  SPCollectionView* list = layer->getCollectionView();
  // How far the list stays scrolled at rest. It is above zero on this screen, so the header does
  // not return to full opacity, and the expected values have to take it into account.
  const float rest = list->getMaxBottom() - list->getContentSize().height;
  ASSERT_NEAR(list->getContainer()->getPositionY(), list->getMaxBottom(), 0.05f);
  ASSERT_LT(rest, 0.01f * box().height);
  // The same straight-line fade as in the direct test. With a rest of 0.002 of the container
  // height the bar would be at 255 * (1 - 0.08), about 235, and the title at about 250.
  const auto shown = [&](float distance) { return 255.0f * (1 - rest / (distance * box().height)); };
  EXPECT_NEAR(layer->getXpBar()->getOpacity(), shown(0.025f), 1);
  EXPECT_NEAR(layer->getHintLabel()->getOpacity(), shown(0.05f), 1);
  EXPECT_NEAR(layer->getTitle()->getOpacity(), shown(0.1f), 1);
  // A floor that does not depend on the measured rest: the header must be plainly visible again,
  // whatever the formula gives.
  EXPECT_GT(layer->getXpBar()->getOpacity(), 200);
}

TEST_F(PowerupsLayerTest, PullingDownHalfTheContainerOrMoreGivesTheLargestBarAndHint) {
  PowerupsLayer* layer = open();
  SPCollectionView* list = layer->getCollectionView();
  XpBar* bar = layer->getXpBar();
  engine::Label* hint = layer->getHintLabel();
  const engine::Size c = box();
  const float Y = layer->getHeaderUIDefaultPosY();
  // The width before scaling. The bar's size is changed through its scale, so an expected scale is
  // the wanted width divided by this.
  const float barWidth = bar->getContentSize().width;
  EXPECT_NEAR(bar->getBoundingBox().size.width, 0.55f * c.width, 0.01f);

  // Scrolls 0.2 of the container height first, well past the bar's limit of 0.025, so that the
  // full opacity checked in the loop can come just from the pull.
  layer->didScrollViewContainerSetPosition(list,
                                           engine::Vec2(0, list->getContentSize().height + 0.2f * c.height));
  ASSERT_EQ(bar->getOpacity(), 0);
  struct Case {
    float pulled;  ///< of the container height
    float a;       ///< the share of the largest look
  };
  // The share is the pulled distance over half the container height, capped at 1: 0.125 gives
  // 0.25, and 0.9 gives the same as 0.5.
  for (const Case& k : {Case{0.125f, 0.25f}, Case{0.25f, 0.5f}, Case{0.5f, 1}, Case{0.9f, 1}}) {
    SCOPED_TRACE(k.pulled);
    layer->didDragTop(list, k.pulled * c.height);
    // The bar's width runs from 0.55 to 0.65 of the container's: a share of 0.5 makes it 0.6.
    EXPECT_NEAR(bar->getScale(), (0.55f + 0.1f * k.a) * c.width / barWidth, 1e-4f);
    // The bar also sinks below the header line, from 0.11 to 0.18 of the container height at the
    // full share. The hint goes from 0.0685 to 0.1085, so the bar stays under it while both grow.
    EXPECT_NEAR(bar->getPositionY(), Y - 0.11f * c.height - 0.07f * k.a * c.height, 0.01f);
    EXPECT_NEAR(hint->getScale(), 1 + 0.25f * k.a, 1e-4f);
    EXPECT_NEAR(hint->getPositionY(), Y - 0.0685f * c.height - 0.04f * k.a * c.height, 0.01f);
    EXPECT_EQ(bar->getOpacity(), 255) << "pulling shows the whole header";
  }
  EXPECT_NEAR(bar->getBoundingBox().size.width, 0.65f * c.width, 0.01f);

  const float scale = bar->getScale();
  // A distance of 0 does not put the size back: the bar keeps the scale the last pull gave it.
  layer->didDragTop(list, 0);
  EXPECT_FLOAT_EQ(bar->getScale(), scale) << "no overscroll leaves the size alone";
}

TEST_F(PowerupsLayerTest, PullingTheListDownForRealEnlargesTheBar) {
  PowerupsLayer* layer = open();
  const float scale = layer->getXpBar()->getScale();
  // The drag goes down the screen, so y falls by 500 points in all; starting high leaves room for
  // it.
  const engine::Vec2 start(kWidth / 2, kHeight * 0.7f);
  input()->dispatchTouchBegan(1, start);
  for (int i = 1; i <= 10; ++i) {
    frames(1);
    input()->dispatchTouchMoved(1, start - engine::Vec2(0, 50.0f * static_cast<float>(i)));
  }
  frames(1);
  // Checks growth, not an exact size, because here the list decides how much of the finger's path
  // counts as overscroll.
  EXPECT_GT(layer->getXpBar()->getScale(), scale);
  EXPECT_GT(layer->getHintLabel()->getScale(), 1.0f);
  input()->dispatchTouchEnded(1, start - engine::Vec2(0, 500));
}

}  // namespace
