// One offscreen frame of the continue offer, the gold extra continue and the boss knife popup
// over a stand-in game, kept as PNG for review, with a few pixel checks that each is really
// drawn, in its colours, where it belongs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ScreensFixture.h"
#include "engine/app/AppRunner.h"
#include "engine/base/Director.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "screens/ContinueLayer.h"
#include "screens/KnifeUnlockedPopup.h"
#include "toolkit/SPButton.h"

namespace {

const engine::Color3B kGameColour(70, 150, 210);

std::string outputPath(const std::string& name) {
  const char* root = std::getenv("TARVIX_TEST_OUTPUT");
  const std::filesystem::path folder = std::filesystem::path(root ? root : "test-output") / "screens";
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}

class ScreensRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = makeScreenDataDir();
    ASSERT_FALSE(dataDir.empty());
    prepareScreenResources(dataDir);
    engine::Director::getInstance()->reset();
    engine::AppRunnerOptions options;
    options.headless = true;
    options.frameSize = engine::Size(540, 960);
    runner = std::make_unique<engine::AppRunner>(options);
    ASSERT_TRUE(runner->open());
    engine::Director::getInstance()->setContentScaleFactor(768.0f / (0.8f * 540.0f));
    ASSERT_TRUE(preloadScreenSkeletons());

    scene = engine::Scene::create();
    auto* game = engine::Sprite::create();  // a plain stand-in for the game beneath
    game->setTextureRect(engine::Rect(0, 0, 540, 960));
    game->setColor(kGameColour);
    game->setPosition(270, 480);
    scene->addChild(game, 50);
    engine::Director::getInstance()->runWithScene(scene);
    step(1);
  }
  void TearDown() override {
    runner.reset();
    engine::Director::getInstance()->reset();
    releaseScreenResources(dataDir);
  }
  void step(int frames) {
    for (int i = 0; i < frames; ++i) runner->step();
  }
  /// Saves the frame under `name` and reads it back.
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
  /// The continue offer 3 s in: everything has come in and the ring has drained by 3/8.
  ContinueLayer* showOffer(bool extra) {
    auto* layer = ContinueLayer::create();
    scene->addChild(layer, 200);
    layer->prepare(continue_struct{10, 4, 37, 2032, extra});
    step(180);
    return layer;
  }
  /// The brightest pixel on the ring's still-full side (left of the circle's top: the ring
  /// drains clockwise from twelve o'clock, shown in reverse).
  static engine::Color4B ringPixel(const engine::Image& shot, ContinueLayer* layer) {
    const engine::Vec2 centre = centreOf(layer->getCircle());
    const float radius = 0.5f * 0.5f * 540;
    engine::Color4B best{0, 0, 0, 255};
    for (float r = 0.8f * radius; r < radius; r += 1) {
      const engine::Color4B c = at(shot, centre.x - r * 0.7071f, centre.y + r * 0.7071f);
      if (c.r + c.g + c.b > best.r + best.g + best.b) best = c;
    }
    return best;
  }

  std::string dataDir;
  std::unique_ptr<engine::AppRunner> runner;
  engine::Scene* scene = nullptr;
};

TEST_F(ScreensRenderTest, ContinueFrame) {
  ContinueLayer* layer = showOffer(false);
  const engine::Image shot = shoot("continue.png");
  ASSERT_EQ(shot.width, 540);
  // The backdrop (0, 27, 35) at 242 of 255 over the game.
  const engine::Color4B corner = at(shot, 5, 5);
  EXPECT_NEAR(corner.r, (0 * 242 + kGameColour.r * 13) / 255, 3);
  EXPECT_NEAR(corner.g, (27 * 242 + kGameColour.g * 13) / 255, 3);
  EXPECT_NEAR(corner.b, (35 * 242 + kGameColour.b * 13) / 255, 3);
  const engine::Color4B ring = ringPixel(shot, layer);
  EXPECT_GT(ring.g, ring.r + 40) << "a green ring";
  EXPECT_GT(ring.g, ring.b + 40);
  // The drained part of the ring (right of its top) shows no green.
  const engine::Vec2 centre = centreOf(layer->getCircle());
  const engine::Color4B drained = at(shot, centre.x + 0.9f * 135 * 0.7071f, centre.y + 0.9f * 135 * 0.7071f);
  EXPECT_LT(drained.g, ring.g - 40);
  // Button, score and the no-thanks text stand out from the backdrop.
  const engine::Vec2 button = centreOf(layer->getContinueButton());
  const engine::Color4B face = at(shot, button.x, button.y);
  EXPECT_GT(face.r + face.g + face.b, corner.r + corner.g + corner.b + 150) << "the continue button";
}

TEST_F(ScreensRenderTest, ExtraContinueFrame) {
  ContinueLayer* layer = showOffer(true);
  const engine::Image shot = shoot("extra_continue.png");
  ASSERT_EQ(shot.width, 540);
  const engine::Color4B ring = ringPixel(shot, layer);
  EXPECT_GT(ring.r, ring.b + 80) << "a gold ring";
  EXPECT_GT(ring.g, ring.b + 60);
  const engine::Color4B corner = at(shot, 5, 5);
  EXPECT_LT(corner.r + corner.g + corner.b, 90) << "the same dark backdrop";
}

TEST_F(ScreensRenderTest, KnifePopupFrame) {
  auto* popup = KnifeUnlockedPopup::create();
  popup->setKnife(1507);
  scene->addChild(popup, 1000);
  popup->animateOnEnter(0);
  step(60);
  const engine::Image shot = shoot("knife_popup.png");
  ASSERT_EQ(shot.width, 540);
  // Black at 153 of 255 over the game.
  const engine::Color4B dimmed = at(shot, 5, 5);
  EXPECT_NEAR(dimmed.r, kGameColour.r * (255 - 153) / 255, 3);
  EXPECT_NEAR(dimmed.b, kGameColour.b * (255 - 153) / 255, 3);
  const engine::Vec2 panel = centreOf(popup->getPopupSprite());
  EXPECT_FALSE(at(shot, panel.x, panel.y + 0.3f * 0.7f * 540) == dimmed) << "the panel is drawn";
  const engine::Vec2 equip = centreOf(popup->getEquipButton());
  const engine::Color4B button =
      at(shot, equip.x - 0.3f * popup->getEquipButton()->getBoundingBox().size.width, equip.y);
  EXPECT_FALSE(button == at(shot, panel.x - 0.3f * 0.7f * 540, equip.y))
      << "the equip button is drawn on the panel";
}

}  // namespace
