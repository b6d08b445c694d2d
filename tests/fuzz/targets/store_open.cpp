// The settings store opened on any file bytes (with any good copy or write-ahead log beside
// it): opening never fails, and a value written afterwards reads back after reopening.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/UserDefault.h"
#include "progression/SPUserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string& folder = fuzz::setUp();
  const fuzz::Halves input = fuzz::split(data, size);
  engine::UserDefault::destroyInstance();
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
    std::filesystem::remove(entry.path(), ignored);
  const std::string path = folder + engine::UserDefault::kFileName;
  fuzz::writeFile(path, input.first);
  if (!input.second.empty())
    fuzz::writeFile(path + ((input.selector & 0x80) != 0 ? ".prev" : "-wal"), input.second);

  const auto& store = engine::UserDefault::getInstance();
  store->reopen();
  // Whatever the file held, the game's enciphered reads give a value or their default.
  const auto& settings = SPUserDefault::getInstance();
  settings->getIntegerForKey("coins", 0);
  settings->getBoolForKey("gplayconnected", false);
  settings->getStringForKey("name", "x");
  store->setIntegerForKey("fuzz", 7);
  const bool inFile = store->getDatabasePath() == path;
  store->reopen();
  if (inFile) FUZZ_CHECK(store->getIntegerForKey("fuzz", 0) == 7);
  engine::UserDefault::destroyInstance();
  return 0;
}
