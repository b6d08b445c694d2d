// One offscreen frame of each side screen as the player sees it, opened from the real menu
// of a running main scene: settings on a phone and on a tablet, power-ups with some of them
// unlocked, challenges. Kept as test-output/screens/*.png for review, with pixel checks that
// the parts are drawn where they belong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "FrameCapture.h"
#include "MainSceneFixture.h"
#include "SideScreensFixture.h"
#include "app/SpaceDirector.h"
#include "engine/base/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "platform/PlatformManager.h"
#include "progression/PowerupsManager.h"
#include "progression/Settings.h"
#include "screens/ChallengesSelectLayer.h"
#include "screens/GameScene.h"
#include "screens/MenuLayer.h"
#include "screens/PowerupsLayer.h"
#include "screens/SettingsCell.h"
#include "screens/SettingsLayer.h"
#include "toolkit/SPButton.h"
#include "toolkit/SPCollectionView.h"
#include "toolkit/XpBar.h"

namespace {

// Runs from 0 for black to 765 for white, and alpha is not counted. The limits in the tests are on
// this scale: the backdrop (2, 27, 35) gives 64, while letters are expected above 500 or 600.
int brightness(const engine::Color4B& c) { return c.r + c.g + c.b; }

class SideScreensRenderTest : public MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    // Attached after the base has set up the screen and at the same size, so that world points can
    // be used directly as the points to read.
    ASSERT_TRUE(capture.attach(static_cast<int>(kWidth), static_cast<int>(kHeight)));
  }
  void TearDown() override {
    capture.detach();
    MainSceneTest::TearDown();
  }
  /// A tablet of 768 x 1024 at its own content scale, with the skeletons read for it.
  void useTablet() {
    // The capture still has the phone's size, so it is dropped before the screen changes and
    // attached again at 768 x 1024 as the last step.
    capture.detach();
    useScreen(engine::Size(768, 1024));
    // Works out to 1.25. It has to be set before the skeletons are loaded again below, because
    // they are read for this scale.
    engine::Director::getInstance()->setContentScaleFactor(768.0f / (0.8f * 768.0f));
    SpaceDirector::destroyInstance();
    SpaceDirector::getInstance()->preload_launch_skeletons();
    // Not undone here: the destructor of the `host` member switches the tablet form off again when
    // the test ends.
    PlatformManager::setIpad(true);
    ASSERT_TRUE(capture.attach(768, 1024));
  }
  /// The menu of a new main scene, built and at rest.
  MenuLayer* menuAtRest() {
    GameScene* game = startMainScene();
    frames(150);
    return game ? game->getMenu() : nullptr;
  }
  /// The node's box in world points.
  static engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    // Two opposite corners are enough for an upright node, and the minimum and absolute values
    // keep the box valid when the node is mirrored. Corners at (30, 10) and (10, 40) give the
    // origin (10, 10) and the size 20 x 30. For a node turned by an odd angle this is not its
    // bounding box.
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
  }
  /// How many points on a 2-point grid over `box` of the last frame pass `test`.
  template <class Test>
  int share(const engine::Rect& box, Test test) const {
    // The result is a number of points, not a fraction. A box of 20 x 10 has 10 x 5 = 50 points,
    // so limits such as 10 or 20 depend on the size of the node.
    int count = 0;
    for (float x = box.getMinX(); x < box.getMaxX(); x += 2)
      for (float y = box.getMinY(); y < box.getMaxY(); y += 2) count += test(capture.at(x, y)) ? 1 : 0;
    return count;
  }
  /// The dark backdrop, the band, `rows` switches (sounds on, vibration off) and the badges.
  void expectSettingsDrawn(SettingsLayer* settings, std::size_t rows) {
    const engine::Size screen = settings->getContentSize();
    EXPECT_TRUE(colourNear(capture.at(screen.width * 0.5f, screen.height * 0.45f),
                           engine::Color4B(2, 27, 35, 255), 4))
        << "the backdrop";
    const engine::Color4B band = capture.at(screen.width * 0.5f, screen.height * 0.05f);
    EXPECT_GT(band.b, band.r + 40) << "the blue band";
    const std::vector<SPCollectionViewCell*> cells = settings->getCollectionView()->getCells();
    // Stops here when the number of rows is wrong, but only this helper returns; the calling test
    // goes on.
    ASSERT_EQ(cells.size(), rows);
    for (SPCollectionViewCell* cell : cells) {
      auto* row = dynamic_cast<SettingsCell*>(cell);
      ASSERT_NE(row->getToggle(), nullptr);
      const engine::Vec2 at = row->getToggle()->getWorldPosition();
      const engine::Color4B pill = capture.at(at.x, at.y);
      // The expected colour follows the stored setting, not a fixed list. On means green well
      // above red; off means the two nearly equal, as in any grey.
      if (Settings::getStateOn(row->getType()))
        EXPECT_GT(pill.g, pill.r + 40) << "a green switch for " << row->getNameLabel()->getString();
      else
        EXPECT_LT(std::abs(pill.g - pill.r), 30) << "a grey switch for " << row->getNameLabel()->getString();
      // Letters cover only part of their label's box, so a handful of light points is enough to
      // show that the text was drawn.
      const int light =
          share(worldBox(row->getNameLabel()), [](const engine::Color4B& c) { return brightness(c) > 500; });
      EXPECT_GT(light, 10) << "the light letters of " << row->getNameLabel()->getString();
    }
    // Buttons are numbered from 1. Every badge is expected, so this check holds only while no
    // social reward has been taken.
    for (int i = 1; i <= SocialBand::kButtonCount; ++i) {
      engine::Sprite* badge = settings->getSocialBand().getBadge(i);
      ASSERT_NE(badge, nullptr);
      const int coral = share(worldBox(badge), [](const engine::Color4B& c) { return c.r > c.b + 60; });
      EXPECT_GT(coral, 20) << "the coral +50 badge under button " << i;
    }
  }
  void press(SPButton* button) {
    ASSERT_NE(button, nullptr);
    tap(worldCentre(button));
  }

  RecordingHost host;
  FrameCapture capture;
};

TEST_F(SideScreensRenderTest, SettingsOnAPhone) {
  MenuLayer* menu = menuAtRest();
  ASSERT_NE(menu, nullptr);
  // One switch on and one off, so that both the green and the grey check are used.
  Settings::setStateOn(SETTINGS_TYPE_VIBRATION, false);
  press(menu->getSettingsButton());
  SettingsLayer* settings = running()->getSettings();
  ASSERT_NE(settings, nullptr);
  // The press only changed the scene. Its picture has to be drawn before keep() and at() can show
  // the new screen.
  capture.frame();
  capture.frame();
  EXPECT_FALSE(capture.keep("screens", "settings.png").empty());
  expectSettingsDrawn(settings, 2);
}

TEST_F(SideScreensRenderTest, SettingsOnATablet) {
  // Has to come before the menu is made, so that the whole scene is laid out for the tablet.
  useTablet();
  MenuLayer* menu = menuAtRest();
  ASSERT_NE(menu, nullptr);
  press(menu->getSettingsButton());
  SettingsLayer* settings = running()->getSettings();
  ASSERT_NE(settings, nullptr);
  capture.frame();
  capture.frame();
  EXPECT_FALSE(capture.keep("screens", "settings_tablet.png").empty());
  // One row is expected here, where the phone shows two.
  expectSettingsDrawn(settings, 1);
}

TEST_F(SideScreensRenderTest, PowerupsWithSomeUnlocked) {
  // The levels, unlocks and XP are set before the scene exists, so the power-ups screen already
  // finds them when it is opened.
  const auto& powerups = PowerupsManager::getInstance();
  powerups->add_powerup_levels({{POWERUP_SECOND_CHANCE, 2}, {POWERUP_EXTRA_CONTINUE, 1}});
  powerups->set_powerup_unlocked(POWERUP_SECOND_CHANCE);
  powerups->set_powerup_unlocked(POWERUP_EXTRA_CONTINUE);
  powerups->add_completed_powerup_count(3);
  powerups->set_current_powerup_xp(90);
  MenuLayer* menu = menuAtRest();
  ASSERT_NE(menu, nullptr);
  press(menu->getPowerupsButton());
  PowerupsLayer* layer = running()->getPowerups();
  ASSERT_NE(layer, nullptr);
  capture.frame();
  capture.frame();
  EXPECT_FALSE(capture.keep("screens", "powerups.png").empty());

  // Unlocked bars are brighter than locked ones; the locked text is grey-blue.
  std::vector<int> bars;
  for (SPCollectionViewCell* cell : layer->getCollectionView()->getCells()) {
    // Reads the same spot in each row, near the right end at half height, so that a difference in
    // brightness comes from the row's state and not from the place.
    const engine::Vec2 at = cell->convertToWorldSpace(
        engine::Vec2(cell->getContentSize().width * 0.92f, cell->getContentSize().height * 0.5f));
    bars.push_back(brightness(capture.at(at.x, at.y)));
  }
  ASSERT_EQ(bars.size(), 6u);
  EXPECT_GT(bars[0], bars[2] + 30) << "second chance, unlocked, over power-up 3, locked";
  EXPECT_GT(bars[1], bars[5] + 30);
  // The lead fill shows green at the start of the bar: 90 of 250 XP.
  XpBar* bar = layer->getXpBar();
  const engine::Vec2 fill = bar->convertToWorldSpace(
      engine::Vec2(bar->getContentSize().width * 0.4f, bar->getContentSize().height * 0.5f));
  // The offset is added after the conversion to world points, so it uses the bounding box, which
  // includes the bar's own scale, and not the content size.
  const engine::Color4B green = capture.at(fill.x, fill.y - 0.25f * bar->getBoundingBox().size.height);
  EXPECT_GT(green.g, green.r + 40) << "the fill";
}

TEST_F(SideScreensRenderTest, Challenges) {
  MenuLayer* menu = menuAtRest();
  ASSERT_NE(menu, nullptr);
  press(menu->getChallengesButton());
  ChallengesSelectLayer* layer = running()->getChallenges();
  ASSERT_NE(layer, nullptr);
  capture.frame();
  capture.frame();
  EXPECT_FALSE(capture.keep("screens", "challenges.png").empty());

  // Gold has far more red than blue, which sets the cup apart from a white or blue background.
  const int gold = share(worldBox(layer->getIcon()), [](const engine::Color4B& c) { return c.r > c.b + 80; });
  EXPECT_GT(gold, 20) << "the gold cup";
  const int light =
      share(worldBox(layer->getNoticeLabel()), [](const engine::Color4B& c) { return brightness(c) > 600; });
  EXPECT_GT(light, 10) << "the notice's white letters";
  // A point near the left edge, away from the middle: its brightness must stay under 150 of 765.
  EXPECT_LT(brightness(capture.at(kWidth * 0.1f, kHeight * 0.45f)), 150) << "the dimmed play field";
}

}  // namespace
