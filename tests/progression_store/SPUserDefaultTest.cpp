// The enciphered settings facade: what it writes to the engine's store, defaults for missing
// and damaged entries, and round trips of every value type.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include <tarvix/BuildSettings.h>

#include "StoreFixture.h"
#include "engine/platform/UserDefault.h"
#include "progression/SPEncryption.h"
#include "progression/SPUserDefault.h"

namespace {

using Settings = StoreTest;

// Holds '<' and '>', which enciphered text never contains, so it can't be mistaken for an
// enciphered entry.
const char* kAbsent = "<absent>";

// The raw entry in the engine's store under the enciphered form of `key`.
std::string rawEntry(const std::string& key) {
  return engine::UserDefault::getInstance()->getStringForKey(SPEncryption::encryptString(key).c_str(),
                                                             kAbsent);
}

std::string plainEntry(const std::string& key) {
  return engine::UserDefault::getInstance()->getStringForKey(key.c_str(), kAbsent);
}

// Keeps the found flags in call order, so the list also shows how often the callback fired. The
// lambda captures this, so the object must stay alive and in place while a getter may call it.
struct Heard {
  std::vector<bool> calls;
  SPUserDefault::Callback callback() {
    return [this](bool found) { calls.push_back(found); };
  }
};

// Each default needs its own key, because the first read stores the default and the key is then no
// longer missing.
TEST_F(Settings, MissingBoolWritesItsDefault) {
  for (bool defaultValue : {false, true}) {
    const std::string key = defaultValue ? "flag_on" : "flag_off";
    ASSERT_EQ(rawEntry(key), kAbsent);
    Heard heard;
    EXPECT_EQ(SPUserDefault::getInstance()->getBoolForKey(key.c_str(), defaultValue, heard.callback()),
              defaultValue);
    EXPECT_EQ(heard.calls, std::vector<bool>{false});
    ASSERT_NE(rawEntry(key), kAbsent) << "the default is stored at the first read";
    EXPECT_EQ(SPEncryption::decryptString(rawEntry(key)), defaultValue ? "1" : "0");
  }
}

// Unlike a missing bool, these reads leave the store untouched. One Heard serves the three
// getters, so its list holds one flag for each.
TEST_F(Settings, MissingIntFloatStringWriteNothing) {
  auto& settings = SPUserDefault::getInstance();
  Heard heard;
  EXPECT_EQ(settings->getIntegerForKey("coins", 5, heard.callback()), 5);
  EXPECT_FLOAT_EQ(settings->getFloatForKey("volume", 0.75f, heard.callback()), 0.75f);
  EXPECT_EQ(settings->getStringForKey("name", "knife", heard.callback()), "knife");
  // The store hands back the enciphered default, which reads as a found value.
  EXPECT_EQ(heard.calls, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(rawEntry("coins"), kAbsent);
  EXPECT_EQ(rawEntry("volume"), kAbsent);
  EXPECT_EQ(rawEntry("name"), kAbsent);
}

TEST_F(Settings, KeysAndValuesAreStoredEnciphered) {
  auto& settings = SPUserDefault::getInstance();
  settings->setIntegerForKey("coins", 77);
  settings->setBoolForKey("gplayconnected", true);
  settings->setFloatForKey("ratio", 1.5f);
  settings->setStringForKey("last_knife", "knife_1004_with_a_long_name");
  const struct {
    const char* key;
    const char* text;
  } cases[] = {{"coins", "77"}, {"gplayconnected", "1"}, {"ratio", "1.500000"},
               {"last_knife", "knife_1004_with_a_long_name"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(plainEntry(c.key), kAbsent) << "no plain key in the store";
    // Comparing with a fresh encryption works because equal text enciphers to equal text. The
    // float is stored with six decimals, so 1.5 becomes 1.500000.
    EXPECT_EQ(rawEntry(c.key), SPEncryption::encryptString(c.text));
    const std::string raw = rawEntry(c.key);
    for (std::size_t i = 0; i < raw.size(); ++i) {
      // A byte takes two letters: its high four bits count up from 'K' at even positions, its low
      // four from 'A' at odd ones. A byte 0x90 gives 'T' then 'A'.
      EXPECT_TRUE(i % 2 == 0 ? raw[i] >= 'K' && raw[i] <= 'Z' : raw[i] >= 'A' && raw[i] <= 'P');
    }
  }
}

TEST_F(Settings, ValuesRoundTrip) {
  auto& settings = SPUserDefault::getInstance();
  // The fallback 17 is not in this list, so a read that missed the entry would fail.
  for (int value : {0, 1, -1, 42, 1000000, INT_MAX, INT_MIN}) {
    settings->setIntegerForKey("int_key", value);
    EXPECT_EQ(settings->getIntegerForKey("int_key", 17), value);
  }
  for (float value : {0.0f, 0.5f, -3.25f, 1234.5f, 1e6f}) {
    settings->setFloatForKey("float_key", value);
    EXPECT_FLOAT_EQ(settings->getFloatForKey("float_key", 9.0f), value);
  }
  // The lengths 1, 10, 8 and 32 fall below, beyond and exactly on the 8-byte cipher block; the
  // last fills four blocks.
  for (const std::string value : {"a", "timer_gift", "exactly8", "a text that spans several blocks"}) {
    settings->setStringForKey("string_key", value);
    EXPECT_EQ(settings->getStringForKey("string_key", "fallback"), value);
  }
  for (bool value : {true, false, true}) {
    settings->setBoolForKey("bool_key", value);
    Heard heard;
    EXPECT_EQ(settings->getBoolForKey("bool_key", !value, heard.callback()), value);
    EXPECT_EQ(heard.calls, std::vector<bool>{true});
  }
}

// The same entry is read as int and as bool. Parsing stops at the first character that can't
// belong to the number, so 12abc gives 12 and abc gives 0. Of these texts only 1 is true; 2 and 10
// are false even though the default passed is true.
TEST_F(Settings, ValuesAreParsedFromTheStartOfTheText) {
  auto& settings = SPUserDefault::getInstance();
  const struct {
    const char* text;
    int asInt;
    bool asBool;
  } cases[] = {{"12abc", 12, false}, {"abc", 0, false}, {"1", 1, true},
               {"2", 2, false},      {"10", 10, false}, {"-8", -8, false}};
  for (const auto& c : cases) {
    settings->setStringForKey("mixed", c.text);
    EXPECT_EQ(settings->getIntegerForKey("mixed", 99), c.asInt) << c.text;
    EXPECT_EQ(settings->getBoolForKey("mixed", true), c.asBool) << c.text;
  }
}

TEST_F(Settings, DamagedEntryReadsAsDefaultAndIsRewritten) {
  // A stored text whose deciphered first block holds a high byte.
  std::vector<unsigned char> block = {'4', 0x90, '2', 0, 0, 0, 0, 0};
  SPEncryption::encrypt(block.data(), tarvix::build::kCipherKey.data());
  std::string damaged;
  // Spells the enciphered block in the store's two-letter form, so the letters look valid and the
  // 0x90 shows up only after deciphering.
  for (unsigned char b : block) {
    damaged.push_back(static_cast<char>('K' + (b >> 4)));
    damaged.push_back(static_cast<char>('A' + (b & 0x0F)));
  }
  const std::string inputs[] = {damaged, "", "hello world"};
  for (const std::string& stored : inputs) {
    SCOPED_TRACE(stored);
    auto& store = engine::UserDefault::getInstance();
    // Writes past the facade, which would encipher the value as well. Both entries are set again
    // on each pass, because the read replaces this one and removes the plain one.
    store->setStringForKey(SPEncryption::encryptString("coins").c_str(), stored);
    store->setStringForKey("coins", "123");  // a leftover under the plain key
    Heard heard;
    EXPECT_EQ(SPUserDefault::getInstance()->getIntegerForKey("coins", 3, heard.callback()), 3);
    EXPECT_EQ(heard.calls, std::vector<bool>{false});
    EXPECT_EQ(rawEntry("coins"), SPEncryption::encryptString("3"));
    EXPECT_EQ(plainEntry("coins"), kAbsent);
  }
}

// The plain 1 is not taken over: the read returns false, stores an enciphered 0 and removes the
// plain entry.
TEST_F(Settings, MissingBoolDropsAPlainKeyLeftover) {
  engine::UserDefault::getInstance()->setStringForKey("gplayconnected", "1");
  EXPECT_FALSE(SPUserDefault::getInstance()->getBoolForKey("gplayconnected", false));
  EXPECT_EQ(plainEntry("gplayconnected"), kAbsent);
  EXPECT_EQ(SPEncryption::decryptString(rawEntry("gplayconnected")), "0");
}

TEST_F(Settings, RemoveValueForgetsTheEntry) {
  auto& settings = SPUserDefault::getInstance();
  settings->setIntegerForKey("stage_0", 31);
  settings->setIntegerForKey("score_0", 7);
  settings->removeValue("stage_0");
  EXPECT_EQ(rawEntry("stage_0"), kAbsent);
  EXPECT_EQ(settings->getIntegerForKey("stage_0", 0), 0);
  EXPECT_EQ(settings->getIntegerForKey("score_0", 0), 7);
}

TEST_F(Settings, NullKeyReadsTheDefaultAndWritesNothing) {
  auto& settings = SPUserDefault::getInstance();
  EXPECT_TRUE(settings->getBoolForKey(nullptr, true));
  EXPECT_EQ(settings->getIntegerForKey(nullptr, 4), 4);
  settings->setIntegerForKey(nullptr, 9);
  EXPECT_EQ(rawEntry(""), kAbsent);
  // Three calls above pass a null key and each must be logged; the lower bound leaves room for a
  // call that logs more than once.
  EXPECT_GE(logged("null key"), 3);
}

// If enciphering a key varied between calls, the second write would land in a new entry instead of
// replacing the 1.
TEST_F(Settings, SameKeySameStoredKey) {
  auto& settings = SPUserDefault::getInstance();
  settings->setIntegerForKey("Ses", 1);
  settings->setIntegerForKey("Ses", 2);
  EXPECT_EQ(settings->getIntegerForKey("Ses", 0), 2);
  EXPECT_EQ(rawEntry("Ses"), SPEncryption::encryptString("2"));
}

}  // namespace
