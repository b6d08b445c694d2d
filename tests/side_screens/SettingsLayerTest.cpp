// The settings screen on its own: the rows a phone and a tablet get, the switch animations,
// the vibration sample, taps on rows that never scroll, and the social buttons with their
// one-time rewards.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "SideScreensFixture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "platform/HostMethods.h"
#include "platform/PlatformManager.h"
#include "progression/Settings.h"
#include "screens/GameLayer.h"
#include "screens/SettingsCell.h"
#include "screens/SettingsLayer.h"
#include "toolkit/SPButton.h"
#include "toolkit/SPCollectionView.h"

namespace {

/// Flips the setting it hears of, as the main scene does.
class FlippingDelegate : public SettingsDelegate {
 public:
  // A tapped row reports and this handler changes the stored state. If the row flipped the setting
  // as well, the two changes would cancel out.
  void settings_did_change(settings_type type) override {
    reported.push_back(type);
    Settings::setStateOn(type, !Settings::getStateOn(type));
  }
  // Keeps repeats and order, so its size is the number of row taps that took effect.
  std::vector<settings_type> reported;
};

// The delegate and the rewards list belong to the test, not to one layer. A test that opens the
// screen twice therefore counts over both visits.
class SettingsLayerTest : public SideScreenTest {
 protected:
  SettingsLayer* open() {
    SettingsLayer* layer = SettingsLayer::create();
    EXPECT_NE(layer, nullptr);
    scene->addChild(layer, 135);
    layer->setDelegate(&delegate);
    layer->setRewardCallback([this](int apples, float delay) { rewards.emplace_back(apples, delay); });
    layer->animateOnEnter(true);
    frames(1);
    return layer;
  }
  // Null when the screen does not list the setting, as with vibration on a tablet; tests check for
  // it before they use the row.
  static SettingsCell* row(SettingsLayer* layer, settings_type type) {
    for (SPCollectionViewCell* cell : layer->getCollectionView()->getCells())
      if (auto* row = dynamic_cast<SettingsCell*>(cell); row && row->getType() == type) return row;
    return nullptr;
  }
  // Reads the animation on track 0 of the switch. With no animation there it returns an empty
  // string, so a comparison fails instead of reading through null.
  static std::string playing(SettingsCell* cell) {
    engine::skeleton::TrackEntry* entry = cell->getToggle()->getCurrent(0);
    return entry ? entry->getAnimationName() : std::string();
  }

  // Layers receive its address, so it has to outlive their use of it.
  FlippingDelegate delegate;
  std::vector<std::pair<int, float>> rewards;
};

TEST_F(SettingsLayerTest, PhoneListsSoundsAndVibrationTabletOnlySoundsLower) {
  struct Case {
    bool tablet;
    std::vector<settings_type> rows;
    float y;  ///< of the list's centre, as a fraction of H, or 0 for H/2 + 0.135 C.h
  };
  for (const Case& c : {Case{false, {SETTINGS_TYPE_SOUNDS, SETTINGS_TYPE_VIBRATION}, 0},
                        Case{true, {SETTINGS_TYPE_SOUNDS}, 0.595f}}) {
    SCOPED_TRACE(c.tablet ? "tablet" : "phone");
    // Set before open(), because the kind of device decides which rows the screen gets.
    PlatformManager::setIpad(c.tablet);
    SettingsLayer* layer = open();
    SPCollectionView* list = layer->getCollectionView();
    ASSERT_NE(list, nullptr);
    std::vector<settings_type> rows;
    std::vector<std::string> names;
    for (SPCollectionViewCell* cell : list->getCells()) {
      auto* settingsRow = dynamic_cast<SettingsCell*>(cell);
      ASSERT_NE(settingsRow, nullptr);
      rows.push_back(settingsRow->getType());
      names.push_back(settingsRow->getNameLabel()->getString());
    }
    // Comparing whole lists checks the order and the number of rows as well as their kinds.
    EXPECT_EQ(rows, c.rows);
    const std::vector<std::string> expectedNames =
        c.tablet ? std::vector<std::string>{"SOUNDS"} : std::vector<std::string>{"SOUNDS", "VIBRATION"};
    EXPECT_EQ(names, expectedNames);
    const engine::Size box = GameLayer::containerSizeFor(layer->getContentSize());
    const float y = c.y > 0 ? c.y * kHeight : kHeight * 0.5f + 0.135f * box.height;
    EXPECT_FLOAT_EQ(list->getPositionY(), y);
    EXPECT_FLOAT_EQ(list->getContentSize().height, 0.5f * box.height);
    // Rows are 0.175 of the list high, from its top after a gap of 0.065 of a row.
    const SPCollectionViewCell* first = list->getCells().front();
    // For a list 400 high, a row is 70 high and the gap above the first one 4.55.
    EXPECT_FLOAT_EQ(first->getContentSize().height, 0.175f * list->getContentSize().height);
    // The list and its cells have different parents, so both top edges are turned into world
    // coordinates before they are subtracted.
    const float top = list->convertToWorldSpace(engine::Vec2(0, list->getContentSize().height)).y;
    const float firstTop = first->convertToWorldSpace(engine::Vec2(0, first->getContentSize().height)).y;
    EXPECT_NEAR(top - firstTop, 0.065f * first->getContentSize().height, 0.01f);
    layer->removeFromParent();
  }
}

TEST_F(SettingsLayerTest, RowsRestInTheirStateAndPlayTheMoveOnTap) {
  // One setting off and the other left on shows both resting animations in a single opening.
  Settings::setStateOn(SETTINGS_TYPE_VIBRATION, false);
  SettingsLayer* layer = open();
  SettingsCell* sounds = row(layer, SETTINGS_TYPE_SOUNDS);
  SettingsCell* vibration = row(layer, SETTINGS_TYPE_VIBRATION);
  ASSERT_NE(sounds, nullptr);
  ASSERT_NE(vibration, nullptr);
  ASSERT_NE(sounds->getToggle(), nullptr) << "the toggle skeleton could not be read";
  EXPECT_EQ(playing(sounds), SettingsCell::kIdleOn);
  EXPECT_EQ(playing(vibration), SettingsCell::kIdleOff);
  // The switch plays its animations at one and a half times their own speed.
  EXPECT_FLOAT_EQ(sounds->getToggle()->getTimeScale(), 1.5f);
  EXPECT_GT(sounds->getToggle()->getLocalZOrder(), sounds->getNameLabel()->getLocalZOrder());

  // Off, on, off again: each tap reports the row, flips it and plays the move once.
  for (const char* expected : {SettingsCell::kTurnOff, SettingsCell::kTurnOn, SettingsCell::kTurnOff}) {
    tap(worldCentre(sounds));
    EXPECT_EQ(playing(sounds), expected);
    // A looping move would keep swinging the switch after one tap.
    EXPECT_FALSE(sounds->getToggle()->getCurrent(0)->getLoop());
    // Half a second lets the move end before the next tap, so each tap starts from a resting
    // switch.
    frames(30);
  }
  // Three flips from on end at off.
  EXPECT_FALSE(Settings::getStateOn(SETTINGS_TYPE_SOUNDS));
  EXPECT_EQ(delegate.reported, std::vector<settings_type>(3, SETTINGS_TYPE_SOUNDS));
  EXPECT_EQ(playing(vibration), SettingsCell::kIdleOff) << "the other row is untouched";
  EXPECT_EQ(sounds->getScale(), 1.0f) << "the rows have no press effect";
}

TEST_F(SettingsLayerTest, VibratesOnlyWhenVibrationIsTurnedOn) {
  // Starts from off, so the first tap below is the one that turns vibration on.
  Settings::setStateOn(SETTINGS_TYPE_VIBRATION, false);
  SettingsLayer* layer = open();
  SettingsCell* vibration = row(layer, SETTINGS_TYPE_VIBRATION);
  ASSERT_NE(vibration, nullptr);
  tap(worldCentre(vibration));
  EXPECT_TRUE(Settings::getStateOn(SETTINGS_TYPE_VIBRATION));
  ASSERT_EQ(host.device->vibrations.size(), 1u) << "turning it on vibrates once";
  EXPECT_FLOAT_EQ(host.device->vibrations.front(), 0.5f);
  frames(30);
  tap(worldCentre(vibration));
  EXPECT_FALSE(Settings::getStateOn(SETTINGS_TYPE_VIBRATION));
  EXPECT_EQ(host.device->vibrations.size(), 1u) << "turning it off does not";
  tap(worldCentre(row(layer, SETTINGS_TYPE_SOUNDS)));
  EXPECT_EQ(host.device->vibrations.size(), 1u) << "nor does the sounds row";
  // The click of every row tap: sounds are on for the first two, and the third turned them off.
  EXPECT_EQ(clicks(), 2);
}

TEST_F(SettingsLayerTest, RowsNeverScrollAndToggleOnlyUnderTheTapSlop) {
  SettingsLayer* layer = open();
  SPCollectionView* list = layer->getCollectionView();
  SettingsCell* sounds = row(layer, SETTINGS_TYPE_SOUNDS);
  // Taken before the first drag; each case must leave the container exactly here, so small drifts
  // cannot add up unseen.
  const engine::Vec2 content = list->getContainer()->getPosition();
  const engine::Vec2 centre = worldCentre(sounds);
  // On a screen 540 wide the slop is 13.5 points: a move of 8.1 still counts as a tap, one of 27
  // does not.
  const float slop = 0.025f * kWidth;

  struct Case {
    engine::Vec2 move;
    bool toggles;
  };
  const bool before = Settings::getStateOn(SETTINGS_TYPE_SOUNDS);
  int taps = 0;
  // Short moves are tried along both axes. The moves of 150 up and down are long enough to scroll
  // a list that could scroll.
  for (const Case& c : {Case{{0, 0.6f * slop}, true}, Case{{0.6f * slop, 0}, true},
                        Case{{0, 2.0f * slop}, false}, Case{{0, -150}, false}, Case{{0, 150}, false}}) {
    SCOPED_TRACE(testing::Message() << "move " << c.move.x << ", " << c.move.y);
    drag(centre, centre + c.move, 4);
    frames(30);
    taps += c.toggles ? 1 : 0;
    // The delegate's list is not cleared between cases, so it is compared with a running total. A
    // report from a move that should not toggle breaks the count at once.
    EXPECT_EQ(static_cast<int>(delegate.reported.size()), taps);
    EXPECT_EQ(list->getContainer()->getPosition(), content) << "the list does not move";
  }
  // An even number of toggles ends where it began; the two short moves above give just that.
  EXPECT_EQ(Settings::getStateOn(SETTINGS_TYPE_SOUNDS), taps % 2 == 0 ? before : !before);
}

TEST_F(SettingsLayerTest, EachSocialButtonOpensItsPage) {
  const std::pair<int, const char*> pages[] = {{1, host_method::kOpenFacebookStudio.name},
                                               {2, host_method::kOpenInstagramStudio.name},
                                               {3, host_method::kOpenFacebook.name},
                                               {4, host_method::kOpenInstagram.name}};
  SettingsLayer* layer = open();
  for (const auto& [i, method] : pages) {
    SCOPED_TRACE(i);
    SPButton* button = layer->getSocialBand().getButton(i);
    ASSERT_NE(button, nullptr);
    // Cleared before each tap, so the comparison below demands exactly one call, the one for this
    // button.
    host.bridge->calls.clear();
    tap(worldCentre(button));
    EXPECT_EQ(host.bridge->calls, std::vector<std::string>{method});
  }
  // Each of the four buttons has a reward of its own, and this was the first tap on each.
  EXPECT_EQ(rewards.size(), 4u);
}

TEST_F(SettingsLayerTest, DevelopersButtonPaysFiftyOnceAndItsBadgeGoesForGood) {
  SettingsLayer* layer = open();
  SocialBand& band = layer->getSocialBand();
  SPButton* developer = band.getButton(1);
  ASSERT_NE(developer, nullptr);
  for (int i = 1; i <= SocialBand::kButtonCount; ++i) ASSERT_NE(band.getBadge(i), nullptr) << i;
  // This pointer serves for the checks before the tap. Afterwards the badge is asked for anew,
  // since it is removed while the test goes on.
  engine::Sprite* badge = band.getBadge(1);
  EXPECT_EQ(badge->getLocalZOrder(), -1) << "behind the button's face";
  EXPECT_FLOAT_EQ(badge->getBoundingBox().size.width, developer->getContentSprite()->getContentSize().width);

  tap(worldCentre(developer));
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards.front(), std::make_pair(50, 0.4f));
  // The flag is set before the 0.4 s delay has run, so leaving the screen early does not put the
  // reward back on offer.
  EXPECT_TRUE(SettingsLayer::get_apples_given(1)) << "stored at once";
  // The flags are kept per button: paying for button 1 leaves button 2 on offer.
  EXPECT_FALSE(SettingsLayer::get_apples_given(2));
  // At 60 frames a second 0.4 s is 24 frames: 20 fall short of it, and the 6 more below bring the
  // wait to 26.
  frames(20);
  EXPECT_NE(band.getBadge(1), nullptr) << "the badge stays for 0.4 s";
  frames(6);
  EXPECT_EQ(band.getBadge(1), nullptr);

  tap(worldCentre(developer));
  EXPECT_EQ(rewards.size(), 1u) << "a second tap only opens the page";
  EXPECT_EQ(host.bridge->count(host_method::kOpenFacebookStudio.name), 2);
  layer->removeFromParent();
  frames(1);

  // A new layer has no memory of the earlier tap, so a missing badge proves that it read the
  // stored flag.
  SettingsLayer* again = open();
  EXPECT_EQ(again->getSocialBand().getBadge(1), nullptr) << "no badge on the next visit";
  for (int i = 2; i <= SocialBand::kButtonCount; ++i)
    EXPECT_NE(again->getSocialBand().getBadge(i), nullptr) << i;
  tap(worldCentre(again->getSocialBand().getButton(1)));
  // The list still holds the one payment from the first visit, so the tap on the new screen added
  // none.
  EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(SettingsLayerTest, SocialBandFillsTheBottomFortyPercent) {
  SettingsLayer* layer = open();
  engine::Sprite* band = layer->getSocialBand().getBand();
  ASSERT_NE(band, nullptr);
  const engine::Rect box = band->getBoundingBox();
  EXPECT_NEAR(box.origin.y, 0, 0.01f);
  EXPECT_NEAR(box.size.height, 0.4f * kHeight, 0.01f);
  EXPECT_NEAR(box.size.width, kWidth, 0.01f);
  // Each studio's two buttons sit on the band's centre line, one each side of its wordmark.
  const SocialBand& social = layer->getSocialBand();
  for (auto [left, right, logo] :
       {std::make_tuple(1, 2, social.getDeveloperLogo()), std::make_tuple(3, 4, social.getPublisherLogo())}) {
    const float l = social.getButton(left)->getPositionX();
    const float r = social.getButton(right)->getPositionX();
    EXPECT_NEAR((l + r) / 2, logo->getPositionX(), 0.01f);
    EXPECT_LT(l, r);
    // The band covers the lowest 0.4 of the screen, which puts its centre line at 0.2.
    EXPECT_FLOAT_EQ(social.getButton(left)->getPositionY(), 0.2f * kHeight);
    EXPECT_GT(logo->getPositionY(), 0.2f * kHeight);
  }
  // The developer's group stands in the right half of the screen, although its buttons have the
  // lower numbers, 1 and 2.
  EXPECT_GT(social.getDeveloperLogo()->getPositionX(), kWidth / 2);
}

}  // namespace
