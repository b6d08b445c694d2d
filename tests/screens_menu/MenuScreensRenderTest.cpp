// One offscreen frame each of the menu and the game over screen over the game's background,
// kept as PNG for review, with a few pixel checks that the parts are drawn where they belong.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/Game.h"
#include "app/SoundDirector.h"
#include "app/SpaceDirector.h"
#include "engine/app/AppRunner.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/scene/Scene.h"
#include "progression/PowerupsManager.h"
#include "progression/SPUserDefault.h"
#include "screens/GameOverLayer.h"
#include "screens/MenuLayer.h"
#include "toolkit/SPButton.h"

namespace {

std::string outputPath(const std::string& name) {
  const char* root = std::getenv("TARVIX_TEST_OUTPUT");
  const std::filesystem::path folder = std::filesystem::path(root ? root : "test-output") / "screens";
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}

int brightness(const engine::Color4B& c) { return c.r + c.g + c.b; }

class MenuScreensRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tarvix-screens-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dataDir = std::string(pattern) + "/";
    const auto& files = engine::FileUtils::getInstance();
    files->setWritablePath(dataDir);
    engine::UserDefault::getInstance()->reopen();
    if (const char* root = std::getenv("TARVIX_RESOURCES")) files->setResourceRoot(root);
    files->setSearchPaths({"HD"});
    engine::AudioEngine::getInstance()->setDeviceAllowed(false);
    engine::seedRandom(3);
    PowerupsManager::destroyInstance();
    SpaceDirector::destroyInstance();

    engine::Director::getInstance()->reset();
    engine::AppRunnerOptions options;
    options.headless = true;
    options.frameSize = engine::Size(540, 960);
    runner = std::make_unique<engine::AppRunner>(options);
    ASSERT_TRUE(runner->open());
    engine::Director::getInstance()->setContentScaleFactor(768.0f / (0.8f * 540.0f));

    scene = engine::Scene::create();
    background = engine::Sprite::create("bg/bg0.png");
    ASSERT_NE(background, nullptr) << "the generated resources are missing: is TARVIX_RESOURCES set?";
    background->setScale(960 / background->getContentSize().height);
    background->setPosition(270, 480);
    scene->addChild(background, 1);
    engine::Director::getInstance()->runWithScene(scene);
    step(1);
  }
  void TearDown() override {
    runner.reset();
    engine::Director::getInstance()->reset();
    PowerupsManager::destroyInstance();
    SoundDirector::destroyInstance();
    SpaceDirector::destroyInstance();
    engine::UserDefault::destroyInstance();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
  }
  void step(int frames) {
    for (int i = 0; i < frames; ++i) runner->step();
  }
  engine::Image shoot(const std::string& name) {
    const std::string path = outputPath(name);
    std::filesystem::remove(path);
    EXPECT_TRUE(runner->saveScreenshot(path));
    engine::Image shot;
    EXPECT_TRUE(engine::Image::loadFile(path, shot)) << path;
    return shot;
  }
  /// Image pixels are y down; points are y up.
  static engine::Color4B at(const engine::Image& shot, float x, float y) {
    return shot.getPixel(static_cast<int>(x), static_cast<int>(960 - y));
  }
  static engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
  }
  /// How many points of a square grid around `centre` differ from the plain background frame.
  static int changed(const engine::Image& shot, const engine::Image& plain, const engine::Vec2& centre, int half) {
    int count = 0;
    for (int dx = -half; dx <= half; dx += 4)
      for (int dy = -half; dy <= half; dy += 4)
        count += !(at(shot, centre.x + dx, centre.y + dy) == at(plain, centre.x + dx, centre.y + dy));
    return count;
  }

  std::string dataDir;
  std::unique_ptr<engine::AppRunner> runner;
  engine::Scene* scene = nullptr;
  engine::Sprite* background = nullptr;
};

TEST_F(MenuScreensRenderTest, MenuFrame) {
  const engine::Image plain = shoot("background.png");
  SPUserDefault::getInstance()->setIntegerForKey("score_0", 64);
  SPUserDefault::getInstance()->setIntegerForKey("stage_0", 9);
  Game::getInstance()->setLogo_animate_from_start(false);
  MenuLayer* menu = MenuLayer::create();
  scene->addChild(menu, 51);
  menu->animateOnEnter();
  step(90);  // the entrance is over
  const engine::Image shot = shoot("menu.png");
  ASSERT_EQ(shot.width, 540);
  EXPECT_GT(changed(shot, plain, centreOf(menu->getPlayButton()), 30), 150) << "the play button is drawn";
  EXPECT_GT(changed(shot, plain, centreOf(menu->getChallengesButton()), 30), 150);
  EXPECT_GT(changed(shot, plain, menu->getLogo()->convertToWorldSpace(engine::Vec2()), 40), 100)
      << "the logo is drawn";
  for (SPButton* button : menu->getBottomRow())
    EXPECT_GT(changed(shot, plain, centreOf(button), 12), 10) << "a bottom row button is drawn";
  const engine::Vec2 score = centreOf(menu->getBestScoreLabel());
  int white = 0;
  for (int dx = -20; dx <= 20; ++dx) white += brightness(at(shot, score.x + dx, score.y)) > 700;
  EXPECT_GT(white, 2) << "the best score is written in white";
}

TEST_F(MenuScreensRenderTest, GameOverFrame) {
  const engine::Image plain = shoot("background.png");
  GameOverLayer* layer = GameOverLayer::create();
  scene->addChild(layer, 60);
  GameOverInfo info;
  info.score = 57;
  info.stage = 11;
  info.best_score = 57;
  info.best_stage = 14;
  info.new_best_score = true;
  layer->animateOnEnter(info, 0.5f);
  layer->chooseOfferButton(true);
  step(90);
  const engine::Image shot = shoot("game_over.png");
  ASSERT_EQ(shot.width, 540);
  const engine::Color4B corner = at(shot, 3, 480);
  const engine::Color4B plainCorner = at(plain, 3, 480);
  EXPECT_NEAR(corner.r, plainCorner.r * (255 - 153) / 255, 3) << "black at 153 dims the game";
  EXPECT_GT(changed(shot, plain, centreOf(layer->getRibbon()), 60), 500) << "the ribbon is drawn";
  EXPECT_GT(changed(shot, plain, centreOf(layer->getRestartButton()), 30), 150) << "restart is drawn";
  EXPECT_NE(layer->getRecordBadge(), nullptr);
  SPButton* offer = layer->getVideoButton()->isVisible() ? layer->getVideoButton() : layer->getPromotionButton();
  ASSERT_TRUE(offer->isVisible());
  EXPECT_GT(changed(shot, plain, centreOf(offer), 20), 50) << "the offer button is drawn";
}

}  // namespace
