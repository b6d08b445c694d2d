// The play harness, headless through the application runner: scripted taps play through log
// stages, a boss intro, a boss stage and its defeat, and the frames are kept for review in
// $TARVIX_TEST_OUTPUT/gameplay/. A loss starts a new game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "GameplayFixture.h"
#include "app/SoundDirector.h"
#include "app/SpaceDirector.h"
#include "engine/app/AppRunner.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "gameplay/HudLayer.h"
#include "gameplay/Level.h"
#include "PlayHarnessScene.h"
#include "progression/PowerupsManager.h"
#include "progression/ShopManager.h"

namespace {

// Drives the harness scene through a headless runner, with taps sent to the event dispatcher and
// time advanced one frame at a time. SetUp builds a fresh state in a temporary directory and
// starts the scene; TearDown closes the runner before it drops the shared instances. Game time
// passes only in runner->step(), which steps() and playUntil() call. harness() and gameplay() ask
// the director anew on each call, because a loss replaces the scene and with it the controller.
class PlayHarnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tarvix-harness-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dataDir = std::string(pattern) + "/";
    const auto& files = engine::FileUtils::getInstance();
    files->setWritablePath(dataDir);
    // Reopened after the writable path has changed, so that the settings come from the new, empty
    // directory.
    engine::UserDefault::getInstance()->reopen();
    if (const char* root = std::getenv("TARVIX_RESOURCES")) files->setResourceRoot(root);
    files->setSearchPaths({"HD"});
    ASSERT_TRUE(files->isFileExist("spine/boss_prepare/bos_fight.skel"))
        << "generated resources missing: build the resources target and set TARVIX_RESOURCES";
    engine::AudioEngine::getInstance()->setDeviceAllowed(false);
    // A fixed seed makes the random draws repeat from run to run.
    engine::seedRandom(77);
    // Instances left by an earlier test would keep their progress; the preload in runPlayHarness()
    // makes the power-ups manager anew.
    PowerupsManager::destroyInstance();
    ShopManager::destroyInstance();

    engine::Director::getInstance()->reset();
    engine::AppRunnerOptions options;
    options.frameSize = engine::Size(540, 960);
    options.headless = true;
    runner = std::make_unique<engine::AppRunner>(options);
    ASSERT_TRUE(runner->open());
    // The 540 is the frame width chosen above: 0.8 * 540 is 432, and 768 / 432 is about 1.78. A
    // change of frame width has to be made here too.
    engine::Director::getInstance()->setContentScaleFactor(768.0f / (0.8f * 540.0f));

    const char* out = std::getenv("TARVIX_TEST_OUTPUT");
    outputDir = std::string(out ? out : "/tmp") + "/gameplay/";
    std::filesystem::create_directories(outputDir);

    ASSERT_TRUE(runPlayHarness());
    // One frame lets the director take up the scene, which harness() looks for as the running one.
    runner->step();
  }

  void TearDown() override {
    runner->close();
    runner.reset();
    engine::Director::getInstance()->reset();
    SoundDirector::destroyInstance();
    PowerupsManager::destroyInstance();
    ShopManager::destroyInstance();
    engine::UserDefault::destroyInstance();
    // With an error code passed in, a failed clean-up is reported there instead of thrown.
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
  }

  PlayHarnessScene* harness() const {
    return dynamic_cast<PlayHarnessScene*>(engine::Director::getInstance()->getRunningScene());
  }
  Gameplayb2d* gameplay() const { return harness() ? harness()->getGameplay() : nullptr; }

  void tap() {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The middle of the 540 x 960 frame, well clear of the top and bottom bands where the scene
    // refuses touches.
    dispatcher->dispatchTouchBegan(0, engine::Vec2(270, 480));
    dispatcher->dispatchTouchEnded(0, engine::Vec2(270, 480));
  }
  void steps(int count) {
    for (int i = 0; i < count; ++i) runner->step();
  }
  /// Steps until `done`, tapping every `tapEvery` frames when positive; false after `max`.
  bool playUntil(const std::function<bool()>& done, int max, int tapEvery = 0) {
    // Counting from 1 puts the first tap at frame tapEvery: with 20 and a max of 60, taps come
    // before frames 20, 40 and 60. The condition is tested after the step, so at least one frame
    // runs even if it already holds.
    for (int frame = 1; frame <= max; ++frame) {
      if (tapEvery > 0 && frame % tapEvery == 0) tap();
      runner->step();
      if (done()) return true;
    }
    return false;
  }
  void screenshot(const std::string& name) {
    const std::string path = outputDir + name;
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(runner->saveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
  }
  engine::skeleton::SkeletonAnimation* skeletonPlaying(const std::string& prefix) const {
    for (engine::Node* child : gameplay()->getChildren()) {
      auto* skeleton = dynamic_cast<engine::skeleton::SkeletonAnimation*>(child);
      if (!skeleton || !skeleton->isVisible() || !skeleton->getCurrent(0)) continue;
      // A starts-with test: "start" also finds "start_rare" and "start_legendary", so the caller
      // need not know which boss was drawn.
      if (skeleton->getCurrent(0)->getAnimationName().rfind(prefix, 0) == 0) return skeleton;
    }
    return nullptr;
  }

  std::unique_ptr<engine::AppRunner> runner;
  std::string dataDir;
  std::string outputDir;
};

// The table's own stages (targets, turns, apples), two knives each and nothing that could
// end the run early; the boss three.
level_struct scriptedStage(int stage, int score) {
  level_struct level = Level::get_level_by_id(stage, score);
  level.knifes_count = Level::is_boss_stage(stage) ? 3 : 2;
  level.obstacles.clear();
  level.knifes.clear();
  return level;
}

}  // namespace

TEST_F(PlayHarnessTest, ScriptedTapsPlayThroughLogStagesABossAndItsDefeat) {
  ASSERT_NE(gameplay(), nullptr);
  // Set before the "play" tap, while there is no target yet, so that the first one comes from the
  // script too.
  gameplay()->level_source = scriptedStage;
  steps(60);  // the knife rises under the imaginary menu
  EXPECT_EQ(gameplay()->getLastTarget(), nullptr);
  tap();      // play
  ASSERT_TRUE(playUntil([&] { return gameplay()->touch_enabled; }, 60));
  HudLayer* hud = harness()->getHud();
  ASSERT_NE(hud, nullptr);

  // A log stage with a knife in it.
  ASSERT_TRUE(playUntil([&] { return gameplay()->getScore() >= 1; }, 60, 20));
  // No taps in these frames, so the score cannot move on before the exact label checks.
  steps(12);
  EXPECT_EQ(hud->score_label->getString(), "1");
  EXPECT_EQ(hud->stage_label->getString(), "STAGE 1");
  screenshot("log_stage.png");

  // Four stages of two knives, then the intro.
  ASSERT_TRUE(playUntil([&] { return skeletonPlaying("start") != nullptr; }, 1200, 20));
  // The stage number stays at 4 during the intro and becomes 5 with the boss itself, which is why
  // the next wait asks for 5 and for touches to be enabled.
  EXPECT_EQ(gameplay()->stage, 4);
  steps(25);
  screenshot("boss_intro.png");

  ASSERT_TRUE(playUntil([&] { return gameplay()->stage == 5 && gameplay()->touch_enabled; }, 400));
  const SHOP_ITEM boss = gameplay()->getLastTarget()->getItem();
  EXPECT_TRUE(Target::is_boss(boss));
  EXPECT_EQ(hud->stage_label->getString().rfind("BOSS: ", 0), 0u) << hud->stage_label->getString();
  // The boss takes three knives, so one left means two are stuck and it is still whole for the
  // picture.
  ASSERT_TRUE(playUntil([&] { return gameplay()->getLastTarget()->knifes_left == 1; }, 200, 20));
  steps(15);
  screenshot("boss_stage.png");

  // The taps deliver the last knife; the XP bar, which log stages never bring up, then marks the
  // defeat.
  ASSERT_TRUE(playUntil([&] { return gameplay()->xp_bar != nullptr; }, 300, 20));
  steps(40);
  if (Gameplayb2d::get_boss_type(boss) != SHOP_BOSS_TYPE_NONE) {
    EXPECT_GT(PowerupsManager::getInstance()->get_current_powerup_xp(), 0);
  }
  screenshot("boss_defeat.png");

  ASSERT_TRUE(playUntil([&] { return gameplay()->stage == 6; }, 900));
  EXPECT_EQ(harness()->getLosses(), 0);
}

TEST_F(PlayHarnessTest, ALossStartsANewGame) {
  ASSERT_NE(gameplay(), nullptr);
  // 180 is the bottom of the rim, where a thrown knife arrives, so the very first throw loses.
  gameplay()->level_source = [](int, int) { return makeLevel(4, 2000, false, {}, {}, {180}); };
  steps(60);
  tap();
  ASSERT_TRUE(playUntil([&] { return gameplay()->touch_enabled; }, 60));
  PlayHarnessScene* first = harness();
  tap();
  ASSERT_TRUE(playUntil([&] { return first->getLosses() == 1; }, 60));
  steps(5);
  EXPECT_EQ(harness(), first);
  // The next scene is made while the old one still runs, so the two addresses differ and comparing
  // pointers is enough. The old pointer must not be read through from here on. The restart delay
  // of 1.5 s is about 90 frames, within the 120 allowed.
  ASSERT_TRUE(playUntil([&] { return harness() != first; }, 120));
  steps(2);
  ASSERT_NE(gameplay(), nullptr);
  EXPECT_NE(gameplay()->getLastTarget(), nullptr) << "a restart shows the first target at once";
  EXPECT_TRUE(gameplay()->touch_enabled);
  EXPECT_EQ(gameplay()->knifes.size(), 1u);
  tap();
  EXPECT_TRUE(gameplay()->is_started);
  // The scripted level was set on the old controller, so the count is compared with the new
  // controller's own level and not with 4.
  EXPECT_EQ(gameplay()->knifes_remaining + 1, gameplay()->level.knifes_count);
}
