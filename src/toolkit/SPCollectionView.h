#pragma once
// A scroll view of cells provided by a delegate, laid out in sections: a vertical list or grid,
// or a horizontal pager of full-view pages. It keeps the scroll view's drag, coasting, rubber
// band, clipping and indicator, and adds:
//
//   layout      reloadData() asks the delegate for sections, sizes, gaps, headers and cells and
//               places them (SPCollectionViewLayout.cpp);
//   culling     every 0.025 s, cells outside the view are hidden and reported;
//   press       the cell under the finger gets a scale effect and a tap on it is reported;
//   paging      on release the pager turns one page after a swipe or settles on the nearest
//               page after a drag, and animates there frame by frame (SPCollectionViewPaging.cpp);
//   focus       touchable sprites inside cells ("inteligent sprites") take focus and are tapped
//               through a second delegate (SPCollectionViewTouch.cpp).
//
// Re-entrancy: a delegate may reload the view from any callback. A touch in progress is ended
// first (as if lifted), and every handler forgets the touch and the touched cell before it
// calls a delegate, so nothing is reported twice.
#include <functional>
#include <optional>
#include <vector>

#include "engine/base/Ref.h"
#include "toolkit/SPCollectionViewCell.h"
#include "toolkit/SPCollectionViewDelegate.h"
#include "toolkit/SPScrollView.h"

class SPCollectionView : public SPScrollView {
 public:
  using CellList = std::vector<SPCollectionViewCell*>;

  /// A view of `size` with the defaults; null when the sprite cannot be initialised.
  static SPCollectionView* createWithSize(const engine::Size& size);

  SPCollectionView() = default;

  bool init() override;
  /// The scroll view's frame, then the swipe clock and the page animation.
  void update(float dt) override;

  // --- data -----------------------------------------------------------------------------
  /// Rebuilds every cell, header and the container (see SPCollectionViewLayout.cpp). Without
  /// a delegate it logs and changes nothing.
  void reloadData();
  /// Not animated: reloadData(), then `callback` with every cell. Animated: the cells are kept
  /// and `callback` receives only the cells the reload created (when there are any).
  void reloadData(bool animated, std::function<void(CellList)> callback);
  /// The first cell with these indices, or null. Both names find the same cell.
  SPCollectionViewCell* dequeCellItem(int section, int item) const;
  SPCollectionViewCell* getCellAt(int section, int item) const;
  /// Gives `cell` the delegate's size for it, puts it in the container when it has no parent
  /// and lists it. Null is ignored.
  void addCell(SPCollectionViewCell* cell, int section, int item);
  /// Sprites that can take focus; each is listed once.
  void addInteligentSprite(engine::Sprite* sprite);
  void removeInteligentSprite(engine::Sprite* sprite);

  // --- pages and touches ----------------------------------------------------------------
  /// Starts the page animation to `cell` (or jumps there when `immediate`).
  void set_next_page(SPCollectionViewCell* cell, bool immediate);
  /// Whether `worldPoint` lies in `sprite`'s bounding box placed at its anchor's world position.
  bool isTouchingSprite(engine::Vec2 worldPoint, engine::Sprite* sprite) const;
  void didSelectEffect(SPCollectionViewCell* cell);
  void didUnSelectEffect(SPCollectionViewCell* cell);
  /// Shows the cells that meet the view and hides the others, telling the delegate.
  void visibilityUpdate(float dt);

  bool onTouchBegan(engine::Touch* touch, void* event) override;
  void onTouchMoved(engine::Touch* touch, void* event) override;
  void onTouchEnded(engine::Touch* touch, void* event) override;
  void onTouchCancelled(engine::Touch* touch, void* event) override;

  // --- properties -----------------------------------------------------------------------
  virtual SPCollectionViewDelegate* getCollectionViewDelegate() const { return _collectionViewDelegate; }
  virtual void setCollectionViewDelegate(SPCollectionViewDelegate* value) { _collectionViewDelegate = value; }
  virtual SPInteligentSpritesDelegate* getInteligentSpritesDelegate() const {
    return _inteligentSpritesDelegate;
  }
  virtual void setInteligentSpritesDelegate(SPInteligentSpritesDelegate* value) {
    _inteligentSpritesDelegate = value;
  }
  virtual SPPerspectiveDelegate* getPerspectiveDelegate() const { return _perspectiveDelegate; }
  virtual void setPerspectiveDelegate(SPPerspectiveDelegate* value) { _perspectiveDelegate = value; }
  /// Every cell created since the last full reload, in creation order.
  virtual CellList getCells() const;
  virtual void setCells(const CellList& value);
  virtual std::vector<engine::Sprite*> getInteligentSprites() const;
  virtual void setInteligentSprites(const std::vector<engine::Sprite*>& value);
  /// The section headers placed by the last reload.
  virtual std::vector<engine::Sprite*> getSectionsBefore() const;
  virtual void setSectionsBefore(const std::vector<engine::Sprite*>& value);
  virtual SPCollectionViewCell* getInteligentTargetCell() const { return _inteligentTargetCell.get(); }
  virtual void setInteligentTargetCell(SPCollectionViewCell* value) { _inteligentTargetCell = value; }
  virtual engine::Sprite* getInteligentTargetSprite() const { return _inteligentTargetSprite.get(); }
  virtual void setInteligentTargetSprite(engine::Sprite* value) { _inteligentTargetSprite = value; }
  /// Stored only (see SPPerspectiveDelegate).
  virtual bool getPerspectiveEnabled() const { return _perspectiveEnabled; }
  virtual void setPerspectiveEnabled(bool value) { _perspectiveEnabled = value; }
  /// Stored only.
  virtual float getInertionOffsetDecreaser() const { return _inertionOffsetDecreaser; }
  virtual void setInertionOffsetDecreaser(float value) { _inertionOffsetDecreaser = value; }
  /// Run the periodic visibility check (otherwise every cell is shown after a reload).
  virtual bool getCellsAutoVisibility() const { return _cellsAutoVisibility; }
  virtual void setCellsAutoVisibility(bool value) { _cellsAutoVisibility = value; }
  /// Give the touched cell the press effect.
  virtual bool getScaleCellonTouch() const { return _scaleCellonTouch; }
  virtual void setScaleCellonTouch(bool value) { _scaleCellonTouch = value; }
  /// The cell under the finger since the touch began, until it leaves it.
  virtual SPCollectionViewCell* getTouchedCell() const { return _touchedCell.get(); }
  virtual void setTouchedCell(SPCollectionViewCell* value) { _touchedCell = value; }
  /// A sprite takes focus only together with a cell.
  virtual bool getInteligentSpriteOnlyInCells() const { return _inteligentSpriteOnlyInCells; }
  virtual void setInteligentSpriteOnlyInCells(bool value) { _inteligentSpriteOnlyInCells = value; }
  virtual CELL_SELECT_EFFECT getCell_select_effect() const { return _cell_select_effect; }
  virtual void setCell_select_effect(CELL_SELECT_EFFECT value) { _cell_select_effect = value; }
  /// The periodic check may hide cells.
  virtual bool getCellsVisibilityControl() const { return _cellsVisibilityControl; }
  virtual void setCellsVisibilityControl(bool value) { _cellsVisibilityControl = value; }
  /// The touch in progress (a copy), or null.
  virtual engine::Touch* getPreviousTouch() const;
  virtual void setPreviousTouch(engine::Touch* value);
  virtual void* getPreviousEvent() const { return _previousEvent; }
  virtual void setPreviousEvent(void* value) { _previousEvent = value; }
  /// Snap to pages.
  virtual bool getPaging() const { return _paging; }
  virtual void setPaging(bool value) { _paging = value; }
  virtual SPCollectionViewCell* getPageNow() const { return _pageNow.get(); }
  virtual void setPageNow(SPCollectionViewCell* value) { _pageNow = value; }
  /// The page being animated to, or null.
  virtual SPCollectionViewCell* getNextPage() const { return _nextPage.get(); }
  virtual void setNextPage(SPCollectionViewCell* value) { _nextPage = value; }
  /// World x of the target page minus world x of the view.
  virtual float getDistance_to_next_page() const { return _distance_to_next_page; }
  virtual void setDistance_to_next_page(float value) { _distance_to_next_page = value; }
  /// Page animation progress, 0 to 1.
  virtual float getPage_moving_offset() const { return _page_moving_offset; }
  virtual void setPage_moving_offset(float value) { _page_moving_offset = value; }
  /// Control node position when the page animation began.
  virtual engine::Vec2 getCurrent_control_node_pos() const { return _current_control_node_pos; }
  virtual void setCurrent_control_node_pos(engine::Vec2 value) { _current_control_node_pos = value; }
  /// Seconds (game time) the current touch has been down.
  virtual float getSwipeTime() const { return _swipeTime; }
  virtual void setSwipeTime(float value) { _swipeTime = value; }

 protected:
  /// Sizing and placement of the sections (SPCollectionViewLayout.cpp).
  void layoutSections();
  /// The page a release chooses, or null (SPCollectionViewPaging.cpp).
  SPCollectionViewCell* chooseReleasePage(const engine::Touch& touch) const;
  void animatePage();
  /// Clears the sprite in focus and its cell.
  void clearFocus();
  /// Finds the touchable sprite (and cell) the touch starts on.
  void focusInteligentSprite(const engine::Vec2& location);
  engine::Vec2 worldPositionOf(const engine::Node* node) const;

  SPCollectionViewDelegate* _collectionViewDelegate = nullptr;
  SPInteligentSpritesDelegate* _inteligentSpritesDelegate = nullptr;
  SPPerspectiveDelegate* _perspectiveDelegate = nullptr;
  std::vector<engine::RefPtr<SPCollectionViewCell>> _cells;
  std::vector<engine::RefPtr<engine::Sprite>> _inteligentSprites;
  std::vector<engine::RefPtr<engine::Sprite>> _sectionsBefore;
  engine::RefPtr<SPCollectionViewCell> _inteligentTargetCell;
  engine::RefPtr<engine::Sprite> _inteligentTargetSprite;
  bool _perspectiveEnabled = false;
  float _inertionOffsetDecreaser = 0;
  bool _cellsAutoVisibility = true;
  bool _scaleCellonTouch = false;
  engine::RefPtr<SPCollectionViewCell> _touchedCell;
  bool _inteligentSpriteOnlyInCells = true;
  CELL_SELECT_EFFECT _cell_select_effect = CELL_SELECT_EFFECT_SCALE;
  bool _cellsVisibilityControl = true;
  mutable std::optional<engine::Touch> _previousTouch;  // mutable: handed out as a pointer
  void* _previousEvent = nullptr;
  bool _paging = false;
  engine::RefPtr<SPCollectionViewCell> _pageNow;
  engine::RefPtr<SPCollectionViewCell> _nextPage;
  float _distance_to_next_page = 0;
  float _page_moving_offset = 0;
  engine::Vec2 _current_control_node_pos;
  float _swipeTime = 0;
  bool _keepCells = false;
  std::function<void(CellList)> _reloadCallback;
};
