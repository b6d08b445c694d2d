/*
 * Keeps the player's shop state behind one shared instance: the data model holds ownership and
 * boss records, while the selected knife is held here and saved in the user defaults. The first
 * getInstance creates the manager and preloads it, which ensures that the default knife is owned
 * before the saved selection is checked. Later calls mostly forward to the data model or filter
 * the catalogue by ownership.
 */
#include "progression/ShopManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "progression/SPUserDefault.h"
#include "progression/Shop.h"

namespace {

constexpr const char* kTag = "SHOP";
constexpr const char* kSelectedKey = "pknife";

// Both ends are included, so SHOP_ITEM_RANDOM_KNIFE counts as a knife and can be selected and
// saved.
bool isKnifeId(SHOP_ITEM item) { return item >= 1000 && item <= SHOP_ITEM_RANDOM_KNIFE; }

std::shared_ptr<ShopManager>& sharedSlot() {
  static std::shared_ptr<ShopManager> instance;
  return instance;
}

}  // namespace

const std::shared_ptr<ShopManager>& ShopManager::getInstance() {
  std::shared_ptr<ShopManager>& slot = sharedSlot();
  if (!slot) {
    // The manager is a counted engine object: the handle gives back the creator's reference.
    slot = std::shared_ptr<ShopManager>(new ShopManager(), [](ShopManager* m) { m->release(); });
    // The catalog asks the state which knives are still locked; always the current instance.
    Shop::setLockedKnivesProvider(
        [] { return ShopManager::getInstance()->get_items_locked(SHOP_ITEMS_KNIFES, 0); });
    // Runs after the slot is filled, so a getInstance() call made during the preload finds this
    // manager instead of creating a second one.
    slot->preload();
  }
  return slot;
}

// Drops the slot's reference only: a caller holding a copy of the pointer keeps the old manager
// alive, and the next getInstance() builds and preloads a new one.
void ShopManager::destroyInstance() { sharedSlot().reset(); }

ShopManager::ShopManager() = default;
ShopManager::~ShopManager() = default;

ShopManagerDelegate* ShopManager::getDelegate() const { return delegate; }
void ShopManager::setDelegate(ShopManagerDelegate* value) { delegate = value; }

void ShopManager::preload() {
  dataModel = engine::RefPtr<ShopDataModel>(new ShopDataModel());
  dataModel->release();  // the handle keeps the one reference

  // Normally true on a first start only. The selection saved here is what the last line of preload
  // reads back, so this block must stay above it.
  if (!dataModel->isPurchased(SHOP_ITEM_DEFAULT_KNIFE)) {
    dataModel->purchase(SHOP_ITEM_DEFAULT_KNIFE);
    set_item_selected(SHOP_ITEM_DEFAULT_KNIFE);
    set_item_not_new(SHOP_ITEM_DEFAULT_KNIFE);
  }

  // Both pack pages are handed over as one list at each preload, not just on a first start.
  std::vector<SHOP_ITEM> packs = Shop::getKnifeItemsByCategory(KNIFE_CATEGORY_PACKS_1);
  const std::vector<SHOP_ITEM> second = Shop::getKnifeItemsByCategory(KNIFE_CATEGORY_PACKS_2);
  packs.insert(packs.end(), second.begin(), second.end());
  dataModel->purchase_all(packs);

  item_selected = mendedSelection(SPUserDefault::getInstance()->getIntegerForKey(kSelectedKey, 0));
}

SHOP_ITEM ShopManager::mendedSelection(SHOP_ITEM stored) {
  // Accepted without an ownership test, unlike the real knives below.
  if (stored == SHOP_ITEM_RANDOM_KNIFE) return stored;
  if (isKnifeId(stored) && dataModel->isPurchased(stored)) return stored;
  // Only a damaged or edited entry gets here (it reads as 0 when it fails to decipher). The
  // default knife is owned by now, so selecting it always leaves a knife the player has.
  ENGINE_LOG_WARN(kTag, "stored knife %d is not an owned knife; selecting %d", stored,
                  SHOP_ITEM_DEFAULT_KNIFE);
  SPUserDefault::getInstance()->setIntegerForKey(kSelectedKey, SHOP_ITEM_DEFAULT_KNIFE);
  return SHOP_ITEM_DEFAULT_KNIFE;
}

// The calls from here to is_boss_completed go straight to the data model. Purchasing neither
// selects the item nor informs the delegate; a caller that wants this must also call
// set_item_selected.
void ShopManager::set_item_purchase(SHOP_ITEM item) { dataModel->purchase(item); }
bool ShopManager::is_item_purchased(SHOP_ITEM item) const { return dataModel->isPurchased(item); }
void ShopManager::set_item_not_new(SHOP_ITEM item) { dataModel->set_as_not_new(item); }
bool ShopManager::is_item_not_new(SHOP_ITEM item) const { return dataModel->is_not_new(item); }
void ShopManager::set_boss_showed(SHOP_ITEM boss) { dataModel->boss_showed(boss); }
bool ShopManager::is_boss_showed(SHOP_ITEM boss) const { return dataModel->isBoss_showed(boss); }
void ShopManager::set_boss_completed(SHOP_ITEM boss) { dataModel->boss_completed(boss); }
bool ShopManager::is_boss_completed(SHOP_ITEM boss) const {
  return dataModel->isBoss_completed(boss);
}

ShopItem ShopManager::get_item(SHOP_ITEM item) const {
  ShopItem result;
  result.item = item;
  // Items from SHOP_ITEM_FIRST_TARGET upwards keep the image of a default ShopItem.
  if (item < SHOP_ITEM_FIRST_TARGET) result.image = Shop::getItemImgPath(item, false);
  return result;
}

std::vector<SHOP_ITEM> ShopManager::get_items(SHOP_ITEMS_CATEGORY category, int limit) const {
  return Shop::getItems(category, limit);
}

// The second parameter is unnamed and has no effect: the full list of owned items is filtered by
// category.
std::vector<SHOP_ITEM> ShopManager::get_items_purchased(SHOP_ITEMS_CATEGORY category,
                                                        int) const {
  std::vector<SHOP_ITEM> owned = dataModel->get_items();
  if (category == SHOP_ITEMS_ALL) return owned;
  std::vector<SHOP_ITEM> result;
  for (SHOP_ITEM item : owned) {
    const bool wanted = category == SHOP_ITEMS_KNIFES    ? isKnifeId(item)
                        : category == SHOP_ITEMS_TARGETS ? item >= SHOP_ITEM_FIRST_TARGET
                                                         : false;
    if (wanted) result.push_back(item);
  }
  return result;
}

std::vector<SHOP_ITEM> ShopManager::get_items_locked(SHOP_ITEMS_CATEGORY category,
                                                     int limit) const {
  // The limit goes to the catalogue before owned items are taken out, so it does not count locked
  // ones: ten items fetched with four of them owned return six.
  std::vector<SHOP_ITEM> items = Shop::getItems(category, limit);
  std::erase_if(items, [this](SHOP_ITEM item) { return dataModel->isPurchased(item); });
  return items;
}

SHOP_ITEM ShopManager::get_item_selected(SHOP_ITEMS_CATEGORY category) const {
  // There is one selection, the knife; every category except SHOP_ITEMS_ALL gets it.
  return category == SHOP_ITEMS_ALL ? 0 : item_selected;
}

void ShopManager::set_item_selected(SHOP_ITEM item) {
  // An id outside the knife range changes and saves nothing, yet the delegate is still told of it.
  // Ownership is not tested here, so callers pass a knife the player has.
  if (isKnifeId(item)) {
    item_selected = item;
    SPUserDefault::getInstance()->setIntegerForKey(kSelectedKey, item);
  }
  // Comes last, so a delegate that asks for the selected knife already gets the new one.
  if (delegate) delegate->shop_item_selected_didchange(item);
}
