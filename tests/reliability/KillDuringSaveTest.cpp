// The kill-during-save trial: a child process saves a stored document and a settings entry in
// a loop and is killed at a random moment, over and over. After each kill the next start
// (sweeping stale temp files, opening the store, loading the document) must find the old or
// the new content, never damage or a reset, and leave no temp file behind.
//
// TARVIX_KILL_TRIALS sets the number of trials (a few hundred by default; scripts/fuzz.sh asks
// for a thousand).
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "progression/SPEncryption.h"
#include "progression/SPFileModel.h"
#include "progression/SPUserDefault.h"

namespace {

constexpr int kDefaultTrials = 300;
constexpr const char* kDocument = "trialdoc";
constexpr const char* kCountKey = "trial_count";

// Enciphered like the game's documents, and large enough that a write takes a while.
class TrialDocument : public SPFileModel {
 public:
  TrialDocument() {
    fileName = kDocument;
    encrypted = true;
    preload();
    if (!document.HasMember("count")) {
      document.AddMember("count", 0, getAllocator());
      document.AddMember("padding", rapidjson::Value(std::string(3000, 'p').c_str(), getAllocator()),
                         getAllocator());
    }
  }
  int count() const { return document["count"].GetInt(); }
  bool whole() const {
    return document.HasMember("padding") && document["padding"].GetStringLength() == 3000;
  }
  void setCount(int value) { document["count"].SetInt(value); }
};

int trialCount() {
  const char* text = std::getenv("TARVIX_KILL_TRIALS");
  const int trials = text ? std::atoi(text) : 0;
  return trials > 0 ? trials : kDefaultTrials;
}

// The child: saves n+1, n+2, ... in the document and then in the store, and reports each
// number once both hold it. It never returns.
[[noreturn]] void saveUntilKilled(int reportFd) {
  engine::setLogSink({});
  auto* document = new TrialDocument();
  const auto& settings = SPUserDefault::getInstance();
  for (int n = document->count() + 1;; ++n) {
    document->setCount(n);
    document->save();
    settings->setIntegerForKey(kCountKey, n);
    if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(3);
  }
}

std::vector<std::string> strayFiles(const std::string& folder) {
  static const std::set<std::string> expected = {kDocument,
                                                 std::string(kDocument) + ".prev",
                                                 "UserDefault.sqlite",
                                                 "UserDefault.sqlite-wal",
                                                 "UserDefault.sqlite-shm",
                                                 "UserDefault.sqlite.prev"};
  std::vector<std::string> stray;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!expected.count(name)) stray.push_back(name);
  }
  return stray;
}

TEST(KillDuringSave, EveryRestartFindsTheOldOrTheNewContent) {
  char pattern[] = "/tmp/tarvix-kill-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = std::string(pattern) + "/";
  const auto& files = engine::FileUtils::getInstance();
  files->setWritablePath(folder);
  std::vector<std::string> problems;
  engine::setLogSink([&](engine::LogLevel level, const std::string& tag, const std::string& message) {
    if (level >= engine::LogLevel::Warning) problems.push_back("[" + tag + "] " + message);
  });
  engine::setLogLevel(engine::LogLevel::Error);

  const int trials = trialCount();
  // The moment of each kill is the only thing the wall clock decides here.
  std::mt19937 random(20240612);
  std::uniform_int_distribution<useconds_t> moment(0, 6000);
  // What the last restart found: the document's count and the store's (-1: not stored yet).
  int lastCount = 0, lastStored = -1;
  int temporaries = 0, killedMidway = 0, withoutPrevious = 0, reported = 0;
  bool previousSeen = false;
  for (int trial = 0; trial < trials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    engine::UserDefault::destroyInstance();  // the child must not share the connection
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      saveUntilKilled(pipeFds[1]);
    }
    close(pipeFds[1]);
    usleep(moment(random));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;
    // The last number the child saved in both places, and what the store held before the
    // child's next write.
    int acknowledged = lastCount, storedBefore = lastStored, n = 0;
    while (read(pipeFds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) acknowledged = storedBefore = n;
    close(pipeFds[0]);
    reported += acknowledged - lastCount > 0 ? acknowledged - lastCount : 0;

    // The next start.
    problems.clear();
    temporaries += files->removeStaleTemporaries();
    engine::UserDefault::getInstance()->reopen();
    auto* document = new TrialDocument();
    const int count = document->count();
    const bool whole = document->whole();
    document->release();
    const int stored = SPUserDefault::getInstance()->getIntegerForKey(kCountKey, -1);

    ASSERT_TRUE(whole) << "the document was reset";
    // Saved in this order: the document, the store entry, the report.
    ASSERT_TRUE(count == acknowledged || count == acknowledged + 1) << count << " after " << acknowledged;
    ASSERT_TRUE(stored == storedBefore || (stored == acknowledged + 1 && count == acknowledged + 1))
        << stored << " after " << acknowledged << " (document " << count << ")";
    ASSERT_TRUE(problems.empty()) << problems.front();
    ASSERT_TRUE(strayFiles(folder).empty()) << strayFiles(folder).front();
    killedMidway += count != acknowledged;
    const std::string previous = engine::FileUtils::previousVersionPath(folder + kDocument);
    if (!std::filesystem::exists(previous)) {
      // Only before the first save replaced anything.
      ASSERT_FALSE(previousSeen) << "the previous version went missing";
      ++withoutPrevious;
    } else {
      previousSeen = true;
      rapidjson::Document kept;
      const std::string text = SPEncryption::decryptString(files->getStringFromFile(previous));
      kept.Parse(text.c_str());
      ASSERT_TRUE(kept.IsObject()) << "the previous version is damaged";
      // The very first one is the empty document the first load created.
      if (kept.HasMember("count")) {
        EXPECT_LE(kept["count"].GetInt(), count);
      }
    }
    lastCount = count;
    lastStored = stored;
  }
  engine::UserDefault::destroyInstance();
  engine::setLogSink({});
  engine::setLogLevel(engine::LogLevel::Debug);
  std::printf(
      "kill trials: %d; saves completed: %d; kills between the document's save and the "
      "store's: %d; temp files swept at restarts: %d; restarts before any previous version: "
      "%d; last count %d\n",
      trials, reported, killedMidway, temporaries, withoutPrevious, lastCount);
  RecordProperty("trials", trials);
  RecordProperty("temporaries_swept", temporaries);
  EXPECT_GT(lastCount, 0);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
