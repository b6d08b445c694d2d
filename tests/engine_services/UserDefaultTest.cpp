/*
 * Runs the key-value store on a real SQLite file in a scratch directory and checks its values,
 * defaults, survival of a kill and recovery from damage. The fixture redirects the writable path
 * and reopens the shared store, so each test begins with a file of its own. Writes first land in a
 * log beside the database; a flush or close folds them into the main file and renews a good copy.
 * The recovery tests therefore close the store, damage the file and reopen, in that order.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>

#include "ServiceTestSupport.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

using engine::FileUtils;
using engine::UserDefault;
using services_test::LogRecorder;
using services_test::ScratchDir;
using services_test::writeFile;

namespace {

class UserDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedWritable = FileUtils::getInstance()->getWritablePath();
    FileUtils::getInstance()->setWritablePath(dir.path());
    // The store was obtained while the fixture was constructed, before the path changed, so it has
    // to be opened again here.
    store->reopen();
  }
  void TearDown() override {
    // Comes before the path is restored and before `dir` is deleted, because destroying the store
    // still writes its good copy.
    UserDefault::destroyInstance();
    FileUtils::getInstance()->setWritablePath(savedWritable);
  }
  std::string dbPath() const { return dir / UserDefault::kFileName; }

  // Destroyed with the fixture, after TearDown, so the files outlive the open store.
  ScratchDir dir;
  std::string savedWritable;
  const std::shared_ptr<UserDefault>& store = UserDefault::getInstance();
};

TEST_F(UserDefaultTest, OpensItsFileInTheWritableDirectory) {
  EXPECT_EQ(store->getDatabasePath(), dbPath());
  store->setIntegerForKey("x", 1);
  EXPECT_TRUE(std::filesystem::exists(dbPath()));
}

TEST_F(UserDefaultTest, ValuesRoundTripAndSurviveReopening) {
  // Serves as both key and value. Its quotes and semicolon would break a statement that had the
  // text pasted in rather than bound.
  const std::string awkward = "it's \"quoted\"; DROP TABLE data; --";
  // The explicit length keeps the zero byte; without it the string would end after "a".
  const std::string withNul("a\0b", 3);
  store->setBoolForKey("bool_true", true);
  store->setBoolForKey("bool_false", false);
  store->setIntegerForKey("int_max", INT_MAX);
  store->setIntegerForKey("int_min", INT_MIN);
  store->setFloatForKey("float", 0.1f);
  store->setDoubleForKey("double", 1.0 / 3.0);
  store->setStringForKey("string", "apples");
  store->setStringForKey("empty", "");
  store->setStringForKey(awkward.c_str(), awkward);
  store->setStringForKey("nul", withNul);
  store->setStringForKey("utf8", "\xc3\xa9t\xc3\xa9");

  // The first pass reads through the connection that wrote the values, the second after a reopen,
  // so from what reached the disk. The defaults passed in differ from the stored values, so a lost
  // key can't pass as a hit.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "same connection" : "after reopening");
    EXPECT_TRUE(store->getBoolForKey("bool_true", false));
    EXPECT_FALSE(store->getBoolForKey("bool_false", true));
    EXPECT_EQ(store->getIntegerForKey("int_max", 0), INT_MAX);
    EXPECT_EQ(store->getIntegerForKey("int_min", 0), INT_MIN);
    // Neither 0.1f nor 1.0 / 3.0 has a short exact decimal form, so equality here demands storage
    // without rounding.
    EXPECT_EQ(store->getFloatForKey("float", 0), 0.1f);
    EXPECT_EQ(store->getDoubleForKey("double", 0), 1.0 / 3.0);
    EXPECT_EQ(store->getStringForKey("string", "x"), "apples");
    EXPECT_EQ(store->getStringForKey("empty", "x"), "");
    // An empty string is a stored value and must not be taken for a missing key.
    EXPECT_TRUE(store->hasKey("empty"));
    EXPECT_EQ(store->getStringForKey(awkward.c_str(), "x"), awkward);
    EXPECT_EQ(store->getStringForKey("nul", "x"), withNul);
    EXPECT_EQ(store->getStringForKey("utf8", "x"), "\xc3\xa9t\xc3\xa9");
    store->reopen();
  }
}

TEST_F(UserDefaultTest, MissingKeysGiveTheDefaultAndWriteNothing) {
  EXPECT_TRUE(store->getBoolForKey("none", true));
  EXPECT_FALSE(store->getBoolForKey("none", false));
  EXPECT_EQ(store->getIntegerForKey("none", 5), 5);
  EXPECT_EQ(store->getFloatForKey("none", 2.5f), 2.5f);
  EXPECT_EQ(store->getDoubleForKey("none", -1.25), -1.25);
  EXPECT_EQ(store->getStringForKey("none", "fallback"), "fallback");
  EXPECT_EQ(store->getIntegerForKey("none"), 0);
  // The reads above must not have inserted their defaults under the key.
  EXPECT_FALSE(store->hasKey("none"));
}

TEST_F(UserDefaultTest, OverwriteDeleteAndReadingAcrossTypes) {
  store->setIntegerForKey("k", 7);
  store->setIntegerForKey("k", 8);
  EXPECT_EQ(store->getIntegerForKey("k", 0), 8);
  // The type is converted on reading: the integer 8 comes back as "8", 8.0 and true.
  EXPECT_EQ(store->getStringForKey("k", ""), "8");
  EXPECT_EQ(store->getFloatForKey("k", 0), 8.0f);
  EXPECT_TRUE(store->getBoolForKey("k", false));

  store->setStringForKey("k", "42 apples");
  EXPECT_EQ(store->getIntegerForKey("k", 0), 42);  // the number at the start of the text
  store->setStringForKey("k", "true");
  // Text without a leading number would read as 0, so the word "true" needs its own handling.
  EXPECT_TRUE(store->getBoolForKey("k", false));
  store->setFloatForKey("k", 2.75f);
  // The fraction is cut off, not rounded: 2.75 gives 2, not 3.
  EXPECT_EQ(store->getIntegerForKey("k", 0), 2);

  store->deleteValueForKey("k");
  EXPECT_FALSE(store->hasKey("k"));
  EXPECT_EQ(store->getIntegerForKey("k", -3), -3);
  store->deleteValueForKey("never there");  // harmless
  // Shows that the deletion reached the file and not just the open connection.
  store->reopen();
  EXPECT_FALSE(store->hasKey("k"));
}

TEST_F(UserDefaultTest, NullKeyReadsDefaultAndWritesNothing) {
  LogRecorder log;
  store->setIntegerForKey(nullptr, 3);
  EXPECT_EQ(store->getIntegerForKey(nullptr, 9), 9);
  EXPECT_FALSE(store->hasKey(nullptr));
  store->deleteValueForKey(nullptr);
  // Four calls above pass a null key; at least three of them have to report it.
  EXPECT_GE(log.count("UserDefault", "null key"), 3);
}

// The child process stores values and is killed the instant each call returns; a value the
// store reported as written must be there when the parent opens the file afterwards.
TEST_F(UserDefaultTest, ValueWrittenJustBeforeKillSurvives) {
  // The file is kept between rounds, so each child opens what an earlier killed process left
  // behind.
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    UserDefault::destroyInstance();  // the child must not share the parent's connection
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const auto& childStore = UserDefault::getInstance();
      childStore->setIntegerForKey("round", round);
      childStore->setStringForKey(("last_" + std::to_string(round)).c_str(), "written");
      // SIGKILL can't be caught, so no destructor, close or flush runs; only what the two set
      // calls already wrote can survive.
      kill(getpid(), SIGKILL);
      _exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that exited normally or crashed by itself would prove nothing about the kill.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    store->reopen();
    EXPECT_EQ(store->getIntegerForKey("round", -1), round);
    // Recovery must not lose older values either: round 3 looks for last_0 to last_3.
    for (int earlier = 0; earlier <= round; ++earlier) {
      EXPECT_EQ(store->getStringForKey(("last_" + std::to_string(earlier)).c_str(), ""), "written");
    }
  }
}

// Declared early because the good copy test uses it ahead of its definition.
std::string readMainFileOnly(const std::string& dbFile, const std::string& copy, const char* key);

// Fills a store, closes it (folding the log into the file) and damages the file.
void corruptPages(const std::string& path) {
  // Opening with both in and out keeps the contents; out alone would truncate the file.
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(4096);  // keep page 1 (header and schema): the damage is found only on reading
  // 8192 bytes cover two pages of 4096, bytes 4096 to 12287.
  const std::string junk(8192, '\xa5');
  file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// With 300 entries the values alone take 30000 bytes, more than seven pages of 4096, so damage in
// the middle hits real data.
void fillAndClose(UserDefault& store, int count) {
  store.reopen();
  for (int i = 0; i < count; ++i) {
    store.setStringForKey(("key" + std::to_string(i)).c_str(), std::string(100, 'v'));
  }
  store.close();  // folds the log into the file and keeps the good copy
}

// Every kind of damage: the file is moved aside and the store comes back from the good copy
// that the last clean close kept.
TEST_F(UserDefaultTest, DamagedFileIsMovedAsideAndRestoredFromTheGoodCopy) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> damage;
  };
  // A fraction of 0 leaves an empty file. SQLite accepts that as a new database, so the store
  // itself has to notice that data was lost.
  const auto resize = [](const std::string& path, double fraction) {
    std::filesystem::resize_file(
        path, static_cast<std::uintmax_t>(static_cast<double>(std::filesystem::file_size(path)) * fraction));
  };
  const Case cases[] = {
      {"not a database at all", [](const std::string& path) { writeFile(path, std::string(3000, 'z')); }},
      {"pages overwritten", corruptPages},
      {"zeroed",
       [](const std::string& path) { writeFile(path, std::string(std::filesystem::file_size(path), '\0')); }},
      {"truncated to half", [&](const std::string& path) { resize(path, 0.5); }},
      {"emptied", [&](const std::string& path) { resize(path, 0); }},
      {"bit-flipped",
       [](const std::string& path) {
         std::string bytes = services_test::readFile(path);
         // Starts at byte 0, so the header is hit too: the 'S' that opens an SQLite file, 0x53,
         // becomes 0x57.
         for (std::size_t i = 0; i < bytes.size(); i += 16) bytes[i] = static_cast<char>(bytes[i] ^ 0x04);
         writeFile(path, bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fillAndClose(*store, 300);
    // The main file must hold everything before it is damaged; entries left in a log would blur
    // what recovery achieved.
    ASSERT_FALSE(std::filesystem::exists(dbPath() + "-wal"));
    ASSERT_TRUE(std::filesystem::exists(FileUtils::previousVersionPath(dbPath())));
    c.damage(dbPath());

    // Created after the fill, so the counts cover this reopen alone.
    LogRecorder log;
    store->reopen();
    EXPECT_EQ(log.count("UserDefault", "started from its last good copy"), 1);
    EXPECT_EQ(store->getDatabasePath(), dbPath());
    EXPECT_TRUE(std::filesystem::exists(dbPath() + ".damaged"));
    // The first and last keys stand for the whole range.
    EXPECT_EQ(store->getStringForKey("key0", ""), std::string(100, 'v'));
    EXPECT_EQ(store->getStringForKey("key299", ""), std::string(100, 'v'));
    // The restored store must also accept writes and keep them across another open.
    store->setIntegerForKey("fresh", 11);
    store->reopen();
    EXPECT_EQ(store->getIntegerForKey("fresh", 0), 11);
    store->deleteValueForKey("fresh");
  }
}

// Without a good copy, the entries on the pages before the damage are read back.
TEST_F(UserDefaultTest, EntriesBeforeTheDamageAreReadBackWithoutAGoodCopy) {
  fillAndClose(*store, 300);
  // With the copy gone, the store can only salvage entries from the damaged file.
  std::filesystem::remove(FileUtils::previousVersionPath(dbPath()));
  {
    // One leaf page in the middle of the table is overwritten.
    std::fstream file(dbPath(), std::ios::in | std::ios::out | std::ios::binary);
    // The integer divisions round the middle down to a page start: a file of 45056 bytes gives
    // 22528, then page index 5, then offset 20480.
    file.seekp(static_cast<std::streamoff>(std::filesystem::file_size(dbPath()) / 2 / 4096 * 4096));
    const std::string junk(4096, '\xa5');
    file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  LogRecorder log;
  store->reopen();
  EXPECT_EQ(log.count("UserDefault", "started from empty"), 1);
  int readBack = 0;
  // hasKey adds 1 or 0, which counts the surviving entries.
  for (int i = 0; i < 300; ++i) readBack += store->hasKey(("key" + std::to_string(i)).c_str());
  EXPECT_GT(readBack, 0);
  EXPECT_LT(readBack, 300);
  EXPECT_TRUE(store->hasKey("key0"));  // the first page survived
  // The number in the log must match what can really be read.
  EXPECT_EQ(log.count("UserDefault", "read back " + std::to_string(readBack) + " entries"), 1);
}

TEST_F(UserDefaultTest, DamagedGoodCopyStartsTheStoreEmpty) {
  fillAndClose(*store, 10);
  // Neither file is a database now, so both the main file and the fallback must be refused.
  writeFile(dbPath(), std::string(3000, 'z'));
  writeFile(FileUtils::previousVersionPath(dbPath()), std::string(3000, 'y'));
  LogRecorder log;
  store->reopen();
  EXPECT_EQ(log.count("UserDefault", "the good copy"), 1);
  EXPECT_EQ(log.count("UserDefault", "started from empty"), 1);
  EXPECT_FALSE(store->hasKey("key1"));
  store->setIntegerForKey("fresh", 11);
  store->reopen();
  EXPECT_EQ(store->getIntegerForKey("fresh", 0), 11);
}

// The good copy follows the store: taken on opening, flushing and closing, never of a damaged
// file.
TEST_F(UserDefaultTest, GoodCopyIsTakenOnOpenFlushAndClose) {
  const std::string copy = FileUtils::previousVersionPath(dbPath());
  // Already there, because the reopen in SetUp took one.
  EXPECT_TRUE(std::filesystem::exists(copy));
  const auto copyHolds = [&](const char* key) {
    // Reads through a probe file that is overwritten on each call, so SQLite never opens the good
    // copy itself.
    return readMainFileOnly(copy, dir / "probe.sqlite", key) != "<missing>";
  };
  store->setStringForKey("a", "1");
  // Written after the last copy was taken, so it can't be in there yet.
  EXPECT_FALSE(copyHolds("a"));
  store->flush();
  EXPECT_TRUE(copyHolds("a"));
  store->setStringForKey("b", "2");
  store->close();
  EXPECT_TRUE(copyHolds("b"));
  store->reopen();
  store->setStringForKey("c", "3");
  // No flush or close comes first: destroying the store has to renew the copy by itself.
  UserDefault::destroyInstance();
  EXPECT_TRUE(copyHolds("c"));
}

TEST_F(UserDefaultTest, UnopenableDirectoryFallsBackToMemory) {
  // No directory can be made beneath a regular file, whatever rights the user has, so this fails
  // for root as well.
  writeFile(dir / "plain_file", "x");
  FileUtils::getInstance()->setWritablePath(dir / "plain_file/sub");  // cannot be created
  LogRecorder log;
  store->reopen();
  EXPECT_EQ(store->getDatabasePath(), ":memory:");
  EXPECT_GE(log.count("UserDefault", "cannot open"), 1);
  store->setIntegerForKey("session", 4);
  // The fallback still works as a store for as long as it stays open.
  EXPECT_EQ(store->getIntegerForKey("session", 0), 4);
}

// What a reader of the main file alone (a backup, a copy) sees under `key`.
std::string readMainFileOnly(const std::string& dbFile, const std::string& copy, const char* key) {
  // The log file is left behind on purpose, so SQLite sees only what has been folded into the main
  // file.
  std::filesystem::copy_file(dbFile, copy, std::filesystem::copy_options::overwrite_existing);
  sqlite3* db = nullptr;
  // Also the result when the file can't be opened or has no such table, not just when the key is
  // absent.
  std::string value = "<missing>";
  if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM data WHERE key = ?1", -1, &stmt, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key, -1, SQLITE_TRANSIENT);
      if (sqlite3_step(stmt) == SQLITE_ROW) {
        value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      }
    }
    // Must precede the close, since sqlite3_close refuses while a statement is open. Finalizing a
    // null statement does nothing.
    sqlite3_finalize(stmt);
  }
  // Outside the branch, because a failed open can still leave a handle to release.
  sqlite3_close(db);
  return value;
}

TEST_F(UserDefaultTest, FlushFoldsTheLogIntoTheMainFile) {
  store->setStringForKey("a", "b");
  EXPECT_EQ(readMainFileOnly(dbPath(), dir / "copy1.sqlite", "a"), "<missing>");  // still in the log
  store->flush();
  EXPECT_EQ(readMainFileOnly(dbPath(), dir / "copy2.sqlite", "a"), "b");
  store->close();
  EXPECT_EQ(store->getStringForKey("a", ""), "b");  // opens again on use
}

}  // namespace
