// The free gift from the menu: what it pays and stores at once, the timer, the count and the
// event; offline or early taps that pay nothing; and the bonus of its power-up.
#include <gtest/gtest.h>

#include "RewardsFixture.h"
#include "app/Game.h"
#include "engine/base/Random.h"
#include "progression/Gift.h"
#include "progression/GiftButton.h"
#include "progression/PowerupsManager.h"
#include "progression/SPTimers.h"
#include "progression/SPUserDefault.h"
#include "progression/SPWorldTime.h"
#include "progression/StatisticDataModel.h"
#include "progression/StatisticManager.h"
#include "screens/GameScene.h"
#include "screens/MenuLayer.h"
#include "screens/PowerupAnimationLayer.h"

namespace {

// Adds the steps the gift tests share: bring up the menu, tap its gift button, and find a random
// seed that gives a wanted amount.
class GiftTest : public RewardsTest {
 protected:
  GameScene* menuReady() {
    GameScene* game = startMainScene();
    frames(60);
    return game;
  }
  void tapGift() {
    // A failed ASSERT leaves only this helper, so the test itself goes on; the checks after a tap
    // have to fail by themselves if nothing was tapped.
    ASSERT_NE(running()->getMenu(), nullptr);
    ASSERT_NE(running()->getMenu()->getGiftButton(), nullptr);
    tap(centreOf(running()->getMenu()->getGiftButton()));
  }
  /// The seed whose next gift draw for `index` is `amount`.
  static unsigned seedDrawing(int index, int amount) {
    // Tries seeds in turn, drawing one gift from each. The search uses up the generator's state,
    // so the caller must seed again with the result, and nothing else may draw before the gift
    // does. Seeds start at 1, which leaves 0 free to mean that none was found.
    for (unsigned seed = 1; seed < 100000; ++seed) {
      engine::seedRandom(seed);
      if (Gift::get_gift_amount(index) == amount) return seed;
    }
    return 0;
  }
};

TEST_F(GiftTest, TheFirstGiftPays146To149AndLaterOnes101To151AllStoredAtOnce) {
  GameScene* game = menuReady();
  // Slot 0 holds the first gift and slot 1 the seven later ones. The lows start above any expected
  // payment and the highs at 0, so the first payment of each kind replaces both.
  int lows[2] = {1000, 1000}, highs[2] = {0, 0};
  for (int gift = 0; gift < 8; ++gift) {
    SCOPED_TRACE(gift);
    // Needed in every round, because the previous tap restarted the timer at kWorldNow and the
    // next tap would otherwise be too early.
    makeGiftReady();
    const int before = Game::getCoins();
    tapGift();
    const int paid = Game::getCoins() - before;
    EXPECT_EQ(paid, game->getLastGift()) << "paid before the burst shows it";
    const int kind = gift == 0 ? 0 : 1;
    lows[kind] = std::min(lows[kind], paid);
    highs[kind] = std::max(highs[kind], paid);
    EXPECT_EQ(Gift::get_gift_index(), gift + 1);
    EXPECT_EQ(SPTimers::getTimeStart(Gift::kTimerKey), kWorldNow) << "the timer starts again now";
    EXPECT_EQ(SPWorldTime::get_timer_state(Gift::kTimerKey, Gift::get_gift_interval()),
              SPTIMER_STATE_RUNNING);
    EXPECT_EQ(game->getMenu()->getGiftButton()->getLabel()->getString(),
              SPWorldTime::getInstance()->getTimeLeftStr(Gift::kTimerKey, Gift::get_gift_interval()))
        << "the button shows the new wait at once";
    EXPECT_EQ(burstApples(), 35);
    EXPECT_FALSE(inputOn());
    // Lets the burst finish and its overlay leave, so that input is back for the next tap.
    frames(kBurstInputFrames + 70);
    EXPECT_TRUE(inputOn());
  }
  // Amounts are random, so only the bounds are checked: the smallest and largest payment of each
  // kind must lie inside its range.
  EXPECT_GE(lows[0], 146);
  EXPECT_LE(highs[0], 149);
  EXPECT_GE(lows[1], 101);
  EXPECT_LE(highs[1], 151);
  EXPECT_EQ(StatisticManager::getInstance()->getDataModel()->get_free_gift_count(), 8);
  ASSERT_EQ(analytics->events.size(), 8u);
  EXPECT_EQ(analytics->events[0].category, "FREE_GIFT");
  EXPECT_EQ(analytics->events[0].action, "COLLECTED_COUNT");
  // The label carries the running number of the gift as text, "1" to "8", while the value stays 0.
  EXPECT_EQ(analytics->events[0].label, "1");
  EXPECT_EQ(analytics->events[7].label, "8");
  EXPECT_EQ(analytics->events[7].value, 0);
}

TEST_F(GiftTest, OfflineOrEarlyTapsPayNothingAndLeaveTheTimer) {
  menuReady();
  makeGiftReady();
  // Each part of this test leaves one obstacle standing: first no connection, then a clock not yet
  // synced, then a timer with time left. `online` is read by the connection check that SetUp
  // registers.
  online = false;
  const int start = SPTimers::getTimeStart(Gift::kTimerKey);
  tapGift();
  ASSERT_EQ(device->messages.size(), 1u);
  EXPECT_EQ(device->messages[0].first, "Warning");
  EXPECT_EQ(device->messages[0].second, "Please check your\ninternet connection");
  EXPECT_EQ(Game::getCoins(), 0);
  EXPECT_EQ(SPTimers::getTimeStart(Gift::kTimerKey), start);
  EXPECT_EQ(burstOverlay(), nullptr);

  online = true;
  SPWorldTime::getInstance()->setDidSyncAfterBackground(false);  // back from the background, not yet synced
  tapGift();
  EXPECT_EQ(Game::getCoins(), 0);

  // This also marks the clock as synced again, so the remaining minute is the only thing that
  // stops the third tap.
  makeGiftReady(-60);  // a minute still to wait
  tapGift();
  EXPECT_EQ(Game::getCoins(), 0);
  EXPECT_EQ(Gift::get_gift_index(), 0);
  EXPECT_TRUE(analytics->events.empty());
  EXPECT_EQ(StatisticManager::getInstance()->getDataModel()->get_free_gift_count(), 0);
}

TEST_F(GiftTest, TheBonusAt20PercentOnAGiftOf120Adds24WithABurstOf9) {
  const auto& powerups = PowerupsManager::getInstance();
  powerups->set_powerup_unlocked(POWERUP_BONUS_APPLES);
  powerups->add_powerup_levels({{POWERUP_BONUS_APPLES, 2}});
  ASSERT_EQ(powerups->get_powerup_level(POWERUP_BONUS_APPLES), 2);
  GameScene* game = menuReady();
  // With a count of 1 the draw comes from the later gifts' range, 101 to 151. The first gift's
  // range, 146 to 149, could not give 120. The same index goes to seedDrawing below.
  SPUserDefault::getInstance()->setIntegerForKey(Gift::kCountKey, 1);  // not the first gift
  makeGiftReady();
  const unsigned seed = seedDrawing(1, 120);
  ASSERT_NE(seed, 0u);
  // Seeded last before the tap, so that the gift's draw is the first from this seed and gives 120.
  engine::seedRandom(seed);
  tapGift();
  ASSERT_EQ(Game::getCoins(), 120);
  EXPECT_EQ(game->getPowerupAnimation(), nullptr) << "the bonus waits for the burst";
  frames(kBurstInputFrames + 1);
  ASSERT_NE(game->getPowerupAnimation(), nullptr) << "the bonus power-up shows itself after the burst";
  // The bonus is paid only once the animation is over, so this waits for the coins to rise, for at
  // most 900 frames or 15 s. 20 percent of 120 is 24, which makes 144.
  ASSERT_GT(runUntil([] { return Game::getCoins() > 120; }, 900), 0) << "the animation never ended";
  EXPECT_EQ(Game::getCoins(), 144);
  EXPECT_EQ(burstApples(), 9);
}

TEST_F(GiftTest, WithoutThePowerUpNoAnimationFollowsTheGift) {
  GameScene* game = menuReady();
  makeGiftReady();
  tapGift();
  const int paid = Game::getCoins();
  ASSERT_GT(paid, 0);
  // With the power-up the animation is already there one frame after the burst's input time, so
  // 120 frames more would be ample for one to appear.
  frames(kBurstInputFrames + 120);
  EXPECT_EQ(game->getPowerupAnimation(), nullptr);
  EXPECT_EQ(Game::getCoins(), paid);
}

}  // namespace
