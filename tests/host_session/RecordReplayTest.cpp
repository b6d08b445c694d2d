// The proof that a session repeats exactly: the real program records a run, plays it back in
// a fresh data folder, and the stored documents, the settings store and the last picture come
// out the same, byte for byte. Also: a hand-written script with every kind of event replays
// identically twice and becomes a checked session when recorded again.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "SessionFormat.h"

namespace {

namespace fs = std::filesystem;

// The data folder's files that expectSameState compares byte for byte; each must exist in the
// first folder, so a run that saved nothing cannot pass.
const char* const kStoredDocuments[] = {"knifedsaljdnz1", "kngggdsaljdseddf", "axjylkexrnemoal"};

// The result of one program run. An exit code of -1 means that the command did not end by a normal
// exit.
struct ProgramRun {
  int exitCode = -1;
  std::string output;
};

class RecordReplayTest : public ::testing::Test {
 protected:
  // Gives each test its own folder, named after the test. The folder is emptied at the start and
  // not at the end, so old data cannot leak into a run that expects a fresh folder, while logs,
  // sessions and pictures stay available after a failure.
  void SetUp() override {
    const char* out = std::getenv("TARVIX_TEST_OUTPUT");
    root = fs::path(out ? out : fs::temp_directory_path().string()) / "record-replay" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root);
    fs::create_directories(root);
  }

  /// Runs tarvix with `arguments` (stdout and stderr kept).
  ProgramRun tarvix(const std::string& arguments) {
    // The counter gives each run in a test its own log (run1.log, run2.log), so a later run does
    // not overwrite an earlier one's output.
    const fs::path log = root / ("run" + std::to_string(++runs) + ".log");
    // The command goes through the shell with its paths unquoted, so the output folder must
    // contain no spaces or shell characters. The order of the redirections matters: 2>&1 has to
    // follow the file, or stderr would not reach the log.
    const std::string command = std::string(TARVIX_BINARY) + " " + arguments + " >" + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    ProgramRun run;
    // The system call returns a wait status, not the exit code itself, and WEXITSTATUS has a
    // meaning only once WIFEXITED has confirmed a normal exit.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
  }

  // Reads a whole file unchanged. A missing file gives an empty string, so two missing files would
  // compare equal; callers need a check of existence or size beside the comparison.
  static std::string bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  /// Every row of the settings store (keys and values as stored, enciphered).
  static std::map<std::string, std::string> settingsRows(const fs::path& folder) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    // Opening read-only keeps the check from creating or changing the store. A missing file
    // therefore fails here and gives an empty map.
    if (sqlite3_open_v2((folder / "UserDefault.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
      // SQLite usually hands out a connection even when opening fails, and it must still be
      // closed.
      sqlite3_close(db);
      return rows;
    }
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, CAST(value AS TEXT) FROM data", -1, &statement, nullptr);
    // If the query could not be prepared, the statement is still null and the loop is skipped. The
    // column pointers last only until the next step, so the row's text is copied into the map at
    // once; a NULL column becomes an empty string.
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
      rows[key ? key : ""] = value ? value : "";
    }
    // The statement has to be finalized before the connection closes, because sqlite3_close
    // refuses while a statement is still open.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
  }

  // Compares the stored documents and then the settings rows of two data folders. A failed ASSERT
  // leaves only this helper, so the calling test continues.
  void expectSameState(const fs::path& a, const fs::path& b) {
    for (const char* name : kStoredDocuments) {
      ASSERT_TRUE(fs::exists(a / name)) << name;
      EXPECT_EQ(bytes(a / name), bytes(b / name)) << name << " differs";
    }
    const auto rowsA = settingsRows(a);
    // An unreadable store yields an empty map, and two empty maps would be equal. Requiring more
    // than five rows rules that out.
    EXPECT_GT(rowsA.size(), 5u) << "the settings store was written";
    EXPECT_EQ(rowsA, settingsRows(b));
  }

  fs::path root;
  int runs = 0;
};

TEST_F(RecordReplayTest, AnAutoplayedSessionReplaysToTheSameDocumentsAndPicture) {
  const fs::path session = root / "bot.session";
  // The two runs get separate data folders, so the replay can reach the same state only through
  // the session file and not through data left by the recording.
  const ProgramRun record =
      tarvix("--headless --seed 11 --autoplay-stages 12 --data-dir " + (root / "a").string() + " --record " +
             session.string() + " --screenshot " + (root / "a.png").string() + "@end");
  ASSERT_EQ(record.exitCode, 0) << record.output;
  EXPECT_NE(record.output.find("autoplay: 12 stages"), std::string::npos) << record.output;

  tarvix::host::Session recorded;
  ASSERT_TRUE(tarvix::host::readSessionFile(session.string(), recorded));
  EXPECT_EQ(recorded.skippedLines, 0);
  EXPECT_EQ(recorded.header.seed, 11u);
  EXPECT_TRUE(recorded.header.freshData);
  int touches = 0, checks = 0;
  for (const auto& event : recorded.events) {
    touches += event.kind == tarvix::host::SessionEventKind::TouchBegan ? 1 : 0;
    checks += event.kind == tarvix::host::SessionEventKind::Check ? 1 : 0;
  }
  EXPECT_GT(touches, 40) << "the bot's knives and buttons are in the session";
  EXPECT_GE(checks, 2);
  // An end event in last place shows that the recording was closed and not cut short.
  ASSERT_EQ(recorded.events.back().kind, tarvix::host::SessionEventKind::End);

  const ProgramRun replay =
      tarvix("--headless --replay " + session.string() + " --data-dir " + (root / "b").string() +
             " --screenshot " + (root / "b.png").string() + "@end");
  ASSERT_EQ(replay.exitCode, 0) << replay.output;
  EXPECT_NE(replay.output.find("checks match"), std::string::npos) << replay.output;
  expectSameState(root / "a", root / "b");
  const std::string picture = bytes(root / "a.png");
  // The size check comes first because two pictures that were never written would both read as
  // empty and match.
  EXPECT_GT(picture.size(), 1000u);
  EXPECT_EQ(picture, bytes(root / "b.png")) << "the last frames differ";
}

TEST_F(RecordReplayTest, TheBotPlaysTheSameGameForTheSameSeed) {
  // Plays six stages into a folder and session named after the run and returns the session's
  // bytes. It uses EXPECT because ASSERT needs a function returning void, and this lambda returns
  // a string.
  auto botSession = [this](const std::string& name, int seed) {
    const ProgramRun run =
        tarvix("--headless --seed " + std::to_string(seed) + " --autoplay-stages 6 --data-dir " +
               (root / name).string() + " --record " + (root / (name + ".session")).string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return bytes(root / (name + ".session"));
  };
  const std::string first = botSession("first", 8);
  EXPECT_GT(first.size(), 500u);
  EXPECT_EQ(first, botSession("again", 8)) << "the same seed, the same throws at the same frames";
  expectSameState(root / "first", root / "again");
  EXPECT_NE(first, botSession("other", 9)) << "another seed, another game";
}

TEST_F(RecordReplayTest, AScriptOfEveryEventReplaysTheSameTwiceAndRecordsAsChecked) {
  // The menu's play button of a 540x960 screen, knives thrown, a drag, the quit question
  // opened and closed by the back key, a spell in the background, and a damaged line.
  const fs::path script = root / "script.session";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // script before the program opens it. Frame numbers must not decrease from line to line, or the
  // later line would be skipped.
  std::ofstream(script) << "tarvix-session 1\n"
                           "seed 21\nsize 540x960\nclock 1600000000\nonline yes\nvideos on\ndata fresh\n"
                           "100 back\n"
                           "140 back-pressed\n"
                           "141 back-released\n"
                           "170 tap 378 288.84\n"
                           "240 touch-began 270 480\n"
                           "241 touch-moved 300 470\n"
                           "243 touch-ended 320 460\n"
                           "260 tap 270 480\n"
                           "280 tap 270 480\n"
                           "300 jump 1 2\n"
                           "310 background\n"
                           "430 foreground\n"
                           "460 tap 270 480\n"
                           "900 end\n";
  const ProgramRun first = tarvix("--headless --replay " + script.string() + " --data-dir " +
                                  (root / "a").string() + " --record " + (root / "checked.session").string() +
                                  " --screenshot " + (root / "a.png").string() + "@end");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_NE(first.output.find("line 17"), std::string::npos) << "the damaged line is named: " << first.output;
  const ProgramRun second =
      tarvix("--headless --replay " + script.string() + " --data-dir " + (root / "b").string() +
             " --screenshot " + (root / "b.png").string() + "@end");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  expectSameState(root / "a", root / "b");
  EXPECT_EQ(bytes(root / "a.png"), bytes(root / "b.png"));

  // The copy carries checks of what the script did; it replays with every check matching.
  tarvix::host::Session checked;
  ASSERT_TRUE(tarvix::host::readSessionFile((root / "checked.session").string(), checked));
  EXPECT_EQ(checked.header.seed, 21u);
  EXPECT_EQ(checked.header.clock, 1600000000);
  // The end event is last, so the final check is the one before it.
  const auto& last = checked.events[checked.events.size() - 2];
  ASSERT_EQ(last.kind, tarvix::host::SessionEventKind::Check);
  EXPECT_GE(last.state.stage, 1) << "the script's play button started a game";
  EXPECT_GE(last.state.score, 1) << "and its knives stuck";
  // This run replays the recorded copy, not the script, so matching documents show that the copy
  // holds all the input that shaped them.
  const ProgramRun third = tarvix("--headless --replay " + (root / "checked.session").string() +
                                  " --data-dir " + (root / "c").string());
  ASSERT_EQ(third.exitCode, 0) << third.output;
  EXPECT_NE(third.output.find("checks match"), std::string::npos) << third.output;
  expectSameState(root / "a", root / "c");
}

// Exit code 4 marks a replay whose checks differ, 2 a session that cannot be read. The script has
// no input before frame 120, so a score of 99 cannot have been reached, and its single check gives
// "1 of 1".
TEST_F(RecordReplayTest, AReplayThatDiffersSaysWhereAndFails) {
  const fs::path script = root / "wrong.session";
  std::ofstream(script) << "tarvix-session 1\nseed 3\n"
                           "120 check score=99 stage=7 apples=5\n"
                           "121 end\n";
  const ProgramRun run =
      tarvix("--headless --replay " + script.string() + " --data-dir " + (root / "a").string());
  EXPECT_EQ(run.exitCode, 4) << run.output;
  EXPECT_NE(run.output.find("differs at frame 120"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("1 of 1 checks differ"), std::string::npos) << run.output;

  const ProgramRun missing = tarvix("--headless --replay " + (root / "none.session").string());
  EXPECT_EQ(missing.exitCode, 2) << missing.output;
}

}  // namespace
