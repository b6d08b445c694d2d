// One offscreen frame of each popup over a stand-in menu, kept as PNG for review, with a
// few pixel checks that the popup is really drawn where it belongs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "PopupsFixture.h"
#include "app/SpaceDirector.h"
#include "engine/app/AppRunner.h"
#include "engine/base/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "screens/ExitLayer.h"
#include "screens/PowerupAnimationLayer.h"
#include "screens/PowerupUnlockedPopup.h"
#include "toolkit/SPButton.h"

namespace {

// Opens a headless 540 x 960 runner, lays a plain coloured sprite where a menu would be, and draws
// one popup over it per test. Each test adds its popup to the scene, steps enough frames for the
// entrance to be over, saves the frame as PNG and judges the pixels read back from that file. The
// checks compare samples with the known menu colour or with each other, so they tell whether
// something is drawn at a place, not whether the artwork is right. The runner, the scene and the
// data directory are rebuilt for each test.
const engine::Color3B kMenuColour(70, 150, 210);

// TARVIX_TEST_OUTPUT chooses the root folder; when unset, "test-output" under the working
// directory is used. An existing folder is kept, so pictures of earlier runs stay until
// overwritten.
std::string outputPath(const std::string& name) {
  const char* root = std::getenv("TARVIX_TEST_OUTPUT");
  const std::filesystem::path folder = std::filesystem::path(root ? root : "test-output") / "popups";
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}

// The sum runs from 0 to 765. The bare menu gives 70 + 150 + 210 = 430, well above both limits
// used below (90 and 300), so an uncovered menu fails the backdrop check.
int brightness(const engine::Color4B& c) { return c.r + c.g + c.b; }

class PopupsRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = makePopupDataDir();
    ASSERT_FALSE(dataDir.empty());
    preparePopupResources(dataDir);
    engine::Director::getInstance()->reset();
    engine::AppRunnerOptions options;
    options.headless = true;
    options.frameSize = engine::Size(540, 960);
    runner = std::make_unique<engine::AppRunner>(options);
    ASSERT_TRUE(runner->open());
    // 768 / (0.8 x 540) = 768 / 432, about 1.78 resource pixels to a point.
    engine::Director::getInstance()->setContentScaleFactor(768.0f / (0.8f * 540.0f));
    SpaceDirector::getInstance()->preload_spine_json_data("spine/powerups/", "power_ups", true, true);
    ASSERT_NE(SpaceDirector::getInstance()->get_spine_data_from_cache("power_ups"), nullptr);

    scene = engine::Scene::create();
    auto* menu = engine::Sprite::create();  // a plain stand-in for the menu beneath
    menu->setTextureRect(engine::Rect(0, 0, 540, 960));
    menu->setColor(kMenuColour);
    menu->setPosition(270, 480);
    // 51 lies below the orders the popups are added with (700, 999 and 9999), so they are drawn
    // over it.
    scene->addChild(menu, 51);
    engine::Director::getInstance()->runWithScene(scene);
    step(1);
  }
  // The runner goes first, then the director's state, and the directory last, when the runner and
  // scene that used it are gone.
  void TearDown() override {
    runner.reset();
    engine::Director::getInstance()->reset();
    releasePopupResources(dataDir);
  }
  void step(int frames) {
    for (int i = 0; i < frames; ++i) runner->step();
  }
  /// Saves the frame under `name` and reads it back.
  engine::Image shoot(const std::string& name) {
    const std::string path = outputPath(name);
    // Without this a failed save would go unnoticed by the read below, which would load the
    // picture of an earlier run.
    std::filesystem::remove(path);
    EXPECT_TRUE(runner->saveScreenshot(path));
    engine::Image shot;
    EXPECT_TRUE(engine::Image::loadFile(path, shot)) << path;
    return shot;
  }
  /// Image pixels are y down; points are y up.
  static engine::Color4B at(const engine::Image& shot, float x, float y) {
    // The 960 is the frame height set in SetUp: y = 20 reads row 940. A y of 0 would give row 960,
    // one past the last, so sample points need y above 0.
    return shot.getPixel(static_cast<int>(x), static_cast<int>(960 - y));
  }

  std::string dataDir;
  std::unique_ptr<engine::AppRunner> runner;
  engine::Scene* scene = nullptr;
};

TEST_F(PopupsRenderTest, PowerupUnlockedPopupFrame) {
  auto* popup = PowerupUnlockedPopup::create();
  popup->animateOnEnter(engine::Vec2(270, 760), POWERUP_EXTRA_CONTINUE, false);
  scene->addChild(popup, 999);
  step(60);  // popped in, icon looping
  const engine::Image shot = shoot("powerup_unlocked.png");
  // The checks in shoot() do not stop the test, as it returns a value; this one does, before
  // pixels are taken from an image that did not load.
  ASSERT_EQ(shot.width, 540);
  const engine::Rect panel = popup->getPopupSprite()->getBoundingBox();
  // The panel is 0.7 x 540 = 378 wide around x = 270, so it starts near x = 81 and (20, 20) lies
  // clear of it. Exact equality also shows that this popup does not dim the menu.
  EXPECT_TRUE(at(shot, 20, 20) == engine::Color4B(kMenuColour.r, kMenuColour.g, kMenuColour.b, 255))
      << "outside the panel the menu shows";
  const engine::Color4B centre = at(shot, panel.getMidX(), panel.getMidY());
  EXPECT_FALSE(centre == engine::Color4B(kMenuColour.r, kMenuColour.g, kMenuColour.b, 255)) << "the panel is drawn";
  // The button is a child of the scaled panel, so its own position is no world point; its local
  // centre has to be converted.
  const engine::Vec2 ok = popup->getOkButton()->convertToWorldSpace(
      engine::Vec2(popup->getOkButton()->getContentSize().width * 0.5f,
                   popup->getOkButton()->getContentSize().height * 0.5f));
  EXPECT_FALSE(at(shot, ok.x, ok.y) == centre) << "the OK button is drawn on the panel";
}

TEST_F(PopupsRenderTest, PowerupAnimationLayerFrame) {
  auto* layer = PowerupAnimationLayer::create();
  layer->animateOnEnter(POWERUP_SECOND_CHANCE);
  scene->addChild(layer, 700);
  step(35);  // backdrop in, the animation well under way, before its "fade"
  const engine::Image shot = shoot("powerup_animation_second_chance.png");
  ASSERT_EQ(shot.width, 540);
  const engine::Color4B corner = at(shot, 5, 5);
  // With the backdrop (2, 27, 35) at opacity 242 over the menu, the sum comes to about 83, against
  // 430 for the menu alone.
  EXPECT_LT(brightness(corner), 90) << "the dark backdrop covers the menu";
  EXPECT_GT(corner.b, corner.r) << "teal, not grey";
  // Somewhere around the animation's centre something brighter than the backdrop is drawn.
  const engine::Vec2 centre = layer->getSpineAnimation()->getPosition();
  int bright = 0;
  // 31 x 31 = 961 samples, 10 points apart; more than 20 bright ones are enough, so the exact pose
  // at this frame does not matter.
  for (int dx = -150; dx <= 150; dx += 10)
    for (int dy = -150; dy <= 150; dy += 10) bright += brightness(at(shot, centre.x + dx, centre.y + dy)) > 300;
  EXPECT_GT(bright, 20);
}

TEST_F(PopupsRenderTest, ExitLayerFrame) {
  auto* layer = ExitLayer::create();
  scene->addChild(layer, 9999);
  step(2);
  const engine::Image shot = shoot("exit.png");
  ASSERT_EQ(shot.width, 540);
  const engine::Color4B dimmed = at(shot, 10, 10);
  // Black at 100 of 255 over the menu.
  EXPECT_NEAR(dimmed.b, kMenuColour.b * (255 - 100) / 255, 3);
  // 70 x 155 / 255 is 42 in integer division, and blue comes to 127 in the same way; the 3 leaves
  // room for rounding in the blend.
  EXPECT_NEAR(dimmed.r, kMenuColour.r * (255 - 100) / 255, 3);
  const engine::Vec2 yes = layer->getYesButton()->convertToWorldSpace(
      engine::Vec2(layer->getYesButton()->getContentSize().width * 0.5f,
                   layer->getYesButton()->getContentSize().height * 0.5f));
  EXPECT_FALSE(at(shot, yes.x, yes.y) == dimmed) << "the yes button is drawn";
  EXPECT_FALSE(at(shot, 270, 0.52f * 960) == dimmed) << "the panel is drawn";
}

}  // namespace
