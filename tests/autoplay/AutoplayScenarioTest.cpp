// The bot plays the whole game, started as the host starts it, for 200 stages: frames of
// 1/60 s, its input delivered like window input, the world locked to the frames. Nothing may
// crash or log an error, and the bot's count must agree with the game's own statistics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AutoplayBot.h"
#include "GameTest.h"
#include "SessionWorld.h"
#include "app/Game.h"
#include "app/GameApplication.h"
#include "engine/base/Log.h"
#include "progression/PowerupsManager.h"
#include "progression/SPWorldTime.h"
#include "progression/ShopManager.h"
#include "progression/StatisticDataModel.h"
#include "progression/StatisticManager.h"

namespace {

class AutoplayScenarioTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    requireResources();
    PowerupsManager::destroyInstance();
    ShopManager::destroyInstance();
    Game::getInstance()->setDidSeeMainMenu(false);
    engine::setLogSink([this](engine::LogLevel level, const std::string& tag, const std::string& message) {
      if (level == engine::LogLevel::Error) errors.push_back("[" + tag + "] " + message);
    });
  }
  void TearDown() override {
    engine::setLogSink({});
    engine::Director::getInstance()->reset();
    SPWorldTime::destroyInstance();
    PowerupsManager::destroyInstance();
    ShopManager::destroyInstance();
    GameTest::TearDown();
  }

  /// What the host does with the bot's input: each event in order, before the frame.
  void deliver(const std::vector<engine::RunnerInput>& inputs) {
    using Kind = engine::RunnerInput::Kind;
    for (const engine::RunnerInput& in : inputs) {
      switch (in.kind) {
        case Kind::TouchBegan:
          input()->dispatchTouchBegan(0, in.point);
          break;
        case Kind::TouchMoved:
          input()->dispatchTouchMoved(0, in.point);
          break;
        case Kind::TouchEnded:
          input()->dispatchTouchEnded(0, in.point);
          break;
        case Kind::BackPressed:
          input()->dispatchKeyPressed(engine::KeyCode::Back);
          break;
        case Kind::BackReleased:
          input()->dispatchKeyReleased(engine::KeyCode::Back);
          break;
        default:
          break;
      }
    }
  }

  std::vector<std::string> errors;
};

TEST_F(AutoplayScenarioTest, TwoHundredStagesWithoutACrashAndCountedAsTheGameCountsThem) {
  tarvix::host::SessionHeader header;
  header.seed = 2024;
  header.clock = 1700000000;
  tarvix::host::SessionWorld world(header);
  world.install();

  GameApplication* app = tarvix_app_init();
  ASSERT_TRUE(app->applicationDidFinishLaunching());
  tarvix::autoplay::AutoplaySettings settings;
  settings.seed = header.seed;
  settings.sideTripChance = 1.0;  // every visit of the menu or the game over screen makes one
  tarvix::autoplay::AutoplayBot bot(settings);

  constexpr int kStages = 200;
  constexpr int kFrameBudget = kStages * 3000;  // 50 s a stage: a careful bot is slow, not stuck
  int frame = 0;
  while (bot.tally().stages < kStages && frame < kFrameBudget) {
    ++frame;
    world.setFrame(frame);
    deliver(bot.decide(false));
    frames(1);
  }
  const tarvix::autoplay::AutoplayTally& tally = bot.tally();
  SCOPED_TRACE(tarvix::autoplay::formatSummary(tally));
  ASSERT_GE(tally.stages, kStages) << "the bot got stuck at the "
                                   << tarvix::autoplay::screenName(bot.screen());
  EXPECT_GE(tally.bosses, kStages / 5 - tally.games) << "every fifth stage of a game is a boss";
  EXPECT_GE(tally.games, 1);
  EXPECT_LE(tally.continues, 2 * tally.games) << "a continue a game, and the power-up's extra one";
  EXPECT_GT(tally.apples, 0);
  EXPECT_GE(tally.sideTrips, 1) << "side screens were opened and closed on the way";
  EXPECT_GT(bot.flightFrames(), 0);

  const auto& statistics = StatisticManager::getInstance();
  EXPECT_EQ(statistics->getDataModel()->get_stages() + statistics->stages, tally.stages);
  EXPECT_EQ(statistics->getDataModel()->get_bosses() + statistics->bosses, tally.bosses);
  EXPECT_EQ(Game::getCoins(), tally.apples) << "nothing was spent: every apple earned is there";
  EXPECT_TRUE(errors.empty()) << errors.front();
  world.uninstall();
}

}  // namespace
