// The tab bar: its layout from the delegate and which tab a touch selects.
#include <gtest/gtest.h>

#include <vector>

#include "GameTest.h"
#include "toolkit/SPTabBar.h"

namespace {

using engine::Size;
using engine::Vec2;

// Supplies the items and logs the calls. A null item is logged as -1, so an index without a tab
// shows up in the log too.
struct Tabs : SPTabBarDelegate {
  int numberOfItems(SPTabBar*) override { return count; }
  SPTabBarItem* itemAtIndex(SPTabBar*, int) override { return SPTabBarItem::create(); }
  void didSelectItem(SPTabBar*, SPTabBarItem* item) override {
    selected.push_back(item ? item->getIndex() : -1);
  }
  void didChangeItem(SPTabBar*, SPTabBarItem* item) override {
    changed.push_back(item ? item->getIndex() : -1);
  }
  int count = 3;
  std::vector<int> selected;
  std::vector<int> changed;
};

class TabBarTest : public GameTest {
 protected:
  /// A 480 x 60 bar centred at (270, 100): it spans x 30..510, y 70..130.
  SPTabBar* addBar() {
    SPTabBar* bar = SPTabBar::createWithSize(Size(480, 60));
    bar->setPosition(270, 100);
    scene->addChild(bar);
    return bar;
  }
  Tabs tabs;
};

TEST_F(TabBarTest, WithoutADelegateNothingIsLaidOut) {
  SPTabBar* bar = addBar();
  bar->configure();
  EXPECT_TRUE(bar->getAllItems().empty());
  EXPECT_EQ(bar->getOpacity(), 0) << "the bar itself is transparent";
  bar->selectItemByIndex(0);  // nobody to tell: nothing happens
}

TEST_F(TabBarTest, ItemsShareTheWidthSideBySide) {
  SPTabBar* bar = addBar();
  bar->setTabBarDelegate(&tabs);
  bar->configure();
  ASSERT_EQ(bar->getAllItems().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SPTabBarItem* item = bar->getItemByIndex(i);
    ASSERT_NE(item, nullptr);
    // The width is divided evenly: 480 / 3 = 160. Positions are centres within the bar, so they
    // fall at x 80, 240 and 400, and at half the height.
    EXPECT_EQ(item->getContentSize(), Size(160, 60));
    EXPECT_FLOAT_EQ(item->getPositionX(), 80 + 160 * i);
    EXPECT_FLOAT_EQ(item->getPositionY(), 30);
    EXPECT_EQ(item->getParent(), bar);
  }
  tabs.count = 2;
  bar->configure();  // again: the earlier items go
  EXPECT_EQ(bar->getAllItems().size(), 2u);
  // The children are counted as well as the list, because an old item could leave the list and
  // still be drawn in the bar.
  EXPECT_EQ(bar->getChildrenCount(), 2u);
}

TEST_F(TabBarTest, ATouchSelectsTheTabUnderItAndIsSwallowed) {
  SPTabBar* bar = addBar();
  bar->setTabBarDelegate(&tabs);
  bar->configure();
  int below = 0;
  auto* fallback = engine::EventListenerTouchOneByOne::create();
  // Counts the touch and claims it in one expression. This listener comes after the bar's, so it
  // hears only what the bar has not swallowed.
  fallback->onTouchBegan = [&below](engine::Touch*, void*) { return ++below > 0; };
  input()->addEventListenerWithFixedPriority(fallback, 1);

  // The tab follows from the distance to the bar's left edge at x 30: (300 - 30) / 160 gives 1 and
  // (505 - 30) / 160 gives 2.
  tap(Vec2(40, 100));   // first tab: x 30..190
  tap(Vec2(300, 125));  // second: 190..350
  tap(Vec2(505, 75));   // third: 350..510
  EXPECT_EQ(tabs.selected, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(below, 0);
  tap(Vec2(270, 140));  // above the bar
  EXPECT_EQ(below, 1);

  bar->setVisible(false);
  tap(Vec2(40, 100));
  EXPECT_EQ(tabs.selected.size(), 3u) << "a hidden bar takes no touches";
  EXPECT_EQ(below, 2);
  // The listener belongs to no node and captures a local variable, so it has to be removed before
  // the test returns.
  input()->removeEventListener(fallback);

  bar->changeItemByIndex(1);
  // No tab has index 7. The delegate is told all the same, with a null item.
  bar->changeItemByIndex(7);
  EXPECT_EQ(tabs.changed, (std::vector<int>{1, -1}));
}

}  // namespace
