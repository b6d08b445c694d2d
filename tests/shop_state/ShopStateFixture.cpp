/*
 * Gives each test an empty temporary directory, points the engine's files and settings at it, and
 * drops the shared shop manager so that its next use loads from there. The helpers read and write
 * the stored document directly, past the manager, which lets a test compare what was saved with
 * what the manager reports. Log messages are collected along the way and can be counted by text.
 */
#include "ShopStateFixture.h"

#include <rapidjson/document.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "progression/SPEncryption.h"
#include "progression/SPUserDefault.h"
#include "progression/ShopDataModel.h"

void ShopStateTest::SetUp() {
  // mkdtemp replaces the X characters in place, so this must be a writable array and not a pointer
  // to a literal.
  char pattern[] = "/tmp/tarvix-shop-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dataDir = std::string(pattern) + "/";
  engine::FileUtils::getInstance()->setWritablePath(dataDir);
  engine::UserDefault::getInstance()->reopen();
  ShopManager::destroyInstance();
  engine::setLogSink([this](engine::LogLevel, const std::string& tag, const std::string& message) {
    logLines.push_back("[" + tag + "] " + message);
  });
}

void ShopStateTest::TearDown() {
  ShopManager::destroyInstance();
  // The sink captures this fixture, so it has to be removed before the fixture is destroyed.
  engine::setLogSink({});
  engine::UserDefault::getInstance()->close();
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
}

ShopManager& ShopStateTest::reload() {
  ShopManager::destroyInstance();
  return shop();
}

// A file that cannot be opened reads as empty text, not as an error.
std::string ShopStateTest::rawDocument() const {
  std::ifstream in(dataDir + ShopDataModel::kFileName, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ShopStateTest::documentText() const { return SPEncryption::decryptString(rawDocument()); }

void ShopStateTest::writeDocument(const std::string& bytes) const {
  std::ofstream out(dataDir + ShopDataModel::kFileName, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool ShopStateTest::documentExists() const {
  return std::filesystem::exists(dataDir + ShopDataModel::kFileName);
}

void ShopStateTest::removeDocument() const {
  std::filesystem::remove(dataDir + ShopDataModel::kFileName);
}

// A missing or mistyped list records a failure as well as returning empty, so a test expecting an
// empty list cannot pass by accident.
std::vector<int> ShopStateTest::storedList(const char* key) const {
  rapidjson::Document document;
  document.Parse(documentText().c_str());
  std::vector<int> values;
  if (!document.IsObject() || !document.HasMember(key) || !document[key].IsArray()) {
    ADD_FAILURE() << "no stored list " << key << " in " << documentText();
    return values;
  }
  for (const auto& element : document[key].GetArray()) {
    EXPECT_TRUE(element.IsInt()) << key;
    if (element.IsInt()) values.push_back(element.GetInt());
  }
  return values;
}

std::vector<std::string> ShopStateTest::storedKeys() const {
  rapidjson::Document document;
  document.Parse(documentText().c_str());
  std::vector<std::string> keys;
  if (!document.IsObject()) return keys;
  for (const auto& member : document.GetObject()) keys.emplace_back(member.name.GetString());
  return keys;
}

// Returns -1 when no selection is stored.
int ShopStateTest::storedSelection() const {
  return SPUserDefault::getInstance()->getIntegerForKey("pknife", -1);
}

// Counts matching lines, so text repeated within one line counts once.
int ShopStateTest::logged(const std::string& text) const {
  int count = 0;
  for (const std::string& line : logLines) count += line.find(text) != std::string::npos;
  return count;
}

std::vector<int> packKnives() {
  std::vector<int> knives;
  for (int id = 1087; id <= 1102; ++id) knives.push_back(id);
  for (int id = 1119; id <= 1134; ++id) knives.push_back(id);
  return knives;
}
