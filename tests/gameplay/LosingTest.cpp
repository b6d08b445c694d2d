// Losing: a knife thrown into a pre-stuck knife bounces and the game is lost; the second
// chance of the power-up replaces the loss when it acts.
#include "GameplayFixture.h"

#include <algorithm>

#include "engine/skeleton/SkeletonAnimation.h"
#include "gameplay/Gameplayb2dTuning.h"
#include "progression/Powerups.h"
#include "progression/PowerupsManager.h"
#include "progression/Settings.h"

namespace {
// A still target with a knife already stuck at the bottom of its rim, where a throw lands.
auto blockedStage = [](int, int) { return makeLevel(4, 2000, false, {}, {}, {180}); };
}  // namespace

struct VibrationCase {
  const char* name;
  bool vibration;
  std::size_t vibrations;
};

class BounceTest : public GameplayTest, public ::testing::WithParamInterface<VibrationCase> {};

TEST_P(BounceTest, AKnifeIntoAKnifeBouncesAndTheLossFollows) {
  Settings::setStateOn(SETTINGS_TYPE_VIBRATION, GetParam().vibration);
  startGame(blockedStage);
  Target* target = gameplay->getLastTarget();
  ASSERT_EQ(target->knifes.size(), 1u);
  // Held by reference because the controller lets go of the knife once it has fallen, and the
  // checks at the end still read it.
  engine::RefPtr<Knife> knife = gameplay->knifes[0];
  clearSounds();

  tap();
  ASSERT_GT(runUntil([&] { return knife->getColide_enemy(); }, 30), 0) << "the knife never met the pre-stuck knife";
  ASSERT_NE(knife->body, nullptr);
  EXPECT_LT(knife->body->GetLinearVelocity().y, 0) << "knocked back down";
  EXPECT_TRUE(gameplay->is_game_over);
  // A bounce resolves the throw just as sticking does, which is what lets throwKnife return for
  // either.
  EXPECT_EQ(gameplay->knifes_in_flight, 0);
  EXPECT_EQ(playCount(SOUND_SPIKE), 1);
  EXPECT_EQ(playCount(SOUND_KNIFE_ON_KNIFE), 1);
  EXPECT_EQ(recorder.shakes, 1);
  EXPECT_EQ(device->vibrations.size(), GetParam().vibrations);
  EXPECT_TRUE(recorder.gameovers.empty()) << "the loss is reported after the bounce";

  // 0.3 s later, once.
  ASSERT_GT(runUntil([&] { return !recorder.gameovers.empty(); }, 25), 12);
  EXPECT_EQ(recorder.gameovers, (std::vector<bool>{true}));
  // Half a second more shows that the loss is not reported twice, and gives the knife time to
  // leave the screen for the checks below.
  frames(30);
  EXPECT_EQ(recorder.gameovers.size(), 1u);

  // The bounced knife never stuck; it fell off the screen and was thrown away.
  EXPECT_EQ(knife->getTag(), Gameplayb2d::kLooseKnifeTag);
  // The stage still needs all four knives, and the one in the target's list is the pre-stuck
  // knife.
  EXPECT_EQ(target->knifes_left, 4);
  EXPECT_EQ(target->knifes.size(), 1u);
  EXPECT_EQ(gameplay->getScore(), 0);
  EXPECT_EQ(knife->getParent(), nullptr);
  EXPECT_EQ(std::count(gameplay->knifes.begin(), gameplay->knifes.end(), knife), 0);
}

INSTANTIATE_TEST_SUITE_P(Vibration, BounceTest,
                         ::testing::Values(VibrationCase{"On", true, 1}, VibrationCase{"Off", false, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(GameplayTest, ABouncedKnifeNeverSlicesOrSticksAfterAContinue) {
  // The apple sits at 90 degrees, away from the bottom of the rim, so the throw meets only the
  // knife at 180.
  startGame([](int, int) { return makeLevel(4, 2000, false, {90}, {}, {180}); });
  Target* target = gameplay->getLastTarget();
  engine::RefPtr<Apple> apple = target->apples[0];
  engine::RefPtr<Knife> knife = gameplay->knifes[0];
  tap();
  ASSERT_GT(runUntil([&] { return knife->getColide_enemy(); }, 30), 0);
  gameplay->game_continue_watched();
  // The game is running again from here, so the lost state can't be what rejects the contacts
  // below. The knife itself has to be recognised as loose.
  ASSERT_FALSE(gameplay->is_game_over);

  // The falling knife meets the apple and the target: neither counts.
  gameplay->collisionContactDidBegin(knife.get(), apple.get(), engine::Vec2(0, 0), {});
  // The contacts are handed to the handler directly, so the test does not depend on where the
  // knife falls. Here the knife is the second argument, above it was the first, and both orders
  // have to be ignored.
  gameplay->collisionContactDidBegin(target, knife.get(), engine::Vec2(0, 0), {});
  EXPECT_FALSE(apple->getMust_be_deleted());
  EXPECT_EQ(target->knifes_left, 4);
  EXPECT_EQ(gameplay->getScore(), 0);
  EXPECT_EQ(knife->getTag(), Gameplayb2d::kLooseKnifeTag);
}

TEST_F(GameplayTest, AContinueGivesBackTheFailedKnifeAndTheKnivesInFlight) {
  startGame(blockedStage);
  engine::RefPtr<Knife> knife = gameplay->knifes[0];
  tap();
  ASSERT_GT(runUntil([&] { return knife->getColide_enemy(); }, 30), 0);
  ASSERT_EQ(gameplay->knifes_remaining, 3);
  gameplay->knifes_in_flight = 1;  // one more knife was still flying when the game was lost
  gameplay->game_continue_watched();
  EXPECT_FALSE(gameplay->is_game_over);
  // The throw took the count from 4 to 3. The failed knife and the one counted as flying bring it
  // to 3 + 1 + 1 = 5.
  EXPECT_EQ(gameplay->knifes_remaining, 5);
  EXPECT_EQ(gameplay->knifes_in_flight, 0);
  ASSERT_FALSE(gameplay->knifes.empty());
  EXPECT_FALSE(gameplay->knifes.back()->getIs_shooted()) << "a new knife waits";
  // The bar has the stage's four icons; all of them are knives to throw again.
  frames(30);
  // Five knives remain but the bar must not grow past its four icons, so the last one, index 3,
  // has to show as remaining too.
  ASSERT_EQ(gameplay->knifes_bar->items.size(), 4u);
  EXPECT_EQ(gameplay->knifes_bar->items[3]->getColor(), KnifesBar::kRemainingColor);
}

TEST_F(GameplayTest, TheSecondChanceReplacesTheLossAndGivesTheKnivesBack) {
  const auto& powerups = PowerupsManager::getInstance();
  powerups->set_powerup_unlocked(POWERUP_SECOND_CHANCE);
  powerups->add_powerup_levels({{POWERUP_SECOND_CHANCE, 1}});
  Powerups::set_powerup_cooldown(POWERUP_SECOND_CHANCE, 1);  // run down: acts at the next loss
  // A turning target ringed with knives 15 degrees apart: whenever the throw lands, it lands
  // on a knife.
  startGame([](int, int) {
    std::vector<float> ring;
    // Gives 24 angles, 0 to 345. Stopping short of 360 keeps a second knife from landing on the
    // one at 0.
    for (int angle = 0; angle < 360; angle += 15) ring.push_back(static_cast<float>(angle));
    return makeLevel(4, 2000, true, {}, {}, ring);
  });
  Target* target = gameplay->getLastTarget();
  engine::RefPtr<Knife> knife = gameplay->knifes[0];
  tap();
  ASSERT_GT(runUntil([&] { return knife->getColide_enemy(); }, 30), 0);
  // The bounce marks the game as over even when the second chance acts. What differs is the report
  // that follows, and the counter is already set anew at this point.
  EXPECT_TRUE(gameplay->is_game_over);
  EXPECT_TRUE(gameplay->second_chance_used);
  const int counter = Powerups::get_powerup_cooldown(POWERUP_SECOND_CHANCE);
  EXPECT_GE(counter, 10);  // 50/5 .. 50/5 + 100/5
  EXPECT_LE(counter, 30);

  // The delay of 0.3 s is 18 frames. The check takes 13 to 25, so an immediate report fails, and
  // so does none at all, which gives -1.
  ASSERT_GT(runUntil([&] { return !recorder.powerups.empty(); }, 25), 12);
  EXPECT_EQ(recorder.powerups, (std::vector<POWERUP_TYPE>{POWERUP_SECOND_CHANCE}));
  frames(30);
  EXPECT_TRUE(recorder.gameovers.empty()) << "no loss is reported";
  const float rotation = target->getRotation();
  frames(2);
  EXPECT_NE(target->getRotation(), rotation) << "the target keeps turning";

  // The recorder only notes that the animation layer was asked for, so the test makes the call
  // that ends the second chance.
  gameplay->after_second_chance();
  EXPECT_FALSE(gameplay->is_game_over);
  // One knife was thrown and one is given back: 4 - 1 + 1 = 4.
  EXPECT_EQ(gameplay->knifes_remaining, 4);
  EXPECT_FALSE(gameplay->knifes.back()->getIs_shooted());
}

TEST_F(GameplayTest, NoSecondChanceOnceTheContinueWasOffered) {
  const auto& powerups = PowerupsManager::getInstance();
  powerups->set_powerup_unlocked(POWERUP_SECOND_CHANCE);
  powerups->add_powerup_levels({{POWERUP_SECOND_CHANCE, 1}});
  Powerups::set_powerup_cooldown(POWERUP_SECOND_CHANCE, 1);
  startGame(blockedStage);
  // The power-up is unlocked and its counter is run down, as in the test where it acts, so this
  // flag is what has to hold it back.
  gameplay->continue_offered = true;
  engine::RefPtr<Knife> knife = gameplay->knifes[0];
  tap();
  // One wait covers both the flight and the delay before the report, hence the longer limit of 60
  // frames.
  ASSERT_GT(runUntil([&] { return !recorder.gameovers.empty(); }, 60), 0);
  EXPECT_TRUE(recorder.powerups.empty());
  EXPECT_FALSE(gameplay->second_chance_used);
  EXPECT_EQ(Powerups::get_powerup_cooldown(POWERUP_SECOND_CHANCE), 1) << "the counter is not touched";
}

TEST_F(GameplayTest, HidingTheTargetAfterTheLossFadesTheFieldAndCountsTheGame) {
  startGame(blockedStage);
  tap();
  ASSERT_GT(runUntil([&] { return !recorder.gameovers.empty(); }, 60), 0);
  gameplay->hide_target_on_gameover();
  frames(30);  // 0.5 s of waiting first
  Target* target = gameplay->getLastTarget();
  EXPECT_EQ(target->knifes[0]->getOpacity(), 255);
  // Now 55 frames, about 0.92 s, after the call: the wait and the whole fade have to fit in that.
  frames(25);
  EXPECT_EQ(target->knifes[0]->getOpacity(), 0);
  EXPECT_EQ(target->getAnimation()->getOpacity(), 0);
  for (engine::Sprite* item : gameplay->levels_bar->items) EXPECT_EQ(item->getOpacity(), 0);
}

TEST_F(GameplayTest, ABounceWhileTheNextTargetGrowsInLeavesItAtItsFullSize) {
  // Stage 1 takes one knife; stage 2 is still, with a knife stuck where the throw lands.
  startGame([](int stage, int) { return stage == 0 ? makeLevel(1) : makeLevel(3, 2000, false, {}, {}, {180}); });
  ASSERT_GT(throwKnife(), 0);
  ASSERT_GT(runUntil([&] { return gameplay->stage == 2; }, 300), 0);
  Target* target = gameplay->getLastTarget();
  // The new stage can be current before a throw is possible. Waiting for an unthrown knife as well
  // makes sure that the tap below is not lost.
  ASSERT_GE(runUntil([&] { return gameplay->can_shoot && !gameplay->knifes.back()->getIs_shooted(); }, 30), 0);
  tap();
  bool stillGrowing = false;
  ASSERT_GT(runUntil(
                [&] {
                  // Returning before the update keeps the value from the last frame before the
                  // loss. On the frame of the bounce itself the growing action may already have
                  // been stopped.
                  if (gameplay->is_game_over) return true;
                  stillGrowing = target->getActionByTag(gameplay_tuning::kScaleInActionTag) != nullptr;
                  return false;
                },
                30),
            0);
  ASSERT_TRUE(stillGrowing) << "the knife must bounce before the target has grown";

  gameplay->game_continue_watched();
  // One second is given for the target to reach full size. A scale left where the bounce
  // interrupted it would show here as less than 1.
  frames(60);
  EXPECT_FLOAT_EQ(target->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(target->getScaleY(), 1.0f);
}

TEST_F(GameplayTest, AKnifeStillFlyingAtTheLossIsGivenBackAndThrownAwayOnceItHasFallen) {
  startGame(blockedStage);
  engine::RefPtr<Knife> first = gameplay->knifes[0];
  tap();
  frames(3);  // the cooldown
  ASSERT_EQ(gameplay->knifes.size(), 2u);
  engine::RefPtr<Knife> second = gameplay->knifes[1];
  tap();
  ASSERT_TRUE(second->getIs_shooted());
  ASSERT_GT(runUntil([&] { return gameplay->is_game_over; }, 30), 0);
  EXPECT_TRUE(first->getColide_enemy());
  EXPECT_FALSE(second->getColide_enemy()) << "the second knife was still flying";
  // The first knife's bounce has taken it off this count, so the 1 is the second knife.
  EXPECT_EQ(gameplay->knifes_in_flight, 1);

  // It meets the target while nothing counts and falls; the continue gives it back.
  frames(30);
  gameplay->game_continue_watched();
  // Two throws left 4 - 2 = 2 knives. The failed one and the one in flight are both returned,
  // giving 4 again.
  EXPECT_EQ(gameplay->knifes_remaining, 4);
  // Both knives must leave the scene within 240 frames, or 4 s, although the game was continued
  // while they were still around.
  ASSERT_GT(runUntil([&] { return second->getParent() == nullptr && first->getParent() == nullptr; }, 240), 0)
      << "it falls for ever";
  EXPECT_EQ(std::count(gameplay->knifes.begin(), gameplay->knifes.end(), second), 0);
  // The physics body has to go along with the knife, which is alive here only through the test's
  // own reference.
  EXPECT_EQ(second->body, nullptr);
  ASSERT_EQ(gameplay->knifes.size(), 1u);
  EXPECT_FALSE(gameplay->knifes[0]->getIs_shooted()) << "only the waiting knife is left";
}
