/*
 * Feeds a collection view from a table of sections, notes callbacks such as visibility, selection
 * and page stops as short text lines, and moves one finger over it. The view asks the source for
 * counts, sizes and cells during a reload, so the table has to be filled before addView; addPager
 * fills it itself. Tests then read the recorded lines in order. press sets the finger position
 * that moveBy shifts and lift reuses, so a press comes first.
 */
#include "CollectionFixture.h"

#include <algorithm>

namespace {

std::string indices(int section, int item) { return std::to_string(section) + ":" + std::to_string(item); }

}  // namespace

engine::Size TableSource::getCellSize(SPCollectionView*, int section, int item) {
  // Noted before the lookup, so even a section outside the table leaves its query here before
  // data() throws.
  sizeQueries.emplace_back(section, item);
  return data(section).cell;
}

SPCollectionViewCell* TableSource::getCellItem(SPCollectionView* view, int section, int item) {
  // A cell the view already holds for these indices is handed back, so created counts only the
  // cells built here.
  SPCollectionViewCell* cell = view->dequeCellItem(section, item);
  if (!cell) {
    cell = SPCollectionViewCell::create();
    ++created;
    view->addCell(cell, section, item);
  }
  return cell;
}

void TableSource::willDeleteCell(SPCollectionView*, SPCollectionViewCell* cell) {
  events.push_back("delete " + indices(cell->getSectionIndex(), cell->getItemIndex()));
}

void TableSource::didBecomeVisible(SPCollectionView*, int section, int item) {
  events.push_back("visible " + indices(section, item));
}

void TableSource::didBecomeUnVisible(SPCollectionView*, int section, int item) {
  events.push_back("hidden " + indices(section, item));
}

void TableSource::didSelectCell(SPCollectionView* view, SPCollectionViewCell* cell) {
  events.push_back("select " + indices(cell->getSectionIndex(), cell->getItemIndex()));
  if (onSelect) onSelect(view, cell);
}

void TableSource::didPageStop(SPCollectionView* view, SPCollectionViewCell*, int section) {
  events.push_back("stop " + std::to_string(section));
  if (onPageStop) onPageStop(view, section);
}

void TableSource::willPageStop(SPCollectionView*, SPCollectionViewCell*, int section) {
  events.push_back("will " + std::to_string(section));
}

engine::Sprite* TableSource::getSectionBefore(SPCollectionView*, int section) {
  const engine::Size size = data(section).header;
  if (size.width <= 0 || size.height <= 0) return nullptr;
  engine::Sprite* header = engine::Sprite::create();
  header->setTextureRect(engine::Rect(0, 0, size.width, size.height));
  return header;
}

int TableSource::count(const std::string& event) const {
  // Matches whole lines: "stop 1" does not count "stop 10".
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

SPCollectionView* CollectionTest::addView(SPSCROLLVIEW::DIRECTION direction, engine::Size size) {
  SPCollectionView* view = SPCollectionView::createWithSize(size);
  view->setDirection(direction);
  view->setCollectionViewDelegate(&source);
  view->setPosition(centre());
  scene->addChild(view);
  view->reloadData();
  frames(1);
  return view;
}

SPCollectionView* CollectionTest::addPager(int pages) {
  // Page n is section n with a single item, so getCellAt(n, 0) finds it.
  source.sections.assign(static_cast<std::size_t>(pages), SectionData{1, engine::Size(400, 300)});
  SPCollectionView* view = SPCollectionView::createWithSize(engine::Size(400, 300));
  view->setDirection(SPSCROLLVIEW::HORIZONTAL);
  view->setPaging(true);
  view->setCellsVisibilityControl(false);  // as the shop's pager: every page stays shown
  view->setCollectionViewDelegate(&source);
  view->setPosition(centre());
  scene->addChild(view);
  view->reloadData();
  view->set_next_page(view->getCellAt(0, 0), true);
  frames(2);
  // Drops the set-up's events, so a test can compare the whole list with what its own steps
  // caused.
  source.clear();
  return view;
}

void CollectionTest::press(engine::Vec2 point) {
  finger = point;
  input()->dispatchTouchBegan(1, finger);
}

void CollectionTest::moveBy(engine::Vec2 delta) {
  finger += delta;
  input()->dispatchTouchMoved(1, finger);
}

void CollectionTest::drag(engine::Vec2 step, int steps) {
  for (int i = 0; i < steps; ++i) {
    // The frame runs before the move, so three steps take 3/60 s and a lift right after follows
    // the last move with no frame between.
    frames(1);
    moveBy(step);
  }
}

void CollectionTest::lift() { input()->dispatchTouchEnded(1, finger); }

engine::Vec2 CollectionTest::worldOf(SPCollectionViewCell* cell) {
  return cell->getParent()->convertToWorldSpace(cell->getPosition());
}
