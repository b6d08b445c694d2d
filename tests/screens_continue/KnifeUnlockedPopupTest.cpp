// The boss knife popup: the delay before the backdrop, the sound and the panel, the boss's
// name on its own line above "DEFEATED!", where the parts sit on the panel, the sparks'
// random turn, and the two buttons reached through the touch block.
#include <algorithm>
#include <set>

#include "ScreensFixture.h"
#include "app/SpaceDirector.h"
#include "engine/nodes/Label.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "progression/Shop.h"
#include "screens/KnifeUnlockedPopup.h"
#include "toolkit/SPButton.h"

namespace {

constexpr const char* kUnlockSound = "MP3/ev_shop_pop_up_unlock.mp3";
constexpr SHOP_ITEM kSawKnife = 1507;  // "THE SAW"

// Tests get their popup from show(), which steps no frame, so they can look at the state right
// after animateOnEnter before running frames themselves.
class KnifeUnlockedPopupTest : public ScreensTest {
 protected:
  /// As the main scene shows it: knife set, added at z 1000, then animateOnEnter.
  KnifeUnlockedPopup* show(SHOP_ITEM knife, float delay) {
    auto* popup = KnifeUnlockedPopup::create();
    EXPECT_NE(popup, nullptr);
    popup->setKnife(knife);
    scene->addChild(popup, 1000);
    popup->animateOnEnter(delay);
    return popup;
  }
  // The scale at rest, at which the panel is 0.7 of the container's width, 378 of 540 points. It
  // is worked out from the content size, which scaling does not change, so it can be asked for
  // while the panel is still at scale 0.
  static float panelScale(KnifeUnlockedPopup* popup) {
    return 0.7f * kContainerWidth / popup->getPopupSprite()->getContentSize().width;
  }
};

struct DelayCase {
  float delay;
  int waitingFrames;  // frames during which nothing has started yet
};

TEST_F(KnifeUnlockedPopupTest, BackdropSoundAndPanelAllWaitTheDelay) {
  // At 60 frames a second 0.5 s is 30 frames, so 29 is the last count at which nothing may have
  // begun. With no delay there is nothing to wait for, and the checks after the wait see the popup
  // before its first frame.
  for (const DelayCase& c : {DelayCase{0, 0}, DelayCase{0.5f, 29}}) {
    SCOPED_TRACE(c.delay);
    // The recorder keeps adding up through a test, so without this the second case would also
    // count the first popup's sound.
    audioEvents.clear();
    KnifeUnlockedPopup* popup = show(kSawKnife, c.delay);
    engine::Sprite* bg = popup->getBg();
    engine::Sprite* panel = popup->getPopupSprite();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(popup->getTouchBlock());
    EXPECT_EQ(bg->getColor(), engine::Color3B::BLACK);
    EXPECT_EQ(bg->getOpacity(), 0);
    EXPECT_EQ(panel->getScale(), 0.0f);

    frames(c.waitingFrames);
    EXPECT_EQ(bg->getOpacity(), 0);
    EXPECT_EQ(panel->getScale(), 0.0f);
    EXPECT_TRUE(plays(kUnlockSound).empty());

    // For the delayed case this makes 31 frames, just past the 30 of the delay. The fade takes
    // about 9 frames, so the backdrop must still be strictly between clear and its final 153.
    frames(2);
    EXPECT_EQ(plays(kUnlockSound).size(), 1u) << "the sound comes as the backdrop starts to darken";
    EXPECT_GT(bg->getOpacity(), 0);
    EXPECT_LT(bg->getOpacity(), 153);
    EXPECT_GT(panel->getScale(), 0.0f) << "the panel starts with the backdrop";

    frames(30);  // past 0.15 s of fading and 0.35 s of growing
    EXPECT_EQ(bg->getOpacity(), 153);
    EXPECT_NEAR(panel->getScale(), panelScale(popup), 1e-4);
    EXPECT_EQ(plays(kUnlockSound).size(), 1u) << "once";
    popup->removeFromParent();
  }
}

TEST_F(KnifeUnlockedPopupTest, PanelPopsInElastically) {
  KnifeUnlockedPopup* popup = show(kSawKnife, 0);
  float largest = 0;
  // Growing takes 0.35 s, or 21 frames. Looking after each of 22 frames catches the overshoot,
  // which a single look at the end would miss, and leaves the panel at rest for the last check.
  for (int i = 0; i < 22; ++i) {
    frames(1);
    largest = std::max(largest, popup->getPopupSprite()->getScale());
  }
  EXPECT_GT(largest, 1.01f * panelScale(popup)) << "the elastic ease overshoots on its way in";
  EXPECT_NEAR(popup->getPopupSprite()->getScale(), panelScale(popup), 1e-4);
}

struct NameCase {
  SHOP_ITEM knife;
  const char* name;
};

TEST_F(KnifeUnlockedPopupTest, TheBossNameTakesOneLineAboveDefeated) {
  const NameCase cases[] = {
      {kSawKnife, "THE SAW"}, {1051, "FORTUNE WHEEL"}, {1048, "VIKING SHIELD"},
      {1704, "KNIGHT ARMOR"}, {1045, "CHEESE"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    // No frame is stepped in this test: the title must be complete as soon as show() returns.
    KnifeUnlockedPopup* popup = show(c.knife, 0);
    EXPECT_EQ(popup->getKnife(), c.knife);
    engine::Label* title = popup->getTitleText();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), std::string(c.name) + "\nDEFEATED!");
    EXPECT_EQ(title->getStringNumLines(), 2);
    EXPECT_EQ(title->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    // Two lines of the font are about 2.3 of its size; a wrapped name would be three or more.
    EXPECT_LT(title->getContentSize().height, 3 * title->getFontSize());
    // Both widths are in the panel's own units, since the title is its child, so the comparison
    // holds although the panel is still at scale 0.
    EXPECT_LT(title->getContentSize().width, 0.95f * popup->getPopupSprite()->getContentSize().width)
        << "the name fits on the panel";
    popup->removeFromParent();
  }
}

TEST_F(KnifeUnlockedPopupTest, PartsSitOnThePanelMarks) {
  KnifeUnlockedPopup* popup = show(kSawKnife, 0);
  // Forty frames are about 0.67 s, past the 0.35 s of growing. The size on screen checked below is
  // right only once the panel is at its full scale.
  frames(40);
  engine::Sprite* panel = popup->getPopupSprite();
  EXPECT_EQ(panel->getParent(), popup->getContainer());
  EXPECT_EQ(texturePath(panel), "knife_unlock_popup/bigger_popup.png");
  EXPECT_NEAR(worldCentre(panel).x, kWidth / 2, 0.01f);
  EXPECT_NEAR(worldCentre(panel).y, kHeight / 2, 0.01f);
  EXPECT_NEAR(worldSize(panel).width, 0.7f * kContainerWidth, 0.01f);
  // The children's positions, font sizes and button widths below are fractions of this unscaled
  // size, because children are placed in the panel's own coordinates whatever its scale on screen.
  const engine::Size p = panel->getContentSize();
  ASSERT_GT(p.width, 0);

  struct Mark {
    const char* name;
    engine::Node* node;
    float x, y;  // of P
    int z;
  };
  const Mark marks[] = {
      {"title", popup->getTitleText(), 0.5f, 0.85f, 2},
      {"beams", popup->getBeams(), 0.5f, 0.575f, 0},
      {"knife", popup->getKnifeSprite(), 0.5f, 0.575f, 0},
      {"sparks", popup->getSparks(), 0.5f, 0.575f, 1},
      {"unlocked", popup->getUnlockedText(), 0.5f, 0.35f, 2},
      {"equip", popup->getEquipButton(), 0.5f, 0.175f, 2},
      {"close", popup->getCloseButton(), 0.975f, 0.975f, 2},
  };
  for (const Mark& mark : marks) {
    SCOPED_TRACE(mark.name);
    ASSERT_NE(mark.node, nullptr);
    EXPECT_EQ(mark.node->getParent(), panel);
    EXPECT_NEAR(mark.node->getPositionX(), mark.x * p.width, 1e-3);
    EXPECT_NEAR(mark.node->getPositionY(), mark.y * p.height, 1e-3);
    EXPECT_EQ(mark.node->getLocalZOrder(), mark.z);
  }

  struct Text {
    engine::Label* label;
    float fontSize;
    engine::Color3B color;
  };
  for (const Text& text : {Text{popup->getTitleText(), 0.075f * p.height, {53, 213, 66}},
                           Text{popup->getUnlockedText(), 0.0575f * p.height, {255, 236, 70}}}) {
    SCOPED_TRACE(text.label->getString());
    EXPECT_NEAR(text.label->getFontSize(), text.fontSize, 1e-3);
    EXPECT_EQ(text.label->getColor(), text.color);
    EXPECT_EQ(resourceName(text.label->getFontFile()), "fonts/Dyno Bold.ttf");
  }
  EXPECT_EQ(popup->getUnlockedText()->getString(), "BOSS KNIFE UNLOCKED!");

  engine::Sprite* knife = popup->getKnifeSprite();
  EXPECT_EQ(texturePath(knife), Shop::getItemImgPath(kSawKnife, false));
  EXPECT_FLOAT_EQ(knife->getRotation(), 45);
  // The knife's resting scale, making its unturned picture 0.375 of the panel's height. It is
  // computed rather than read from the sprite, which may be in the middle of a pulse by now, and
  // is what the pulse is measured against at the end.
  const float knifeScale = p.height * 0.375f / knife->getContentSize().height;

  engine::skeleton::SkeletonAnimation* beams = popup->getBeams();
  EXPECT_EQ(beams->getOpacity(), 100);
  engine::skeleton::SkeletonAnimation* sparks = popup->getSparks();
  EXPECT_EQ(sparks->getOpacity(), 255);
  ASSERT_NE(sparks->getCurrent(0), nullptr);
  EXPECT_EQ(sparks->getCurrent(0)->getAnimationName(), "idle");
  EXPECT_TRUE(sparks->getCurrent(0)->getLoop());

  SPButton* equip = popup->getEquipButton();
  // A bounding box is in the parent's coordinates, so it includes the button's own scale but not
  // the panel's and can be compared with p directly.
  EXPECT_NEAR(equip->getBoundingBox().size.width, 0.375f * p.width, 1e-3);
  engine::Label* label = equip->getLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "EQUIP");
  EXPECT_EQ(label->getParent(), equip->getContentSprite());
  EXPECT_EQ(label->getLocalZOrder(), 2);
  EXPECT_EQ(label->getColor(), engine::Color3B::WHITE);
  const engine::Size face = equip->getContentSprite()->getContentSize();
  EXPECT_NEAR(label->getFontSize(), 0.52f * face.height, 1e-3);
  EXPECT_EQ(label->getPosition(), engine::Vec2(face.width / 2, face.height / 2));
  EXPECT_NEAR(popup->getCloseButton()->getBoundingBox().size.width, 0.15f * p.width, 1e-3);

  // Beams: "start" once, then "idle" for ever; the knife keeps pulsing about its size.
  float smallest = 1e9f, largest = 0;
  // The 160 frames, about 2.7 s, must hold at least one whole pulse and outlast the beams' "start"
  // animation. The extremes show that the knife swells from its resting scale to 1.1 times that
  // and does not shrink below it.
  for (int i = 0; i < 160; ++i) {
    frames(1);
    smallest = std::min(smallest, knife->getScale());
    largest = std::max(largest, knife->getScale());
  }
  EXPECT_NEAR(smallest, knifeScale, 1e-3 * knifeScale);
  EXPECT_NEAR(largest, 1.1f * knifeScale, 1e-3 * knifeScale);
  ASSERT_NE(beams->getCurrent(0), nullptr);
  EXPECT_EQ(beams->getCurrent(0)->getAnimationName(), "idle");
  EXPECT_TRUE(beams->getCurrent(0)->getLoop());
}

// The fixture seeds the random generator with a fixed number before each test, so the turns
// compared here are the same from run to run.
TEST_F(KnifeUnlockedPopupTest, SparksTurnDifferentlyFromOnePopupToTheNext) {
  std::vector<float> turns;
  for (int i = 0; i < 8; ++i) {
    KnifeUnlockedPopup* popup = show(kSawKnife, 0);
    ASSERT_NE(popup->getSparks(), nullptr);
    const float turn = popup->getSparks()->getRotation();
    // Casting to int drops any fraction, so only a whole number comes back equal: 45 passes, 45.5
    // would be compared with 45 and fail.
    EXPECT_EQ(turn, static_cast<float>(static_cast<int>(turn))) << "whole degrees";
    EXPECT_GE(turn, 0);
    EXPECT_LE(turn, 360);
    if (!turns.empty()) {
      EXPECT_NE(turn, turns.back()) << "popup " << i;
    }
    turns.push_back(turn);
    popup->removeFromParent();
  }
  // The set drops repeats. Neighbours must differ, as checked above, but up to two of the eight
  // turns may repeat an earlier one by chance.
  EXPECT_GE(std::set<float>(turns.begin(), turns.end()).size(), 6u);
}

TEST_F(KnifeUnlockedPopupTest, BeamsSpanThePanelAndSparksAreSizedByTheKnifeNotItsTurnedBox) {
  KnifeUnlockedPopup* popup = show(kSawKnife, 0);
  const engine::Size p = popup->getPopupSprite()->getContentSize();
  engine::Sprite* knife = popup->getKnifeSprite();
  // The width along the knife's own axis, without its 45 degree turn, read before a frame is
  // stepped so that the pulse has not changed the scale.
  const float knifeWidth = knife->getContentSize().width * knife->getScale();
  ASSERT_GT(knifeWidth, 0);
  // Makes sure the two ways of measuring can be told apart. A knife of 100 by 200 turned by 45
  // degrees has a box (100 + 200) * 0.707, about 212 wide, so sparks sized by the box would fail
  // the check below.
  ASSERT_LT(knifeWidth, 0.9f * knife->getBoundingBox().size.width) << "the turned box is wider";
  struct Size {
    engine::skeleton::SkeletonAnimation* animation;
    const char* directory;
    const char* name;
    float width;
  };
  for (const Size& size : {Size{popup->getBeams(), "spine/beams/", "beams", p.width},
                           Size{popup->getSparks(), "spine/sparks/", "random_button", 2.25f * knifeWidth}}) {
    SCOPED_TRACE(size.name);
    // Sized by the setup pose, before any animation moves it.
    auto* reference =
        SpaceDirector::getInstance()->get_spine_skeleton_animation(size.directory, size.name, true, true, 1);
    ASSERT_NE(reference, nullptr);
    // A step of zero time brings the skeleton up to date, so that its box can be measured, without
    // moving any animation on.
    reference->update(0);
    const float setupWidth = reference->getBoundingBox().size.width;
    ASSERT_GT(setupWidth, 0);
    // The popup's sparks are turned at random, so their own box would vary from run to run. Their
    // scale times the width of an unturned reference gives the size they were meant to have.
    EXPECT_NEAR(size.animation->getScale() * setupWidth, size.width, 1e-3f * size.width);
  }
}

TEST_F(KnifeUnlockedPopupTest, ButtonsAnswerOnlyOnceThePanelHasGrownAndNothingReachesTheGame) {
  int gameTaps = 0;
  addGameButtonBelow(&gameTaps);
  KnifeUnlockedPopup* popup = show(kSawKnife, 0.5f);
  int equips = 0, closes = 0;
  popup->getEquipButton()->setVoidTouchDownCallback([&] { ++equips; });
  popup->getCloseButton()->setVoidTouchDownCallback([&] {
    ++closes;
    popup->removeFromParent();  // as the main scene closes it
  });
  // Where the buttons will be, while the panel is still at scale 0.
  const engine::Size p = popup->getPopupSprite()->getContentSize();
  // At scale 0 the children all fall on the panel's centre, so the buttons' later places have to
  // be computed. Each is the centre of the screen plus (mark - 0.5) * panel size * s: for the
  // close button's x that is 270 + 0.475 * 378, about 449.6.
  const float s = panelScale(popup);
  const engine::Vec2 centre(kWidth / 2, kHeight / 2);
  const engine::Vec2 equipAt = centre + engine::Vec2(0, (0.175f - 0.5f) * p.height * s);
  const engine::Vec2 closeAt = centre + engine::Vec2(0.475f * p.width * s, 0.475f * p.height * s);
  // Twenty frames lie within the 30 of the delay, so the panel has not begun to grow.
  frames(20);
  tap(equipAt);
  tap(closeAt);
  EXPECT_EQ(equips + closes, 0) << "buttons not yet shown cannot be hit";
  EXPECT_EQ(gameTaps, 0) << "the touch block keeps taps from the game";

  // Sixty frames in all, past the 30 of the delay and the 21 of growing. The two checks that
  // follow confirm that the computed points are where the buttons really are, without which the
  // earlier misses would prove nothing.
  frames(40);
  EXPECT_NEAR(worldCentre(popup->getEquipButton()).y, equipAt.y, 0.5f);
  EXPECT_NEAR(worldCentre(popup->getCloseButton()).x, closeAt.x, 0.5f);
  // A point on the backdrop: the panel's left edge is at 270 - 189 = 81.
  tap(engine::Vec2(20, 20));
  tap(centre);  // the knife
  EXPECT_EQ(equips + closes, 0);
  tap(equipAt);
  EXPECT_EQ(equips, 1);
  // The callback removes the popup while this tap is still being handled, and even so the tap must
  // not fall through to the game button underneath.
  tap(closeAt);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(gameTaps, 0);
  frames(1);
  tap(centre);
  EXPECT_EQ(gameTaps, 1) << "once the popup is gone taps reach the game again";
}

}  // namespace
