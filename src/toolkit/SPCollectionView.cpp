// Creation, the cell and sprite lists, the press effect, culling and the per-frame update of
// the collection view. Layout, touches and paging have files of their own.
#include "toolkit/SPCollectionView.h"

#include <algorithm>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionsMotion.h"
#include "toolkit/SPCollectionViewTuning.h"

using namespace sp_collection;

// The view is deleted directly on failure because it joins the autorelease pool only once it is
// usable. The caller then has to parent or retain it.
SPCollectionView* SPCollectionView::createWithSize(const engine::Size& size) {
  auto* view = new SPCollectionView();
  if (!view->initWithSize(size)) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

bool SPCollectionView::init() { return SPScrollView::init(); }

void SPCollectionView::update(float dt) {
  // The base class has its frame first, so the page animation works on the state that frame
  // leaves. The swipe clock runs only while a finger is down, and the page animation waits until
  // it is lifted.
  SPScrollView::update(dt);
  if (_isTouching) _swipeTime += dt;
  if (_paging && !_isTouching && _nextPage) animatePage();
}

// --- lists ------------------------------------------------------------------------------

SPCollectionViewCell* SPCollectionView::dequeCellItem(int section, int item) const {
  // There is no pool of spare cells: the result is a live, listed cell, so changing it changes
  // what is on screen.
  return getCellAt(section, item);
}

SPCollectionViewCell* SPCollectionView::getCellAt(int section, int item) const {
  // A linear search over the indices the cells themselves report. If two share a pair, the one
  // listed earlier wins.
  for (const auto& cell : _cells)
    if (cell->getSectionIndex() == section && cell->getItemIndex() == item) return cell.get();
  return nullptr;
}

// The section and item serve only to ask the delegate for a size. They are not stored in the cell,
// whose own indices must be set separately for getCellAt to find it. Adding the same cell twice
// lists it twice.
void SPCollectionView::addCell(SPCollectionViewCell* cell, int section, int item) {
  if (!cell) return;
  if (_collectionViewDelegate)
    cell->setContentSize(_collectionViewDelegate->getCellSize(this, section, item));
  // A cell that already has a parent stays where it is, since a node can have only one.
  if (!cell->getParent()) getContainer()->addChild(cell);
  _cells.emplace_back(cell);
}

void SPCollectionView::addInteligentSprite(engine::Sprite* sprite) {
  if (!sprite) return;
  if (std::find(_inteligentSprites.begin(), _inteligentSprites.end(), sprite) == _inteligentSprites.end())
    _inteligentSprites.emplace_back(sprite);
}

void SPCollectionView::removeInteligentSprite(engine::Sprite* sprite) {
  auto it = std::find(_inteligentSprites.begin(), _inteligentSprites.end(), sprite);
  if (it != _inteligentSprites.end()) _inteligentSprites.erase(it);
}

// The vector is a snapshot of bare pointers: editing it does not change the view, and the pointers
// are guaranteed only while something, such as the view's list, holds the cells.
SPCollectionView::CellList SPCollectionView::getCells() const {
  CellList cells;
  for (const auto& cell : _cells) cells.push_back(cell.get());
  return cells;
}

// Replaces the list and its references only. Cells dropped from it are not taken out of the tree,
// and new ones are not added to the container.
void SPCollectionView::setCells(const CellList& value) { _cells.assign(value.begin(), value.end()); }

std::vector<engine::Sprite*> SPCollectionView::getInteligentSprites() const {
  std::vector<engine::Sprite*> sprites;
  for (const auto& sprite : _inteligentSprites) sprites.push_back(sprite.get());
  return sprites;
}

void SPCollectionView::setInteligentSprites(const std::vector<engine::Sprite*>& value) {
  _inteligentSprites.assign(value.begin(), value.end());
}

std::vector<engine::Sprite*> SPCollectionView::getSectionsBefore() const {
  std::vector<engine::Sprite*> headers;
  for (const auto& header : _sectionsBefore) headers.push_back(header.get());
  return headers;
}

void SPCollectionView::setSectionsBefore(const std::vector<engine::Sprite*>& value) {
  _sectionsBefore.assign(value.begin(), value.end());
}

engine::Touch* SPCollectionView::getPreviousTouch() const {
  // Points into the view's own storage, so it goes stale when the stored touch is cleared;
  // handlers that need it longer should copy it.
  return _previousTouch ? &*_previousTouch : nullptr;
}

void SPCollectionView::setPreviousTouch(engine::Touch* value) {
  if (value)
    _previousTouch = *value;
  else
    _previousTouch.reset();
}

// --- geometry ---------------------------------------------------------------------------

engine::Vec2 SPCollectionView::worldPositionOf(const engine::Node* node) const {
  // A node without a parent has its position taken as a world position already.
  const engine::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

bool SPCollectionView::isTouchingSprite(engine::Vec2 worldPoint, engine::Sprite* sprite) const {
  if (!sprite) return false;
  // The box is centred on the sprite's position: an 80 by 40 sprite at world (100, 50) covers x 60
  // to 140 and y 30 to 70.
  const engine::Vec2 centre = worldPositionOf(sprite);
  const engine::Size box = sprite->getBoundingBox().size;
  return engine::Rect(centre.x - box.width * 0.5f, centre.y - box.height * 0.5f, box.width, box.height)
      .containsPoint(worldPoint);
}

// --- press effect -----------------------------------------------------------------------

void SPCollectionView::didSelectEffect(SPCollectionViewCell* cell) {
  if (!cell) return;
  if (_cell_select_effect != CELL_SELECT_EFFECT_SCALE && _cell_select_effect != CELL_SELECT_EFFECT_ELASTIC)
    return;
  // A release animation still running from the last tap would overwrite the pressed scale on its
  // next step.
  if (_cell_select_effect == CELL_SELECT_EFFECT_ELASTIC) cell->stopActionByTag(kElasticReleaseTag);
  cell->setScale(_collectionViewDelegate ? _collectionViewDelegate->getSelectedCellScale(this, cell)
                                         : kSelectedCellScale);
}

void SPCollectionView::didUnSelectEffect(SPCollectionViewCell* cell) {
  if (!cell) return;
  const float scale = _collectionViewDelegate ? _collectionViewDelegate->getUnselectedCellScale(this, cell)
                                              : kUnselectedCellScale;
  if (_cell_select_effect == CELL_SELECT_EFFECT_SCALE) {
    cell->setScale(scale);
  } else if (_cell_select_effect == CELL_SELECT_EFFECT_ELASTIC) {
    // Quick taps can end while an earlier release is still springing. Stopping it by tag leaves a
    // single action driving the scale, and other actions on the cell go on.
    cell->stopActionByTag(kElasticReleaseTag);
    engine::Action* release = engine::EaseElasticOut::create(
        engine::ScaleTo::create(kElasticReleaseSeconds, scale), kElasticReleasePeriod);
    release->setTag(kElasticReleaseTag);
    cell->runAction(release);
  }
}

// --- culling ----------------------------------------------------------------------------

void SPCollectionView::visibilityUpdate(float) {
  // Leaves each cell as it is; cells already hidden are not shown again here.
  if (!_cellsVisibilityControl) return;
  const engine::Vec2 viewCentre = worldPositionOf(this);
  const engine::Size viewBox = getBoundingBox().size;
  const engine::Rect viewRect(viewCentre.x - viewBox.width * 0.5f, viewCentre.y - viewBox.height * 0.5f,
                              viewBox.width, viewBox.height);
  // A delegate call below may drop the last outside reference to the view, and the loop still
  // reads its members afterwards.
  engine::RefPtr<SPCollectionView> keep(this);
  // By index, without copying the list (this runs 40 times a second): a delegate that reloads
  // from inside a call only makes the loop go on over the new list.
  for (std::size_t i = 0; i < _cells.size(); ++i) {
    // Holds its own reference, because a reload from the delegate can empty the list while this
    // cell is in use.
    const engine::RefPtr<SPCollectionViewCell> cell = _cells[i];
    const engine::Vec2 centre = worldPositionOf(cell.get());
    const engine::Size box = cell->getBoundingBox().size;
    const engine::Rect cellRect(centre.x - box.width * 0.5f, centre.y - box.height * 0.5f, box.width,
                                box.height);
    // Overlap is enough, so a partly visible cell stays shown. With a view spanning x 0 to 300, a
    // cell 100 wide centred at 340 starts at 290 and is kept; centred at 360 it starts at 310 and
    // is hidden.
    const bool meets = viewRect.intersectsRect(cellRect);
    if (meets && !cell->isVisible()) {
      // The flag changes before the delegate hears of it, so a nested check finds the cell already
      // shown and does not report it twice. Cells whose state is unchanged cause no call.
      cell->setVisible(true);
      if (_collectionViewDelegate)
        _collectionViewDelegate->didBecomeVisible(this, cell->getSectionIndex(), cell->getItemIndex());
    } else if (!meets && cell->isVisible()) {
      cell->setVisible(false);
      if (_collectionViewDelegate)
        _collectionViewDelegate->didBecomeUnVisible(this, cell->getSectionIndex(), cell->getItemIndex());
    }
  }
}
