// Touches on cells through the engine's real dispatch: the press effect, taps within the slop,
// reloads while a finger is down or from inside a delegate, and touchable sprites.
#include <gtest/gtest.h>

#include "CollectionFixture.h"

namespace {

using engine::Size;
using engine::Vec2;
using SPSCROLLVIEW::VERTICAL;

/// Ten rows of three 180 x 100 cells in a 540 x 600 view spanning y 180..780: item 3 (row 1,
/// column 0) spans x 0..180, y 580..680.
class CollectionTouchTest : public CollectionTest {
 protected:
  // The press effect is switched on here because the tests read a pressed cell's scale. Clearing
  // the source last drops the events recorded while the grid was built, so every count in a test
  // starts from zero. The sections survive the clear: a later reload still builds 30 cells.
  SPCollectionView* addGrid() {
    source.sections = {SectionData{30, Size(180, 100)}};
    SPCollectionView* view = addView(VERTICAL, Size(540, 600));
    view->setScaleCellonTouch(true);
    frames(3);  // the first visibility checks have run
    source.clear();
    return view;
  }
};

// One touch: a press at start, at most one move by the given offset, then a lift. A zero move
// sends no move at all, and selected is the outcome expected at the lift.
struct SlopCase {
  const char* name;
  Vec2 start;
  Vec2 move;
  bool selected;
};

class CollectionSlopTest : public CollectionTouchTest, public ::testing::WithParamInterface<SlopCase> {};

// The slop is 2.5 % of the 540-wide screen: 13.5 points.
TEST_P(CollectionSlopTest, ACellIsSelectedOnlyWhileTheFingerStaysOnItWithinTheSlop) {
  const SlopCase& c = GetParam();
  SPCollectionView* view = addGrid();
  SPCollectionViewCell* cell = view->getCellAt(0, 3);
  press(c.start);
  EXPECT_EQ(view->getTouchedCell(), cell);
  EXPECT_FLOAT_EQ(cell->getScale(), 0.95f) << "pressed";
  if (c.move != Vec2::ZERO) drag(c.move, 1);
  // The cell springs back during the move itself, before the finger lifts, once the touch can no
  // longer select it.
  EXPECT_FLOAT_EQ(cell->getScale(), c.selected ? 0.95f : 1.0f);
  frames(1);
  lift();
  EXPECT_EQ(source.count("select 0:3"), c.selected ? 1 : 0);
  // The total is checked beside the select count, so no other event may be recorded during the
  // touch either.
  EXPECT_EQ(source.events.size(), c.selected ? 1u : 0u);
  EXPECT_FLOAT_EQ(cell->getScale(), 1.0f) << "released";
  EXPECT_EQ(view->getTouchedCell(), nullptr);
}

// A travel of exactly 13.5 still selects, so only a longer one cancels. At 14 the finger is at x
// 104, well inside the cell, so the slop alone decides. In off_the_cell the travel of 10 is within
// the slop, but 175 + 10 = 185 lies past the cell's edge at 180, and that alone cancels.
INSTANTIATE_TEST_SUITE_P(Taps, CollectionSlopTest,
                         ::testing::Values(SlopCase{"still", {90, 630}, {0, 0}, true},
                                           SlopCase{"sideways_within", {90, 630}, {13, 0}, true},
                                           SlopCase{"sideways_at_the_slop", {90, 630}, {13.5f, 0}, true},
                                           SlopCase{"sideways_beyond", {90, 630}, {14, 0}, false},
                                           SlopCase{"off_the_cell", {175, 630}, {10, 0}, false},
                                           SlopCase{"along_within", {90, 630}, {0, 10}, true},
                                           SlopCase{"along_beyond", {90, 630}, {0, 40}, false}),
                         CaseName());

TEST_F(CollectionTouchTest, ATapOnACellStopsTheCoasting) {
  SPCollectionView* view = addGrid();
  press(Vec2(270, 400));
  // The vector is one step, not the whole way: four steps of 20 move the finger by 80, and the
  // list coasts on after the lift.
  drag(Vec2(0, 20), 4);
  lift();
  frames(3);
  // Without this check the test would also pass on a list that had never coasted.
  ASSERT_NE(view->getInertionPoint(), Vec2::ZERO);
  source.clear();
  // The list has moved and is still moving, so the cell's place is asked for right before the tap
  // instead of being worked out from the resting layout.
  const Vec2 onCell = worldOf(view->getCellAt(0, 12));
  tap(onCell);
  EXPECT_EQ(source.count("select 0:12"), 1);
  EXPECT_EQ(view->getInertionPoint(), Vec2::ZERO);
}

TEST_F(CollectionTouchTest, TheElasticReleaseEasesBackOverHalfASecond) {
  SPCollectionView* view = addGrid();
  view->setCell_select_effect(CELL_SELECT_EFFECT_ELASTIC);
  SPCollectionViewCell* cell = view->getCellAt(0, 3);
  press(Vec2(90, 630));
  EXPECT_FLOAT_EQ(cell->getScale(), 0.95f);
  lift();
  // The release runs as an action with tag 10 on the cell, which lets the test tell a release in
  // progress from one that is over.
  EXPECT_EQ(cell->getNumberOfRunningActionsByTag(10), 1u);
  EXPECT_FLOAT_EQ(cell->getScale(), 0.95f) << "not at once";
  // Half a second is 30 frames at 60 a second; the 31st makes sure that the action has finished
  // and has left the cell.
  frames(31);
  EXPECT_FLOAT_EQ(cell->getScale(), 1.0f);
  EXPECT_EQ(cell->getNumberOfRunningActionsByTag(10), 0u);
}

TEST_F(CollectionTouchTest, NoPressEffectForAnExcusedCellOrAnUnknownEffect) {
  SPCollectionView* view = addGrid();
  SPCollectionViewCell* excused = view->getCellAt(0, 3);
  excused->setForceDisableScaleOnTouch(true);
  press(Vec2(90, 630));
  EXPECT_FLOAT_EQ(excused->getScale(), 1.0f);
  lift();
  EXPECT_EQ(source.count("select 0:3"), 1) << "still selectable";

  // 7 stands for an effect the view does not know. Item 4 has not been excused, so only the effect
  // value can keep it at full size.
  view->setCell_select_effect(static_cast<CELL_SELECT_EFFECT>(7));
  SPCollectionViewCell* other = view->getCellAt(0, 4);
  press(Vec2(270, 630));
  EXPECT_FLOAT_EQ(other->getScale(), 1.0f);
  lift();
}

// --- reloads and touches --------------------------------------------------------------------

TEST_F(CollectionTouchTest, AReloadWhileAFingerIsDownEndsThatTouchFirst) {
  SPCollectionView* view = addGrid();
  press(Vec2(90, 630));
  frames(2);
  // The reload closes the open touch before it replaces the cells: item 3 is reported as selected,
  // then the touching flag, the previous touch and the touched cell are all reset.
  view->reloadData();
  EXPECT_EQ(source.count("select 0:3"), 1) << "ended as if lifted";
  EXPECT_FALSE(view->getIsTouching());
  EXPECT_EQ(view->getPreviousTouch(), nullptr);
  EXPECT_EQ(view->getTouchedCell(), nullptr);

  drag(Vec2(0, 30), 2);  // the same finger goes on: the new listener never heard of it
  lift();
  EXPECT_EQ(source.count("select 0:3"), 1);
  // 600 is the container's resting position. Had the two steps of 30 been followed, it would stand
  // at 660.
  EXPECT_FLOAT_EQ(view->getContainer()->getPositionY(), 600);

  tap(Vec2(90, 630));  // a new touch is heard again
  EXPECT_EQ(source.count("select 0:3"), 2);
}

TEST_F(CollectionTouchTest, ADelegateThatReloadsOnSelectIsCalledOnce) {
  SPCollectionView* view = addGrid();
  int reloads = 0;
  // A reload ends an open touch with a select, as the test above shows. The view must therefore
  // have closed the touch before it calls the delegate, or this reload would report the same cell
  // again.
  source.onSelect = [&reloads](SPCollectionView* list, SPCollectionViewCell*) {
    ++reloads;
    list->reloadData();
  };
  tap(Vec2(90, 630));
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(source.count("select 0:3"), 1);
  // Thirty and not sixty: a reload replaces the old cells and does not add to them.
  EXPECT_EQ(view->getCells().size(), 30u);
  tap(Vec2(90, 630));
  EXPECT_EQ(reloads, 2) << "the fresh listener takes the next tap";
}

/// Reloads from the scroll view's end-of-touch call, before the cell is reported.
struct ReloadOnTouchEnd : SPScrollViewEventsDelegate {
  void didScrollToucEnd(SPScrollView* view, engine::Touch*) override {
    ++ends;
    // The hook hands over the base scroll view. The cast holds only while this delegate is
    // attached to a collection view.
    static_cast<SPCollectionView*>(view)->reloadData();
  }
  int ends = 0;
};

TEST_F(CollectionTouchTest, ACellThrownAwayByAReloadDuringTheTouchEndIsNotSelected) {
  SPCollectionView* view = addGrid();
  ReloadOnTouchEnd events;
  view->setScrollViewEventsDelegate(&events);
  tap(Vec2(90, 630));
  // The reload runs inside the end of the touch and must not end it a second time, which would
  // call this hook again.
  EXPECT_EQ(events.ends, 1);
  // The touched cell was deleted before its turn to be reported came, so the view has to forget it
  // and not pass it on.
  EXPECT_EQ(source.count("select 0:3"), 0);
  EXPECT_EQ(source.count("delete 0:3"), 1);
}

/// Reloads as soon as a touch is accepted.
struct ReloadOnTouchBegin : SPScrollViewEventsDelegate {
  void didScrollTouchBegin(SPScrollView* view, engine::Touch*) override {
    static_cast<SPCollectionView*>(view)->reloadData();
  }
};

TEST_F(CollectionTouchTest, ATouchDuringWhoseBeginTheViewReloadsIsNotLeftOpen) {
  SPCollectionView* view = addGrid();
  ReloadOnTouchBegin events;
  view->setScrollViewEventsDelegate(&events);
  press(Vec2(90, 630));
  // The reload happens while the begin is still being handled. What is left of that begin must not
  // mark the touch as open again, since no move or end would follow to close it.
  EXPECT_FALSE(view->getIsTouching());
  EXPECT_EQ(view->getPreviousTouch(), nullptr);
  lift();
  // With the delegate still attached, the next press would reload again and the drag below would
  // move nothing.
  view->setScrollViewEventsDelegate(nullptr);
  view->reloadData();  // nothing left to end
  // Unlike a reload under a finger already accepted, one during the begin reports no select,
  // neither at the lift nor at the second reload.
  EXPECT_EQ(source.count("select 0:3"), 0);
  press(Vec2(90, 630));
  // Two steps of 30 take the container from 600 to 660.
  drag(Vec2(0, 30), 2);
  EXPECT_FLOAT_EQ(view->getContainer()->getPositionY(), 660) << "the next touch scrolls as usual";
  lift();
}

// --- touchable sprites ------------------------------------------------------------------------

/// Records the focus calls: "enable", "focus", "lose", "select", with "+cell" when a cell came.
struct FocusLog : SPInteligentSpritesDelegate {
  bool inteligentSpriteEnableTouch(SPCollectionView*, engine::Sprite*, SPCollectionViewCell* cell) override {
    events.push_back(cell ? "enable+cell" : "enable");
    // Only an offer that comes with a cell can be refused; one without a cell is accepted whatever
    // the flag says.
    return acceptCells || !cell;
  }
  void inteligentSpriteStateOnFocus(SPCollectionView*, engine::Sprite*, SPCollectionViewCell* cell) override {
    events.push_back(cell ? "focus+cell" : "focus");
  }
  void inteligentSpriteStateLooseFocus(SPCollectionView*, engine::Sprite*,
                                       SPCollectionViewCell* cell) override {
    events.push_back(cell ? "lose+cell" : "lose");
  }
  void inteligentSpriteStateOnDidSelect(SPCollectionView*, engine::Sprite*,
                                        SPCollectionViewCell* cell) override {
    events.push_back(cell ? "select+cell" : "select");
  }
  std::vector<std::string> events;
  bool acceptCells = true;
};

class CollectionFocusTest : public CollectionTouchTest {
 protected:
  /// A 60 x 60 touchable tile in the middle of item 3 (world centre (90, 630)).
  engine::Sprite* addTile(SPCollectionView* view) {
    engine::Sprite* tile = engine::Sprite::create();
    // The sprite has no image, so this rectangle is what gives it its size. Centred at (90, 50) in
    // the cell, it covers x 60..120 and y 600..660 of the world.
    tile->setTextureRect(engine::Rect(0, 0, 60, 60));
    tile->setPosition(90, 50);
    view->getCellAt(0, 3)->addChild(tile);
    view->addInteligentSprite(tile);
    view->addInteligentSprite(tile);  // listed once
    view->setInteligentSpritesDelegate(&focus);
    return tile;
  }
  FocusLog focus;
};

TEST_F(CollectionFocusTest, ATapOnATileFocusesAndSelectsItWithItsCell) {
  SPCollectionView* view = addGrid();
  engine::Sprite* tile = addTile(view);
  EXPECT_EQ(view->getInteligentSprites().size(), 1u);
  press(Vec2(95, 635));
  EXPECT_EQ(view->getInteligentTargetSprite(), tile);
  EXPECT_EQ(view->getInteligentTargetCell(), view->getCellAt(0, 3));
  EXPECT_FALSE(view->getTapDetected()) << "the view's own tap gives way to the tile";
  lift();
  // The press asks for permission and then gives focus. The lift takes the focus away first and
  // reports the select last.
  EXPECT_EQ(focus.events,
            (std::vector<std::string>{"enable+cell", "focus+cell", "lose+cell", "select+cell"}));
  EXPECT_EQ(view->getInteligentTargetSprite(), nullptr);
}

TEST_F(CollectionFocusTest, MovingBeyondTheSlopLosesTheFocusWithoutASelect) {
  SPCollectionView* view = addGrid();
  addTile(view);
  press(Vec2(95, 635));
  drag(Vec2(5, 0), 1);  // still on it, within the slop
  // The finger is now 20 from its start, beyond 13.5, but at x 115 still on the tile, whose edge
  // is at 120. So the slop takes the focus away, not the edge, and the lift adds neither a second
  // loss nor a select.
  drag(Vec2(15, 0), 1);
  lift();
  EXPECT_EQ(focus.events, (std::vector<std::string>{"enable+cell", "focus+cell", "focus+cell", "lose+cell"}));
}

TEST_F(CollectionFocusTest, OutsideTheTileOrWhenRefusedNothingTakesFocus) {
  SPCollectionView* view = addGrid();
  addTile(view);
  tap(Vec2(20, 600));  // on the cell, off the tile
  EXPECT_TRUE(focus.events.empty());
  // The tile is offered once with its cell. After the refusal there is no second offer without a
  // cell, because tiles take focus only in cells by default.
  focus.acceptCells = false;
  tap(Vec2(95, 635));
  EXPECT_EQ(focus.events, (std::vector<std::string>{"enable+cell"})) << "only in cells, and the cell refused";
}

TEST_F(CollectionFocusTest, ATileMayTakeFocusWithoutACellWhenAllowed) {
  SPCollectionView* view = addGrid();
  addTile(view);
  // The tile still sits in item 3, but its cell is no longer passed along, so the recorded names
  // lack their suffix.
  view->setInteligentSpriteOnlyInCells(false);
  tap(Vec2(95, 635));
  EXPECT_EQ(focus.events, (std::vector<std::string>{"enable", "focus", "lose", "select"}));
  view->removeInteligentSprite(view->getInteligentSprites()[0]);
  // The first tap's events go, so that an empty list proves the removed tile was not even asked.
  focus.events.clear();
  tap(Vec2(95, 635));
  EXPECT_TRUE(focus.events.empty());
}

}  // namespace
