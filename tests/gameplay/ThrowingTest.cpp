// A tap throws the waiting knife and brings in the next; taps that must not throw do not.
#include "GameplayFixture.h"

namespace {
auto fiveKnives = [](int, int) { return makeLevel(5); };
}

TEST_F(GameplayTest, TapThrowsTheWaitingKnifeAndTheNextComesIn) {
  startGame(fiveKnives);
  ASSERT_EQ(gameplay->knifes.size(), 1u);
  Knife* first = gameplay->knifes[0].get();
  ASSERT_FALSE(first->getIs_shooted());
  EXPECT_EQ(gameplay->knifes_remaining, 5);
  clearSounds();

  tap();
  EXPECT_TRUE(first->getIs_shooted());
  EXPECT_TRUE(first->getIs_in_target());
  EXPECT_EQ(gameplay->knifes_remaining, 4);
  EXPECT_EQ(gameplay->knifes_in_flight, 1);
  EXPECT_FALSE(gameplay->can_shoot);
  ASSERT_EQ(gameplay->knifes.size(), 2u);
  EXPECT_FALSE(gameplay->knifes[1]->getIs_shooted()) << "the next knife waits behind the thrown one";
  EXPECT_EQ(playCount(SOUND_THROW), 1);
  ASSERT_NE(first->body, nullptr);
  EXPECT_EQ(first->body->GetType(), b2_dynamicBody);
  EXPECT_TRUE(first->body->IsBullet());
  EXPECT_FALSE(first->body->GetFixtureList()->IsSensor());
  EXPECT_GT(first->body->GetLinearVelocity().y, 0) << "thrown straight up";

  // The knife bar: four icons still to throw, the top one spent.
  ASSERT_EQ(gameplay->knifes_bar->items.size(), 5u);
  EXPECT_EQ(gameplay->knifes_bar->items[4]->getColor(), KnifesBar::kSpentColor);

  ASSERT_GT(runUntil([&] { return gameplay->knifes_in_flight == 0; }, 30), 0);
  EXPECT_EQ(first->getTag(), Gameplayb2d::kStuckKnifeTag);
  EXPECT_EQ(first->getParent(), gameplay->getLastTarget());
}

TEST_F(GameplayTest, TapsDuringTheCooldownAreIgnored) {
  startGame(fiveKnives);
  tap();
  tap();  // same moment
  EXPECT_EQ(gameplay->knifes_remaining, 4);
  frames(1);
  tap();  // 1/60 s after the throw: still in the 0.05 s cooldown
  EXPECT_EQ(gameplay->knifes_remaining, 4);
  frames(1);
  tap();
  EXPECT_EQ(gameplay->knifes_remaining, 4);
  frames(2);
  EXPECT_TRUE(gameplay->can_shoot);
  tap();
  EXPECT_EQ(gameplay->knifes_remaining, 3);
}

TEST_F(GameplayTest, TapsDuringGameOverAreIgnored) {
  startGame(fiveKnives);
  gameplay->is_game_over = true;
  tap();
  EXPECT_EQ(gameplay->knifes_remaining, 5);
  EXPECT_FALSE(gameplay->knifes[0]->getIs_shooted());
}

TEST_F(GameplayTest, TapsWithoutAWaitingKnifeAreIgnored) {
  startGame([](int stage, int) { return makeLevel(stage == 0 ? 1 : 5); });
  ASSERT_GT(throwKnife(), 0);
  // The only knife is stuck; no other comes until the next stage's target.
  EXPECT_EQ(gameplay->knifes_remaining, 0);
  clearSounds();
  const std::size_t knives = gameplay->knifes.size();
  tap();
  EXPECT_EQ(gameplay->knifes_remaining, 0);
  EXPECT_EQ(gameplay->knifes.size(), knives);
  EXPECT_FALSE(played(SOUND_THROW));
}

TEST_F(GameplayTest, TapsBeforeTapsAreEnabledAreIgnored) {
  makeController();
  gameplay->level_source = fiveKnives;
  gameplay->game_prepare_with_main_menu();
  frames(60);
  tap();  // under the menu the knife rests; nothing is thrown
  ASSERT_EQ(gameplay->knifes.size(), 1u);
  EXPECT_FALSE(gameplay->knifes[0]->getIs_shooted());
  EXPECT_FALSE(gameplay->touch_enabled);
}
