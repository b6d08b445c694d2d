// Names of the effects and of the boss hit sounds, and the variant rules.
#include <algorithm>
#include <set>

#include "SoundFixture.h"
#include "engine/base/Random.h"

namespace {

// Pins the strings that connect sound ids to files on disk, since a wrong name would only show as
// silence. An id and a play type go through gSoundName to a name, and fullSoundPath wraps that
// name into a path. Boss hits take a second route, where get_boss_hit_sound_name builds the name
// from an item id and a variant. The last test joins that route to the shipped manifest. Random
// variants come from the engine's generator, so seeding it makes a run repeatable.
struct NameCase {
  // Kept as a plain int so that the table can hold values with no enumerator, such as 46 and 499.
  int sound;
  // An int for the same reason: the play type 5 lies outside the range that selects a variant.
  int playType;
  const char* name;
};

}  // namespace

TEST_F(SoundTest, NamesFollowTheTableAndThePlayType) {
  const NameCase cases[] = {
      {SOUND_BUTTON_CLICK, SOUND_PLAY_RANDOM, "ev_button_click"},
      {SOUND_THROW, SOUND_PLAY_VARIANT_2, "ev_throw_2"},
      {SOUND_HIT, SOUND_PLAY_VARIANT_1, "hit/ev_hit_1"},
      {SOUND_KNIFE_ON_KNIFE, SOUND_PLAY_VARIANT_3, "hit/ev_knife_clash_3"},
      {SOUND_APPLE_HIT_GOLD, SOUND_PLAY_VARIANT_2, "hit/ev_apple_hit_gold_2"},
      // A fourth variant is asked for by number even though no file has it.
      {SOUND_SPIKE, SOUND_PLAY_VARIANT_4, "ev_spike_4"},
      // No variant, or a play type outside 0..4: the bare stem.
      {SOUND_TARGET_APPEAR, SOUND_PLAY_NO_VARIANT, "ev_target_appear_"},
      {SOUND_APPLE_HIT, 5, "hit/ev_apple_hit_"},
      // Sounds without variants ignore the play type, even digits that belong to their stem.
      {SOUND_GAME_OVER, SOUND_PLAY_VARIANT_2, "ev_game_over"},
      {SOUND_GAME_OVER, SOUND_PLAY_RANDOM, "ev_game_over"},
      {SOUND_VIDEO_WATCHED, SOUND_PLAY_VARIANT_1, "ev_video_watched_3"},
      {SOUND_CONTINUE_TIMER, SOUND_PLAY_NO_VARIANT, "ev_conitinue_timer"},
      {SOUND_BOSS_HIT, SOUND_PLAY_VARIANT_1, "boss_hit/ev_hit_"},
      {SOUND_PWR_UP_EXTRA_APPLES, SOUND_PLAY_RANDOM, "powerups/ev_pwr_up_extra_apples"},
      {SOUND_RANDOM_KNIFE_SWITCH, SOUND_PLAY_RANDOM, "ev_random_knife_switch"},
      // Outside the table.
      {46, SOUND_PLAY_RANDOM, ""},
      {499, SOUND_PLAY_VARIANT_1, ""},
      {SOUND_NONE, SOUND_PLAY_RANDOM, ""},
  };
  for (const auto& c : cases) {
    // The casts carry the out-of-range numbers through the typed interface, which must answer them
    // with an empty name or a bare stem.
    EXPECT_EQ(director().gSoundName(static_cast<gSound>(c.sound), static_cast<sound_play_type>(c.playType)),
              c.name)
        << "sound " << c.sound << ", play type " << c.playType;
  }
}

TEST_F(SoundTest, FullPathIsTheFolderTheNameAndTheExtension) {
  // The folder inside the name is kept: "MP3/" + "hit/ev_hit_2" + ".mp3".
  EXPECT_EQ(director().fullSoundPath("hit/ev_hit_2"), "MP3/hit/ev_hit_2.mp3");
  // A value outside the table names a file that does not exist rather than nothing.
  EXPECT_EQ(director().fullSoundPath(director().gSoundName(static_cast<gSound>(77), SOUND_PLAY_RANDOM)),
            "MP3/.mp3");
}

TEST_F(SoundTest, RandomPlayTypeDrawsEachOfTheThreeVariantsAndRepeatsWithTheSeed) {
  std::multiset<std::string> first;
  for (int i = 0; i < 90; ++i) first.insert(director().gSoundName(SOUND_THROW, SOUND_PLAY_RANDOM));
  EXPECT_EQ(first.size(), 90u);
  // The three counts must add up to all 90 draws, so a single bare stem or fourth variant would
  // fail here.
  EXPECT_EQ(first.count("ev_throw_1") + first.count("ev_throw_2") + first.count("ev_throw_3"), 90u);
  // An even spread gives about 30 of each variant. The bound of 10 leaves wide room for chance but
  // still catches a variant that is hardly drawn.
  EXPECT_GT(first.count("ev_throw_1"), 10u);
  EXPECT_GT(first.count("ev_throw_2"), 10u);
  EXPECT_GT(first.count("ev_throw_3"), 10u);

  engine::seedRandom(7);
  std::vector<std::string> a;
  for (int i = 0; i < 12; ++i) a.push_back(director().gSoundName(SOUND_SPIKE, SOUND_PLAY_RANDOM));
  // Seeding again restarts the sequence, so the second twelve draws must match the first twelve in
  // order. Another draw from the generator between the seeding and the loop would shift the names.
  engine::seedRandom(7);
  std::vector<std::string> b;
  for (int i = 0; i < 12; ++i) b.push_back(director().gSoundName(SOUND_SPIKE, SOUND_PLAY_RANDOM));
  EXPECT_EQ(a, b);
}

TEST_F(SoundTest, RandomRangeListHoldsTheSevenSoundsWithVariants) {
  // Vectors are compared element by element, so the order of this list is checked as well as its
  // contents.
  const std::vector<gSound> expected = {SOUND_THROW,     SOUND_HIT,           SOUND_KNIFE_ON_KNIFE, SOUND_APPLE_HIT,
                                        SOUND_TARGET_APPEAR, SOUND_SPIKE, SOUND_APPLE_HIT_GOLD};
  EXPECT_EQ(director().getRandomRangeSounds(), expected);
  // The sweep runs past both ends of the table, so unlisted and invalid values must also answer
  // false and zero. The two queries are held to the same list: a sound in the random range reports
  // 3 variants, any other value 0.
  for (int value = -1; value <= 50; ++value) {
    const auto sound = static_cast<gSound>(value);
    const bool listed = std::find(expected.begin(), expected.end(), sound) != expected.end();
    EXPECT_EQ(director().is_random_range_sound(sound), listed) << value;
    EXPECT_EQ(director().get_sound_random_count(sound), listed ? 3 : 0) << value;
  }
}

TEST_F(SoundTest, BossHitNamesCarryTheVariantAndTheBossStem) {
  const struct {
    // The ids 2011 and 2046 lie directly beside 2012 and 2045, which do have stems, so a range
    // check that is off by one at either end fails.
    SHOP_ITEM boss;
    int variant;
    const char* name;
  } cases[] = {
      {2015, 3, "boss_hit/ev_hit_3_cheese"},
      {2012, 1, "boss_hit/ev_hit_1_button"},
      {2026, 2, "boss_hit/ev_hit_2_pseudo_batman"},
      {2038, 1, "boss_hit/ev_hit_1_saw"},
      {2045, 2, "boss_hit/ev_hit_2_apple_pie"},
      // Not a boss: the name stops after the variant.
      {2011, 1, "boss_hit/ev_hit_1_"},
      {2046, 3, "boss_hit/ev_hit_3_"},
      {1032, 2, "boss_hit/ev_hit_2_"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(director().get_boss_hit_sound_name(c.boss, c.variant), c.name) << c.boss;
  }
}

TEST_F(SoundTest, EveryBossHitSoundIsAFileTheGameShips) {
  const auto shipped = shippedSoundFiles();
  // Stops here on an empty manifest, which would otherwise produce a failure for every boss and
  // variant below.
  ASSERT_FALSE(shipped.empty()) << "the artwork manifest lists no sounds";
  const std::set<std::string> files(shipped.begin(), shipped.end());
  std::set<std::string> bossFiles;
  for (SHOP_ITEM boss = SHOP_ITEM_FIRST_BOSS; boss <= SHOP_ITEM_LAST_BOSS; ++boss) {
    for (int variant = 1; variant <= 3; ++variant) {
      const std::string path = director().fullSoundPath(director().get_boss_hit_sound_name(boss, variant));
      // A set holds a path at most once, so 1 means shipped and 0 means the game would ask for a
      // file that is not there.
      EXPECT_EQ(files.count(path), 1u) << path;
      bossFiles.insert(path);
    }
  }
  // The set drops repeated paths, so 34 x 3 = 102 also proves that no two bosses share a stem. One
  // shared stem would leave 99.
  EXPECT_EQ(bossFiles.size(), 102u);  // 34 distinct stems
}
