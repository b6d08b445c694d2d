#pragma once
// One cell of a collection view. Screens subclass it for their rows and pages and build their
// look in updateContent(); the view sets the indices before each call.
#include <functional>

#include "engine/base/Ref.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

class SPCollectionViewCell : public engine::Sprite {
 public:
  static SPCollectionViewCell* create();

  /// Makes the cell's own quad transparent, centres the title label (when there is one) and
  /// gives the select background (when there is one) the cell's size and centre.
  virtual void updateContent();
  virtual bool isFirstInSection();
  virtual bool isLastInSection();

  // --- properties -----------------------------------------------------------------------
  virtual int getItemIndex() const { return _itemIndex; }
  virtual void setItemIndex(int value) { _itemIndex = value; }
  virtual int getItemsInSection() const { return _itemsInSection; }
  virtual void setItemsInSection(int value) { _itemsInSection = value; }
  /// A system-font label of size 100, centred, created as a child on first call.
  virtual engine::Label* getTitleLabel();
  virtual void setTitleLabel(engine::Label* value) { _titleLabel = value; }
  /// Not used by the view.
  virtual int getRowIndex() const { return _rowIndex; }
  virtual void setRowIndex(int value) { _rowIndex = value; }
  virtual int getSectionIndex() const { return _sectionIndex; }
  virtual void setSectionIndex(int value) { _sectionIndex = value; }
  /// Not used by the view.
  virtual int getRowsInSection() const { return _rowsInSection; }
  virtual void setRowsInSection(int value) { _rowsInSection = value; }
  /// A transparent plain sprite of the cell's size, centred, created as a child on first call.
  virtual engine::Sprite* getSelectBackground();
  virtual void setSelectBackground(engine::Sprite* value) { _selectBackground = value; }
  /// Keeps this cell from the press effect even when the view has it on.
  virtual bool getForceDisableScaleOnTouch() const { return _forceDisableScaleOnTouch; }
  virtual void setForceDisableScaleOnTouch(bool value) { _forceDisableScaleOnTouch = value; }

  // --- animations (each calls `done`, when set, at its end) -----------------------------
  /// From scale 0 to 1 in 0.55 s with an elastic ease-out.
  void animationAppearCell(std::function<void()> done);
  /// To `target` in 0.7 s with an elastic ease-in-out.
  void animateMoveCell(engine::Vec2 target, std::function<void()> done);
  /// To scale 0 in 0.25 s, easing in.
  void animateDeleteCell(std::function<void()> done);

 protected:
  engine::Vec2 centre() const;

  int _itemIndex = -1;
  int _itemsInSection = 0;
  engine::RefPtr<engine::Label> _titleLabel;
  int _rowIndex = -1;
  int _sectionIndex = -1;
  int _rowsInSection = 0;
  engine::RefPtr<engine::Sprite> _selectBackground;
  bool _forceDisableScaleOnTouch = false;
};
