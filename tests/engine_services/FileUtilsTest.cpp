/*
 * Checks file lookup, reading, atomic writing and clean-up against real files in a scratch
 * directory. Reads of relative names go through the search paths and then the resource root, while
 * writes of relative names go to the writable directory, so most tests set one or both before they
 * call anything. All tests share one FileUtils instance and the process environment, which is why
 * the fixture saves and restores both. The failure tests provoke real system errors with
 * permissions, limits and locks, and then compare the directory contents with what was there
 * before.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "ServiceTestSupport.h"

using engine::FileUtils;
using services_test::listDirectory;
using services_test::LogRecorder;
using services_test::readFile;
using services_test::ScratchDir;
using services_test::writeFile;

namespace {

// Restores the shared instance's settings and the environment after each test.
class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot = files->getResourceRoot();
    savedSearch = files->getSearchPaths();
    savedWritable = files->getWritablePath();
    saveEnv("XDG_DATA_HOME");
    saveEnv("HOME");
  }
  void TearDown() override {
    files->setResourceRoot(savedRoot);
    files->setSearchPaths(savedSearch);
    files->setWritablePath(savedWritable);
    // A variable that was unset is removed again, because setting it to an empty text would leave
    // it present in the environment.
    for (const auto& [name, value] : savedEnv) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }
  void saveEnv(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // The value is copied at once, since the pointer from getenv may no longer be valid after a
    // later setenv.
    savedEnv.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }

  const std::shared_ptr<FileUtils>& files = FileUtils::getInstance();
  ScratchDir dir;
  std::string savedRoot, savedWritable;
  std::vector<std::string> savedSearch;
  std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv;
};

TEST_F(FileUtilsTest, LooksUpThroughSearchPathsThenRoot) {
  // both.png exists in HD and in the root with different places to find it, so the returned path
  // shows which folder won. The other files exist in one folder each, to show what is and is not
  // reachable.
  writeFile(dir / "res/HD/both.png", "hd");
  writeFile(dir / "res/both.png", "root");
  writeFile(dir / "res/HD/fonts/only_hd.ttf", "font");
  writeFile(dir / "res/only_root.txt", "r");
  writeFile(dir / "res/SD/sd_only.png", "sd");
  files->setResourceRoot(dir / "res");

  struct Case {
    std::vector<std::string> searchPaths;
    std::string name;
    std::string expected;  // relative to the scratch dir; empty: not found
  };
  // With {"SD", "HD"} the SD folder exists but has no both.png, so the lookup moves on to HD. With
  // {"HD"} alone, sd_only.png is in neither HD nor the root, so nothing is found although the file
  // is on disk.
  const Case cases[] = {
      {{"HD"}, "both.png", "res/HD/both.png"},
      {{"HD"}, "fonts/only_hd.ttf", "res/HD/fonts/only_hd.ttf"},
      {{"HD"}, "only_root.txt", "res/only_root.txt"},
      {{"HD"}, "sd_only.png", ""},          // another set's file is not visible
      {{"HDR", "HD"}, "both.png", "res/HD/both.png"},  // a missing folder is skipped
      {{"SD", "HD"}, "both.png", "res/HD/both.png"},
      {{}, "both.png", "res/both.png"},
      {{"HD/"}, "both.png", "res/HD/both.png"},
      {{dir / "res/SD"}, "sd_only.png", "res/SD/sd_only.png"},  // absolute search path
      {{"HD"}, "HD", ""},                    // a folder is not a file
      {{"HD"}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files->setSearchPaths(c.searchPaths);
    // An expected miss stays an empty text; joining it to the scratch directory would give a path
    // instead.
    const std::string expected = c.expected.empty() ? "" : dir / c.expected;
    EXPECT_EQ(files->fullPathForFilename(c.name), expected);
    EXPECT_EQ(files->isFileExist(c.name), !c.expected.empty());
  }
}

TEST_F(FileUtilsTest, AbsolutePathsPassThrough) {
  files->setResourceRoot(dir / "res");
  writeFile(dir / "elsewhere.txt", "x");
  EXPECT_EQ(files->fullPathForFilename(dir / "elsewhere.txt"), dir / "elsewhere.txt");
  EXPECT_TRUE(files->isFileExist(dir / "elsewhere.txt"));
  // An absolute path comes back unchanged even when no file is there, unlike a relative name,
  // which gives an empty text. Callers need isFileExist to tell the difference.
  EXPECT_EQ(files->fullPathForFilename(dir / "absent.txt"), dir / "absent.txt");
  EXPECT_FALSE(files->isFileExist(dir / "absent.txt"));
}

TEST_F(FileUtilsTest, EachMissingNameIsLoggedOnce) {
  files->setResourceRoot(dir / "res");
  files->setSearchPaths({"HD"});
  LogRecorder log;
  // Three rounds over the same names show that repeated misses add no further lines, whether they
  // come from a path lookup or from a read.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(files->fullPathForFilename("nope/a.png"), "");
    EXPECT_EQ(files->getStringFromFile("nope/b.png"), "");
    EXPECT_FALSE(files->isFileExist("nope/c.png"));  // asking whether it exists is no error
  }
  EXPECT_EQ(log.count("FileUtils", "nope/a.png"), 1);
  EXPECT_EQ(log.count("FileUtils", "nope/b.png"), 1);
  EXPECT_EQ(log.count("FileUtils", "nope/c.png"), 0);
}

TEST_F(FileUtilsTest, ReadsTextAndBytesWhole) {
  // The length of 12 is given because the text has a zero byte at index 3; without it the string
  // would end after "PNG". The byte 0xff at index 5 catches any sign or text conversion.
  const std::string bytes("PNG\0\x01\xff tail\n", 12);
  writeFile(dir / "res/HD/blob.bin", bytes);
  files->setResourceRoot(dir / "res");
  files->setSearchPaths({"HD"});

  EXPECT_EQ(files->getStringFromFile("blob.bin"), bytes);
  const std::vector<std::uint8_t> data = files->getDataFromFile("blob.bin");
  ASSERT_EQ(data.size(), bytes.size());
  EXPECT_EQ(data[3], 0u);
  EXPECT_EQ(data[5], 0xffu);
  EXPECT_TRUE(files->getDataFromFile("missing.bin").empty());
}

TEST_F(FileUtilsTest, WritablePathFollowsTheEnvironmentUnlessSet) {
  // From here the environment decides the path. The expectations below change the variables
  // without setting the path again, so it has to be worked out on each call.
  files->setWritablePath("");
  setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
  setenv("HOME", (dir / "home").c_str(), 1);
  EXPECT_EQ(files->getWritablePath(), dir / "xdg/tarvix/");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg/tarvix"));

  // A relative XDG_DATA_HOME is invalid by the base-directory rules and ignored.
  setenv("XDG_DATA_HOME", "relative/dir", 1);
  // The fallback is .local/share under HOME, both for a relative value and, below, for a missing
  // one.
  EXPECT_EQ(files->getWritablePath(), dir / "home/.local/share/tarvix/");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(files->getWritablePath(), dir / "home/.local/share/tarvix/");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "home/.local/share/tarvix"));

  // A path that was set wins over the environment, although HOME still has its value here. The
  // result gains a trailing slash, so callers can append a file name directly.
  files->setWritablePath(dir / "data");  // no trailing slash
  EXPECT_EQ(files->getWritablePath(), dir / "data/");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
}

TEST_F(FileUtilsTest, AtomicWriteReplacesWholeFileAndLeavesNoTemp) {
  files->setWritablePath(dir / "data");
  EXPECT_TRUE(files->writeFileAtomically("doc", "first version, longer"));
  // The new text is shorter than the old one, so writing over the old bytes in place would leave a
  // tail of the first version behind.
  EXPECT_TRUE(files->writeFileAtomically(dir / "data/doc", "second"));  // absolute, same file
  EXPECT_EQ(readFile(dir / "data/doc"), "second");
  EXPECT_TRUE(files->writeFileAtomically("empty", ""));
  EXPECT_TRUE(std::filesystem::exists(dir / "data/empty"));
  EXPECT_EQ(std::filesystem::file_size(dir / "data/empty"), 0u);
  // The full listing is compared, so a temporary file left by any of the writes above would fail
  // here.
  EXPECT_EQ(listDirectory(dir / "data"), (std::vector<std::string>{"doc", "empty"}));

  // The old file's permissions survive the replacement.
  chmod((dir / "data/doc").c_str(), 0600);
  // Replacing a file by renaming a new one over it brings the new file's mode along, so the writer
  // has to carry the old mode over.
  EXPECT_TRUE(files->writeFileAtomically("doc", "third"));
  struct stat info {};
  ASSERT_EQ(stat((dir / "data/doc").c_str(), &info), 0);
  // The mask drops the file type bits, which st_mode holds beside the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  EXPECT_TRUE(files->removeFile("doc"));
  // The second removal reports failure because the first one already took the file away.
  EXPECT_FALSE(files->removeFile("doc"));
  EXPECT_TRUE(files->createDirectory("sub/deeper"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "data/sub/deeper"));
}

// A relative writable directory is fixed against the working directory when it is set, so
// paths built from it are absolute: reading them does not go to the resources and writing
// them does not nest the directory inside itself.
TEST_F(FileUtilsTest, RelativeWritablePathBecomesAbsoluteWhenSet) {
  // The working directory belongs to the whole process. The checks in between are EXPECTs, which
  // do not leave the test on failure, so the line that restores it is still reached.
  const std::filesystem::path savedCwd = std::filesystem::current_path();
  std::filesystem::create_directories(dir / "cwd");
  std::filesystem::current_path(dir / "cwd");
  files->setResourceRoot(dir / "res");
  files->setSearchPaths({"HD"});

  // The working directory is dir/cwd, so "./nested/data/" loses its dot and "../beside" climbs to
  // dir/beside/. Each result ends in exactly one slash, whether or not the given path had one.
  const struct {
    const char* given;
    std::string expected;
  } cases[] = {
      {"data", dir / "cwd/data/"},
      {"./nested/data/", dir / "cwd/nested/data/"},
      {"../beside", dir / "beside/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    files->setWritablePath(c.given);
    EXPECT_EQ(files->getWritablePath(), c.expected);
    const std::string document = files->getWritablePath() + "doc";
    EXPECT_TRUE(files->writeFileAtomically(document, "saved"));
    EXPECT_TRUE(files->isFileExist(document));
    EXPECT_EQ(files->getStringFromFile(document), "saved");
    EXPECT_EQ(readFile(c.expected + "doc"), "saved");
  }
  // Moving the working directory later does not move the data.
  files->setWritablePath("data");
  // The path was fixed as dir/cwd/data/ by the call above; resolving it on each read would now
  // give dir/data/.
  std::filesystem::current_path(dir.path());
  EXPECT_EQ(files->getWritablePath(), dir / "cwd/data/");
  std::filesystem::current_path(savedCwd);
  EXPECT_FALSE(std::filesystem::exists(dir / "cwd/data/cwd"));
}

// The one rule for relative names: reads look for a resource, writes go to the writable
// directory; absolute paths mean themselves to both.
TEST_F(FileUtilsTest, RelativeNamesReadAsResourcesAndWriteIntoTheWritableDirectory) {
  writeFile(dir / "res/HD/same.txt", "resource");
  files->setResourceRoot(dir / "res");
  files->setSearchPaths({"HD"});
  files->setWritablePath(dir / "data");

  EXPECT_TRUE(files->writeFileAtomically("same.txt", "written"));
  EXPECT_EQ(readFile(dir / "data/same.txt"), "written");
  // Two files now answer to this name. The relative read still finds the one in res/HD, and only
  // the absolute path reaches the written text.
  EXPECT_EQ(files->getStringFromFile("same.txt"), "resource");
  EXPECT_EQ(files->getStringFromFile(dir / "data/same.txt"), "written");
  EXPECT_FALSE(files->isFileExist("only_written.txt"));
  EXPECT_TRUE(files->writeFileAtomically("only_written.txt", "w"));
  EXPECT_FALSE(files->isFileExist("only_written.txt"));  // not a resource
  EXPECT_TRUE(files->isFileExist(files->getWritablePath() + "only_written.txt"));
  // Removal follows the rule for writes: it deletes data/same.txt and leaves the resource of the
  // same name in place.
  EXPECT_TRUE(files->removeFile("same.txt"));
  EXPECT_EQ(readFile(dir / "res/HD/same.txt"), "resource");
}

TEST_F(FileUtilsTest, ReplacingKeepsThePreviousVersionBeside) {
  files->setWritablePath(dir / "data");
  const std::string doc = files->getWritablePath() + "doc";
  const std::string previous = FileUtils::previousVersionPath(doc);
  EXPECT_EQ(previous, doc + ".prev");

  // One older version is kept. After "one" there is none, after "two" it holds "one", and after
  // "three" it holds "two", with "one" gone.
  EXPECT_TRUE(files->replaceFileKeepingPrevious(doc, "one"));
  EXPECT_FALSE(std::filesystem::exists(previous));  // nothing was there to keep
  EXPECT_TRUE(files->replaceFileKeepingPrevious(doc, "two"));
  EXPECT_EQ(readFile(previous), "one");
  EXPECT_TRUE(files->replaceFileKeepingPrevious(doc, "three"));
  EXPECT_EQ(readFile(doc), "three");
  EXPECT_EQ(readFile(previous), "two");
  // The plain atomic write leaves the previous version alone.
  EXPECT_TRUE(files->writeFileAtomically(doc, "four"));
  EXPECT_EQ(readFile(previous), "two");
  // The two names are separate files: changing one in place leaves the other.
  writeFile(doc, "edited in place");
  EXPECT_EQ(readFile(previous), "two");
  EXPECT_EQ(listDirectory(dir / "data"), (std::vector<std::string>{"doc", "doc.prev"}));

  // A failed replacement changes neither.
  chmod((dir / "data").c_str(), 0500);
  // Root is not held back by directory permissions, so the write would succeed and the check is
  // skipped. For other users mode 0500 blocks creating or renaming entries in the folder.
  if (geteuid() != 0) {
    LogRecorder log;
    EXPECT_FALSE(files->replaceFileKeepingPrevious(doc, "five"));
    EXPECT_EQ(readFile(doc), "edited in place");
    EXPECT_EQ(readFile(previous), "two");
  }
  // Write permission has to come back before the files in this folder can be deleted.
  chmod((dir / "data").c_str(), 0700);
}

TEST_F(FileUtilsTest, StaleTemporariesAreSweptButLiveOnesKept) {
  files->setWritablePath(dir / "data");
  const std::string data = files->getWritablePath();
  // A stale name ends in ".tmp-" and six letters or digits; the part in front may be empty, as in
  // the last one. The names further down miss this by length, by an underscore or by having no
  // such ending.
  for (const char* name : {"doc.tmp-Ab3xY9", "UserDefault.sqlite.prev.tmp-000000", ".tmp-zzzzzz"})
    writeFile(data + name, "left by a killed save");
  // Not ours: other patterns, and a folder with our pattern.
  for (const char* name :
       {"doc", "doc.prev", "doc.tmp-abc", "doc.tmp-abcdefg", "doc.tmp-ab_def", "notes.tmp"})
    writeFile(data + name, "keep");
  std::filesystem::create_directories(data + "dir.tmp-ABCDEF");
  // A writer at work holds a lock on its temp file.
  writeFile(data + "live.tmp-QWERTY", "being written");
  // A flock lock belongs to the open file description, not the process. The sweep opens the file
  // for itself, so it meets this lock even though both run in the same process.
  const int liveFd = open((data + "live.tmp-QWERTY").c_str(), O_RDONLY);
  ASSERT_GE(liveFd, 0);
  ASSERT_EQ(flock(liveFd, LOCK_EX), 0);

  LogRecorder log;
  EXPECT_EQ(files->removeStaleTemporaries(), 3);
  EXPECT_EQ(log.count("FileUtils", "removed 3 temp files"), 1);
  // The expected names stand in byte order, where "_" comes before "c", because comparing vectors
  // also compares the order.
  EXPECT_EQ(listDirectory(data),
            (std::vector<std::string>{"dir.tmp-ABCDEF", "doc", "doc.prev", "doc.tmp-ab_def", "doc.tmp-abc",
                                      "doc.tmp-abcdefg", "live.tmp-QWERTY", "notes.tmp"}));
  // Closing the only descriptor releases the lock, and the file's name already fits the pattern,
  // so the next sweep takes it.
  close(liveFd);  // the writer is gone: its file is now stale
  EXPECT_EQ(files->removeStaleTemporaries(), 1);
  EXPECT_FALSE(std::filesystem::exists(data + "live.tmp-QWERTY"));
  EXPECT_EQ(files->removeStaleTemporaries(), 0);
}

// Each way an atomic write can fail must leave what was there before, and no temp file.
TEST_F(FileUtilsTest, FailedAtomicWriteKeepsTheOldFile) {
  // Each case runs as arrange, during, write, after. Whatever during changes for the whole
  // process, after has to undo before the results are checked.
  struct Case {
    const char* name;
    std::function<std::string(const std::string& folder)> arrange;  // returns the target
    std::function<void()> during;                                    // set up just before
    std::function<void()> after;
    bool needsNonRoot = false;
  };
  // 65536 bytes, far above the 1000-byte limit used below, so that write fails after part of the
  // data is already in the file.
  const std::string big(64 * 1024, 'n');
  rlimit savedLimit {};
  getrlimit(RLIMIT_FSIZE, &savedLimit);
  const Case cases[] = {
      {"rename onto a folder",
       [](const std::string& folder) {
         // A file cannot be renamed over a directory, so this case fails at the last step, when
         // the temporary file is already written.
         writeFile(folder + "target/keep.txt", "inside");
         return folder + "target";
       },
       {}, {}},
      {"write cut short by the file size limit",
       [](const std::string& folder) {
         writeFile(folder + "target", "old");
         return folder + "target";
       },
       [&] {
         signal(SIGXFSZ, SIG_IGN);  // get EFBIG instead of the signal
         rlimit limit = savedLimit;
         // Only the soft limit is lowered. The hard limit stays as it was, so a process without
         // privileges can raise the soft one again afterwards.
         limit.rlim_cur = 1000;
         setrlimit(RLIMIT_FSIZE, &limit);
       },
       [&] {
         // The limit goes back first; with the default signal action restored before it, a write
         // past 1000 bytes would end the process.
         setrlimit(RLIMIT_FSIZE, &savedLimit);
         signal(SIGXFSZ, SIG_DFL);
       }},
      {"folder is read-only",
       [](const std::string& folder) {
         writeFile(folder + "target", "old");
         // The mode is changed after the old file is written, because the folder accepts no new
         // entries from then on.
         chmod(folder.c_str(), 0500);
         return folder + "target";
       },
       {}, {}, true},
      {"folder does not exist",
       [](const std::string& folder) { return folder + "not/here/target"; }, {}, {}},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsNonRoot && geteuid() == 0) continue;  // root writes into read-only folders
    const std::string folder = dir / ("case" + std::to_string(index++) + "/");
    std::filesystem::create_directories(folder);
    const std::string target = c.arrange(folder);
    // Taken after arrange, so it lists what the failed write must leave exactly as it is.
    const auto before = listDirectory(folder);
    const std::string oldContent =
        std::filesystem::is_regular_file(target) ? readFile(target) : std::string();

    LogRecorder log;
    if (c.during) c.during();
    const bool written = files->writeFileAtomically(target, big);
    // Undone before any check, because the file size limit would also apply to files the test run
    // itself writes.
    if (c.after) c.after();

    EXPECT_FALSE(written);
    EXPECT_GE(log.count("FileUtils", target), 1);
    // Gives the read-only case its write permission back, so the folder's contents can be deleted
    // later.
    chmod(folder.c_str(), 0700);
    EXPECT_EQ(listDirectory(folder), before);  // no temp file left
    if (std::filesystem::is_regular_file(target)) {
      EXPECT_EQ(readFile(target), oldContent);
    }
    // Reached by the rename case, where the target is a folder and its contents must have
    // survived.
    if (std::filesystem::is_directory(target)) {
      EXPECT_EQ(readFile(target + "/keep.txt"), "inside");
    }
  }
}

}  // namespace
