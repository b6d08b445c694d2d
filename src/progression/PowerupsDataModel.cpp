/*
 * Keeps power-up progress in a RapidJSON document that SPFileModel stores as an encrypted file.
 * The constructor runs preload, which adds missing members and resets those of the wrong kind, so
 * the accessors normally find the expected shape. They still check kinds themselves, because
 * RapidJSON's typed getters assert on a mismatch. Scalars pass through intMember and setIntMember,
 * and the two lists through arrayMember.
 */
#include "progression/PowerupsDataModel.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "POWERUPS";

constexpr const char* kUnlocked = "unlocked_poweups";
constexpr const char* kCurrentXp = "current_powerup_xp";
constexpr const char* kInProgress = "powerup_in_progress";
constexpr const char* kLevels = "powerup_level";
// Holds the number of completed power-ups despite its text; the cycle position is the separate
// member below. Changing either string would orphan the values already stored.
constexpr const char* kCompleted = "powerup_index";
constexpr const char* kRolledIndex = "powerup_rolled_index";
constexpr const char* kEntryPowerup = "powerup";
constexpr const char* kEntryLevel = "level";

struct MemberDefault {
  const char* key;
  bool isArray;
};

// The stored shape, in the order a fresh file gets its members; every scalar starts at 0.
constexpr MemberDefault kMembers[] = {
    {kUnlocked, true},   {kCurrentXp, false}, {kInProgress, false},
    {kLevels, true},     {kCompleted, false}, {kRolledIndex, false},
};

// Checks both fields before callers use operator[] and GetInt, which assert on a missing member or
// another type. An entry that fails is skipped by the level methods and stays in the list.
bool isLevelEntry(const rapidjson::Value& entry) {
  if (!entry.IsObject()) return false;
  auto type = entry.FindMember(kEntryPowerup);
  auto level = entry.FindMember(kEntryLevel);
  return type != entry.MemberEnd() && type->value.IsInt() && level != entry.MemberEnd() &&
         level->value.IsInt();
}

}  // namespace

PowerupsDataModel::PowerupsDataModel() {
  // The name and the encryption flag have to be set before preload, which can already write the
  // file through save.
  fileName = kFileName;
  encrypted = true;
  preload();
}

void PowerupsDataModel::preload() {
  // The base class goes first because the loop inspects and repairs the document it leaves behind,
  // which must be a JSON object for FindMember.
  SPFileModel::preload();
  bool changed = false;
  for (const MemberDefault& member : kMembers) {
    auto found = document.FindMember(member.key);
    if (found == document.MemberEnd()) {
      rapidjson::Value value = member.isArray ? rapidjson::Value(rapidjson::kArrayType) : rapidjson::Value(0);
      // StringRef stores only a pointer to the key, which works because the keys are string
      // literals that outlive the document.
      document.AddMember(rapidjson::StringRef(member.key), value, getAllocator());
      changed = true;
    } else if (member.isArray ? !found->value.IsArray() : !found->value.IsInt()) {
      ENGINE_LOG_WARN(kTag, "stored \"%s\" has the wrong kind; starting it afresh", member.key);
      if (member.isArray) {
        // Only the damaged member is emptied; the others keep their data.
        found->value.SetArray();
      } else {
        found->value.SetInt(0);
      }
      changed = true;
    }
  }
  // One save covers all repairs, and a file that already has the right shape is not rewritten.
  if (changed) save();
}

// --- helpers ---------------------------------------------------------------------------------

int PowerupsDataModel::intMember(const char* key, int fallback) const {
  // A number with a fraction or beyond the range of int also fails IsInt and gives the fallback.
  auto found = document.FindMember(key);
  if (found == document.MemberEnd() || !found->value.IsInt()) return fallback;
  return found->value.GetInt();
}

// Adds the member or overwrites it whatever its kind, then saves, so each scalar setter costs one
// file write. The key must outlive the document, because a new member keeps only a pointer to it.
void PowerupsDataModel::setIntMember(const char* key, int value) {
  auto found = document.FindMember(key);
  if (found == document.MemberEnd()) {
    document.AddMember(rapidjson::StringRef(key), rapidjson::Value(value), getAllocator());
  } else {
    found->value.SetInt(value);
  }
  save();
}

// Gives writers an array in every case, creating a missing member and emptying one of another
// kind. The pointer leads into the document and may become invalid once another member is added to
// it.
rapidjson::Value* PowerupsDataModel::arrayMember(const char* key) {
  auto found = document.FindMember(key);
  if (found == document.MemberEnd()) {
    document.AddMember(rapidjson::StringRef(key), rapidjson::Value(rapidjson::kArrayType), getAllocator());
    // The earlier iterator was the end position, and AddMember may move the members, so the new
    // one has to be looked up again.
    found = document.FindMember(key);
  } else if (!found->value.IsArray()) {
    found->value.SetArray();
  }
  return &found->value;
}

// The read-only variant cannot repair anything, so it returns null for a missing or wrong member,
// and callers treat that as an empty list.
const rapidjson::Value* PowerupsDataModel::arrayMember(const char* key) const {
  auto found = document.FindMember(key);
  if (found == document.MemberEnd() || !found->value.IsArray()) return nullptr;
  return &found->value;
}

// --- unlocked ---------------------------------------------------------------------------------

void PowerupsDataModel::set_powerup_unlocked(POWERUP_TYPE type) {
  // Without this check, repeated calls would add the same number again.
  if (is_powerup_unlocked(type)) return;
  arrayMember(kUnlocked)->PushBack(rapidjson::Value(static_cast<int>(type)), getAllocator());
}

bool PowerupsDataModel::is_powerup_unlocked(POWERUP_TYPE type) const {
  const auto unlocked = get_all_unlocked_poweups();
  return std::find(unlocked.begin(), unlocked.end(), type) != unlocked.end();
}

// Returns the power-ups in stored order, which is the order they were added in. Entries that are
// not ints are skipped.
std::vector<POWERUP_TYPE> PowerupsDataModel::get_all_unlocked_poweups() const {
  std::vector<POWERUP_TYPE> unlocked;
  const rapidjson::Value* list = arrayMember(kUnlocked);
  if (list == nullptr) return unlocked;
  for (const auto& entry : list->GetArray()) {
    if (entry.IsInt()) unlocked.push_back(static_cast<POWERUP_TYPE>(entry.GetInt()));
  }
  return unlocked;
}

// --- levels -----------------------------------------------------------------------------------

int PowerupsDataModel::get_powerup_level(POWERUP_TYPE type) const {
  // The first valid entry for the type decides, and a type without one has level 0.
  const rapidjson::Value* list = arrayMember(kLevels);
  if (list == nullptr) return 0;
  for (const auto& entry : list->GetArray()) {
    if (isLevelEntry(entry) && entry[kEntryPowerup].GetInt() == type) return entry[kEntryLevel].GetInt();
  }
  return 0;
}

// Holds only power-ups that have a stored entry, so a type missing from the map corresponds to
// level 0 in get_powerup_level.
std::map<POWERUP_TYPE, int> PowerupsDataModel::get_powerups_levels() const {
  std::map<POWERUP_TYPE, int> levels;
  const rapidjson::Value* list = arrayMember(kLevels);
  if (list == nullptr) return levels;
  for (const auto& entry : list->GetArray()) {
    if (!isLevelEntry(entry)) continue;
    // The first entry of a power-up is the one that counts, as in get_powerup_level.
    levels.emplace(static_cast<POWERUP_TYPE>(entry[kEntryPowerup].GetInt()), entry[kEntryLevel].GetInt());
  }
  return levels;
}

// Amounts are added to the stored levels, not set: a stored 2 with an amount of 1 becomes 3, and a
// type without an entry starts at the amount itself. The file is written once after all types, and
// not at all for an empty map.
void PowerupsDataModel::add_powerup_levels(const std::map<POWERUP_TYPE, int>& levels) {
  if (levels.empty()) return;
  rapidjson::Value& entries = *arrayMember(kLevels);
  for (const auto& [type, amount] : levels) {
    bool found = false;
    for (auto& entry : entries.GetArray()) {
      if (isLevelEntry(entry) && entry[kEntryPowerup].GetInt() == type) {
        entry[kEntryLevel].SetInt(entry[kEntryLevel].GetInt() + amount);
        found = true;
        // Only the first matching entry is raised, the same one get_powerup_level reads.
        break;
      }
    }
    if (!found) {
      rapidjson::Value entry(rapidjson::kObjectType);
      entry.AddMember(rapidjson::StringRef(kEntryPowerup), rapidjson::Value(static_cast<int>(type)),
                      getAllocator());
      entry.AddMember(rapidjson::StringRef(kEntryLevel), rapidjson::Value(amount), getAllocator());
      // PushBack moves the entry into the array and leaves the local value null, so it must be
      // filled completely beforehand.
      entries.PushBack(entry, getAllocator());
    }
  }
  save();
}

// --- scalars ----------------------------------------------------------------------------------

int PowerupsDataModel::get_current_powerup_xp() const { return intMember(kCurrentXp, 0); }
void PowerupsDataModel::set_current_powerup_xp(int xp) { setIntMember(kCurrentXp, xp); }

POWERUP_TYPE PowerupsDataModel::get_powerup_in_progress() const {
  return static_cast<POWERUP_TYPE>(intMember(kInProgress, POWERUP_NONE));
}
// The enumerator's number is stored, so POWERUP_NONE goes into the file as -1.
void PowerupsDataModel::set_powerup_in_progress(POWERUP_TYPE type) { setIntMember(kInProgress, type); }

int PowerupsDataModel::get_powerup_completed_count() const { return intMember(kCompleted, 0); }
void PowerupsDataModel::add_completed_powerup_count(int count) {
  setIntMember(kCompleted, get_powerup_completed_count() + count);
}

int PowerupsDataModel::get_rolled_powerup_index() const { return intMember(kRolledIndex, 0); }
// Stores the position as given; Powerups::get_next_powerup does the wrapping when it reads it.
void PowerupsDataModel::set_rolled_powerup_index(int index) { setIntMember(kRolledIndex, index); }
