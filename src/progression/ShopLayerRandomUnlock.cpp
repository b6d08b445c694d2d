// The random unlock of an apple page, in three phases.
//
//   start   the knife is drawn and stored (owned and selected) before anything moves, so a
//           program killed during the spin has lost neither the apples (charged by the main
//           scene right after) nor the knife; input is held off, the page is brought into view
//           and everything but the grid darkens.
//   spin    0.4 s later: ShopRandomSpin moves a green highlight over the knives that were not
//           owned, slowing down, and ends on the stored knife, which is then revealed.
//   end     input is let go, the dimming fades, the random button is refreshed.
//
// Nothing starts (and nothing is held, dimmed or stored) without a page or without an unowned
// knife on it: the caller must then charge nothing.
#include <algorithm>

#include "app/SoundDirector.h"
#include "engine/actions/ActionsColor.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "progression/ShopItemPreview.h"
#include "progression/ShopLayer.h"
#include "progression/ShopLayerCell.h"
#include "progression/ShopManager.h"
#include "progression/ShopScreenTuning.h"

using namespace shop_screen;

namespace {
constexpr const char* kTag = "SHOP";
constexpr const char* kSpinStartKey = "random_unlock_start";
constexpr const char* kSpinStepKey = "random_unlock_step";

bool isApplePage(SHOP_ITEM_KNIFE_CATEGORY category) {
  return category == KNIFE_CATEGORY_APPLES_1 || category == KNIFE_CATEGORY_APPLES_2 ||
         category == KNIFE_CATEGORY_APPLES_3;
}

/// A black strip across the screen from `bottom` to `top` (points), transparent for now.
engine::Sprite* makeOverlay(float width, float bottom, float top) {
  engine::Sprite* overlay = engine::Sprite::create();
  const float height = std::max(0.0f, top - bottom);
  overlay->setTextureRect(engine::Rect(0, 0, width, height));
  overlay->setColor(engine::Color3B::BLACK);
  overlay->setOpacity(0);
  overlay->setPosition(width * 0.5f, bottom + height * 0.5f);
  return overlay;
}
}  // namespace

SHOP_ITEM ShopLayer::unlockNewRandomItem(SHOP_ITEM_KNIFE_CATEGORY category) {
  if (isUnlockingRandom()) {
    ENGINE_LOG_WARN(kTag, "a random unlock is already running; page %d is not started", category);
    return 0;
  }
  ShopLayerCell* page = isApplePage(category) ? get_cell_by_type(category) : nullptr;
  if (!page) {
    ENGINE_LOG_WARN(kTag, "no apple page %d for a random unlock; nothing is unlocked", category);
    return 0;
  }
  const auto& shop = ShopManager::getInstance();
  const std::vector<CellItem>& items = page->getItems();
  _candidates.clear();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (!shop->is_item_purchased(items[i].item)) _candidates.push_back(static_cast<int>(i));
  if (_candidates.empty()) {
    ENGINE_LOG_WARN(kTag, "page %d has no knife left to unlock; nothing is unlocked", category);
    return 0;
  }

  const int count = static_cast<int>(_candidates.size());
  _spin = std::make_unique<ShopRandomSpin>(count, engine::randomInt(0, count - 1));
  const int landing = _candidates[static_cast<std::size_t>(_spin->landing())];
  _unlockCategory = category;
  _unlockKnife = items[static_cast<std::size_t>(landing)].item;
  shop->set_item_purchase(_unlockKnife);
  _spinSwitchedRandomOff = select_owned_knife(_unlockKnife);
  ENGINE_LOG_INFO(kTag, "random unlock on page %d: knife %d", category, _unlockKnife);

  _spinInputHold.hold();
  refres_unlock_new_random_item_button(true);
  jumpToPage(page);
  _spinPending = true;
  scheduleOnce([this](float) { spinStart(); }, kSpinDelay, kSpinStartKey);

  const float margin = _screen.height * kOverlayMargin;
  const float gridTop = _gridCentre.y + _gridSide * 0.5f;
  const float gridBottom = _gridCentre.y - _gridSide * 0.5f;
  _topOverlay = makeOverlay(_screen.width, gridTop + margin, _screen.height);
  _bottomOverlay = makeOverlay(_screen.width, 0, gridBottom - margin);
  for (engine::Sprite* overlay : {_topOverlay, _bottomOverlay}) {
    addChild(overlay, kOverlayZ);
    overlay->runAction(engine::FadeTo::create(kOverlayFadeSeconds, kOverlayOpacity));
  }
  return _unlockKnife;
}

void ShopLayer::spinStart() {
  _spinPending = false;
  SoundDirector::playSound(SOUND_SHOP_RANDOM_ACTIVATE);
  clearTileSelection();
  schedule([this](float dt) { spinStep(dt); }, kSpinStepKey);
}

void ShopLayer::redrawTiles(int highlighted) {
  ShopLayerCell* page = get_cell_by_type(_unlockCategory);
  if (!page) return;
  const auto& tiles = page->getTiles();
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    tiles[i]->selected = false;
    tiles[i]->highlighted = static_cast<int>(i) == highlighted;
    tiles[i]->updateContent();
  }
}

void ShopLayer::spinStep(float dt) {
  if (!_spin) return;
  const int shown = _spin->advance(dt);
  if (shown < 0) return;
  redrawTiles(_candidates[static_cast<std::size_t>(shown)]);
  SoundDirector::playSound(SOUND_SHOP_RANDOM_BEEP);
  if (!_spin->isFinished()) return;

  unschedule(kSpinStepKey);
  refresh_preview_item(_unlockKnife, true);
  if (_spinSwitchedRandomOff && _preview) _preview->changeState(true);
  reload_items();
  SoundDirector::playSound(SOUND_SHOP_RANDOM_UNLOCK);
  spinEnd();
}

void ShopLayer::spinEnd() {
  _spin.reset();
  _spinInputHold.release();
  for (engine::Sprite** overlay : {&_topOverlay, &_bottomOverlay}) {
    if (!*overlay) continue;
    (*overlay)->stopAllActions();
    (*overlay)->runAction(engine::Sequence::create({
        engine::FadeTo::create(kOverlayFadeSeconds, 0),
        engine::RemoveSelf::create(),
    }));
    *overlay = nullptr;
  }
  refresh_random_knifes_button_visibility();
  refres_unlock_new_random_item_button(false);
}
