/*
 * Gives each test its own directory under /tmp and points the engine's shared writable path and
 * settings store at it. SetUp has to run before the file helpers, because they prepend dataDir to
 * the bare name they get. TearDown closes the store before it deletes the directory.
 */
#include "DataDirFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

void DataDirTest::SetUp() {
  // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
  // literal.
  char pattern[] = "/tmp/tarvix-stats-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dataDir = std::string(pattern) + "/";
  engine::FileUtils::getInstance()->setWritablePath(dataDir);
  engine::UserDefault::getInstance()->reopen();
}

void DataDirTest::TearDown() {
  engine::UserDefault::getInstance()->close();
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
}

std::string DataDirTest::readFile(const std::string& name) const {
  std::ifstream in(dataDir + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void DataDirTest::writeFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(dataDir + name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool DataDirTest::fileExists(const std::string& name) const {
  return std::filesystem::exists(dataDir + name);
}

void DataDirTest::removeFile(const std::string& name) const {
  std::error_code ignored;
  std::filesystem::remove(dataDir + name, ignored);
}
