#pragma once
// The settings screen: the "SETTINGS" title between two short lines, a short list of switches
// (sounds, and vibration unless the device is a tablet) and the social band at the bottom.
//
// The owner (the main scene) creates it, sets the delegate, the reward callback and the back
// button's tap, and calls animateOnEnter(true). A tap on a row reports the row's setting to
// the delegate, which flips it; the row then plays its switch's move to the new state, the
// click sounds and, for vibration turned on, the phone vibrates once as a sample.
#include <functional>

#include "screens/GameLayer.h"
#include "screens/SettingsDelegate.h"
#include "screens/SocialBand.h"
#include "toolkit/SPCollectionViewDelegate.h"

class SPCollectionView;

class SettingsLayer : public GameLayer, public SPCollectionViewDelegate {
 public:
  using RewardCallback = SocialBand::RewardCallback;

  static SettingsLayer* create();

  /// Whether social button `i`'s one-time reward has been given (shared with the challenges
  /// screen), and marking it given.
  static bool get_apples_given(int i) { return SocialBand::get_apples_given(i); }
  static void set_apples_given(int i) { SocialBand::set_apples_given(i); }

  using GameLayer::animateOnEnter;
  /// Builds the screen; `social` adds the social band (the main scene always asks for it).
  void animateOnEnter(bool social);

  virtual SettingsDelegate* getDelegate() const { return _delegate; }
  virtual void setDelegate(SettingsDelegate* delegate) { _delegate = delegate; }
  /// What a social reward does: the main scene pays the apples.
  void setRewardCallback(RewardCallback callback);

  // --- SPCollectionViewDelegate -------------------------------------------------------------
  int getNumberOfSections(SPCollectionView* view) override;
  int getNumberOfItems(SPCollectionView* view, int section) override;
  engine::Size getCellSize(SPCollectionView* view, int section, int item) override;
  SPCollectionViewCell* getCellItem(SPCollectionView* view, int section, int item) override;
  float getSeperatorBefore(SPCollectionView* view, int section) override;
  float getSeperatorAfter(SPCollectionView* view, int section) override;
  void didSelectCell(SPCollectionView* view, SPCollectionViewCell* cell) override;

  // The parts, owned by the tree; null until built.
  SPCollectionView* getCollectionView() const { return _collectionView; }
  engine::Label* getTitle() const { return _title; }
  SocialBand& getSocialBand() { return _social; }

 private:
  void buildTitle();
  void buildList();

  SettingsDelegate* _delegate = nullptr;  // not owned
  SPCollectionView* _collectionView = nullptr;
  engine::Label* _title = nullptr;
  SocialBand _social;
};
