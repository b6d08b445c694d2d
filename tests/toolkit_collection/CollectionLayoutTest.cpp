// Reloading: how sections, rows, gaps and headers are laid out, which sizes are asked, what a
// reload keeps, and the culling of cells outside the view.
#include <gtest/gtest.h>

#include "CollectionFixture.h"
#include "engine/base/Log.h"

namespace {

using engine::Size;
using engine::Vec2;
using SPSCROLLVIEW::HORIZONTAL;
using SPSCROLLVIEW::VERTICAL;

// Divides evenly by the narrower grid cells: 540 / 180 = 3, 540 / 270 = 2 and 540 / 135 = 4 cells
// in a row.
constexpr float kViewW = 540;
constexpr float kViewH = 600;

// --- grid rows ----------------------------------------------------------------------------

struct GridCase {
  const char* name;
  int items;
  float cellWidth;
  // Given by hand because a plain division fails for the widest cell: 540 / 800 is below one, yet
  // the cell still gets a row of its own.
  int perRow;
  int rows;
};

class CollectionGridTest : public CollectionTest, public ::testing::WithParamInterface<GridCase> {};

// Section 0 is the grid of 100-high cells; section 1 one 50-high row below it.
TEST_P(CollectionGridTest, CellsFillRowsAndTheNextSectionStartsBelowTheLastRow) {
  const GridCase& c = GetParam();
  source.sections = {SectionData{c.items, Size(c.cellWidth, 100)}, SectionData{1, Size(kViewW, 50)}};
  SPCollectionView* view = addView(VERTICAL, Size(kViewW, kViewH));
  const float content = static_cast<float>(c.rows) * 100 + 50;
  // Positions count upward from the bottom, so the first row hangs from this height. The tallest
  // case, 5 rows, needs 5 * 100 + 50 = 550, so the view's 600 decides in each case.
  const float top = std::max(content, kViewH);
  EXPECT_EQ(view->getContainer()->getContentSize(), Size(kViewW, top));
  ASSERT_EQ(view->getCells().size(), static_cast<std::size_t>(c.items + 1));

  for (int i = 0; i < c.items; ++i) {
    SCOPED_TRACE(i);
    SPCollectionViewCell* cell = view->getCellAt(0, i);
    ASSERT_NE(cell, nullptr);
    const int row = i / c.perRow;
    const int column = i % c.perRow;
    // In threes of 180, item 5 is row 1, column 2: x = 2 * 180 + 90 = 450 and y = 600 - 100 - 50 =
    // 450. A cell alone in its row is centred instead, so one 800 wide sits at 270 and sticks out
    // 130 on both sides.
    const float x = c.perRow == 1 ? kViewW * 0.5f : column * c.cellWidth + c.cellWidth * 0.5f;
    EXPECT_FLOAT_EQ(cell->getPositionX(), x);
    EXPECT_FLOAT_EQ(cell->getPositionY(), top - row * 100 - 50);
    EXPECT_EQ(cell->getItemsInSection(), c.items);
    EXPECT_EQ(cell->getLocalZOrder(), i);
  }
  SPCollectionViewCell* below = view->getCellAt(1, 0);
  // Half of the 50-high row below the grid: with three rows above it, 600 - 300 - 25 = 275.
  EXPECT_FLOAT_EQ(below->getPositionY(), top - c.rows * 100 - 25);
}

// Seven items leave the last row part-filled and six fill it exactly, so both a lost last row and
// an extra empty one would shift the section below.
INSTANTIATE_TEST_SUITE_P(
    Rows, CollectionGridTest,
    ::testing::Values(GridCase{"seven_in_threes", 7, 180, 3, 3}, GridCase{"six_in_threes", 6, 180, 3, 2},
                      GridCase{"one_of_three", 1, 180, 3, 1}, GridCase{"halves", 4, 270, 2, 2},
                      GridCase{"full_rows", 3, 540, 1, 3}, GridCase{"wider_than_the_view", 2, 800, 1, 2},
                      GridCase{"tall_grid", 20, 135, 4, 5}),
    CaseName());

TEST_F(CollectionTest, GapsAndHeadersComeBeforeAndAfterTheirSection) {
  // After the cell size come the gap before, the gap after and the header: 20, 30 and 300 x 40.
  // The second section has no header, which is why one is expected in all.
  source.sections = {SectionData{2, Size(kViewW, 100), 20, 30, Size(300, 40)},
                     SectionData{1, Size(kViewW, 100), 10, 0}};
  SPCollectionView* view = addView(VERTICAL, Size(kViewW, kViewH));
  // 20 + 40 header + 200 + 30, then 10 + 100: 400, raised to the view's height.
  const float top = kViewH;
  ASSERT_EQ(view->getSectionsBefore().size(), 1u);
  const engine::Rect header = view->getSectionsBefore()[0]->getBoundingBox();
  EXPECT_FLOAT_EQ(header.getMinX(), 0);
  EXPECT_FLOAT_EQ(header.getMinY(), top - 60) << "bottom edge where the cells start";
  EXPECT_FLOAT_EQ(header.getMaxY(), top - 20);
  EXPECT_FLOAT_EQ(view->getCellAt(0, 0)->getPositionY(), top - 60 - 50);
  EXPECT_FLOAT_EQ(view->getCellAt(0, 1)->getPositionY(), top - 60 - 150);
  // The gap after one section and the gap before the next add up and do not overlap: 600 - 60 -
  // 200 - 30 - 10 - 50 = 250.
  EXPECT_FLOAT_EQ(view->getCellAt(1, 0)->getPositionY(), top - 60 - 200 - 30 - 10 - 50);
}

TEST_F(CollectionTest, AnEmptySectionAsksNoCellSizeAndShowsNoHeader) {
  source.sections = {SectionData{0, Size(kViewW, 100), 0, 0, Size(540, 80)},
                     SectionData{3, Size(kViewW, 300)}};
  SPCollectionView* view = addView(VERTICAL, Size(kViewW, kViewH));
  // sizeQueries has collected since the reload inside addView, and clear() does not touch it.
  for (const auto& query : source.sizeQueries) EXPECT_NE(query.first, 0) << "asked the empty section's size";
  EXPECT_TRUE(view->getSectionsBefore().empty());
  // Three rows of 300, above the view's 600 and so not raised. The 80-high header of the empty
  // section would have made it 980.
  EXPECT_EQ(view->getContainer()->getContentSize().height, 900);
  EXPECT_FLOAT_EQ(view->getCellAt(1, 0)->getPositionY(), 900 - 150) << "the empty section takes no room";
}

TEST_F(CollectionTest, AHorizontalPagerPlacesOnePagePerColumnWithItsSpacers) {
  source.sections = {SectionData{1, Size(400, 300)}, SectionData{1, Size(400, 300), 0, 0, Size(20, 300)},
                     SectionData{1, Size(400, 300), 0, 0, Size(20, 300)}};
  SPCollectionView* view = addView(HORIZONTAL, Size(400, 300));
  EXPECT_EQ(view->getContainer()->getContentSize(), Size(1240, 300));
  // Page centres: 200 for the first, then 400 + 20 + 200 = 620 and 820 + 20 + 200 = 1040. A spacer
  // pushes its own page and those after it.
  const float expected[] = {200, 620, 1040};
  for (int page = 0; page < 3; ++page) {
    SPCollectionViewCell* cell = view->getCellAt(page, 0);
    EXPECT_FLOAT_EQ(cell->getPositionX(), expected[page]) << page;
    EXPECT_FLOAT_EQ(cell->getPositionY(), 150) << page;
  }
  // Section 0 has no spacer, so entry 0 of this list belongs to section 1 and spans x 400 to 420.
  // The list is not indexed by section.
  ASSERT_EQ(view->getSectionsBefore().size(), 2u);
  EXPECT_FLOAT_EQ(view->getSectionsBefore()[0]->getBoundingBox().getMaxX(), 420) << "right edge at the page";
  EXPECT_FLOAT_EQ(view->getSectionsBefore()[0]->getBoundingBox().getMinY(), 0);
}

TEST_F(CollectionTest, CellsGetTheirIndicesSizeAndATransparentQuad) {
  source.sections = {SectionData{3, Size(kViewW, 120)}};
  SPCollectionView* view = addView(VERTICAL, Size(kViewW, kViewH));
  SPCollectionViewCell* first = view->getCellAt(0, 0);
  SPCollectionViewCell* last = view->getCellAt(0, 2);
  EXPECT_EQ(first->getContentSize(), Size(kViewW, 120));
  EXPECT_EQ(first->getOpacity(), 0);
  EXPECT_TRUE(first->isFirstInSection());
  EXPECT_FALSE(first->isLastInSection());
  EXPECT_TRUE(last->isLastInSection());
  // Looking up a cell already in place returns that same object, which getCellItem in the source
  // relies on to avoid building a second one.
  EXPECT_EQ(view->dequeCellItem(0, 2), last);
  // One past the last item gives null and not an error.
  EXPECT_EQ(view->getCellAt(0, 3), nullptr);
  EXPECT_EQ(first->getParent(), view->getContainer());
}

// --- reloading ----------------------------------------------------------------------------

TEST_F(CollectionTest, AReloadThrowsTheOldCellsAwayAndBuildsNewOnes) {
  source.sections = {SectionData{2, Size(kViewW, 100)}};
  SPCollectionView* view = addView(VERTICAL, Size(kViewW, kViewH));
  // Holds a reference across the reload. Without it the old cell could be freed, so that
  // getParent() would read a dead object and a new cell might even reuse its address.
  engine::RefPtr<SPCollectionViewCell> old = view->getCellAt(0, 0);
  // The first reload in addView recorded an "after" too, so it has to go before the count below
  // can be 1.
  source.clear();
  source.sections = {SectionData{3, Size(kViewW, 100)}};
  view->reloadData();
  EXPECT_EQ(source.count("delete 0:0"), 1);
  EXPECT_EQ(source.count("delete 0:1"), 1);
  EXPECT_EQ(source.count("after"), 1);
  EXPECT_EQ(old->getParent(), nullptr);
  EXPECT_EQ(view->getCells().size(), 3u);
  EXPECT_NE(view->getCellAt(0, 0), old.get());
}

TEST_F(CollectionTest, AReloadWithoutADelegateChangesNothing) {
  source.sections = {SectionData{2, Size(kViewW, 100)}};
  SPCollectionView* view = addView(VERTICAL, Size(kViewW, kViewH));
  const auto cells = view->getCells();
  std::vector<std::string> lines;
  engine::setLogSink([&lines](engine::LogLevel, const std::string&, const std::string& message) {
    lines.push_back(message);
  });
  view->setCollectionViewDelegate(nullptr);
  view->reloadData();
  view->reloadData(true, [](SPCollectionView::CellList) { ADD_FAILURE() << "nothing was reloaded"; });
  // The sink refers to the local lines, so it must be removed before the test returns.
  engine::setLogSink(nullptr);
  EXPECT_EQ(view->getCells(), cells);
  EXPECT_EQ(cells[0]->getParent(), view->getContainer());
  // One line for each of the two reloads, with or without the animated flag.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(
      lines[0],
      "Could not load collectionview, delegate [_collectionViewDelegate == NULL] not assigned to controller");
}

TEST_F(CollectionTest, AnAnimatedReloadKeepsTheCellsAndHandsOverOnlyTheNewOnes) {
  source.sections = {SectionData{2, Size(kViewW, 100)}};
  SPCollectionView* view = addView(VERTICAL, Size(kViewW, kViewH));
  const auto before = view->getCells();
  source.sections = {SectionData{4, Size(kViewW, 100)}};
  SPCollectionView::CellList handed;
  view->reloadData(true, [&handed](SPCollectionView::CellList cells) { handed = cells; });
  EXPECT_EQ(source.count("delete 0:0"), 0);
  // Items 0 and 1 were there already, so only items 2 and 3 count as new.
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_EQ(handed[0], view->getCellAt(0, 2));
  EXPECT_EQ(handed[1], view->getCellAt(0, 3));
  EXPECT_EQ(view->getCellAt(0, 0), before[0]);
  // Three rows above and half of its own: 3 * 100 + 50 = 350 below the top.
  EXPECT_FLOAT_EQ(view->getCellAt(0, 3)->getPositionY(), 600 - 350) << "laid out again below the old cells";

  handed.clear();
  view->reloadData(false, [&handed](SPCollectionView::CellList cells) { handed = cells; });
  EXPECT_EQ(handed.size(), 4u) << "not animated: every cell";
}

// --- culling ------------------------------------------------------------------------------

// Ten 100-high rows in a 600-high view: rows 0..6 meet the view (row 6 only touches its
// bottom edge), rows 7..9 do not.
TEST_F(CollectionTest, CellsOutsideTheViewAreHiddenAndReported) {
  source.sections = {SectionData{10, Size(kViewW, 100)}};
  SPCollectionView* view = addView(VERTICAL, Size(kViewW, kViewH));
  frames(3);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(view->getCellAt(0, i)->isVisible(), i <= 6) << i;
  EXPECT_EQ(source.count("hidden 0:7"), 1);
  EXPECT_EQ(source.count("hidden 0:6"), 0);

  source.clear();
  // The window now covers 400 to 1000 from the top of the list. Row 3 spans 300 to 400 and just
  // touches its upper edge, which counts as shown; row 2 does not.
  view->scrollToHeight(1000);  // the end of the list at the view's bottom
  frames(3);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(view->getCellAt(0, i)->isVisible(), i >= 3) << i;
  EXPECT_EQ(source.count("visible 0:7"), 1);
  EXPECT_EQ(source.count("hidden 0:0"), 1);
  frames(10);
  EXPECT_EQ(source.count("hidden 0:0"), 1) << "reported once";
}

TEST_F(CollectionTest, WithoutVisibilityControlEveryCellStaysShown) {
  source.sections = {SectionData{10, Size(kViewW, 100)}};
  // Built by hand because addView reloads at once, and the control has to be off before the first
  // reload.
  SPCollectionView* view = SPCollectionView::createWithSize(Size(kViewW, kViewH));
  view->setCollectionViewDelegate(&source);
  view->setCellsVisibilityControl(false);
  view->setPosition(centre());
  scene->addChild(view);
  view->reloadData();
  frames(5);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(view->getCellAt(0, i)->isVisible()) << i;
  EXPECT_EQ(source.count("hidden 0:9"), 0);

  view->setCellsAutoVisibility(false);
  source.clear();
  view->reloadData();
  // No frame runs between the reload and this check, so the report comes from reloadData itself.
  EXPECT_EQ(source.count("visible 0:0"), 1) << "every cell is reported visible at once";
  EXPECT_EQ(source.count("visible 0:9"), 1);
}

}  // namespace
