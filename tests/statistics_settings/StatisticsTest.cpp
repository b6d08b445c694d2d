/*
 * Checks the statistics document through the manager that fills it. Tests raise the manager's
 * pending counters, let save_all_statistic fold them into the data model, and compare the model's
 * getters and the deciphered file text. Constructing a manager already reads or creates the file,
 * so a test that plants its own content has to write it first.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DataDirFixture.h"
#include "progression/SPEncryption.h"
#include "progression/StatisticDataModel.h"
#include "progression/StatisticManager.h"

namespace {

// Has to be the name the manager itself uses, since the tests read, plant and remove its file
// through it.
constexpr const char* kFile = "axjylkexrnemoal";

class StatisticsTest : public DataDirTest {
 protected:
  /// The stored document as plain JSON text.
  std::string storedText() const { return SPEncryption::decryptString(readFile(kFile)); }
};

TEST_F(StatisticsTest, FreshDocumentHoldsSevenZeroCountersAndAnEmptyBossList) {
  StatisticManager manager;
  // No save has been requested yet: construction alone writes the document. The exact text is
  // compared, so the order of the members is fixed too.
  EXPECT_EQ(storedText(),
            "{\"knifes_hit\":0,\"bosses\":0,\"apples\":0,\"stages\":0,\"games\":0,"
            "\"free_gift_c\":0,\"continue_c\":0,\"every_boss_kill_count\":[]}");
  StatisticDataModel* model = manager.getDataModel();
  EXPECT_EQ(model->get_knifes_hit() + model->get_bosses() + model->get_apples() +
                model->get_stages() + model->get_games() + model->get_free_gift_count() +
                model->get_continue_count(),
            0);
  EXPECT_TRUE(model->get_all_bosses_kill().empty());
}

TEST_F(StatisticsTest, SavingFoldsEveryPendingCounterIntoItsMemberAndResetsIt) {
  StatisticManager manager;
  manager.games = 1;
  manager.knifes_hit = 2;
  manager.apples = 3;
  manager.stages = 4;
  manager.bosses = 5;
  manager.free_gifts = 6;
  manager.continues = 7;
  manager.save_all_statistic();
  manager.games = 10;  // a second round adds, it does not replace
  manager.save_all_statistic();

  StatisticDataModel* model = manager.getDataModel();
  // The rows are read after both saves. games is 1 + 10 = 11, while the other six were reset to 0
  // by the first save, gained nothing from the second and keep their first values.
  const struct {
    const char* name;
    int stored;
    int pending;
    int expected;
  } rows[] = {
      {"games", model->get_games(), manager.games, 11},
      {"knifes_hit", model->get_knifes_hit(), manager.knifes_hit, 2},
      {"apples", model->get_apples(), manager.apples, 3},
      {"stages", model->get_stages(), manager.stages, 4},
      {"bosses", model->get_bosses(), manager.bosses, 5},
      {"free_gift_c", model->get_free_gift_count(), manager.free_gifts, 6},
      {"continue_c", model->get_continue_count(), manager.continues, 7},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(row.stored, row.expected) << row.name;
    EXPECT_EQ(row.pending, 0) << row.name;
  }

  // Another process reads the same numbers back.
  StatisticManager reopened;
  EXPECT_EQ(reopened.getDataModel()->get_games(), 11);
  EXPECT_EQ(reopened.getDataModel()->get_continue_count(), 7);
}

TEST_F(StatisticsTest, SameBossTwiceInOneGameGivesOneEntryWithCountTwo) {
  StatisticManager manager;
  for (int kill = 0; kill < 2; ++kill) {
    // The total is raised by hand beside add_boss_kill; the expected 2 shows that the call does
    // not raise it as well.
    manager.bosses += 1;
    manager.add_boss_kill(2015, 1);
  }
  manager.save_all_statistic();
  EXPECT_EQ(manager.getDataModel()->get_bosses(), 2);
  EXPECT_EQ(manager.getDataModel()->get_all_bosses_kill(), (std::map<SHOP_ITEM, int>{{2015, 2}}));
  EXPECT_NE(storedText().find("\"every_boss_kill_count\":[{\"type\":2015,\"count\":2}]"),
            std::string::npos)
      << storedText();
  EXPECT_TRUE(manager.boss_kills.empty());
}

TEST_F(StatisticsTest, BossEntriesKeepTheOrderOfFirstDefeat) {
  StatisticManager manager;
  manager.add_boss_kill(2030, 1);
  manager.save_all_statistic();
  // Within one save bosses go in ascending order, after the ones already listed.
  manager.add_boss_kill(2040, 1);
  manager.add_boss_kill(2012, 1);
  // 2030 is already listed with 1, so it keeps its place and becomes 1 + 2 = 3. The new bosses
  // follow as 2012, 2040, although 2040 was reported first.
  manager.add_boss_kill(2030, 2);
  manager.save_all_statistic();
  EXPECT_NE(storedText().find("[{\"type\":2030,\"count\":3},{\"type\":2012,\"count\":1},"
                              "{\"type\":2040,\"count\":1}]"),
            std::string::npos)
      << storedText();
}

TEST_F(StatisticsTest, SavingWithNothingPendingStillWritesAndChangesNothing) {
  StatisticManager manager;
  manager.add_boss_kill(2015, 1);
  manager.apples = 9;
  manager.save_all_statistic();
  const std::string before = storedText();

  // With the file gone, only a real write can bring it back, so a skipped save cannot pass as
  // unchanged content.
  removeFile(kFile);
  manager.save_all_statistic();
  ASSERT_TRUE(fileExists(kFile)) << "the document is written even when nothing was pending";
  EXPECT_EQ(storedText(), before);
}

TEST_F(StatisticsTest, MembersOfTheWrongKindAreResetAndMissingOnesAdded) {
  // games is a string and the boss list an object, and other counters are absent. Only apples is
  // well formed, and its 41 has to survive the repair.
  writeFile(kFile, SPEncryption::encryptString(
                       "{\"games\":\"many\",\"apples\":41,\"every_boss_kill_count\":{}}"));
  StatisticManager manager;
  StatisticDataModel* model = manager.getDataModel();
  EXPECT_EQ(model->get_apples(), 41);
  EXPECT_EQ(model->get_games(), 0);
  manager.games = 1;
  // Saving on top of the repair shows that the boss list takes entries again, although the file
  // held an object in its place.
  manager.add_boss_kill(2020, 1);
  manager.save_all_statistic();
  EXPECT_EQ(model->get_games(), 1);
  EXPECT_EQ(model->get_all_bosses_kill(), (std::map<SHOP_ITEM, int>{{2020, 1}}));
}

TEST_F(StatisticsTest, DamagedFileStartsOverFromZero) {
  writeFile(kFile, "not letters at all");
  StatisticManager manager;
  EXPECT_EQ(manager.getDataModel()->get_knifes_hit(), 0);
  // rfind from position 0 can match only at the very start, so this is a "starts with" test. It
  // also shows that construction replaced the damaged file on disk.
  EXPECT_EQ(storedText().rfind("{\"knifes_hit\":0,", 0), 0u) << storedText();
}

}  // namespace
