// The collection view's touches, on top of the scroll view's.
//
//   began   (once the scroll view has claimed the touch) stops a page animation where it is,
//           presses the first cell under the finger and gives focus to the touchable sprite
//           under it.
//   moved   a finger that leaves the cell, or travels more than 2.5 % of the screen's width,
//           releases the cell and the sprite in focus.
//   ended   chooses a page (pagers), reports the tap on the pressed cell (which also stops any
//           coasting) and the tap on the sprite in focus.
//
// Every handler that may call a delegate first takes the touch, the pressed cell and the focus
// out of the view's state: a delegate that reloads the view (which ends a touch in progress)
// then finds nothing left to end, and nothing is reported twice.
#include <algorithm>

#include "engine/base/Director.h"
#include "toolkit/SPCollectionView.h"
#include "toolkit/SPCollectionViewTuning.h"

using namespace sp_collection;

namespace {

float tapSlop() { return engine::Director::getInstance()->getVisibleSize().width * kTapSlop; }

}  // namespace

void SPCollectionView::clearFocus() {
  _inteligentTargetCell = nullptr;
  _inteligentTargetSprite = nullptr;
}

bool SPCollectionView::onTouchBegan(engine::Touch* touch, void* event) {
  engine::RefPtr<SPCollectionView> keep(this);
  const engine::EventListener* listener = _touchListener.get();
  if (!SPScrollView::onTouchBegan(touch, event)) return false;
  if (_touchListener.get() != listener) {
    // A delegate reloaded the view as the touch began: the fresh listener never hears of
    // this touch, so it must not be remembered as in progress.
    _isTouching = false;
    return false;
  }
  _previousTouch = *touch;
  _previousEvent = event;
  if (_paging) {
    _nextPage = nullptr;  // a running page animation stops where it is
    _swipeTime = 0;
  }

  const engine::Vec2 location = touch->getLocation();
  for (const auto& cell : _cells) {
    if (!isTouchingSprite(location, cell.get())) continue;
    _touchedCell = cell;
    if (_scaleCellonTouch && !cell->getForceDisableScaleOnTouch()) didSelectEffect(cell.get());
    break;
  }
  if (_inteligentSpritesDelegate) focusInteligentSprite(location);
  return true;
}

void SPCollectionView::focusInteligentSprite(const engine::Vec2& location) {
  clearFocus();
  const std::vector<engine::RefPtr<engine::Sprite>> sprites = _inteligentSprites;
  for (const auto& sprite : sprites) {
    if (!_inteligentSpritesDelegate) return;
    if (!sprite->isVisible() || !isTouchingSprite(location, sprite.get())) continue;
    if (!_inteligentSpriteOnlyInCells &&
        _inteligentSpritesDelegate->inteligentSpriteEnableTouch(this, sprite.get(), nullptr)) {
      _inteligentTargetSprite = sprite;
      _inteligentSpritesDelegate->inteligentSpriteStateOnFocus(this, sprite.get(), nullptr);
      return;
    }
    const std::vector<engine::RefPtr<SPCollectionViewCell>> cells = _cells;
    for (const auto& cell : cells) {
      if (!isTouchingSprite(location, cell.get())) continue;
      _tapDetected = false;
      if (!_inteligentSpritesDelegate->inteligentSpriteEnableTouch(this, sprite.get(), cell.get())) continue;
      _inteligentTargetCell = cell;
      _inteligentTargetSprite = sprite;
      _inteligentSpritesDelegate->inteligentSpriteStateOnFocus(this, sprite.get(), cell.get());
      return;
    }
    _inteligentTargetSprite = sprite;  // no cell took it: remembered without one
  }
}

void SPCollectionView::onTouchMoved(engine::Touch* touch, void* event) {
  engine::RefPtr<SPCollectionView> keep(this);
  SPScrollView::onTouchMoved(touch, event);
  if (_previousTouch) _previousTouch = *touch;
  const engine::Vec2 location = touch->getLocation();
  const float travel = touch->getStartLocation().distance(location);
  const bool withinSlop = travel <= tapSlop();

  if (_inteligentTargetSprite && _inteligentSpritesDelegate &&
      (!_inteligentSpriteOnlyInCells || _inteligentTargetCell)) {
    engine::RefPtr<engine::Sprite> sprite = _inteligentTargetSprite;
    engine::RefPtr<SPCollectionViewCell> cell = _inteligentTargetCell;
    if (isTouchingSprite(location, sprite.get()) && withinSlop) {
      _inteligentSpritesDelegate->inteligentSpriteStateOnFocus(this, sprite.get(), cell.get());
    } else {
      clearFocus();
      _inteligentSpritesDelegate->inteligentSpriteStateLooseFocus(this, sprite.get(), cell.get());
    }
  }

  if (_touchedCell && (!isTouchingSprite(location, _touchedCell.get()) || !withinSlop)) {
    engine::RefPtr<SPCollectionViewCell> cell = std::move(_touchedCell);
    _touchedCell = nullptr;
    if (_scaleCellonTouch) didUnSelectEffect(cell.get());
  }
}

void SPCollectionView::onTouchEnded(engine::Touch* touch, void* event) {
  engine::RefPtr<SPCollectionView> keep(this);
  // Forget the touch, the pressed cell and the focus before any delegate hears of the end.
  const engine::Touch ended = *touch;
  _previousTouch.reset();
  _previousEvent = nullptr;
  engine::RefPtr<SPCollectionViewCell> touched = std::move(_touchedCell);
  _touchedCell = nullptr;
  engine::RefPtr<engine::Sprite> focusSprite = _inteligentTargetSprite;
  engine::RefPtr<SPCollectionViewCell> focusCell = _inteligentTargetCell;
  clearFocus();

  engine::Touch forBase = ended;
  SPScrollView::onTouchEnded(&forBase, event);

  if (_paging && !_nextPage) {
    if (SPCollectionViewCell* target = chooseReleasePage(ended)) set_next_page(target, false);
  }

  if (touched) {
    if (_scaleCellonTouch) didUnSelectEffect(touched.get());
    // A cell that a delegate's reload has thrown away in the meantime is not reported.
    const bool stillListed = std::find(_cells.begin(), _cells.end(), touched) != _cells.end();
    if (_collectionViewDelegate && stillListed) {
      _inertionPoint = engine::Vec2::ZERO;
      _collectionViewDelegate->didSelectCell(this, touched.get());
    }
  }

  if (focusSprite && _inteligentSpritesDelegate && (!_inteligentSpriteOnlyInCells || focusCell)) {
    const float travel = ended.getStartLocation().distance(ended.getLocation());
    _inteligentSpritesDelegate->inteligentSpriteStateLooseFocus(this, focusSprite.get(), focusCell.get());
    if (_inteligentSpritesDelegate && isTouchingSprite(ended.getLocation(), focusSprite.get()) &&
        travel <= tapSlop()) {
      _inteligentSpritesDelegate->inteligentSpriteStateOnDidSelect(this, focusSprite.get(), focusCell.get());
    }
  }
}

void SPCollectionView::onTouchCancelled(engine::Touch* touch, void* event) { onTouchEnded(touch, event); }
