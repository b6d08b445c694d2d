/*
 * Keeps the shop's stored lists as named JSON arrays in one document and answers questions about
 * them by linear search. Construction sets the file name and loads it, and preload repairs the
 * shape so that the seven lists exist as arrays. The yes/no queries go through contains and the
 * mutators through append, which refuses duplicates, so a repeated call neither grows a list nor
 * writes the file. purchase_all gathers its appends under one save.
 */
#include "progression/ShopDataModel.h"

#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "SHOP";

constexpr const char* kPurchased = "puritems";
constexpr const char* kNotNew = "purisnotnew";
constexpr const char* kBossesShowed = "bosses_showed";
constexpr const char* kBossesCompleted = "bosses_completed";

// The stored shape, in the order a fresh file gets its members.
constexpr const char* kLists[] = {kPurchased,    "purisnotnew", "itemskills",       "itemmodes",
                                  kBossesShowed, "last_boss",   kBossesCompleted};

}  // namespace

ShopDataModel::ShopDataModel() {
  fileName = kFileName;
  encrypted = true;
  // Inside a constructor the virtual call resolves to this class's own preload. The name and the
  // cipher flag are set first, so they are in place when the base class loads.
  preload();
}

void ShopDataModel::preload() {
  SPFileModel::preload();
  bool added = false;
  for (const char* key : kLists) {
    auto member = document.FindMember(key);
    if (member == document.MemberEnd()) {
      // StringRef keeps the pointer without copying the text, so a key must outlive the document;
      // the literals in kLists do.
      document.AddMember(rapidjson::StringRef(key), rapidjson::Value(rapidjson::kArrayType),
                         getAllocator());
      added = true;
    } else if (!member->value.IsArray()) {
      // Emptied in place so the member keeps its position in the file.
      ENGINE_LOG_WARN(kTag, "stored list \"%s\" is not an array; starting it empty", key);
      member->value.SetArray();
      added = true;
    }
  }
  if (added) save();
}

bool ShopDataModel::contains(const char* list, SHOP_ITEM item) const {
  auto member = document.FindMember(list);
  if (member == document.MemberEnd() || !member->value.IsArray()) return false;
  for (const auto& element : member->value.GetArray()) {
    if (element.IsInt() && element.GetInt() == item) return true;
  }
  return false;
}

bool ShopDataModel::append(const char* list, SHOP_ITEM item) {
  if (contains(list, item)) return false;
  auto member = document.FindMember(list);
  if (member == document.MemberEnd()) {
    document.AddMember(rapidjson::StringRef(list), rapidjson::Value(rapidjson::kArrayType),
                       getAllocator());
    // AddMember may move the members and returns no iterator to the new one, so the list is looked
    // up again before it is used.
    member = document.FindMember(list);
  } else if (!member->value.IsArray()) {
    member->value.SetArray();
  }
  member->value.PushBack(item, getAllocator());
  return true;
}

void ShopDataModel::appendAndSave(const char* list, SHOP_ITEM item) {
  if (append(list, item)) save();
}

bool ShopDataModel::isPurchased(SHOP_ITEM item) const { return contains(kPurchased, item); }
bool ShopDataModel::is_not_new(SHOP_ITEM item) const { return contains(kNotNew, item); }
bool ShopDataModel::isBoss_showed(SHOP_ITEM boss) const { return contains(kBossesShowed, boss); }
bool ShopDataModel::isBoss_completed(SHOP_ITEM boss) const { return contains(kBossesCompleted, boss); }

void ShopDataModel::purchase(SHOP_ITEM item) { appendAndSave(kPurchased, item); }
void ShopDataModel::set_as_not_new(SHOP_ITEM item) { appendAndSave(kNotNew, item); }
void ShopDataModel::boss_showed(SHOP_ITEM boss) { appendAndSave(kBossesShowed, boss); }
void ShopDataModel::boss_completed(SHOP_ITEM boss) { appendAndSave(kBossesCompleted, boss); }

void ShopDataModel::purchase_all(const std::vector<SHOP_ITEM>& items) {
  bool changed = false;
  // append stands left of || so that it runs even once changed is true. With only 1001 owned,
  // {1001, 1002, 1003} gives false, true, true: two ids appended, one save.
  for (SHOP_ITEM item : items) changed = append(kPurchased, item) || changed;
  if (changed) save();
}

std::vector<SHOP_ITEM> ShopDataModel::get_items() const {
  std::vector<SHOP_ITEM> items;
  auto member = document.FindMember(kPurchased);
  if (member == document.MemberEnd() || !member->value.IsArray()) return items;
  for (const auto& element : member->value.GetArray()) {
    if (element.IsInt()) items.push_back(element.GetInt());
  }
  return items;
}
