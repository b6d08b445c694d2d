#pragma once
// The knife shop: the preview of one knife at the top, the page title on its header band, a
// pager of the nine knife pages (16 knives each), the page dots, and at the bottom either the
// random-unlock and video buttons (the apple pages) or the page group's progress bar.
//
// The screen takes no decisions about apples or videos: its buttons call back into the main
// scene (unlockRandomCallback, videoCallback, doubleSelectCallback and the preview's), which
// checks prices, pays, starts videos and then calls the refresh operations below.
//
// A tap on a knife previews it; on an owned knife it also equips it; a second tap on the
// equipped knife leaves the shop (doubleSelectCallback). Random-knife mode is switched off only
// when an owned knife is equipped.
//
// The random unlock (ShopLayerRandomUnlock.cpp) draws and stores the knife the moment it
// starts; its 4.5 s spin with the screen dimmed around the grid only reveals it. Input is held
// off while it runs (one hold among others, see engine/input/InputHold.h).
//
// Files: ShopLayer.cpp (building, pages, taps), ShopLayerBottom.cpp (buttons, bars, title),
// ShopLayerRandomUnlock.cpp (the spin).
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/InputHold.h"
#include "progression/CellItem.h"
#include "progression/ShopRandomSpin.h"
#include "progression/ShopTypes.h"
#include "screens/GameLayer.h"
#include "toolkit/SPCollectionViewDelegate.h"

class SPButton;
class SPCollectionView;
class SPPageControl;
class ShopItemPreview;
class ShopLayerCell;
class ShopProgressBar;

class ShopLayer : public GameLayer, public SPCollectionViewDelegate, public SPInteligentSpritesDelegate {
 public:
  /// The pages' categories in page order (5 has no page).
  static const std::vector<SHOP_ITEM_KNIFE_CATEGORY>& pageCategories();

  static ShopLayer* create();
  ~ShopLayer() override;

  bool init() override;
  /// Lets go of the spin's hold on input when the screen goes away in the middle of it.
  void onExit() override;

  // --- collection view --------------------------------------------------------------------
  int getNumberOfSections(SPCollectionView* view) override;
  int getNumberOfItems(SPCollectionView* view, int section) override;
  engine::Size getCellSize(SPCollectionView* view, int section, int item) override;
  SPCollectionViewCell* getCellItem(SPCollectionView* view, int section, int item) override;
  /// A transparent spacer 5 % of the container wide before every page but the first.
  engine::Sprite* getSectionBefore(SPCollectionView* view, int section) override;
  /// The dot follows the page, and the bottom area the page's category.
  void willPageStop(SPCollectionView* view, SPCollectionViewCell* cell, int section) override;
  /// A tap on a knife tile.
  void inteligentSpriteStateOnDidSelect(SPCollectionView* view, engine::Sprite* sprite,
                                        SPCollectionViewCell* cell) override;

  // --- pages and knives ---------------------------------------------------------------------
  /// The category's knives in page order, with the selected and owned flags of now.
  std::vector<CellItem> get_items(SHOP_ITEM_KNIFE_CATEGORY category) const;
  /// The page of a category, or null.
  ShopLayerCell* get_cell_by_type(SHOP_ITEM_KNIFE_CATEGORY category) const;
  bool is_first_page_now() const;
  /// Turns (animated) to the page before the current one; nothing on the first.
  void turn_previous_page();
  void refresh_preview_item(SHOP_ITEM item, bool animated);
  /// After the preview's random-knife toggle: the grid shows the new selection, and a knife
  /// selected again has its page brought into view at once.
  void refresh_knifes_after_random_press();
  /// Makes an owned knife the equipped one: selected, remembered as the knife outside random
  /// mode, random mode switched off; all stored at once. True when random mode was on: the
  /// caller then shows the knife and moves the preview's toggle (changeState(true)).
  bool select_owned_knife(SHOP_ITEM item);
  /// Rebuilds the pages from the shop state (the page in view stays).
  void reload_items();

  // --- bottom area (ShopLayerBottom.cpp) ------------------------------------------------
  /// Shows the buttons or the bar of `category`'s group; animated, parts that change pop in
  /// and the title crossfades when the group changes.
  void refresh_bottom(SHOP_ITEM_KNIFE_CATEGORY category, bool animated);
  /// The random button is enabled exactly when the current page still has an unowned knife.
  void refresh_random_knifes_button_visibility();
  /// The random button pulses while it can be afforded and nothing is busy.
  void refres_unlock_new_random_item_button(bool busy);
  /// 1 enabled, 0 disabled, -1 enabled exactly when a rewarded video is available; the
  /// preview's video button follows.
  void refresh_video_reward_button(int mode);
  /// The video button pulses while the apples are short of the page's price and a video is
  /// there (never when `stop`).
  void refresh_video_button_animation(bool stop);
  void update_video_knifes_progress(bool animated);
  void update_bosses_knifes_progress(bool animated);
  void update_knifes_packs_progress(bool animated);

  // --- random unlock (ShopLayerRandomUnlock.cpp) ------------------------------------------
  /// Starts the random unlock of an apple page: the knife it lands on is drawn among the
  /// page's unowned knives and stored as owned and selected now, then the spin shows it.
  /// Returns that knife, or 0 when nothing started (no such page, nothing left to unlock, or
  /// a spin already running); then the screen is as it was and nothing may be charged.
  SHOP_ITEM unlockNewRandomItem(SHOP_ITEM_KNIFE_CATEGORY category);
  bool isUnlockingRandom() const { return _spin != nullptr || _spinPending; }

  // --- callbacks set by the main scene --------------------------------------------------------
  std::function<void(SHOP_ITEM_KNIFE_CATEGORY)> unlockRandomCallback;
  std::function<void()> videoCallback;
  std::function<void()> doubleSelectCallback;

  // --- parts (owned by the tree) ----------------------------------------------------------
  SPCollectionView* getCollectionView() const { return _collection; }
  ShopItemPreview* getPreview() const { return _preview; }
  SPPageControl* getPageControl() const { return _pageControl; }
  engine::Sprite* getHeaderSprite() const { return _headerSprite; }
  engine::Label* getTitle() const { return _title; }
  SPButton* getRandomButton() const { return _randomButton; }
  engine::Label* getRandomPriceLabel() const { return _randomPrice; }
  SPButton* getVideoButton() const { return _videoButton; }
  engine::Label* getVideoAmountLabel() const { return _videoAmount; }
  ShopProgressBar* getVideosBar() const { return _videosBar; }
  ShopProgressBar* getBossesBar() const { return _bossesBar; }
  ShopProgressBar* getPacksBar() const { return _packsBar; }
  engine::Sprite* getTopOverlay() const { return _topOverlay; }
  engine::Sprite* getBottomOverlay() const { return _bottomOverlay; }
  /// The category of the page in view; -1 before the first refresh.
  int getCurrentCategory() const { return _currentCategory; }
  /// The index of the page in view.
  int getCurrentPage() const;
  /// Apples a shop video gives: 50, plus the bonus of its power-up once unlocked.
  static int videoReward();

 private:
  void buildGrid();
  void buildHeader();
  void buildPreview();
  void buildBottom();
  void buildRandomButton(float height);
  void buildVideoButton(float height);
  void placePrice();
  ShopProgressBar* addBar(const char* image, const engine::Color3B& fill, const char* title);
  void clearTileSelection();
  void jumpToPage(ShopLayerCell* cell);
  void popButton(SPButton* button);
  void startPulse(SPButton* button, float scale, float seconds);
  void stopPulse(SPButton* button);
  float buttonRestScale(SPButton* button) const;

  // The spin (ShopLayerRandomUnlock.cpp).
  void spinStart();
  void spinStep(float dt);
  void spinEnd();
  void redrawTiles(int highlighted);

  engine::Size _screen;
  engine::Size _box;  ///< the container
  float _gridSide = 0;
  engine::Vec2 _gridCentre;

  SPCollectionView* _collection = nullptr;
  ShopItemPreview* _preview = nullptr;
  SPPageControl* _pageControl = nullptr;
  engine::Sprite* _headerSprite = nullptr;
  engine::Label* _title = nullptr;
  SPButton* _randomButton = nullptr;
  engine::Sprite* _randomIcon = nullptr;
  engine::Sprite* _randomMoney = nullptr;
  engine::Label* _randomPrice = nullptr;
  SPButton* _videoButton = nullptr;
  engine::Sprite* _videoIcon = nullptr;
  engine::Sprite* _videoMoney = nullptr;
  engine::Label* _videoAmount = nullptr;
  ShopProgressBar* _videosBar = nullptr;
  ShopProgressBar* _bossesBar = nullptr;
  ShopProgressBar* _packsBar = nullptr;
  float _barRestScale = 1;
  int _currentCategory = -1;
  bool _videoEnabled = true;

  // Random unlock.
  SHOP_ITEM_KNIFE_CATEGORY _unlockCategory = KNIFE_CATEGORY_APPLES_1;
  SHOP_ITEM _unlockKnife = 0;
  std::vector<int> _candidates;  ///< positions 0..15 on the page of the knives not owned at the start
  std::unique_ptr<ShopRandomSpin> _spin;
  bool _spinPending = false;  ///< dimmed, waiting for the first step
  bool _spinSwitchedRandomOff = false;
  engine::Sprite* _topOverlay = nullptr;
  engine::Sprite* _bottomOverlay = nullptr;
  engine::InputHold _spinInputHold;
};
