// reloadData: the collection view rebuilds its cells from the delegate.
//
// Two passes over the sections. The first sizes the container: per section the first item's
// size S stands for all its cells; a vertical section takes ceil(n / p) rows of S.height with p
// = floor(view width / S.width) cells a row (a horizontal one ceil(n / p) columns of S.width,
// p cells a column), plus its gaps and its header. The second places the cells from the top
// (container coordinates grow upwards, so the cursor starts at the container's height):
// vertical sections row by row, horizontal sections one column each.
//
// An empty section asks no cell size and shows no header; at least one cell fits in a row or
// column even when the cell is larger than the view.
#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "toolkit/SPCollectionView.h"
#include "toolkit/SPCollectionViewTuning.h"

using namespace sp_collection;

namespace {

constexpr const char* kTag = "SPCollectionView";

/// How many cells of `cell` points fit in `room` points; at least one.
int cellsPerLine(float room, float cell) {
  if (!(cell > 0)) return 1;
  return std::max(1, static_cast<int>(std::floor(room / cell)));
}

}  // namespace

void SPCollectionView::reloadData(bool animated, std::function<void(CellList)> callback) {
  if (!animated) {
    reloadData();
    if (callback) callback(getCells());
    return;
  }
  _reloadCallback = std::move(callback);
  _keepCells = true;
  reloadData();
  // Without a delegate reloadData did nothing: the flag must not linger for the next reload.
  _keepCells = false;
  _reloadCallback = nullptr;
}

void SPCollectionView::reloadData() {
  if (!_collectionViewDelegate) {
    ENGINE_LOG_WARN(
        kTag,
        "Could not load collectionview, delegate [_collectionViewDelegate == NULL] not assigned to "
        "controller");
    return;
  }
  engine::RefPtr<SPCollectionView> keep(this);  // a delegate may remove the view

  if (_touchListener) {
    // A finger still down ends as if it had been lifted; the new listener never hears of it.
    if (_previousTouch) {
      engine::Touch touch = *_previousTouch;
      onTouchEnded(&touch, _previousEvent);
    }
    getEventDispatcher()->removeEventListener(_touchListener.get());
    _touchListener = nullptr;
  }

  int pageSection = -1;
  int pageItem = -1;
  if (_paging && _pageNow) {
    pageSection = _pageNow->getSectionIndex();
    pageItem = _pageNow->getItemIndex();
  }

  if (!_keepCells) {
    _inteligentSprites.clear();
    clearFocus();
    _touchedCell = nullptr;
    const std::vector<engine::RefPtr<SPCollectionViewCell>> cells = std::move(_cells);
    _cells.clear();
    for (const auto& cell : cells) {
      if (_collectionViewDelegate) _collectionViewDelegate->willDeleteCell(this, cell.get());
      if (_paging) {
        if (_pageNow == cell) _pageNow = nullptr;
        if (_nextPage == cell) _nextPage = nullptr;
      }
      cell->removeFromParentAndCleanup(true);
    }
  }
  for (const auto& header : _sectionsBefore) header->removeFromParentAndCleanup(true);
  _sectionsBefore.clear();

  if (!_collectionViewDelegate) return;  // a willDeleteCell took the delegate away
  layoutSections();

  if (_cellsAutoVisibility) {
    schedule([this](float dt) { visibilityUpdate(dt); }, kVisibilityInterval, kVisibilityKey);
  } else {
    unschedule(kVisibilityKey);
    const std::vector<engine::RefPtr<SPCollectionViewCell>> cells = _cells;
    for (const auto& cell : cells) {
      cell->setVisible(true);
      if (_collectionViewDelegate)
        _collectionViewDelegate->didBecomeVisible(this, cell->getSectionIndex(), cell->getItemIndex());
    }
  }
  if (_collectionViewDelegate) _collectionViewDelegate->doAfterRealoadData();
  if (_paging) _pageNow = pageSection >= 0 ? getCellAt(pageSection, pageItem) : nullptr;
  reloadTouchListener();
}

void SPCollectionView::layoutSections() {
  SPCollectionViewDelegate* const source = _collectionViewDelegate;
  const bool vertical = isDirectionVertical();
  const engine::Size view = getContentSize();
  const int sections = std::max(0, source->getNumberOfSections(this));

  struct Section {
    int items = 0;
    engine::Size cell;  // the first item's size
    int perLine = 1;    // cells a row (vertical) or a column (horizontal)
    float gapAfter = 0;
    float separatorBefore = 0;
  };
  const auto headerExtent = [vertical](engine::Sprite* header) {
    const engine::Size box = header->getBoundingBox().size;
    return vertical ? box.height : box.width;
  };

  // Sizing.
  std::vector<Section> layout(static_cast<std::size_t>(sections));
  float total = 0;
  for (int s = 0; s < sections; ++s) {
    Section& section = layout[static_cast<std::size_t>(s)];
    section.items = std::max(0, source->getNumberOfItems(this, s));
    if (section.items > 0) section.cell = source->getCellSize(this, s, 0);
    section.separatorBefore = source->getSeperatorBefore(this, s);
    section.gapAfter = source->getSeperatorAfter(this, s);
    float before = section.separatorBefore;
    if (section.items > 0)
      if (engine::Sprite* header = source->getSectionBefore(this, s)) before += headerExtent(header);
    section.perLine = vertical ? cellsPerLine(view.width, section.cell.width)
                               : cellsPerLine(view.height, section.cell.height);
    const int lines = (section.items + section.perLine - 1) / section.perLine;
    total += before + lines * (vertical ? section.cell.height : section.cell.width) + section.gapAfter;
  }
  if (vertical)
    setContainerSize(engine::Size(view.width, std::max(total, view.height)));
  else
    setContainerSize(engine::Size(std::max(total, view.width), view.height));

  // Placement.
  engine::Sprite* container = getContainer();
  const float top = container->getContentSize().height;
  float x = 0;
  float y = top;
  CellList fresh;
  for (int s = 0; s < sections; ++s) {
    const Section& section = layout[static_cast<std::size_t>(s)];
    const engine::Size S = section.cell;
    engine::RefPtr<engine::Sprite> header =
        section.items > 0 ? _collectionViewDelegate->getSectionBefore(this, s) : nullptr;
    const float before = section.separatorBefore + (header ? headerExtent(header.get()) : 0);
    if (header) {
      const engine::Size box = header->getBoundingBox().size;
      const engine::Vec2 anchor = header->getAnchorPoint();
      if (vertical) {
        y -= before;
        header->setPosition(box.width * anchor.x, y + box.height * anchor.y);
      } else {
        x += before;
        header->setPosition(x - box.width * (1 - anchor.x), box.height * anchor.y);
      }
    } else if (vertical) {
      y -= before;
    } else {
      x += before;
    }

    int k = 0;
    for (int i = 0; i < section.items; ++i) {
      const bool known = _keepCells && getCellAt(s, i);
      engine::RefPtr<SPCollectionViewCell> cell = _collectionViewDelegate->getCellItem(this, s, i);
      if (!cell) {
        ENGINE_LOG_WARN(kTag, "the delegate gave no cell for section %d item %d; the place stays empty", s,
                        i);
        continue;
      }
      if (std::find(_cells.begin(), _cells.end(), cell) == _cells.end()) {
        ENGINE_LOG_WARN(kTag, "cell for section %d item %d was not passed to addCell; adding it", s, i);
        addCell(cell.get(), s, i);
      }
      if (_keepCells && !known) fresh.push_back(cell.get());
      cell->setSectionIndex(s);
      cell->setItemIndex(i);
      cell->setItemsInSection(section.items);
      cell->updateContent();
      cell->setLocalZOrder(i);
      ++k;
      const engine::Size own = cell->getContentSize();
      if (vertical) {
        cell->setPosition(section.perLine == 1 ? view.width * 0.5f : x + S.width * 0.5f, y - S.height * 0.5f);
        if (k < section.perLine) {
          x += own.width;
        } else {
          k = 0;
          x = 0;
          y -= own.height;
        }
      } else {
        cell->setPosition(x + S.width * 0.5f,
                          section.perLine == 1 ? view.height * 0.5f : y - S.height * 0.5f);
        y -= own.height;
        if (k >= section.perLine) k = 0;
      }
    }
    if (header && !header->getParent()) {
      container->addChild(header.get());
      _sectionsBefore.push_back(header);
    }
    if (vertical) {
      if (k != 0) y -= S.height;
      x = 0;
      y -= section.gapAfter;
    } else {
      x += S.width;
      y = top;
      x += section.gapAfter;
    }
  }

  if (_keepCells) {
    auto callback = std::move(_reloadCallback);
    _reloadCallback = nullptr;
    _keepCells = false;
    if (!fresh.empty() && callback) callback(fresh);
  }
}
