/*
 * Keeps lifetime totals in a JSON document held in memory and writes it out after changes. The
 * constructor names the file and loads it through preload, which repairs the document's shape so
 * that the adders find their members. The plain counters share one read path and one write path
 * keyed by member name, while boss kills live in an array searched by boss id. Readers check kinds
 * again and fall back to 0 or an empty map.
 */
#include "progression/StatisticDataModel.h"

#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "STATISTICS";

constexpr const char* kKnifesHit = "knifes_hit";
constexpr const char* kBosses = "bosses";
constexpr const char* kApples = "apples";
constexpr const char* kStages = "stages";
constexpr const char* kGames = "games";
constexpr const char* kFreeGifts = "free_gift_c";
constexpr const char* kContinues = "continue_c";
constexpr const char* kBossKills = "every_boss_kill_count";
constexpr const char* kType = "type";
constexpr const char* kCount = "count";

// The stored shape, in the order a fresh file gets its members.
constexpr const char* kCounters[] = {kKnifesHit, kBosses,    kApples,    kStages,
                                     kGames,     kFreeGifts, kContinues};

// Tells whether an entry has both integers. It runs before any typed read, because rapidjson's
// GetInt requires the value to be an int.
bool isKillEntry(const rapidjson::Value& entry) {
  if (!entry.IsObject()) return false;
  auto type = entry.FindMember(kType);
  auto count = entry.FindMember(kCount);
  return type != entry.MemberEnd() && type->value.IsInt() && count != entry.MemberEnd() &&
         count->value.IsInt();
}

}  // namespace

StatisticDataModel::StatisticDataModel() {
  // The name and the flag must be set before preload, which loads the file. The call runs this
  // class's own preload, as virtual calls in a constructor do not reach further derived classes.
  fileName = kFileName;
  encrypted = true;
  preload();
}

void StatisticDataModel::preload() {
  SPFileModel::preload();
  bool changed = false;
  for (const char* key : kCounters) {
    auto member = document.FindMember(key);
    if (member == document.MemberEnd()) {
      // StringRef keeps the pointer without copying the text, which works because the keys are
      // constants that outlive the document.
      document.AddMember(rapidjson::StringRef(key), rapidjson::Value(0), getAllocator());
      changed = true;
    } else if (!member->value.IsInt()) {
      ENGINE_LOG_WARN(kTag, "stored counter \"%s\" is not an integer; starting it at 0", key);
      // Resetting the value in place keeps the member's position in the document.
      member->value.SetInt(0);
      changed = true;
    }
  }
  auto kills = document.FindMember(kBossKills);
  if (kills == document.MemberEnd()) {
    document.AddMember(rapidjson::StringRef(kBossKills), rapidjson::Value(rapidjson::kArrayType),
                       getAllocator());
    changed = true;
  } else if (!kills->value.IsArray()) {
    ENGINE_LOG_WARN(kTag, "stored boss kills are not a list; starting it empty");
    kills->value.SetArray();
    changed = true;
  }
  // One save covers all the repairs, and a document already in shape is not written again.
  if (changed) save();
}

void StatisticDataModel::addToCounter(const char* key, int count) {
  auto member = document.FindMember(key);
  // A missing or non-integer counter is left as it is, and nothing is saved.
  if (member == document.MemberEnd() || !member->value.IsInt()) return;
  member->value.SetInt(member->value.GetInt() + count);
  save();
}

int StatisticDataModel::counter(const char* key) const {
  auto member = document.FindMember(key);
  if (member == document.MemberEnd() || !member->value.IsInt()) return 0;
  return member->value.GetInt();
}

void StatisticDataModel::add_knifes_hit(int count) { addToCounter(kKnifesHit, count); }
void StatisticDataModel::add_bosses(int count) { addToCounter(kBosses, count); }
void StatisticDataModel::add_apples(int count) { addToCounter(kApples, count); }
void StatisticDataModel::add_stages(int count) { addToCounter(kStages, count); }
void StatisticDataModel::add_games(int count) { addToCounter(kGames, count); }
void StatisticDataModel::add_free_gift_count(int count) { addToCounter(kFreeGifts, count); }
void StatisticDataModel::add_continue_count(int count) { addToCounter(kContinues, count); }

int StatisticDataModel::get_knifes_hit() const { return counter(kKnifesHit); }
int StatisticDataModel::get_bosses() const { return counter(kBosses); }
int StatisticDataModel::get_apples() const { return counter(kApples); }
int StatisticDataModel::get_stages() const { return counter(kStages); }
int StatisticDataModel::get_games() const { return counter(kGames); }
int StatisticDataModel::get_free_gift_count() const { return counter(kFreeGifts); }
int StatisticDataModel::get_continue_count() const { return counter(kContinues); }

void StatisticDataModel::add_boss_kill(const std::map<SHOP_ITEM, int>& kills) {
  if (kills.empty()) return;
  auto list = document.FindMember(kBossKills);
  if (list == document.MemberEnd()) {
    document.AddMember(rapidjson::StringRef(kBossKills), rapidjson::Value(rapidjson::kArrayType),
                       getAllocator());
    // Adding a member can move the member storage, so the iterator is looked up afresh.
    list = document.FindMember(kBossKills);
  } else if (!list->value.IsArray()) {
    list->value.SetArray();
  }
  rapidjson::Value& entries = list->value;
  // With 2012 stored at 3, kills of {2012: 2, 2015: 1} raise its count to 5 and append an entry
  // for 2015 with 1.
  for (const auto& [boss, count] : kills) {
    bool found = false;
    for (auto& entry : entries.GetArray()) {
      // Malformed entries are passed over and stay in the list. Only the first match is raised.
      if (isKillEntry(entry) && entry[kType].GetInt() == boss) {
        entry[kCount].SetInt(entry[kCount].GetInt() + count);
        found = true;
        break;
      }
    }
    if (!found) {
      rapidjson::Value entry(rapidjson::kObjectType);
      entry.AddMember(rapidjson::StringRef(kType), rapidjson::Value(boss), getAllocator());
      entry.AddMember(rapidjson::StringRef(kCount), rapidjson::Value(count), getAllocator());
      // PushBack moves the entry into the array. The array may reallocate, but the entries
      // reference stays valid because it names the array value itself.
      entries.PushBack(entry, getAllocator());
    }
  }
  save();
}

std::map<SHOP_ITEM, int> StatisticDataModel::get_all_bosses_kill() const {
  std::map<SHOP_ITEM, int> kills;
  auto list = document.FindMember(kBossKills);
  if (list == document.MemberEnd() || !list->value.IsArray()) return kills;
  for (const auto& entry : list->value.GetArray()) {
    // Counts are summed, so a boss listed twice, with 3 and 1, is reported once with 4.
    if (isKillEntry(entry)) kills[entry[kType].GetInt()] += entry[kCount].GetInt();
  }
  return kills;
}
