/*
 * Gives each test its own temporary data folder and imitates new launches within it. SetUp sets
 * the folder before reopening the settings store, so the store starts out there, and relaunch()
 * drops the manager but keeps the files. The text helpers bypass the manager and apply the cipher
 * themselves.
 */
#include "PowerupsFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "progression/PowerupsDataModel.h"
#include "progression/SPEncryption.h"

void PowerupsTest::SetUp() {
  // mkdtemp fills in the X's in place, so this must be a writable array.
  char pattern[] = "/tmp/tarvix-powerups-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dataDir = std::string(pattern) + "/";
  engine::FileUtils::getInstance()->setWritablePath(dataDir);
  engine::UserDefault::getInstance()->reopen();
  PowerupsManager::destroyInstance();
  engine::seedRandom(4711);
}

void PowerupsTest::TearDown() {
  PowerupsManager::destroyInstance();
  engine::UserDefault::getInstance()->close();
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
}

void PowerupsTest::relaunch() {
  PowerupsManager::destroyInstance();
  engine::UserDefault::getInstance()->reopen();
}

std::string PowerupsTest::storedText() const {
  std::ifstream in(dataDir + PowerupsDataModel::kFileName, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return SPEncryption::decryptString(text.str());
}

void PowerupsTest::writeStoredText(const std::string& json) const {
  std::ofstream out(dataDir + PowerupsDataModel::kFileName, std::ios::binary | std::ios::trunc);
  out << SPEncryption::encryptString(json);
}
