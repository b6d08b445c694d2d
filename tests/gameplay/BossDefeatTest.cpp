// The boss-defeat sequence: the XP bar under the defeat skeleton, the boss's XP, double XP,
// and the completed power-up announced by the unlocked popup.
#include "GameplayFixture.h"
#include "app/SpaceDirector.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "progression/Powerups.h"
#include "progression/PowerupsManager.h"
#include "progression/ShopManager.h"
#include "progression/StatisticManager.h"
#include "screens/PowerupUnlockedPopup.h"
#include "toolkit/SPButton.h"
#include "toolkit/XpBar.h"

namespace {

struct BossCase {
  const char* name;
  SHOP_ITEM boss;
  const char* defeat;
  gSound sound;
  float barOffset;  // fraction of the play area's height below the skeleton
  int xp;           // at stage 1
};

/// The cached double-XP artwork damaged for one test, and mended when it ends: its animation
/// without the "add_xp" event, or no such animation at all.
class DamagedDoubleXp {
 public:
  explicit DamagedDoubleXp(bool dropAnimation) {
    engine::skeleton::SkeletonData* data =
        SpaceDirector::getInstance()->get_spine_data_from_cache("power_ups");
    if (!data) return;
    for (engine::skeleton::Animation& animation : data->animations) {
      if (animation.name != "bonus_duble_xp") continue;
      _animation = &animation;
      _saved = animation;
      if (dropAnimation)
        animation.name = "bonus_duble_xp_missing";
      else
        animation.events.clear();
      return;
    }
  }
  ~DamagedDoubleXp() {
    if (_animation) *_animation = _saved;
  }
  bool applied() const { return _animation != nullptr; }

 private:
  engine::skeleton::Animation* _animation = nullptr;
  engine::skeleton::Animation _saved;
};

}  // namespace

class BossDefeatTest : public GameplayTest, public ::testing::WithParamInterface<BossCase> {
 protected:
  /// A game whose first target is the boss with one knife; throws it.
  void defeatBoss(SHOP_ITEM boss) {
    startGame([boss](int stage, int) { return stage == 0 ? makeLevel(1, boss) : makeLevel(3); });
    clearSounds();
    ASSERT_GT(throwKnife(), 0);
  }
};

TEST_P(BossDefeatTest, TheDefeatShowsTheXpBarAndAddsTheBossesXp) {
  const BossCase& c = GetParam();
  const int bosses = StatisticManager::getInstance()->bosses;
  const int kills = StatisticManager::getInstance()->boss_kills[c.boss];
  defeatBoss(c.boss);
  frames(1);
  EXPECT_EQ(StatisticManager::getInstance()->bosses - bosses, 1);
  EXPECT_EQ(StatisticManager::getInstance()->boss_kills[c.boss] - kills, 1);
  EXPECT_TRUE(ShopManager::getInstance()->is_boss_completed(c.boss));

  // "show_xp": the bar comes, below the skeleton.
  ASSERT_GT(runUntil([&] { return gameplay->xp_bar != nullptr; }, 120), 36) << "0.65 s after the burst, then the event";
  engine::skeleton::SkeletonAnimation* skeleton = skeletonPlaying(c.defeat);
  ASSERT_NE(skeleton, nullptr);
  EXPECT_TRUE(played(c.sound));
  EXPECT_TRUE(played(SOUND_XP_BAR_POP));
  EXPECT_NEAR(gameplay->xp_bar->getPositionY(), skeleton->getPositionY() - c.barOffset * area().height, 0.01f);
  EXPECT_FLOAT_EQ(gameplay->xp_bar->getPositionX(), kWidth / 2);
  EXPECT_EQ(PowerupsManager::getInstance()->get_current_powerup_xp(), 0);

  // "load_xp": the boss's XP is stored and the bar fills.
  ASSERT_GT(runUntil([&] { return played(SOUND_XP_BAR_FILL); }, 60), 0);
  const bool completes = c.xp >= 100;
  if (!completes) {
    EXPECT_EQ(PowerupsManager::getInstance()->get_current_powerup_xp(), c.xp);
    frames(20);
    EXPECT_NEAR(gameplay->xp_bar->getLeadFill()->getPercentage(), static_cast<float>(c.xp), 0.5f);
    // "fade": no popup, so the bar closes and the sequence ends; then the next stage.
    ASSERT_GT(runUntil([&] { return gameplay->xp_bar == nullptr; }, 300), 0);
    EXPECT_EQ(gameplay->powerup_popup, nullptr);
    ASSERT_GT(runUntil([&] { return gameplay->stage == 2; }, 300), 0);
    EXPECT_TRUE(played(SOUND_BOSS_DEFEATED_END));
  } else {
    ASSERT_GT(runUntil([&] { return gameplay->powerup_popup != nullptr; }, 60), 0);
    EXPECT_TRUE(PowerupsManager::getInstance()->is_powerup_unlocked(POWERUP_SECOND_CHANCE));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Classes, BossDefeatTest,
    ::testing::Values(BossCase{"Normal", 2014, "bos_defited", SOUND_BOSS_DEFEATED, 0.135f, 30},
                      BossCase{"Rare", 2012, "bos_defited_rare", SOUND_BOSS_DEFEATED_RARE, 0.165f, 80},
                      BossCase{"Legendary", 2040, "bos_defited_legendary", SOUND_BOSS_DEFEATED_LEGENDARY, 0.165f,
                               160}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(BossDefeatTest, ReachingTheRequirementCompletesThePowerupWithThePopup) {
  const auto& powerups = PowerupsManager::getInstance();
  powerups->set_current_powerup_xp(90);
  defeatBoss(2014);  // a normal boss at stage 1: 30 XP
  ASSERT_GT(runUntil([&] { return gameplay->powerup_popup != nullptr; }, 200), 0);
  PowerupUnlockedPopup* popup = gameplay->powerup_popup;
  EXPECT_EQ(popup->getPowerupType(), POWERUP_SECOND_CHANCE);
  ASSERT_NE(popup->getTitleText(), nullptr);
  EXPECT_EQ(popup->getTitleText()->getString(), "POWER-UP UNLOCKED!");
  EXPECT_TRUE(powerups->is_powerup_unlocked(POWERUP_SECOND_CHANCE));
  EXPECT_EQ(powerups->get_powerup_level(POWERUP_SECOND_CHANCE), 1);
  EXPECT_EQ(powerups->get_current_powerup_xp(), 20);
  EXPECT_EQ(powerups->get_powerup_in_progress(), POWERUP_EXTRA_CONTINUE);

  // "fade" does not close the sequence while the popup is up.
  frames(300);
  EXPECT_NE(gameplay->xp_bar, nullptr);
  EXPECT_EQ(gameplay->stage, 1);
  EXPECT_FALSE(played(SOUND_BOSS_DEFEATED_END));

  // OK ends it: the end animation, the popup and the bar go, then the next stage.
  SPButton* ok = popup->getOkButton();
  ASSERT_NE(ok, nullptr);
  tapAt(ok->getParent()->convertToWorldSpace(ok->getPosition()));
  EXPECT_TRUE(played(SOUND_BOSS_DEFEATED_END));
  EXPECT_EQ(gameplay->powerup_popup, nullptr);
  EXPECT_EQ(gameplay->xp_bar, nullptr);
  ASSERT_GT(runUntil([&] { return gameplay->stage == 2; }, 300), 0);
}

TEST_F(BossDefeatTest, DoubleXpAddsTheBossesXpASecondTime) {
  const auto& powerups = PowerupsManager::getInstance();
  powerups->set_powerup_unlocked(POWERUP_DOUBLE_XP);
  powerups->add_powerup_levels({{POWERUP_DOUBLE_XP, 48}});  // 100 %
  defeatBoss(2014);
  ASSERT_GT(runUntil([&] { return played(SOUND_DOUBLE_XP); }, 300), 0);
  EXPECT_EQ(powerups->get_current_powerup_xp(), 60);
  EXPECT_NE(skeletonPlaying("bonus_duble_xp"), nullptr);
  ASSERT_GT(runUntil([&] { return gameplay->stage == 2; }, 400), 0);
  EXPECT_EQ(powerups->get_current_powerup_xp(), 60);
}

TEST_F(BossDefeatTest, DamagedDoubleXpArtworkStillLetsTheSequenceClose) {
  for (bool dropAnimation : {false, true}) {
    SCOPED_TRACE(dropAnimation ? "no double-XP animation" : "no add_xp event");
    const auto& powerups = PowerupsManager::getInstance();
    powerups->set_current_powerup_xp(0);
    powerups->set_powerup_unlocked(POWERUP_DOUBLE_XP);
    powerups->add_powerup_levels({{POWERUP_DOUBLE_XP, 48}});  // 100 %
    DamagedDoubleXp damage(dropAnimation);
    ASSERT_TRUE(damage.applied());
    defeatBoss(2014);  // 30 XP, twice
    // Without the event the second addition is made when "fade" comes, and the bar closes.
    ASSERT_GT(runUntil([&] { return gameplay->stage == 2; }, 600), 0) << "the next stage comes";
    EXPECT_EQ(powerups->get_current_powerup_xp(), 60) << "the double XP is still granted";
    EXPECT_TRUE(played(SOUND_DOUBLE_XP));
    EXPECT_TRUE(played(SOUND_BOSS_DEFEATED_END));
    EXPECT_EQ(gameplay->xp_bar, nullptr);
    gameplay->removeFromParent();
  }
}
