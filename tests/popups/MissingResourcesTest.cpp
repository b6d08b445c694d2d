// Without their images and skeleton the popups still build, take taps and close: a missing
// file costs the picture, never the game.
#include "PopupsFixture.h"
#include "app/SpaceDirector.h"
#include "engine/platform/FileUtils.h"
#include "screens/ExitLayer.h"
#include "screens/PowerupAnimationLayer.h"
#include "screens/PowerupUnlockedPopup.h"
#include "toolkit/SPButton.h"

namespace {

class MissingResourcesTest : public PopupsTest {
 protected:
  void SetUp() override {
    PopupsTest::SetUp();
    // The fixture creates no such directory, so lookups of images and skeletons fail. This must
    // come after PopupsTest::SetUp(), which asserts that the skeleton loads from the real
    // resources.
    engine::FileUtils::getInstance()->setResourceRoot(dataDir + "no-resources");
    SpaceDirector::destroyInstance();  // forget the preloaded skeleton as well
  }
};

TEST_F(MissingResourcesTest, PopupsBuildAndBlockWithoutTheirFiles) {
  int menuTaps = 0;
  // This button lies at z 51, under the layers at 700, 999 and 9999, and counts the taps that get
  // through them.
  addMenuButtonBelow(&menuTaps);

  auto* popup = PowerupUnlockedPopup::create();
  ASSERT_NE(popup, nullptr);
  popup->animateOnEnter(engine::Vec2(270, 800), POWERUP_SECOND_CHANCE, true);
  scene->addChild(popup, 999);
  EXPECT_EQ(popup->getSpineAnimation(), nullptr);

  auto* animation = PowerupAnimationLayer::create();
  ASSERT_NE(animation, nullptr);
  int callbacks = 0;
  animation->setEndCallback([&] { ++callbacks; });
  animation->setDestroyCallback([&] { ++callbacks; });
  animation->animateOnEnter(POWERUP_EXTRA_CONTINUE);
  scene->addChild(animation, 700);

  auto* exitLayer = ExitLayer::create();
  ASSERT_NE(exitLayer, nullptr);
  scene->addChild(exitLayer, 9999);

  // Leaves plenty of frames in which a stray end or destroy callback would show up.
  frames(120);
  for (const engine::Vec2& point : {engine::Vec2(270, 480), engine::Vec2(270, 600), engine::Vec2(10, 10)}) tap(point);
  EXPECT_EQ(menuTaps, 0) << "the layers still block touches";
  EXPECT_EQ(callbacks, 0) << "no animation, so no hand-back";
  EXPECT_EQ(popup->getPowerupType(), POWERUP_SECOND_CHANCE);

  // The casts give the three layers one common type, which the braced list needs.
  for (engine::Node* layer : {static_cast<engine::Node*>(exitLayer), static_cast<engine::Node*>(animation),
                              static_cast<engine::Node*>(popup)})
    layer->removeFromParent();
  frames(1);
  // The same point was blocked while the layers were up. Now the tap reaches the menu button, and
  // the count goes from 0 to 1.
  tap(engine::Vec2(270, 480));
  EXPECT_EQ(menuTaps, 1);
}

}  // namespace
