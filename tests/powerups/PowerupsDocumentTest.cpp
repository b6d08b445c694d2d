// The stored document: a fresh install, keeping progress across launches, damaged files,
// and which operations write.
#include "PowerupsFixture.h"
#include "progression/Powerups.h"
#include "progression/PowerupsDataModel.h"

namespace {

// Compared with storedText() byte for byte, so member order, compact form and the spelling of the
// names all count. The 0 in powerup_in_progress is the number of POWERUP_SECOND_CHANCE, not a mark
// for "none".
constexpr const char* kFreshDocument =
    R"({"unlocked_poweups":[],"current_powerup_xp":0,"powerup_in_progress":0,"powerup_level":[],)"
    R"("powerup_index":0,"powerup_rolled_index":0})";

}  // namespace

TEST_F(PowerupsTest, FreshInstallStartsWithTheSecondChanceAndNothingUnlocked) {
  EXPECT_EQ(manager().get_powerup_in_progress(), POWERUP_SECOND_CHANCE);
  EXPECT_EQ(manager().get_current_powerup_xp(), 0);
  EXPECT_EQ(manager().get_powerup_completed_count(), 0);
  EXPECT_EQ(manager().get_rolled_powerup_index(), 0);
  EXPECT_EQ(Powerups::get_powerup_requarement(), 100);
  EXPECT_EQ(Powerups::get_unlocked_poweups_count(), 0);
  EXPECT_TRUE(manager().get_all_unlocked_poweups().empty());
  EXPECT_TRUE(manager().get_powerups_levels().empty());
  EXPECT_FALSE(Powerups::get_powerup_button_stop_blikning());
  for (POWERUP_TYPE type : Powerups::get_all_powerup_list_for_layer()) {
    EXPECT_FALSE(manager().is_powerup_unlocked(type)) << type;
    EXPECT_EQ(manager().get_powerup_level(type), 0) << type;
    EXPECT_EQ(Powerups::get_powerup_cooldown(type), -1) << type;
  }
  // Checked last, so it also shows that none of the reads above changed the stored document.
  EXPECT_EQ(storedText(), kFreshDocument);
}

TEST_F(PowerupsTest, ProgressSurvivesTheNextLaunch) {
  // Unlocking writes nothing by itself. These two reach the file with the writes that follow, such
  // as the level change, and would be lost if relaunch() came right after them.
  manager().set_powerup_unlocked(POWERUP_EXTRA_CONTINUE);
  manager().set_powerup_unlocked(POWERUP_SECOND_CHANCE);
  manager().add_powerup_levels({{POWERUP_EXTRA_CONTINUE, 2}, {POWERUP_SECOND_CHANCE, 1}});
  manager().set_current_powerup_xp(42);
  manager().set_powerup_in_progress(POWERUP_GOLDEN_APPLE);
  manager().add_completed_powerup_count(3);
  manager().set_rolled_powerup_index(2);
  Powerups::set_powerup_cooldown(POWERUP_DOUBLE_XP, 7);
  Powerups::set_powerup_button_stop_blikning(true);

  // Drops the manager, so the checks below see what was loaded from the files and not what was
  // left in memory.
  relaunch();
  // In order of first completion, not by number.
  EXPECT_EQ(manager().get_all_unlocked_poweups(),
            (std::vector<POWERUP_TYPE>{POWERUP_EXTRA_CONTINUE, POWERUP_SECOND_CHANCE}));
  EXPECT_EQ(manager().get_powerup_level(POWERUP_EXTRA_CONTINUE), 2);
  EXPECT_EQ(manager().get_powerup_level(POWERUP_SECOND_CHANCE), 1);
  EXPECT_EQ(manager().get_current_powerup_xp(), 42);
  EXPECT_EQ(manager().get_powerup_in_progress(), POWERUP_GOLDEN_APPLE);
  EXPECT_EQ(manager().get_powerup_completed_count(), 3);
  EXPECT_EQ(manager().get_rolled_powerup_index(), 2);
  EXPECT_EQ(Powerups::get_powerup_cooldown(POWERUP_DOUBLE_XP), 7);
  EXPECT_TRUE(Powerups::get_powerup_button_stop_blikning());
  EXPECT_EQ(Powerups::get_unlocked_poweups_count(), 2);
}

TEST_F(PowerupsTest, UnlockingOnlyAppendsOnce) {
  manager().set_powerup_unlocked(POWERUP_DOUBLE_XP);
  manager().set_powerup_unlocked(POWERUP_DOUBLE_XP);
  EXPECT_EQ(manager().get_all_unlocked_poweups(), std::vector<POWERUP_TYPE>{POWERUP_DOUBLE_XP});
}

TEST_F(PowerupsTest, UnlockingAndAnEmptyLevelChangeDoNotWrite) {
  manager().set_powerup_unlocked(POWERUP_BONUS_APPLES);
  manager().add_powerup_levels({});
  EXPECT_EQ(storedText(), kFreshDocument);
  // The next write takes the unlock along.
  manager().set_current_powerup_xp(5);
  // 6 is the number of POWERUP_BONUS_APPLES. The brackets in the pattern make sure it is the only
  // entry.
  EXPECT_NE(storedText().find(R"("unlocked_poweups":[6])"), std::string::npos) << storedText();
}

TEST_F(PowerupsTest, LevelChangesAddToEntriesOrAppendThem) {
  manager().add_powerup_levels({{POWERUP_DOUBLE_XP, 1}});
  // The second chance has no entry yet and gets one with 2; the double XP goes from 1 to 1 + 3 =
  // 4.
  manager().add_powerup_levels({{POWERUP_SECOND_CHANCE, 2}, {POWERUP_DOUBLE_XP, 3}});
  EXPECT_EQ(manager().get_powerup_level(POWERUP_DOUBLE_XP), 4);
  EXPECT_EQ(manager().get_powerup_level(POWERUP_SECOND_CHANCE), 2);
  // The map sorts by number, so it cannot show the stored order. The text check below does:
  // entries stay in the order they were first added, 9 before 0.
  EXPECT_EQ(manager().get_powerups_levels(),
            (std::map<POWERUP_TYPE, int>{{POWERUP_SECOND_CHANCE, 2}, {POWERUP_DOUBLE_XP, 4}}));
  EXPECT_NE(storedText().find(R"("powerup_level":[{"powerup":9,"level":4},{"powerup":0,"level":2}])"),
            std::string::npos)
      << storedText();
}

TEST_F(PowerupsTest, DamagedFilesStartOverFromTheDefaults) {
  const char* damaged[] = {
      "",                    // empty
      "not json at all",     // not JSON
      "[1,2,3]",             // valid, but not an object
      R"({"current_powe)",   // cut short
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    // The text is enciphered on writing, so the damage lies in the JSON and not in the letters. An
    // empty text gives an empty file.
    writeStoredText(text);
    relaunch();
    EXPECT_EQ(manager().get_powerup_in_progress(), POWERUP_SECOND_CHANCE);
    EXPECT_EQ(manager().get_current_powerup_xp(), 0);
    EXPECT_EQ(storedText(), kFreshDocument);
  }
}

TEST_F(PowerupsTest, MissingMembersAreAddedAndWrongKindsReset) {
  // 5 is not an array and "two" is not a number, so both are reset in place, while the valid 70 is
  // kept.
  writeStoredText(R"({"current_powerup_xp":70,"unlocked_poweups":5,"powerup_index":"two","powerup_level":[{"powerup":1,"level":2},{"junk":1},3]})");
  relaunch();
  EXPECT_EQ(manager().get_current_powerup_xp(), 70);
  EXPECT_TRUE(manager().get_all_unlocked_poweups().empty());
  EXPECT_EQ(manager().get_powerup_completed_count(), 0);
  EXPECT_EQ(manager().get_powerup_level(POWERUP_EXTRA_CONTINUE), 2);
  // {"junk":1} and 3 are skipped when the levels are read, yet the text below still holds them: an
  // array of the right kind is not tidied up.
  EXPECT_EQ(manager().get_powerups_levels().size(), 1u);
  EXPECT_EQ(manager().get_powerup_in_progress(), POWERUP_SECOND_CHANCE);
  // Stored members keep their place; the missing ones follow in their own order.
  EXPECT_EQ(storedText(),
            R"({"current_powerup_xp":70,"unlocked_poweups":[],"powerup_index":0,)"
            R"("powerup_level":[{"powerup":1,"level":2},{"junk":1},3],"powerup_in_progress":0,"powerup_rolled_index":0})");
}

TEST_F(PowerupsTest, AMissingInProgressMemberReadsAsNone) {
  PowerupsDataModel* model = manager().getDataModel();
  ASSERT_NE(model, nullptr);
  // Only a document changed behind the model's back can lose the member; reading it must not
  // invent a power-up.
  writeStoredText(R"({"unlocked_poweups":[]})");
  // The qualified call runs only the base class's loading, so the missing member is not added. A
  // relaunch() would put it back as 0, as the test above shows, and 0 reads as the second chance.
  model->SPFileModel::preload();
  EXPECT_EQ(model->get_powerup_in_progress(), POWERUP_NONE);
}
