// The power-up unlocked popup: its words for a first unlock and for an upgrade, where its
// parts sit on the panel, the icon loop per power-up, the timed pop with its sound, and the
// OK button reached by real touches through the touch block.
#include <cmath>

#include "PopupsFixture.h"
#include "app/SpaceDirector.h"
#include "engine/nodes/Label.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "progression/Powerups.h"
#include "progression/PowerupsManager.h"
#include "screens/PowerupUnlockedPopup.h"
#include "toolkit/SPButton.h"

namespace {

// Shows the unlocked popup in a live scene and checks its words, layout, icon, timing and touch
// handling through its getters. show() creates the popup, lets animateOnEnter build and start it,
// then adds it to the scene; before animateOnEnter there is no button or icon to ask for. Sizes
// are expected as fractions of the panel artwork, so replacing the picture moves the expected
// values with it. The wording depends on the shared PowerupsManager, whose levels must be set
// before a popup is shown.
constexpr float kContainerWidth = 540;  // 1.77 x 540 fits into 960: the container is full width
// The panel is anchored at the middle of its top edge, so this is where it hangs from, not its
// centre.
const engine::Vec2 kPanelTop(270, 800);

class PowerupUnlockedPopupTest : public PopupsTest {
 protected:
  PowerupUnlockedPopup* show(POWERUP_TYPE type, bool upgraded) {
    auto* popup = PowerupUnlockedPopup::create();
    EXPECT_NE(popup, nullptr);
    popup->animateOnEnter(kPanelTop, type, upgraded);
    scene->addChild(popup, 999);
    return popup;
  }
  // The scale that makes the panel 0.7 x 540 = 378 points wide; artwork 756 wide would give 0.5.
  // The panel's picture must have loaded, as a width of 0 leaves no usable scale.
  static float panelScale(PowerupUnlockedPopup* popup) {
    return 0.7f * kContainerWidth / popup->getPopupSprite()->getContentSize().width;
  }
};

// level is the total the power-up must have reached when the popup opens, not the number of levels
// to add.
struct WordingCase {
  POWERUP_TYPE type;
  int level;
  bool upgraded;
  const char* title;
  const char* description;
};

TEST_F(PowerupUnlockedPopupTest, TitleAndDescriptionSayWhetherThePowerupIsNewOrUpgraded) {
  // An unlock names the whole effect and an upgrade only the last level's gain: bonus apples at
  // level 3 give 25% in the first row, and 25 - 20 = 5 in the second.
  const WordingCase cases[] = {
      {POWERUP_BONUS_APPLES, 3, false, "POWER-UP UNLOCKED!", "25% MORE APPLES IN FREE GIFT"},
      {POWERUP_BONUS_APPLES, 3, true, "POWER-UP UPGRADED!", "+5% MORE APPLES IN FREE GIFT"},
      {POWERUP_SECOND_CHANCE, 1, false, "POWER-UP UNLOCKED!", "5% FOR SECOND CHANCE"},
      {POWERUP_APPLES_FOR_VIDEO, 2, true, "POWER-UP UPGRADED!", "+5 APPLES FOR VIDEO"},
      {POWERUP_DOUBLE_XP, 4, true, "POWER-UP UPGRADED!", "+2% FOR DOUBLE XP"},
  };
  for (const WordingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " upgraded " << c.upgraded);
    auto& manager = PowerupsManager::getInstance();
    // Levels add up and the manager lives on between the rows, so only the difference is added.
    // The second bonus apples row finds level 3 already reached and adds 0.
    const int missing = c.level - manager->get_powerup_level(c.type);
    manager->add_powerup_levels({{c.type, missing}});
    ASSERT_EQ(manager->get_powerup_level(c.type), c.level);

    PowerupUnlockedPopup* popup = show(c.type, c.upgraded);
    EXPECT_EQ(popup->getPowerupType(), c.type);
    ASSERT_NE(popup->getTitleText(), nullptr);
    ASSERT_NE(popup->getDescriptionText(), nullptr);
    EXPECT_EQ(popup->getTitleText()->getString(), c.title);
    EXPECT_EQ(popup->getDescriptionText()->getString(), c.description);
    popup->removeFromParent();
  }
}

TEST_F(PowerupUnlockedPopupTest, PartsSitOnThePanelMarksOnceItHasPoppedIn) {
  PowerupUnlockedPopup* popup = show(POWERUP_EXTRA_CONTINUE, false);
  EXPECT_TRUE(popup->getTouchBlock());
  engine::Sprite* panel = popup->getPopupSprite();
  ASSERT_NE(panel, nullptr);
  const engine::Size p = panel->getContentSize();
  ASSERT_GT(p.width, 0) << "powerups/popup.png did not load";
  EXPECT_EQ(panel->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
  EXPECT_EQ(panel->getPosition(), kPanelTop);

  // The pop is over after 0.7 s, which is 42 frames; 50 leave a small margin before sizes are
  // measured.
  frames(50);  // 0.2 s wait + 0.5 s pop
  EXPECT_NEAR(panel->getScale(), panelScale(popup), 1e-4);
  EXPECT_NEAR(panel->getBoundingBox().size.width, 0.7f * kContainerWidth, 0.01f);
  // The pop scales the panel about its anchor, so the top edge stays at y = 800 while the panel
  // grows downwards.
  EXPECT_NEAR(panel->getBoundingBox().getMaxY(), kPanelTop.y, 0.01f) << "the panel hangs from its top edge";

  struct TextMark {
    engine::Label* label;
    float y, fontSize;
  };
  // Positions and font sizes are in the panel's own unscaled units, since the labels are its
  // children; the panel's scale does not enter. Each mark is a fraction of the panel's height, for
  // the font size too.
  for (const TextMark& mark : {TextMark{popup->getTitleText(), 0.85f, 0.09f},
                               TextMark{popup->getDescriptionText(), 0.425f, 0.07f}}) {
    ASSERT_EQ(mark.label->getParent(), panel);
    EXPECT_NEAR(mark.label->getPositionX(), 0.5f * p.width, 1e-3);
    EXPECT_NEAR(mark.label->getPositionY(), mark.y * p.height, 1e-3);
    EXPECT_NEAR(mark.label->getFontSize(), mark.fontSize * p.height, 1e-3);
    EXPECT_EQ(mark.label->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(mark.label->getColor(), engine::Color3B::WHITE);
    EXPECT_GT(mark.label->getContentSize().width, 0) << mark.label->getString() << " rendered nothing";
  }

  SPButton* ok = popup->getOkButton();
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->getParent(), panel);
  EXPECT_EQ(ok->getPosition(), engine::Vec2(0.5f * p.width, 0.2f * p.height));
  EXPECT_NEAR(ok->getBoundingBox().size.width, 0.3f * p.width, 1e-3);

  engine::skeleton::SkeletonAnimation* icon = popup->getSpineAnimation();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getParent(), panel);
  EXPECT_EQ(icon->getPosition(), engine::Vec2(0.5f * p.width, 0.63f * p.height));
  // The icon is sized by its setup pose, before any animation moves it.
  auto* reference = SpaceDirector::getInstance()->get_spine_skeleton_animation("spine/powerups/", "power_ups",
                                                                               true, true, 1);
  ASSERT_NE(reference, nullptr);
  // A step of zero time brings the skeleton up to date without moving it on. The popup's own icon
  // cannot be measured for this, because its loop is already playing and changes the box.
  reference->update(0);
  const float setupWidth = reference->getBoundingBox().size.width;
  ASSERT_GT(setupWidth, 0);
  // The icon's scale is solved from the setup width: scale x setupWidth must come to 80% of the
  // panel's width.
  EXPECT_NEAR(icon->getScale() * setupWidth, 0.8f * p.width, 1e-3);
}

TEST_F(PowerupUnlockedPopupTest, EveryTitleAndDescriptionFitsOnThePanel) {
  // Both font sizes follow the panel's height and the room for the text its width, so this
  // is a check on the panel artwork's proportions as much as on the layout.
  PowerupsManager::getInstance()->add_powerup_levels({{POWERUP_SECOND_CHANCE, 10}, {POWERUP_EXTRA_CONTINUE, 10},
                                                      {POWERUP_BONUS_APPLES, 10}, {POWERUP_GOLDEN_APPLE, 10},
                                                      {POWERUP_APPLES_FOR_VIDEO, 10}, {POWERUP_DOUBLE_XP, 10}});
  // Level 10 makes the numbers in the texts two digits long for several power-ups, second chance
  // for one: 3 + 2 x 10 = 23%. Shorter numbers would test less of the width.
  for (POWERUP_TYPE type : Powerups::get_all_powerup_list_for_layer()) {
    for (bool upgraded : {false, true}) {
      PowerupUnlockedPopup* popup = show(type, upgraded);
      const engine::Size p = popup->getPopupSprite()->getContentSize();
      for (engine::Label* label : {popup->getTitleText(), popup->getDescriptionText()}) {
        const float width = label->getContentSize().width;
        // Label and panel widths are both in panel units, so this holds at any scale and needs no
        // wait for the pop. The 0.95 leaves 2.5% of the width free on each side of a centred text.
        EXPECT_LT(width, 0.95f * p.width)
            << "\"" << label->getString() << "\" is " << width << " wide on a panel of " << p.width << " x "
            << p.height << " (height / width " << p.height / p.width << ")";
      }
      popup->removeFromParent();
    }
  }
}

struct IconCase {
  POWERUP_TYPE type;
  const char* animation;  // null: no icon loop
};

TEST_F(PowerupUnlockedPopupTest, IconLoopsThePowerupsOwnAnimationWithTheBeamsSkin) {
  // The names are matched letter by letter against the track that plays, so spellings such as
  // "idle_exstra_continue" and "idle_duble_xp" must stay as they are. The last two rows have no
  // loop, yet still get an icon with its skin.
  const IconCase cases[] = {
      {POWERUP_SECOND_CHANCE, "idle_second_chance"}, {POWERUP_EXTRA_CONTINUE, "idle_exstra_continue"},
      {POWERUP_BONUS_APPLES, "idle_bonus_apples"},   {POWERUP_GOLDEN_APPLE, "idle_golden_apple"},
      {POWERUP_APPLES_FOR_VIDEO, "idle_apples_for_video"}, {POWERUP_DOUBLE_XP, "idle_duble_xp"},
      {POWERUP_HAMMER, nullptr}, {static_cast<POWERUP_TYPE>(42), nullptr},
  };
  for (const IconCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    PowerupUnlockedPopup* popup = show(c.type, false);
    engine::skeleton::SkeletonAnimation* icon = popup->getSpineAnimation();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->getSkeleton().getSkin(), nullptr);
    EXPECT_EQ(icon->getSkeleton().getSkin()->name, "beems_on");
    // A null entry means that nothing plays on track 0, so it must be told apart before its name
    // or loop flag is read.
    engine::skeleton::TrackEntry* entry = icon->getCurrent(0);
    if (!c.animation) {
      EXPECT_EQ(entry, nullptr) << "a power-up without an icon loop plays nothing";
    } else {
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(entry->getAnimationName(), c.animation);
      EXPECT_TRUE(entry->getLoop());
      frames(150);  // 2.5 s: past the loop's end, still playing
      ASSERT_NE(icon->getCurrent(0), nullptr);
      EXPECT_EQ(icon->getCurrent(0)->getAnimationName(), c.animation);
    }
    popup->removeFromParent();
    frames(1);
  }
}

TEST_F(PowerupUnlockedPopupTest, PanelPopsFromNothingAfterAFifthOfASecondWithItsSound) {
  PowerupUnlockedPopup* popup = show(POWERUP_GOLDEN_APPLE, false);
  engine::Sprite* panel = popup->getPopupSprite();
  const std::string sound = "MP3/ev_xp_unlocked_popup.mp3";
  // The panel has to start at exactly 0: during the wait it is in the scene already and would show
  // at any other scale.
  EXPECT_EQ(panel->getScale(), 0.0f);
  // The wait ends at frame 12. Looking at frames 11 and 13 leaves one frame on each side, so
  // rounding of the summed frame times cannot decide the result.
  frames(11);  // 0.183 s
  EXPECT_EQ(panel->getScale(), 0.0f);
  EXPECT_EQ(playCount(sound), 0);
  frames(2);  // 0.217 s
  EXPECT_EQ(playCount(sound), 1);
  EXPECT_GT(panel->getScale(), 0.0f);
  // The elastic ease overshoots the set size on its way in.
  float largest = panel->getScale();
  // Frames 14 to 43 take in the rest of the 0.5 s pop, which ends near frame 42. The largest scale
  // is kept because the overshoot lasts only a few frames.
  for (int i = 0; i < 30; ++i) {
    frames(1);
    largest = std::max(largest, panel->getScale());
  }
  // At least 1% above the final scale, which tells an overshoot from float noise or a plain ease.
  EXPECT_GT(largest, panelScale(popup) * 1.01f);
  frames(60);
  EXPECT_NEAR(panel->getScale(), panelScale(popup), 1e-4);
  EXPECT_EQ(playCount(sound), 1) << "the sound plays once";
}

TEST_F(PowerupUnlockedPopupTest, OkButtonAnswersTapsOnlyOnceTheRestOfTheScreenIsBlocked) {
  int menuTaps = 0;
  addMenuButtonBelow(&menuTaps);
  PowerupUnlockedPopup* popup = show(POWERUP_DOUBLE_XP, true);
  int okTaps = 0;
  // This removes the popup during its own button's touch, so the popup pointer is not used after
  // that tap; the later taps rely on okWorld, worked out beforehand.
  popup->getOkButton()->setVoidTouchDownCallback([&] {
    ++okTaps;
    popup->removeFromParent();  // as the boss flow closes it
  });

  // Where the OK button will be, while the panel is still at scale 0.
  const engine::Size p = popup->getPopupSprite()->getContentSize();
  const float s = panelScale(popup);
  // The button sits at 0.2 of the height from the bottom, hence 0.8 below the top edge. A panel
  // 500 high at scale 0.5 would put it 200 points down, at y = 600.
  const engine::Vec2 okWorld(kPanelTop.x, kPanelTop.y - (1.0f - 0.2f) * p.height * s);
  tap(okWorld);
  EXPECT_EQ(okTaps, 0) << "a button not yet shown cannot be hit";
  EXPECT_EQ(menuTaps, 0) << "the touch block keeps taps from the menu";

  frames(50);
  EXPECT_NEAR(worldCentre(popup->getOkButton()).x, okWorld.x, 0.5f);
  EXPECT_NEAR(worldCentre(popup->getOkButton()).y, okWorld.y, 0.5f);
  tap(engine::Vec2(40, 40));  // outside the panel
  // Half the height down is the panel's middle, while the button is centred at 0.8 down; such a
  // tap must reach neither the button nor the menu.
  tap(kPanelTop - engine::Vec2(0, 0.5f * p.height * s));  // on the panel, off the button
  EXPECT_EQ(okTaps, 0);
  EXPECT_EQ(menuTaps, 0);

  tap(okWorld);
  EXPECT_EQ(okTaps, 1);
  EXPECT_EQ(menuTaps, 0);
  frames(1);
  tap(okWorld);
  EXPECT_EQ(okTaps, 1);
  EXPECT_EQ(menuTaps, 1) << "once the popup is gone taps reach the menu again";
}

// create() alone leaves the popup empty: its button and icon getters return null until
// animateOnEnter has run, so callers must not wire the OK button before that.
TEST_F(PowerupUnlockedPopupTest, TypeStaysUnsetUntilThePopupIsShown) {
  auto* popup = PowerupUnlockedPopup::create();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getPowerupType(), POWERUP_NONE);
  EXPECT_EQ(popup->getOkButton(), nullptr);
  EXPECT_EQ(popup->getSpineAnimation(), nullptr);
}

}  // namespace
