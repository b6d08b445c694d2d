#pragma once
// The power-ups screen: the "POWER-UPS" title with its icon, the XP bar of the power-up in
// progress with "LEVEL %i" on it, the hint "DEFEAT BOSSES TO GAIN XP", and a list of every
// power-up under them.
//
// The list covers the whole screen and starts below the header, so it moves under it: as the
// list scrolls up the header fades (the bar and level first, the hint next, the title last),
// and pulling the list down past its start enlarges the bar and the hint and brings them down
// with it. The owner (the main scene) sets the back button's tap and calls animateOnEnter.
#include "screens/GameLayer.h"
#include "toolkit/SPCollectionViewDelegate.h"
#include "toolkit/SPScrollViewDelegates.h"

class SPCollectionView;
class XpBar;

class PowerupsLayer : public GameLayer,
                      public SPCollectionViewDelegate,
                      public SPScrollViewContainerDelegate,
                      public SPScrollViewEventsDelegate {
 public:
  static PowerupsLayer* create();

  /// Builds the screen.
  void animateOnEnter() override;

  /// The bar's fill for `xp` of `requirement`: 100 x xp / requirement, from 0 to 100.
  static float xpPercentage(int xp, int requirement);

  // --- SPCollectionViewDelegate -------------------------------------------------------------
  int getNumberOfSections(SPCollectionView* view) override;
  int getNumberOfItems(SPCollectionView* view, int section) override;
  engine::Size getCellSize(SPCollectionView* view, int section, int item) override;
  SPCollectionViewCell* getCellItem(SPCollectionView* view, int section, int item) override;
  float getSeperatorBefore(SPCollectionView* view, int section) override;
  float getSeperatorAfter(SPCollectionView* view, int section) override;

  // --- the header following the list ------------------------------------------------------
  /// Fades the header by how far the list is scrolled up (`position.y` - the view's height).
  void didScrollViewContainerSetPosition(SPScrollView* view, engine::Vec2 position) override;
  /// Enlarges and lowers the bar and the hint by how far the list is pulled down.
  void didDragTop(SPScrollView* view, float distance) override;

  // The parts, owned by the tree; null until built (or when an image is missing).
  SPCollectionView* getCollectionView() const { return _collectionView; }
  XpBar* getXpBar() const { return _xpBar; }
  engine::Label* getLevelLabel() const { return _levelLabel; }
  engine::Label* getTitle() const { return _title; }
  engine::Sprite* getTitleIcon() const { return _titleIcon; }
  engine::Label* getHintLabel() const { return _hintLabel; }

 private:
  void buildHeader();
  void buildList();
  void buildXpBar();
  void setHeaderOpacity(uint8_t barAndLevel, uint8_t title, uint8_t hint);

  SPCollectionView* _collectionView = nullptr;
  XpBar* _xpBar = nullptr;
  engine::Label* _levelLabel = nullptr;
  engine::Label* _title = nullptr;
  engine::Sprite* _titleIcon = nullptr;
  engine::Label* _hintLabel = nullptr;
};
