// The continue offer: the 8 s ring and its one time-out, a tap on continue that stops the
// clock, where every part sits and how it comes in, the stage label of boss stages (and of a
// boss stage without a boss), and the gold extra continue that differs only in its looks.
#include <algorithm>
#include <cmath>

#include "ScreensFixture.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "gameplay/LevelsBar.h"
#include "screens/ContinueLayer.h"
#include "toolkit/SPButton.h"

namespace {

constexpr const char* kCountdownSound = "MP3/ev_conitinue_timer.mp3";
constexpr float w = ScreensTest::kContainerWidth;
constexpr float h = ScreensTest::kContainerHeight;
constexpr float kMiddleX = ScreensTest::kWidth / 2;
constexpr float kMiddleY = ScreensTest::kHeight / 2;
constexpr int kOfferFrames = 480;  // 8 s at 60 frames a second
/// Frames after prepare at which every part has come in and the button's pulse rests at its
/// own scale (the second pulse's pause runs from 1.55 s to 1.9 s).
constexpr int kSettledFrames = 100;

// The values are, in order, the stage, the position in the stage bar, the score, the boss item and
// the extra flag. The bar position is taken as given and not worked out from the stage, so the bar
// shows 1 for stage 7.
continue_struct plainInfo() { return continue_struct{7, 1, 42, 2002, false}; }

// Counts the three answers separately, so a test can show that one came and the others did not.
// Each test starts with a new fixture and all counts at 0.
class ContinueLayerTest : public ScreensTest {
 protected:
  /// Shown as the main scene shows it (added at z 200, then prepared), with counting callbacks.
  ContinueLayer* show(const continue_struct& info) {
    auto* layer = ContinueLayer::create();
    EXPECT_NE(layer, nullptr);
    scene->addChild(layer, 200);
    // prepare starts the ring and the countdown sound, so the 8 s count from here. The callbacks
    // may follow it because the clock cannot run out before a frame has passed.
    layer->prepare(info);
    layer->setContinueCallback([this] { ++continues; });
    layer->setTimeoutCallback([this] { ++timeouts; });
    // No thanks has no callback on the layer; its owner sets one on the button itself.
    layer->getNoThanksButton()->setVoidTouchDownCallback([this] { ++noThanksTaps; });
    return layer;
  }
  /// The parts that come in one after the other, in their order.
  static std::vector<engine::Node*> entranceParts(ContinueLayer* layer) {
    // The index is the step in the entrance order, and the entrance test works out its expected
    // frames from it. The knife and its holder are absent because they hang under the circle and
    // grow with it.
    return {layer->getCircle(),     layer->getContinueButton(), layer->getNoThanksButton(),
            layer->getStageLabel(), layer->getLevelsBar(),      layer->getScoreLabel(),
            layer->getTitleText()};
  }

  int continues = 0;
  int timeouts = 0;
  int noThanksTaps = 0;
};

// Counts frames by hand, so that the time-out can be pinned to one exact frame and a second one
// would still be noticed.
TEST_F(ContinueLayerTest, TimeOutComesOnceEightSecondsAfterPrepareAndStopsTheCountdown) {
  ContinueLayer* layer = show(plainInfo());
  const auto started = plays(kCountdownSound);
  ASSERT_EQ(started.size(), 1u) << "the countdown starts with the ring";
  ASSERT_NE(started[0].id, 0u) << "the dummy audio device should be playing it";
  EXPECT_FALSE(started[0].loop);

  int frame = 0;
  int timeoutFrame = -1;
  // Replaces the callback set by show with one that also notes the frame. It must keep counting in
  // timeouts, which is checked below.
  layer->setTimeoutCallback([&] {
    ++timeouts;
    timeoutFrame = frame;
  });
  engine::ProgressTimer* ring = layer->getRing();
  ASSERT_NE(ring, nullptr);
  EXPECT_FLOAT_EQ(ring->getPercentage(), 100);
  // Here the counter moves after the frame has run, which is harmless because no time-out is due.
  // It leaves frame at 240, or 4 s, where half of the ring is gone.
  for (; frame < kOfferFrames / 2; ++frame) frames(1);
  EXPECT_NEAR(ring->getPercentage(), 50, 0.5f) << "the ring drains evenly";
  EXPECT_TRUE(stops().empty());
  // The counter now moves first, so the callback sees the number of the frame that is running. The
  // 120 extra frames would catch a repeated time-out.
  while (frame < kOfferFrames + 120) {
    ++frame;
    frames(1);
  }
  EXPECT_EQ(timeouts, 1);
  EXPECT_EQ(timeoutFrame, kOfferFrames) << "8 s after prepare, to the frame";
  EXPECT_EQ(continues, 0);
  EXPECT_FLOAT_EQ(ring->getPercentage(), 0);
  const auto stopped = stops();
  ASSERT_EQ(stopped.size(), 1u);
  // Comparing the ids shows that the sound stopped is the very one prepare started, and not merely
  // some sound.
  EXPECT_EQ(stopped[0].id, started[0].id) << "the time-out stops the countdown sound";
}

// The tap freezes the picture instead of taking it away: the screen stays until its owner removes
// it, so all moving parts have to stop where they are.
TEST_F(ContinueLayerTest, TappingContinueStopsTheClockSoNoTimeOutFollows) {
  ContinueLayer* layer = show(plainInfo());
  SPButton* button = layer->getContinueButton();
  ASSERT_NE(button, nullptr);
  // After 100 of the 480 frames the ring stands near 79 %, well away from both ends, so a clock
  // that kept running would show a clear difference.
  frames(kSettledFrames);
  const float percentage = layer->getRing()->getPercentage();
  const engine::Vec2 knifeAt = layer->getKnife()->getPosition();
  const engine::Vec2 holderAt = layer->getHolder()->getPosition();
  const float beamsScale = layer->getBeams()->getScale();

  tap(worldCentre(button));
  EXPECT_EQ(continues, 1);
  EXPECT_FALSE(button->isActive());
  // The beams are checked for this one action by its tag, and for an unchanged scale further down.
  // The nodes in the next check must have no actions left at all.
  EXPECT_EQ(layer->getBeams()->getActionByTag(ContinueLayer::kBeamsShrinkActionTag), nullptr);
  for (engine::Node* stopped :
       {static_cast<engine::Node*>(layer->getRing()), static_cast<engine::Node*>(layer->getKnife()),
        static_cast<engine::Node*>(layer->getHolder()),
        static_cast<engine::Node*>(layer->getNoThanksButton())})
    EXPECT_EQ(stopped->getNumberOfRunningActions(), 0u);

  // More than a whole offer passes, so a clock that had been restarted, and not just one left
  // running, would also time out here.
  frames(kOfferFrames + 60);
  EXPECT_EQ(timeouts, 0);
  EXPECT_FLOAT_EQ(layer->getRing()->getPercentage(), percentage) << "the ring stands still";
  EXPECT_EQ(layer->getKnife()->getPosition(), knifeAt);
  EXPECT_EQ(layer->getHolder()->getPosition(), holderAt);
  EXPECT_FLOAT_EQ(layer->getBeams()->getScale(), beamsScale);
  tap(worldCentre(button));
  EXPECT_EQ(continues, 1) << "a switched-off button takes no second tap";

  // The owner stops the countdown before removing the screen.
  const unsigned id = plays(kCountdownSound).at(0).id;
  // Tapping continue leaves the countdown sound playing, unlike the time-out, which stops it by
  // itself. An owner that skips stop_sound would hear it run on.
  EXPECT_TRUE(stops().empty());
  layer->stop_sound();
  ASSERT_EQ(stops().size(), 1u);
  EXPECT_EQ(stops()[0].id, id);
}

// The callback runs from inside the layer's own clock or button and takes the layer out of the
// scene. Nothing that runs after the callback returns may depend on the layer still being there.
TEST_F(ContinueLayerTest, EachAnswerMayRemoveTheScreenFromItsCallback) {
  // As the main scene wires it: stop the sound, remove the screen, go on.
  for (const bool byTimeOut : {true, false}) {
    SCOPED_TRACE(byTimeOut ? "time-out" : "continue");
    auto* layer = ContinueLayer::create();
    scene->addChild(layer, 200);
    layer->prepare(plainInfo());
    int answers = 0;
    // The layer pointer is captured by value and the counter by reference. stop_sound has to come
    // before removeFromParent, since the scene may hold the last reference to the layer.
    auto answer = [&answers, layer] {
      ++answers;
      layer->stop_sound();
      layer->removeFromParent();
    };
    layer->setContinueCallback(answer);
    layer->setTimeoutCallback(answer);
    // Read while the button's scale is still 0. The later tap relies on the centre staying put
    // while the button grows around it.
    const engine::Vec2 button = worldCentre(layer->getContinueButton());
    if (byTimeOut) {
      // One frame past the 480th, on which the time-out is due.
      frames(kOfferFrames + 1);
    } else {
      frames(kSettledFrames);
      tap(button);
    }
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(scene->getChildren().size(), 0u);
    // Another full offer without the screen: a clock that outlived it would answer a second time.
    frames(kOfferFrames + 1);
    EXPECT_EQ(answers, 1);
  }
}

TEST_F(ContinueLayerTest, PartsSitWhereTheyBelongOnceTheyHaveComeIn) {
  ContinueLayer* layer = show(plainInfo());
  EXPECT_TRUE(layer->getTouchBlock());
  EXPECT_EQ(layer->getBg()->getColor(), engine::Color3B(0, 27, 35));
  EXPECT_EQ(layer->getBg()->getOpacity(), 242);

  engine::skeleton::SkeletonAnimation* beams = layer->getBeams();
  ASSERT_NE(beams, nullptr);
  // Measured before any frame runs, because from then on the beams both animate and shrink.
  EXPECT_NEAR(beams->getBoundingBox().size.width, 0.75f * w, 0.5f) << "sized by its pose at prepare";
  EXPECT_EQ(beams->getPosition(), engine::Vec2(kMiddleX, kMiddleY));
  EXPECT_EQ(beams->getOpacity(), 100);
  EXPECT_EQ(beams->getColor(), engine::Color3B::WHITE);
  ASSERT_NE(beams->getCurrent(0), nullptr);
  EXPECT_EQ(beams->getCurrent(0)->getAnimationName(), "start");
  // Kept as the full size against which the shrinking is measured at the end of this test.
  const float beamsScale = beams->getScale();

  frames(kSettledFrames);
  // Places are offsets from the middle of the screen in fractions of the container height, so the
  // layout holds on screens that are not exactly 9:16. Labels and the stage bar have width 0 here
  // and are checked by place alone.
  struct Mark {
    const char* name;
    engine::Node* node;
    float x, y, width;  // world points; width 0: not checked
  };
  const Mark marks[] = {
      {"continue", layer->getContinueButton(), kMiddleX, kMiddleY - 0.25f * h, 0.4f * w},
      {"no thanks", layer->getNoThanksButton(), kMiddleX, kMiddleY - 0.3725f * h, 0.5f * w},
      {"circle", layer->getCircle(), kMiddleX, kMiddleY, 0.5f * w},
      {"ring", layer->getRing(), kMiddleX, kMiddleY, 0.5f * w},
      {"stage bar", layer->getLevelsBar(), kMiddleX, kMiddleY + 0.465f * h, 0},
      {"stage", layer->getStageLabel(), kMiddleX, kMiddleY + 0.415f * h, 0},
      {"score", layer->getScoreLabel(), kMiddleX, kMiddleY + 0.3f * h, 0},
      {"title", layer->getTitleText(), kMiddleX, kMiddleY + 0.22f * h, 0},
  };
  for (const Mark& mark : marks) {
    SCOPED_TRACE(mark.name);
    ASSERT_NE(mark.node, nullptr);
    EXPECT_NEAR(worldCentre(mark.node).x, mark.x, 0.01f);
    EXPECT_NEAR(worldCentre(mark.node).y, mark.y, 0.01f);
    if (mark.width > 0) {
      EXPECT_NEAR(worldSize(mark.node).width, mark.width, 0.01f);
    }
  }

  struct Text {
    engine::Label* label;
    const char* text;
    float fontSize;
    engine::Color3B color;
  };
  for (const Text& text : {Text{layer->getStageLabel(), "STAGE 7", 0.04f * h, {244, 181, 76}},
                           Text{layer->getScoreLabel(), "42", 0.1f * h, {244, 181, 76}},
                           Text{layer->getTitleText(), "CONTINUE?", 0.06f * h, engine::Color3B::WHITE}}) {
    SCOPED_TRACE(text.text);
    EXPECT_EQ(text.label->getString(), text.text);
    EXPECT_NEAR(text.label->getFontSize(), text.fontSize, 1e-3);
    EXPECT_EQ(text.label->getColor(), text.color);
    EXPECT_EQ(resourceName(text.label->getFontFile()), "fonts/Dyno Regular.ttf");
    // A string and a font path can be right while no glyph was drawn; a width above 0 rules that
    // out.
    EXPECT_GT(text.label->getContentSize().width, 0) << "the font rendered nothing";
  }

  SPButton* noThanks = layer->getNoThanksButton();
  EXPECT_TRUE(noThanks->isActive());
  // The button is exactly as high as its font size. Its box is thin, which is why the touch area
  // is doubled.
  EXPECT_NEAR(noThanks->getContentSize().height, 0.0275f * h, 1e-3);
  ASSERT_NE(noThanks->getLabel(), nullptr);
  EXPECT_EQ(noThanks->getLabel()->getString(), "NO THANKS");
  EXPECT_EQ(resourceName(noThanks->getLabel()->getFontFile()), "fonts/Dyno Bold.ttf");
  EXPECT_NEAR(noThanks->getLabel()->getFontSize(), 0.0275f * h, 1e-3);
  EXPECT_EQ(noThanks->getLabel()->getColor(), engine::Color3B(146, 172, 188));
  EXPECT_FLOAT_EQ(noThanks->getTouchAreaScaleX(), 2);
  EXPECT_EQ(texturePath(layer->getContinueButton()->getContentSprite()), "continue/continue_free.png");

  EXPECT_EQ(layer->getCircle()->getOpacity(), 0) << "the circle only sizes the ring";
  engine::ProgressTimer* ring = layer->getRing();
  EXPECT_EQ(ring->getType(), engine::ProgressTimer::Type::RADIAL);
  // The direction decides which way the gap opens as the percentage falls from 100 to 0.
  EXPECT_TRUE(ring->isReverseDirection());
  EXPECT_EQ(ring->getSprite()->getColor(), engine::Color3B(57, 129, 43));
  EXPECT_EQ(texturePath(ring->getSprite()), "continue/ring.png");

  LevelsBar* bar = layer->getLevelsBar();
  EXPECT_NEAR(bar->getContentSize().height, 0.028f * h, 1e-3);
  EXPECT_EQ(bar->current, 1);

  // The beams shrink to nothing over the 8 s.
  EXPECT_NE(beams->getActionByTag(ContinueLayer::kBeamsShrinkActionTag), nullptr);
  // The shrinking is linear: at frame 100 the scale is 1 - 100 / 480, about 0.79 of the scale at
  // the start.
  EXPECT_NEAR(beams->getScale(), beamsScale * (1 - kSettledFrames / 480.0f), 1e-3 * beamsScale);
  ASSERT_NE(beams->getCurrent(0), nullptr);
  EXPECT_EQ(beams->getCurrent(0)->getAnimationName(), "idle") << "after \"start\" the beams loop \"idle\"";
  EXPECT_TRUE(beams->getCurrent(0)->getLoop());
}

// The knife and the holder slide towards a common line and meet on it. All their positions are in
// the space of the node that holds them, so the rotation of that node tilts the whole movement and
// the arithmetic stays vertical.
TEST_F(ContinueLayerTest, KnifeClosesIntoItsHolderJustBeforeTheRingRunsOut) {
  ContinueLayer* layer = show(plainInfo());
  engine::Sprite* knife = layer->getKnife();
  engine::Sprite* holder = layer->getHolder();
  ASSERT_NE(knife, nullptr);
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(knife->getParent(), holder->getParent());
  engine::Node* node = knife->getParent();
  EXPECT_EQ(node->getParent(), layer->getCircle()) << "it comes in with the circle";
  EXPECT_FLOAT_EQ(node->getRotation(), -45);
  // The anchors mark the spots that meet: 0.6 up the knife and 0.985 up the holder, close to its
  // top edge. When closed, both lie on the same point.
  EXPECT_EQ(knife->getAnchorPoint(), engine::Vec2(0.5f, 0.6f));
  EXPECT_EQ(holder->getAnchorPoint(), engine::Vec2(0.5f, 0.985f));
  EXPECT_EQ(texturePath(knife), "continue/knife.png");
  EXPECT_EQ(texturePath(holder), "continue/holder.png");

  frames(kSettledFrames);
  // The node is the circle on screen: everything in it is measured in screen points.
  const engine::Size c = worldSize(node);
  EXPECT_NEAR(c.width, 0.5f * w, 0.01f);
  EXPECT_NEAR(worldCentre(node).x, kMiddleX, 0.01f);
  EXPECT_NEAR(worldCentre(node).y, kMiddleY, 0.01f);
  EXPECT_NEAR(worldSize(knife).width, 0.065f * w, 0.01f);
  EXPECT_NEAR(worldSize(holder).width, 0.05f * w, 0.01f);
  // The heights come from the bounding boxes, which are in the parent's space and include each
  // sprite's scale, as the offsets below need.
  const float kh = knife->getBoundingBox().size.height;
  const float hh = holder->getBoundingBox().size.height;
  ASSERT_GT(kh, 0);
  ASSERT_GT(hh, 0);
  const float meet = 0.58f * node->getContentSize().height;
  const float x = 0.5f * node->getContentSize().width;

  // Offsets are fractions of each sprite's own height, so one value gives different distances for
  // the knife and the holder.
  struct Moment {
    int frame;                      // after prepare
    float knifeAbove, holderBelow;  // of their own heights, from the meeting line
  };
  int at = kSettledFrames;
  // At frame 450, or 7.5 s, each is still 5 % of its height away; at frame 462, or 7.7 s, both are
  // on the line. That leaves 18 frames before the ring is empty at 480.
  for (const Moment& moment : {Moment{450, 0.05f, 0.05f}, Moment{462, 0, 0}}) {
    // Frames are relative while the table is absolute: from 100 the first step is 350 frames and
    // the second is 12.
    frames(moment.frame - at);
    at = moment.frame;
    SCOPED_TRACE(moment.frame);
    EXPECT_NEAR(knife->getPositionX(), x, 1e-3);
    EXPECT_NEAR(knife->getPositionY(), meet + moment.knifeAbove * kh, 0.05f);
    EXPECT_NEAR(holder->getPositionX(), x, 1e-3);
    EXPECT_NEAR(holder->getPositionY(), meet - moment.holderBelow * hh, 0.05f);
  }
  EXPECT_EQ(timeouts, 0) << "closed before the ring has drained";

  // Where they started: seen on a second screen, before any frame has passed.
  ContinueLayer* fresh = show(plainInfo());
  // The heights and the line measured on the first screen also serve here, as both screens have
  // the same size. The circle's scale of 0 does not matter because these positions lie inside the
  // circle's node.
  EXPECT_NEAR(fresh->getKnife()->getPositionY(), meet + 0.35f * kh, 1e-3);
  EXPECT_NEAR(fresh->getHolder()->getPositionY(), meet - 0.5f * hh, 1e-3);
}

// Records for each part the frame on which it first shows and its largest scale, then compares
// both with the plan once everything has settled.
TEST_F(ContinueLayerTest, PartsComeInOneAfterTheOtherWithAnElasticPop) {
  ContinueLayer* layer = show(plainInfo());
  const std::vector<engine::Node*> parts = entranceParts(layer);
  // -1 stands for not shown yet. A part that never appears keeps it and fails the lower bound
  // below, apart from the continue button, which skips that check.
  std::vector<int> firstShown(parts.size(), -1);
  std::vector<float> largest(parts.size(), 0);
  for (engine::Node* part : parts) {
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getScale(), 0.0f);
  }
  // The last of the seven parts waits 18 frames, which leaves it 22 for its overshoot.
  for (int frame = 1; frame <= 40; ++frame) {
    frames(1);
    for (std::size_t k = 0; k < parts.size(); ++k) {
      if (firstShown[k] < 0 && parts[k]->getScale() > 0) firstShown[k] = frame;
      largest[k] = std::max(largest[k], parts[k]->getScale());
    }
  }
  // Brings the total to 100 frames, where the continue button rests too. Its scale would otherwise
  // be caught in the middle of a pulse.
  frames(kSettledFrames - 40);
  for (std::size_t k = 0; k < parts.size(); ++k) {
    SCOPED_TRACE(k);
    // The k-th waits 0.05 k s: three frames per step. The continue button's pulse runs from
    // the start, so it is the one part that does not wait.
    if (k != 1) {
      // One frame of slack, because a part may still be at scale 0 on the frame its wait ends. The
      // third part, k = 2, must first show on frame 6 or 7.
      EXPECT_GE(firstShown[k], 3 * static_cast<int>(k));
      EXPECT_LE(firstShown[k], 3 * static_cast<int>(k) + 1);
    }
    // Parts settle at different scales, since many are images fitted to a width. The overshoot is
    // therefore judged against each part's own final scale.
    const float set = parts[k]->getScale();
    EXPECT_GT(set, 0);
    EXPECT_GT(largest[k], 1.01f * set) << "the elastic ease overshoots on its way in";
  }
}

TEST_F(ContinueLayerTest, ContinueButtonPulsesTwiceThenRests) {
  ContinueLayer* layer = show(plainInfo());
  SPButton* button = layer->getContinueButton();
  EXPECT_NE(button->getActionByTag(ContinueLayer::kPulseActionTag), nullptr);
  frames(kSettledFrames);
  const float scale = button->getScale();
  EXPECT_NEAR(worldSize(button).width, 0.4f * w, 0.01f) << "at rest between pulses";
  // One whole cycle from here: 0.35 s pause minus what has passed, two beats of 0.3 s.
  float largest = 0, smallest = 1e9f;
  int beats = 0;
  bool growing = false;
  float previous = scale;
  for (int i = 0; i < 57; ++i) {
    frames(1);
    const float now = button->getScale();
    largest = std::max(largest, now);
    smallest = std::min(smallest, now);
    // A beat is counted when the scale turns from not growing to growing. Later frames of the same
    // rise do not count again.
    if (now > previous && !growing) ++beats;
    growing = now > previous;
    previous = now;
  }
  // The peak is relative to the resting scale, not to 1, and the smallest value shows that the
  // button does not dip below its rest.
  EXPECT_NEAR(largest, 1.065f * scale, 1e-3 * scale);
  EXPECT_NEAR(smallest, scale, 1e-4 * scale);
  EXPECT_EQ(beats, 2);
}

struct StageCase {
  int stage;
  SHOP_ITEM boss;
  const char* text;
  engine::Color3B color;
};

// Two conditions must both hold for the red label: the stage is a multiple of 5 and the item is
// one that has a boss name. If either fails, the label falls back to the stage number in gold.
TEST_F(ContinueLayerTest, BossStagesNameTheirBossInRed) {
  const engine::Color3B gold(244, 181, 76), red(233, 85, 68);
  const StageCase cases[] = {
      {1, 2000, "STAGE 1", gold},
      {7, 2038, "STAGE 7", gold},  // a boss item on a stage that is no boss stage
      {5, 2038, "BOSS: THE SAW", red},
      {10, 2022, "BOSS: FORTUNE WHEEL", red},
      {45, 2015, "BOSS: CHEESE", red},
      // No boss to name (a loss before the first boss target existed, or a plain target):
      // labelled as any stage, never "BOSS: " with nothing after it.
      {5, 0, "STAGE 5", gold},
      {15, 2003, "STAGE 15", gold},
      {0, 0, "STAGE 0", gold},
  };
  for (const StageCase& c : cases) {
    SCOPED_TRACE(c.text);
    // The bar position passed here is 0 for stages 5, 10 and 45, yet they must still name their
    // boss: the label goes by the stage number and the item.
    ContinueLayer* layer = show(continue_struct{c.stage, c.stage % 5, 3, c.boss, false});
    EXPECT_EQ(layer->getStageLabel()->getString(), c.text);
    EXPECT_EQ(layer->getStageLabel()->getColor(), c.color);
    // Each case clears its screen away, so the layers and their countdowns do not pile up.
    layer->stop_sound();
    layer->removeFromParent();
  }
}

TEST_F(ContinueLayerTest, StageBarShowsWhereTheLostGameStoodAtFullOpacity) {
  for (int position = 0; position <= 4; ++position) {
    SCOPED_TRACE(position);
    ContinueLayer* layer = show(continue_struct{5 + position, position, 0, 2038, false});
    LevelsBar* bar = layer->getLevelsBar();
    // Stops the test if the count is wrong, because the loop below compares each item with its
    // position.
    ASSERT_EQ(bar->items.size(), 5u);
    EXPECT_EQ(bar->current, position);
    // Boss mode follows the position alone. The same boss item is passed for every position, and
    // the bar must ignore it.
    EXPECT_EQ(bar->getBossMode(), position == LevelsBar::kBossPosition);
    for (std::size_t i = 0; i < bar->items.size(); ++i) {
      EXPECT_EQ(bar->items[i]->getOpacity(), 255) << "item " << i;
      // The current item counts as reached: at position 2, items 0 to 2 have the reached colour
      // and items 3 and 4 the waiting one.
      EXPECT_EQ(bar->items[i]->getColor(),
                static_cast<int>(i) <= position ? LevelsBar::kReachedColor : LevelsBar::kWaitingColor)
          << "item " << i;
    }
    layer->stop_sound();
    layer->removeFromParent();
  }
}

// Both kinds are shown together and advanced by the same frames, so their clocks, pulses and
// animations can be compared directly without allowing for time.
TEST_F(ContinueLayerTest, ExtraContinueDiffersOnlyInColoursImagesAndTitle) {
  continue_struct info{10, 4, 118, 2032, false};
  ContinueLayer* plain = show(info);
  // Only this flag changes between the two screens, so any difference found below comes from it.
  info.extra = true;
  ContinueLayer* gold = show(info);
  frames(kSettledFrames);

  // What differs.
  EXPECT_EQ(plain->getTitleText()->getString(), "CONTINUE?");
  EXPECT_EQ(gold->getTitleText()->getString(), "EXTRA CONTINUE");
  EXPECT_NEAR(plain->getTitleText()->getFontSize(), 0.06f * h, 1e-3);
  // The longer title has the smaller font. For that reason the title is left out of the shared
  // comparison below, which includes sizes, and only its place and colour are compared.
  EXPECT_NEAR(gold->getTitleText()->getFontSize(), 0.05f * h, 1e-3);
  EXPECT_EQ(plain->getBeams()->getColor(), engine::Color3B::WHITE);
  EXPECT_EQ(gold->getBeams()->getColor(), engine::Color3B(255, 255, 54));
  EXPECT_EQ(plain->getRing()->getSprite()->getColor(), engine::Color3B(57, 129, 43));
  EXPECT_EQ(gold->getRing()->getSprite()->getColor(), engine::Color3B(248, 213, 73));
  EXPECT_EQ(texturePath(gold->getContinueButton()->getContentSprite()), "continue/extra_continue_button.png");
  EXPECT_EQ(texturePath(gold->getKnife()), "continue/knife_extra_continue.png");
  EXPECT_EQ(texturePath(gold->getHolder()), "continue/knife_holder_extra_continue.png");

  // What does not: every part's place, size, text and colour, the clock and the sound.
  EXPECT_EQ(gold->getBg()->getColor(), plain->getBg()->getColor());
  EXPECT_EQ(gold->getBg()->getOpacity(), plain->getBg()->getOpacity());
  // Compares on-screen size and centre, not scale: the two kinds use different images, which may
  // need different scales to cover the same area.
  auto same = [](engine::Node* a, engine::Node* b, const char* name) {
    SCOPED_TRACE(name);
    EXPECT_NEAR(worldCentre(a).x, worldCentre(b).x, 1e-3);
    EXPECT_NEAR(worldCentre(a).y, worldCentre(b).y, 1e-3);
    EXPECT_NEAR(worldSize(a).width, worldSize(b).width, 1e-3);
    EXPECT_NEAR(worldSize(a).height, worldSize(b).height, 1e-3);
    EXPECT_FLOAT_EQ(a->getRotation(), b->getRotation());
    EXPECT_EQ(a->getOpacity(), b->getOpacity());
  };
  same(plain->getContinueButton(), gold->getContinueButton(), "continue");
  same(plain->getNoThanksButton(), gold->getNoThanksButton(), "no thanks");
  same(plain->getCircle(), gold->getCircle(), "circle");
  same(plain->getRing(), gold->getRing(), "ring");
  same(plain->getKnife(), gold->getKnife(), "knife");
  same(plain->getHolder(), gold->getHolder(), "holder");
  same(plain->getLevelsBar(), gold->getLevelsBar(), "stage bar");
  same(plain->getBeams(), gold->getBeams(), "beams");
  EXPECT_FLOAT_EQ(plain->getBeams()->getScale(), gold->getBeams()->getScale());
  // Loops over pointers to the getters, so that each label is fetched from both screens by the
  // same call.
  for (auto label : {&ContinueLayer::getStageLabel, &ContinueLayer::getScoreLabel}) {
    engine::Label* a = (plain->*label)();
    engine::Label* b = (gold->*label)();
    same(a, b, a->getString().c_str());
    EXPECT_EQ(a->getString(), b->getString());
    EXPECT_EQ(a->getColor(), b->getColor());
  }
  EXPECT_EQ(gold->getStageLabel()->getString(), "BOSS: THE VINYL");
  EXPECT_EQ(gold->getTitleText()->getPosition(), plain->getTitleText()->getPosition());
  EXPECT_EQ(gold->getTitleText()->getColor(), plain->getTitleText()->getColor());
  EXPECT_FLOAT_EQ(gold->getRing()->getPercentage(), plain->getRing()->getPercentage());
  // Two screens, two countdowns: the extra kind starts the same sound and not one of its own.
  EXPECT_EQ(plays(kCountdownSound).size(), 2u);
}

// Checks both sides of the touch rule: a touch outside the buttons is swallowed by the screen, and
// one near the text still counts for the button.
TEST_F(ContinueLayerTest, NoThanksAnswersWithinItsWideTouchAreaAndNothingReachesTheGame) {
  int gameTaps = 0;
  addGameButtonBelow(&gameTaps);
  ContinueLayer* layer = show(plainInfo());
  frames(kSettledFrames);
  SPButton* noThanks = layer->getNoThanksButton();
  const engine::Vec2 centre = worldCentre(noThanks);
  // With a touch scale of 2 the area ends 2.0 half-heights from the centre, so the taps at 1.6 and
  // 2.4 lie on either side of its edge.
  const float halfHeight = worldSize(noThanks).height / 2;

  tap(engine::Vec2(20, 20));
  tap(engine::Vec2(kMiddleX, kMiddleY + 0.3f * h));  // on the score
  EXPECT_EQ(gameTaps, 0) << "the screen claims every touch";
  EXPECT_EQ(noThanks, layer->getNoThanksButton());
  EXPECT_EQ(noThanksTaps, 0);

  tap(centre + engine::Vec2(0, 1.6f * halfHeight));  // above the text, inside twice its box
  EXPECT_EQ(noThanksTaps, 1);
  tap(centre + engine::Vec2(0, 2.4f * halfHeight));  // beyond twice its box
  // Still 1 after the second tap, which fell outside the area. The continue count below shows that
  // neither tap was taken by the button above.
  EXPECT_EQ(noThanksTaps, 1);
  EXPECT_EQ(continues, 0);
  EXPECT_EQ(gameTaps, 0);
}

}  // namespace
