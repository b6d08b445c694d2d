#pragma once
// What a collection view asks of its owner and tells it. The view holds its delegates without
// owning them. The first four operations of the data source must be implemented; the others
// have defaults.
#include "engine/math/Vec2.h"
#include "engine/nodes/Sprite.h"

class SPCollectionView;
class SPCollectionViewCell;

/// How a pressed cell looks. Any other value gives no press effect.
enum CELL_SELECT_EFFECT : int {
  CELL_SELECT_EFFECT_SCALE = 0,    ///< press and release set the scale at once
  CELL_SELECT_EFFECT_ELASTIC = 1,  ///< press sets the scale at once, release eases back elastically
};

class SPCollectionViewDelegate {
 public:
  virtual ~SPCollectionViewDelegate() = default;
  virtual int getNumberOfSections(SPCollectionView* view) = 0;
  virtual int getNumberOfItems(SPCollectionView* view, int section) = 0;
  /// The first item's size stands for the whole section. Not asked for an empty section.
  virtual engine::Size getCellSize(SPCollectionView* view, int section, int item) = 0;
  /// Must return a cell for every index: ask view->dequeCellItem(section, item); when it returns
  /// none, create the cell and pass it to view->addCell(cell, section, item); configure it and
  /// return it.
  virtual SPCollectionViewCell* getCellItem(SPCollectionView* view, int section, int item) = 0;
  /// A cell is about to be thrown away by a full reload.
  virtual void willDeleteCell(SPCollectionView* view, SPCollectionViewCell* cell) {}
  /// Gaps before and after a section, in points along the scroll axis.
  virtual float getSeperatorBefore(SPCollectionView* view, int section) { return 0; }
  virtual float getSeperatorAfter(SPCollectionView* view, int section) { return 0; }
  virtual void didBecomeVisible(SPCollectionView* view, int section, int item) {}
  virtual void didBecomeUnVisible(SPCollectionView* view, int section, int item) {}
  /// A tap on a cell (the finger stayed within 2.5 % of the screen width of where it went down).
  virtual void didSelectCell(SPCollectionView* view, SPCollectionViewCell* cell) {}
  /// A pager has come to rest on `cell`.
  virtual void didPageStop(SPCollectionView* view, SPCollectionViewCell* cell, int section) {}
  /// A pager starts moving to `cell`.
  virtual void willPageStop(SPCollectionView* view, SPCollectionViewCell* cell, int section) {}
  /// A header shown before a non-empty section, or none.
  virtual engine::Sprite* getSectionBefore(SPCollectionView* view, int section) { return nullptr; }
  virtual void doAfterRealoadData() {}
  virtual float getSelectedCellScale(SPCollectionView* view, SPCollectionViewCell* cell) { return 0.95f; }
  virtual float getUnselectedCellScale(SPCollectionView* view, SPCollectionViewCell* cell) { return 1.0f; }
};

/// Sprites inside cells that take focus and can be tapped on their own ("inteligent sprites").
/// The cell argument may be none.
class SPInteligentSpritesDelegate {
 public:
  virtual ~SPInteligentSpritesDelegate() = default;
  virtual bool inteligentSpriteEnableTouch(SPCollectionView* view, engine::Sprite* sprite,
                                           SPCollectionViewCell* cell) {
    return true;
  }
  virtual void inteligentSpriteStateOnFocus(SPCollectionView* view, engine::Sprite* sprite,
                                            SPCollectionViewCell* cell) {}
  virtual void inteligentSpriteStateLooseFocus(SPCollectionView* view, engine::Sprite* sprite,
                                               SPCollectionViewCell* cell) {}
  virtual void inteligentSpriteStateOnDidSelect(SPCollectionView* view, engine::Sprite* sprite,
                                                SPCollectionViewCell* cell) {}
};

/// Reserved for a perspective effect (visible cells scaled by their distance from the view's
/// centre) that is not built: the view only stores the flag and this delegate.
class SPPerspectiveDelegate {
 public:
  virtual ~SPPerspectiveDelegate() = default;
};
