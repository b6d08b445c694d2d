// Building the shop screen, its pages as the collection view's data source, the taps on the
// knife tiles and the page navigation. The bottom area lives in ShopLayerBottom.cpp, the
// random unlock in ShopLayerRandomUnlock.cpp.
//
// A tile's frame marks the knife in the preview; only an owned knife also becomes the one in
// use. So in random-knife mode a locked knife can be previewed while the mode stays on.
#include "progression/ShopLayer.h"

#include <algorithm>

#include "app/SoundDirector.h"
#include "engine/base/Log.h"
#include "progression/Powerups.h"
#include "progression/PowerupsManager.h"
#include "progression/Settings.h"
#include "progression/Shop.h"
#include "progression/ShopItemPreview.h"
#include "progression/ShopLayerCell.h"
#include "progression/ShopManager.h"
#include "progression/ShopScreenTuning.h"
#include "screens/NodeScaling.h"
#include "toolkit/SPButton.h"
#include "toolkit/SPCollectionView.h"
#include "toolkit/SPPageControl.h"

using namespace shop_screen;

namespace {
constexpr const char* kTag = "SHOP";
constexpr int kVideoBaseReward = 50;

// Higher values are drawn on top, so header and preview cover the grid wherever they meet.
constexpr int kGridZ = 5;
constexpr int kHeaderZ = 6;
constexpr int kPreviewZ = 7;
constexpr int kBottomZ = 8;
}  // namespace

// A category's position here is its section index in the collection view, so reordering the list
// reorders the pages. KNIFE_CATEGORY_VIDEOS_1, for example, is page 3.
const std::vector<SHOP_ITEM_KNIFE_CATEGORY>& ShopLayer::pageCategories() {
  static const std::vector<SHOP_ITEM_KNIFE_CATEGORY> pages{
      KNIFE_CATEGORY_APPLES_1, KNIFE_CATEGORY_APPLES_2, KNIFE_CATEGORY_APPLES_3,
      KNIFE_CATEGORY_VIDEOS_1, KNIFE_CATEGORY_VIDEOS_2, KNIFE_CATEGORY_BOSSES_1,
      KNIFE_CATEGORY_BOSSES_2, KNIFE_CATEGORY_PACKS_1,  KNIFE_CATEGORY_PACKS_2};
  return pages;
}

ShopLayer* ShopLayer::create() { return engine::createAutoreleased<ShopLayer>(); }

// Covers a layer destroyed without a last onExit(), so that the hold on input cannot outlive the
// screen.
ShopLayer::~ShopLayer() { _spinInputHold.release(); }

// The power-up's percent figure is added as a plain number of apples: a value of 20 gives 50 + 20
// = 70, not 20 % on top of 50.
int ShopLayer::videoReward() {
  const auto& powerups = PowerupsManager::getInstance();
  if (!powerups->is_powerup_unlocked(POWERUP_APPLES_FOR_VIDEO)) return kVideoBaseReward;
  return kVideoBaseReward +
         Powerups::get_powerup_percents(POWERUP_APPLES_FOR_VIDEO,
                                        powerups->get_powerup_level(POWERUP_APPLES_FOR_VIDEO));
}

// The build order matters: the header is placed from the grid's measures and the preview from the
// header's. The refreshes follow once all parts have been built.
bool ShopLayer::init() {
  if (!GameLayer::init()) return false;
  _screen = getContentSize();
  _box = getContainer()->getContentSize();
  engine::Sprite* bg = getBg();
  bg->setColor(kBackground);
  bg->setOpacity(255);
  if (SPButton* back = getBackButton()) {
    back->getContentSprite()->setColor(kBackButton);
    back->setTouchAreaScale(kBackTouchArea);
  }

  buildGrid();
  buildHeader();
  buildPreview();
  buildBottom();

  // buildGrid() has already chosen the start page, so the dots and the bottom area begin at that
  // page without animation.
  const int page = getCurrentPage();
  if (_pageControl) _pageControl->setActiveDot(page, false);
  _preview->setItemType(ShopManager::getInstance()->get_item_selected(SHOP_ITEMS_KNIFES), false);
  refresh_video_reward_button(-1);
  refres_unlock_new_random_item_button(false);
  const SHOP_ITEM_KNIFE_CATEGORY start = pageCategories()[static_cast<std::size_t>(page)];
  // No category counts as shown yet, so refresh_bottom() starts from a clean state.
  _currentCategory = -1;
  refresh_bottom(start, false);
  refresh_random_knifes_button_visibility();
  update_video_knifes_progress(false);
  update_bosses_knifes_progress(false);
  update_knifes_packs_progress(false);
  return true;
}

void ShopLayer::onExit() {
  GameLayer::onExit();
  _spinInputHold.release();
}

// --- building -------------------------------------------------------------------------------

void ShopLayer::buildGrid() {
  _gridSide = _box.width * kGridSide;
  // y grows upwards, so subtracting moves the grid below the middle and leaves room for header and
  // preview above it.
  _gridCentre = engine::Vec2(_screen.width * 0.5f, _screen.height * 0.5f - _box.height * kGridBelowMiddle);
  _collection = SPCollectionView::createWithSize(engine::Size(_gridSide, _gridSide));
  _collection->setDirection(SPSCROLLVIEW::HORIZONTAL);
  _collection->setPaging(true);
  _collection->setScaleCellonTouch(false);
  _collection->setCellsVisibilityControl(false);
  _collection->setCollectionViewDelegate(this);
  _collection->setInteligentSpritesDelegate(this);
  _collection->setPosition(_gridCentre);
  addChild(_collection, kGridZ);
  // Needs both delegates and _box in place, since the pages come from this layer's own data source
  // methods. The search below relies on the cells it creates.
  _collection->reloadData();

  // The page of the knife in use; the first page in random mode (no page holds 1999).
  ShopLayerCell* start = get_cell_by_type(KNIFE_CATEGORY_APPLES_1);
  for (SPCollectionViewCell* cell : _collection->getCells()) {
    auto* page = dynamic_cast<ShopLayerCell*>(cell);
    if (!page) continue;
    const auto& items = page->getItems();
    // Both flags are required, so a selected knife that is not owned does not decide the start
    // page.
    if (std::any_of(items.begin(), items.end(),
                    [](const CellItem& i) { return i.selected && i.purchased; })) {
      start = page;
      break;
    }
  }
  // Passing true puts the page in view at once; turn_previous_page() passes false to glide there.
  if (start) _collection->set_next_page(start, true);
}

void ShopLayer::buildHeader() {
  _headerSprite = engine::Sprite::create("shop/header.png");
  scaleToWidth(_headerSprite, _gridSide);
  const float height = _headerSprite->getBoundingBox().size.height;
  const float gridTop = _gridCentre.y + _gridSide * 0.5f;
  // The position is the sprite's centre, hence the half height: with the grid's top at 600, a gap
  // of 10 and a height of 80, the centre lies at 650.
  _headerSprite->setPosition(_gridCentre.x, gridTop + _box.height * kHeaderGap + height * 0.5f);
  addChild(_headerSprite, kHeaderZ);

  // The title is a child of the scaled sprite, so it is laid out in the sprite's unscaled size and
  // shrinks or grows along with it.
  const engine::Size own = _headerSprite->getContentSize();
  _title = engine::Label::createWithTTF("KNIVES", kFont, own.height * kTitleFontSize,
                                        engine::TextHAlignment::CENTER);
  _title->setColor(engine::Color3B::WHITE);
  _title->setPosition(own.width * 0.5f, own.height * (0.5f + kTitleRaise));
  _headerSprite->addChild(_title, 1);
}

// Stacks the preview on top of the header, so buildHeader() must have run. The size comes from the
// container, while the horizontal centre comes from the whole screen.
void ShopLayer::buildPreview() {
  _preview = ShopItemPreview::create();
  const float headerTop = _headerSprite->getPositionY() + _headerSprite->getBoundingBox().size.height * 0.5f;
  const engine::Size size(_box.width, _box.height * kPreviewHeight);
  _preview->setContentSize(size);
  _preview->setPosition(_screen.width * 0.5f, headerTop + _box.height * kPreviewGap + size.height * 0.5f);
  // The toggle changes the stored selection inside the preview; this callback is how the grid
  // learns of it.
  _preview->afterRandomToggleCallback = [this] { refresh_knifes_after_random_press(); };
  addChild(_preview, kPreviewZ);
}

// --- pages as data ---------------------------------------------------------------------------

int ShopLayer::getNumberOfSections(SPCollectionView*) { return static_cast<int>(pageCategories().size()); }

// One cell per section makes section and page the same number, which is why a page is looked up
// elsewhere as item 0 of its section.
int ShopLayer::getNumberOfItems(SPCollectionView*, int) { return 1; }

engine::Size ShopLayer::getCellSize(SPCollectionView* view, int, int) { return view->getContentSize(); }

// Takes a cell the view can reuse, or creates one and registers it. Either way setData() fills it
// afresh, so a reused cell does not keep the flags of an earlier state.
SPCollectionViewCell* ShopLayer::getCellItem(SPCollectionView* view, int section, int item) {
  auto* cell = dynamic_cast<ShopLayerCell*>(view->dequeCellItem(section, item));
  if (!cell) {
    cell = ShopLayerCell::create();
    view->addCell(cell, section, item);
  }
  const auto& pages = pageCategories();
  // The clamp keeps the lookup inside the list: with nine pages, section -1 reads page 0 and
  // section 9 reads page 8.
  const SHOP_ITEM_KNIFE_CATEGORY category =
      pages[static_cast<std::size_t>(std::clamp(section, 0, static_cast<int>(pages.size()) - 1))];
  cell->setData(category, get_items(category), view);
  return cell;
}

engine::Sprite* ShopLayer::getSectionBefore(SPCollectionView* view, int section) {
  if (section == 0) return nullptr;
  engine::Sprite* spacer = engine::Sprite::create();
  spacer->setTextureRect(engine::Rect(0, 0, _box.width * kPageSpacer, view->getContentSize().height));
  spacer->setOpacity(0);
  return spacer;
}

// The selected flag mirrors the stored selection, not the knife in the preview. In random mode
// that selection is 1999, so no knife of a page is flagged, and a locked knife that is merely
// previewed is not flagged either.
std::vector<CellItem> ShopLayer::get_items(SHOP_ITEM_KNIFE_CATEGORY category) const {
  const auto& shop = ShopManager::getInstance();
  const SHOP_ITEM selected = shop->get_item_selected(SHOP_ITEMS_KNIFES);
  std::vector<CellItem> items;
  for (SHOP_ITEM knife : Shop::getKnifeItemsByCategory(category)) {
    CellItem item;
    item.item = knife;
    item.image = shop->get_item(knife).image;
    item.selected = knife == selected;
    item.purchased = shop->is_item_purchased(knife);
    items.push_back(item);
  }
  return items;
}

// Searches the cells that exist now, so the result is null before the grid is built as well as for
// a category without a page. Callers have to check it.
ShopLayerCell* ShopLayer::get_cell_by_type(SHOP_ITEM_KNIFE_CATEGORY category) const {
  if (!_collection) return nullptr;
  for (SPCollectionViewCell* cell : _collection->getCells()) {
    auto* page = dynamic_cast<ShopLayerCell*>(cell);
    if (page && page->getCategory() == category) return page;
  }
  return nullptr;
}

void ShopLayer::reload_items() {
  if (_collection) _collection->reloadData();
}

// --- navigation ------------------------------------------------------------------------------

int ShopLayer::getCurrentPage() const {
  // The view's own page wins. Without one, the index is worked out from the last category shown,
  // and an unknown category such as the initial -1 gives page 0.
  if (_collection && _collection->getPageNow()) return _collection->getPageNow()->getSectionIndex();
  const auto& pages = pageCategories();
  const auto found = std::find(pages.begin(), pages.end(), _currentCategory);
  return found == pages.end() ? 0 : static_cast<int>(found - pages.begin());
}

bool ShopLayer::is_first_page_now() const { return getCurrentPage() == 0; }

// Only starts the movement; the dot and the bottom area are left to willPageStop().
void ShopLayer::turn_previous_page() {
  const int page = getCurrentPage();
  if (page <= 0 || !_collection) return;
  if (SPCollectionViewCell* previous = _collection->getCellAt(page - 1, 0))
    _collection->set_next_page(previous, false);
}

void ShopLayer::willPageStop(SPCollectionView*, SPCollectionViewCell* cell, int section) {
  if (_pageControl) _pageControl->setActiveDot(section, true);
  if (auto* page = dynamic_cast<ShopLayerCell*>(cell)) refresh_bottom(page->getCategory(), true);
}

// Shows a page without a glide and updates the dot and the bottom area itself, also without
// animation. A null cell is ignored, so callers may pass on the result of a failed search.
void ShopLayer::jumpToPage(ShopLayerCell* cell) {
  if (!cell || !_collection) return;
  // Momentum and a pending target page are cleared first; otherwise a swipe still in progress
  // could carry the view away from the new page.
  _collection->setInertionPoint(engine::Vec2::ZERO);
  _collection->setNextPage(nullptr);
  _collection->set_next_page(cell, true);
  if (_pageControl) _pageControl->setActiveDot(cell->getSectionIndex(), false);
  refresh_bottom(cell->getCategory(), false);
}

// --- knives ------------------------------------------------------------------------------------

void ShopLayer::clearTileSelection() {
  if (!_collection) return;
  for (SPCollectionViewCell* cell : _collection->getCells()) {
    auto* page = dynamic_cast<ShopLayerCell*>(cell);
    if (!page) continue;
    for (const auto& tile : page->getTiles()) {
      // All pages are searched, as the framed tile may lie on one out of view, but only tiles that
      // carry a flag are redrawn.
      if (!tile->selected && !tile->highlighted) continue;
      tile->selected = false;
      tile->highlighted = false;
      tile->updateContent();
    }
  }
}

void ShopLayer::refresh_preview_item(SHOP_ITEM item, bool animated) {
  if (_preview) _preview->setItemType(item, animated);
}

// Does not check ownership itself, so the caller must. It works on stored state alone and leaves
// tiles and preview to the caller.
bool ShopLayer::select_owned_knife(SHOP_ITEM item) {
  ShopManager::getInstance()->set_item_selected(item);
  Shop::set_last_knife_not_random(item);
  // The selection has already left 1999 above, so the setting has to follow: random mode consists
  // of both. The early return tells the caller that there is no toggle to move.
  if (!Settings::getStateOn(SETTINGS_TYPE_RANDOM_KNIFE)) return false;
  Settings::setStateOn(SETTINGS_TYPE_RANDOM_KNIFE, false);
  return true;
}

void ShopLayer::inteligentSpriteStateOnDidSelect(SPCollectionView*, engine::Sprite* sprite,
                                                 SPCollectionViewCell*) {
  auto* tile = dynamic_cast<ShopLayerCellItem*>(sprite);
  // Taps are ignored during a random unlock, whose spin works with the tiles' highlights and has
  // already stored its own selection.
  if (!tile || isUnlockingRandom()) return;
  // Holds a reference until the method returns, so the tile stays valid even if a call below takes
  // it out of the tree.
  engine::RefPtr<ShopLayerCellItem> keep(tile);
  const SHOP_ITEM item = tile->item;
  const bool owned = ShopManager::getInstance()->is_item_purchased(item);
  // The frame is already on this tile, so this is a repeated tap: a locked knife only plays its
  // sound, an owned one leaves the shop.
  if (tile->selected) {
    if (!owned) {
      SoundDirector::playSound(SOUND_SHOP_SELECT_LOCKED_ITEM);
    } else if (doubleSelectCallback) {
      doubleSelectCallback();  // the main scene closes the shop: nothing may follow
    }
    return;
  }

  // Comes before the new frame is set, so that just one tile ends up marked.
  clearTileSelection();
  SoundDirector::playSound(owned ? SOUND_SHOP_SELECT_ITEM : SOUND_SHOP_SELECT_LOCKED_ITEM);
  // The && stops at a locked knife, so select_owned_knife() is not called for it, and both the
  // stored selection and random mode stay as they were. The result is kept for the toggle's turn
  // at the end.
  const bool randomSwitchedOff = owned && select_owned_knife(item);
  tile->selected = true;
  tile->updateContent();
  refresh_preview_item(item, true);
  // The toggle moves after the preview has its new knife, which set the toggle's pose.
  if (randomSwitchedOff && _preview) _preview->changeState(true);
}

// Switching on leaves the grid without a frame, and the page in view stays. Switching off finds
// the tile of the knife selected again, frames it and jumps to its page.
void ShopLayer::refresh_knifes_after_random_press() {
  clearTileSelection();
  const SHOP_ITEM selected = ShopManager::getInstance()->get_item_selected(SHOP_ITEMS_KNIFES);
  if (selected == SHOP_ITEM_RANDOM_KNIFE) return;
  ShopLayerCell* page = nullptr;
  for (SPCollectionViewCell* cell : _collection->getCells()) {
    auto* candidate = dynamic_cast<ShopLayerCell*>(cell);
    // The page is recognised by holding the tile, so the knife's category is not needed here.
    if (candidate && candidate->getTile(selected)) {
      page = candidate;
      break;
    }
  }
  if (!page) {
    ENGINE_LOG_WARN(kTag, "no page holds the selected knife %d; showing the first page", selected);
    page = get_cell_by_type(KNIFE_CATEGORY_APPLES_1);
  } else if (ShopLayerCellItem* tile = page->getTile(selected)) {
    tile->selected = true;
    tile->updateContent();
  }
  // The fallback page can be null as well; jumpToPage() then does nothing and the view stays where
  // it is.
  jumpToPage(page);
}
