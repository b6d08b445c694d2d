/*
 * Gives each test a fresh temp directory with the engine's settings store reopened in it, and
 * records log lines for later counting. The file helpers append names straight to that directory's
 * path, so they see what the engine writes there.
 */
#include "StoreFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

void StoreTest::SetUp() {
  char pattern[] = "/tmp/tarvix-store-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dataDir = std::string(pattern) + "/";
  useWritablePath(dataDir);
  engine::setLogSink([this](engine::LogLevel, const std::string& tag, const std::string& message) {
    logLines.push_back("[" + tag + "] " + message);
  });
}

void StoreTest::TearDown() {
  // The sink captures this fixture, so it must be replaced before the fixture is destroyed.
  engine::setLogSink({});
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
}

void StoreTest::useWritablePath(const std::string& path) {
  engine::FileUtils::getInstance()->setWritablePath(path);
  engine::UserDefault::getInstance()->reopen();
}

std::string StoreTest::readFile(const std::string& name) const {
  std::ifstream in(dataDir + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void StoreTest::writeFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(dataDir + name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool StoreTest::fileExists(const std::string& name) const {
  return std::filesystem::exists(dataDir + name);
}

int StoreTest::logged(const std::string& text) const {
  int count = 0;
  // The comparison adds 0 or 1, so a line holding the text twice counts once.
  for (const std::string& line : logLines) count += line.find(text) != std::string::npos;
  return count;
}
