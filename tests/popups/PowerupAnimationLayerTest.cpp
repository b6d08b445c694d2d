// The full-screen power-up animation: the backdrop's fade, the animation and sound per
// power-up, the hand-back on the "fade" event (end at once, destroy 0.1 s later), and the
// types that have no animation and so never hand back.
#include "PopupsFixture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "screens/PowerupAnimationLayer.h"
#include "toolkit/SPButton.h"

namespace {

// Runs the full-screen animation layer frame by frame and records when, how often and in what
// state it calls its owner back. open() wires both callbacks to counters and frame stamps in the
// fixture, starts the power-up and puts the layer into the scene. The tests then step until a
// counter changes and compare the stamps with the expected times at 60 frames a second. The end
// callback comes first with the layer still in place; the destroy callback follows and is what
// takes it out of the scene.
const engine::Color3B kBackdrop(2, 27, 35);

// The counters belong to the fixture and open() does not reset them, so a test that opens several
// layers clears them before each.
class PowerupAnimationLayerTest : public PopupsTest {
 protected:
  /// Built the way the main scene does it: callbacks first, then animateOnEnter, then added.
  PowerupAnimationLayer* open(POWERUP_TYPE type) {
    auto* layer = PowerupAnimationLayer::create();
    EXPECT_NE(layer, nullptr);
    layer->setEndCallback([this] {
      ++ends;
      endFrame = engine::Director::getInstance()->getTotalFrames();
    });
    // The layer is captured as a plain pointer, which is enough because the callback is run by the
    // layer itself.
    layer->setDestroyCallback([this, layer] {
      ++destroys;
      destroyFrame = engine::Director::getInstance()->getTotalFrames();
      // Read before the removal below, since the scene may hold the last reference to the layer.
      destroyOpacity = layer->getBg()->getOpacity();
      layer->removeFromParent();  // as the main scene does
    });
    layer->animateOnEnter(type);
    scene->addChild(layer, 700);
    startFrame = engine::Director::getInstance()->getTotalFrames();
    return layer;
  }

  int ends = 0, destroys = 0;
  unsigned long startFrame = 0, endFrame = 0, destroyFrame = 0;
  // No opacity is negative, so -1 shows that the destroy callback has not run.
  int destroyOpacity = -1;
};

struct PlayedCase {
  POWERUP_TYPE type;
  const char* animation;
  const char* sound;
};

TEST_F(PowerupAnimationLayerTest, ActingPowerupPlaysItsAnimationThenHandsBackAndGoes) {
  const PlayedCase cases[] = {
      {POWERUP_SECOND_CHANCE, "second_chance", "MP3/powerups/ev_pwr_up_second_chance.mp3"},
      {POWERUP_EXTRA_CONTINUE, "extra_continue", "MP3/powerups/ev_pwr_up_extra_continue.mp3"},
      {POWERUP_BONUS_APPLES, "bonus_apples", "MP3/powerups/ev_pwr_up_extra_apples.mp3"},
  };
  for (const PlayedCase& c : cases) {
    SCOPED_TRACE(c.animation);
    ends = destroys = 0;
    playedEffects.clear();
    PowerupAnimationLayer* layer = open(c.type);
    EXPECT_EQ(layer->getPowerupType(), c.type);
    EXPECT_TRUE(layer->getTouchBlock());
    // No frame has been stepped yet: the sound starts within animateOnEnter, and there is exactly
    // one.
    EXPECT_EQ(playedEffects, std::vector<std::string>{c.sound});

    engine::skeleton::SkeletonAnimation* animation = layer->getSpineAnimation();
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(animation->getCurrent(0), nullptr);
    EXPECT_EQ(animation->getCurrent(0)->getAnimationName(), c.animation);
    EXPECT_FALSE(animation->getCurrent(0)->getLoop());
    EXPECT_FLOAT_EQ(animation->getTimeScale(), 1.15f);
    EXPECT_EQ(animation->getSkeleton().getSkin(), nullptr) << "full-screen animations use the default skin";
    EXPECT_EQ(layer->getBg()->getColor(), kBackdrop);
    EXPECT_EQ(layer->getBg()->getOpacity(), 0);

    // The fade-in ends at frame 18, long before the "fade" event near frame 52, so the full value
    // can be seen here.
    frames(18);  // 0.3 s
    EXPECT_EQ(layer->getBg()->getOpacity(), 242);

    // The destroy callback removes the layer from the scene; without this reference the
    // getParent() check below could touch a freed object. The release() at the end of the loop
    // body pairs with it.
    layer->retain();  // to look at it after its owner removed it
    // The limit of 300 frames (5 s) turns a missing callback into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 300 && destroys == 0; ++i) frames(1);
    ASSERT_EQ(ends, 1);
    ASSERT_EQ(destroys, 1);
    // "fade" is at 1 s of animation time, played 1.15 times as fast: about frame 52.
    EXPECT_NEAR(static_cast<double>(endFrame - startFrame), 60.0 / 1.15, 3.0);
    EXPECT_NEAR(static_cast<double>(destroyFrame - endFrame), 6.0, 1.0) << "0.1 s fade-out";
    EXPECT_EQ(destroyOpacity, 0) << "the backdrop has faded out when the layer goes";
    EXPECT_EQ(layer->getParent(), nullptr);

    // Two more seconds would expose a second hand-back, for instance from an event still fired by
    // the track.
    frames(120);  // the rest of the animation, were it still running
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(destroys, 1);
    layer->release();
  }
}

TEST_F(PowerupAnimationLayerTest, EndComesWhileTheLayerStillCoversTheScreen) {
  PowerupAnimationLayer* layer = open(POWERUP_EXTRA_CONTINUE);
  int menuTaps = 0;
  addMenuButtonBelow(&menuTaps);
  // Stopping at the end callback leaves the test inside the roughly six frames before the destroy
  // callback, the only time when the screen is handed back but still covered.
  for (int i = 0; i < 300 && ends == 0; ++i) frames(1);
  ASSERT_EQ(ends, 1);
  EXPECT_EQ(destroys, 0);
  EXPECT_EQ(layer->getParent(), scene);
  EXPECT_GT(layer->getBg()->getOpacity(), 0);
  tap(engine::Vec2(270, 480));
  EXPECT_EQ(menuTaps, 0) << "the layer keeps blocking until it is destroyed";
  // 30 frames is five times the 0.1 s fade-out, so running out means that the callback did not
  // come.
  for (int i = 0; i < 30 && destroys == 0; ++i) frames(1);
  ASSERT_EQ(destroys, 1);
  frames(1);
  tap(engine::Vec2(270, 480));
  EXPECT_EQ(menuTaps, 1);
}

TEST_F(PowerupAnimationLayerTest, OtherPowerupsShowNoAnimationAndNeverHandBack) {
  const POWERUP_TYPE others[] = {POWERUP_HAMMER,     POWERUP_TESLA,          POWERUP_CANNON,
                                 POWERUP_LASER,      POWERUP_GOLDEN_APPLE,   POWERUP_APPLES_FOR_VIDEO,
                                 POWERUP_DOUBLE_XP,  POWERUP_NONE,           static_cast<POWERUP_TYPE>(77)};
  for (POWERUP_TYPE type : others) {
    SCOPED_TRACE(testing::Message() << "type " << type);
    ends = destroys = 0;
    playedEffects.clear();
    PowerupAnimationLayer* layer = open(type);
    EXPECT_EQ(layer->getPowerupType(), type);
    ASSERT_NE(layer->getSpineAnimation(), nullptr);
    EXPECT_EQ(layer->getSpineAnimation()->getCurrent(0), nullptr);
    // Over ten times the 52 frames after which an acting power-up hands back, so a silent layer is
    // not merely late.
    frames(600);  // 10 s
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(destroys, 0);
    EXPECT_TRUE(playedEffects.empty());
    EXPECT_EQ(layer->getParent(), scene) << "nothing removes it";
    EXPECT_EQ(layer->getBg()->getOpacity(), 242) << "the backdrop still fades in";
    // The destroy callback never ran, so the test has to remove the layer itself or it would stay
    // in the scene under the next one.
    layer->removeFromParent();
  }
}

TEST_F(PowerupAnimationLayerTest, LayerWithoutCallbacksStillFadesOut) {
  auto* layer = PowerupAnimationLayer::create();
  layer->animateOnEnter(POWERUP_SECOND_CHANCE);
  scene->addChild(layer, 700);
  // Fade event and fade-out together take about 58 frames, so 120 leave ample room. Both callbacks
  // are unset here, and the fade must get through without them.
  frames(120);
  EXPECT_EQ(layer->getBg()->getOpacity(), 0);
  EXPECT_EQ(layer->getParent(), scene) << "only the owner's destroy callback removes it";
}

}  // namespace
