// Pages of a collection view: which page a release chooses and how the view gets there.
//
// A quick swipe (more than 0.15 inch of travel at the screen's density, in under 0.4 s of game
// time) turns exactly one page, never past the first or the last; any other release settles on
// the visible page nearest to the view. A page turn runs Idle -> willPageStop -> animating ->
// didPageStop -> Idle, each frame moving the control node by the eased progress p, where p
// becomes (p + 0.001)^(1/1.4): 0.0072, 0.0323, 0.0881, ... past 0.99 on the nineteenth frame.
// A finger put down during the animation stops it where it is.
//
// A page past an end (the first page pulled right, the last pulled left) is reported stopped
// at once; the scroll view's spring back brings it home.
#include <algorithm>
#include <limits>

#include "engine/platform/Device.h"
#include "toolkit/SPCollectionView.h"
#include "toolkit/SPCollectionViewTuning.h"

using namespace sp_collection;

SPCollectionViewCell* SPCollectionView::chooseReleasePage(const engine::Touch& touch) const {
  if (_cells.empty()) return nullptr;
  const float travel = touch.getStartLocation().distance(touch.getLocation());
  const int reported = engine::Device::getDPI();
  const float dpi = static_cast<float>(reported > 0 ? reported : kFallbackDpi);
  if (2 * travel / dpi > kSwipeMeasure && _swipeTime < kSwipeSeconds) {
    const int last = static_cast<int>(_cells.size()) - 1;
    const int current = _pageNow ? _pageNow->getSectionIndex() : 0;
    const bool towardsStart = touch.getStartLocation().x <= touch.getLocation().x;
    const int index = towardsStart ? std::max(current - 1, 0) : std::min(current + 1, last);
    return _cells[static_cast<std::size_t>(std::clamp(index, 0, last))].get();
  }

  const engine::Vec2 viewWorld = worldPositionOf(this);
  const float reach = getContentSize().width;
  SPCollectionViewCell* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (const auto& cell : _cells) {
    if (!cell->isVisible()) continue;
    const float distance = worldPositionOf(cell.get()).distance(viewWorld);
    if (distance < reach && distance < nearestDistance) {
      nearest = cell.get();
      nearestDistance = distance;
    }
  }
  return nearest;
}

void SPCollectionView::set_next_page(SPCollectionViewCell* cell, bool immediate) {
  _nextPage = nullptr;
  if (!cell) return;
  engine::RefPtr<SPCollectionView> keep(this);
  engine::RefPtr<SPCollectionViewCell> page(cell);
  const float cellX = worldPositionOf(cell).x;
  _distance_to_next_page = cellX - worldPositionOf(this).x;
  _current_control_node_pos = _controlNode->getPosition();
  _page_moving_offset = 0;

  bool leftmost = true;
  bool rightmost = true;
  for (const auto& other : _cells) {
    const float x = worldPositionOf(other.get()).x;
    if (x < cellX) leftmost = false;
    if (x > cellX) rightmost = false;
  }

  if ((leftmost && _distance_to_next_page > 0) || (rightmost && _distance_to_next_page < 0)) {
    if (_collectionViewDelegate) _collectionViewDelegate->didPageStop(this, cell, cell->getSectionIndex());
  } else if (!immediate) {
    _pageNow = page;
    _nextPage = page;
    if (_collectionViewDelegate) _collectionViewDelegate->willPageStop(this, cell, cell->getSectionIndex());
  } else {
    _controlNode->setPosition(_current_control_node_pos.x - _distance_to_next_page,
                              _controlNode->getPositionY());
    setContainerPosition(_controlNode->getPosition());
    _pageNow = page;
  }
}

void SPCollectionView::animatePage() {
  float progress = std::min(_page_moving_offset + kPageProgressStep, 1.0f);
  progress = EaseOut(0, 1, progress, kPageEasePower);
  _page_moving_offset = progress;
  const float startX = _current_control_node_pos.x;
  const float distance = _distance_to_next_page;
  if (progress >= kPageStopProgress) {
    // The page has stopped: the state is settled before the delegate hears of it, so that it
    // may start another page or reload.
    engine::RefPtr<SPCollectionViewCell> stopped = std::move(_nextPage);
    _nextPage = nullptr;
    _page_moving_offset = 1;
    _inertionPoint = engine::Vec2::ZERO;
    engine::RefPtr<SPCollectionView> keep(this);
    if (_collectionViewDelegate)
      _collectionViewDelegate->didPageStop(this, stopped.get(), stopped->getSectionIndex());
    if (_nextPage) return;  // the delegate chose another page: that animation takes over
    progress = 1;
  }
  _controlNode->setPosition(startX - distance * progress, _controlNode->getPositionY());
  setContainerPosition(_controlNode->getPosition());
}
