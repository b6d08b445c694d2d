// The knife preview: what it shows for each kind of knife, when its side button pops in, the
// random-knife cycle and the "USE ALL" toggle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopFixture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "progression/Settings.h"
#include "progression/Shop.h"
#include "progression/ShopItemPreview.h"
#include "progression/ShopManager.h"
#include "progression/ShopScreenTuning.h"
#include "toolkit/SPButton.h"

namespace {

class ShopItemPreviewTest : public ShopTest {
 protected:
  // The scene holds the preview, so tests keep a plain pointer. The width of 540 matters: the
  // knife's expected size is worked out from it.
  ShopItemPreview* addPreview() {
    ShopItemPreview* preview = ShopItemPreview::create();
    preview->setContentSize(engine::Size(540, 134));
    preview->setPosition(270, 800);
    scene->addChild(preview);
    return preview;
  }
  static bool shown(const engine::Node* node) { return node && node->isVisible(); }
  // Name of the animation on track 0. A missing toggle or an idle track gives an empty string, so
  // a comparison fails instead of crashing.
  static std::string pose(engine::skeleton::SkeletonAnimation* toggle) {
    return toggle && toggle->getCurrent(0) ? toggle->getCurrent(0)->getAnimationName() : std::string();
  }
  // The setting and the selected item are stored separately, and random mode needs both. Setting
  // one alone would start the test from a state where they disagree.
  static void randomModeOn() {
    Settings::setStateOn(SETTINGS_TYPE_RANDOM_KNIFE, true);
    ShopManager::getInstance()->set_item_selected(SHOP_ITEM_RANDOM_KNIFE);
  }
};

TEST_F(ShopItemPreviewTest, EachKindOfKnifeShowsTheWayToGetIt) {
  own({1003, 1703});
  // Two videos counted out of nine give the "7 LEFT" expected in the row for 1105.
  Shop::setKnifeUnlockVideoDidwatchAdd(1105);  // needs 9
  Shop::setKnifeUnlockVideoDidwatchAdd(1105);
  // At most one of the three side elements is up at a time. Each row names it, and the loop checks
  // that the other two are hidden.
  enum Side { None, UnlockNow, Video, Boss };
  // One row for each case: owned, locked behind apples at three prices, locked behind videos, and
  // boss knives beaten or not. 1999 and 1090 show their full image although own() does not list
  // them, because they are owned from the start.
  const struct {
    SHOP_ITEM item;
    const char* image;
    Side side;
    const char* text;   ///< the price, the videos left or the boss status
    const char* badge;  ///< "rare", "legendary" or ""
    engine::Color3B bossName;
  } rows[] = {
      {1999, "knifes/knife_32.png", None, "", "", {}},
      {1003, "knifes/knife_3.png", None, "", "", {}},
      {1005, "knifes/shadows/knife_shadow_5.png", UnlockNow, "500", "", {}},
      {1060, "knifes/shadows/knife_shadow_60.png", UnlockNow, "1000", "", {}},
      {1080, "knifes/shadows/knife_shadow_80.png", UnlockNow, "1500", "", {}},
      {1105, "knifes/shadows/knife_shadow_105.png", Video, "7 LEFT", "", {}},
      {1703, "knifes/knife_703.png", Boss, "BOSS DEFEATED", "legendary", shop_preview::kBossNameDefeated},
      {1500, "knifes/shadows/knife_shadow_500.png", Boss, "DEFEAT BOSS", "rare", shop_preview::kBossRare},
      {1045, "knifes/shadows/knife_shadow_45.png", Boss, "DEFEAT BOSS", "", shop_preview::kBossNormal},
      {1090, "knifes/knife_90.png", None, "", "", {}},
  };
  ShopItemPreview* preview = addPreview();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.item);
    preview->setItemType(row.item, false);
    frames(1);
    EXPECT_EQ(shownImage(preview->getKnifeSprite()), row.image);
    // Whether a row is locked is read from its expected image: locked knives use a path with
    // "shadow" in it. The tint, beams, sparks and boss status below all follow from this, so a new
    // row needs the right image path first.
    const bool locked = std::string(row.image).find("shadow") != std::string::npos;
    EXPECT_EQ(preview->getKnifeSprite()->getColor(),
              locked ? shop_preview::kLockedKnife : engine::Color3B::WHITE);
    ASSERT_NE(preview->getBeams(), nullptr);
    EXPECT_EQ(preview->getBeams()->getOpacity(), locked ? 30 : 100);
    EXPECT_EQ(shown(preview->getSparks()), !locked);
    EXPECT_EQ(shown(preview->getUnlockNowButton()), row.side == UnlockNow);
    EXPECT_EQ(shown(preview->getVideoButton()), row.side == Video);
    EXPECT_EQ(shown(preview->getBossPanel()), row.side == Boss);
    // The text column means something different for each side, so it is compared only with the
    // label of the side that is up.
    if (row.side == UnlockNow) {
      EXPECT_EQ(preview->getPriceLabel()->getString(), row.text);
    }
    if (row.side == Video) {
      EXPECT_EQ(preview->getVideoLeftLabel()->getString(), row.text);
    }
    if (row.side == Boss) {
      EXPECT_EQ(preview->getBossStatusLabel()->getString(), row.text);
      EXPECT_EQ(preview->getBossNameLabel()->getString(), Shop::getBossNameByKnife(row.item));
      EXPECT_EQ(preview->getBossNameLabel()->getColor(), row.bossName);
      // The status text and icon take their colour from locked or beaten alone. The boss name is
      // checked against the row instead, since it varies with rarity while locked: 1500 uses the
      // rare colour, but 1703, legendary and already beaten, uses the defeated one.
      const engine::Color3B status = locked ? shop_preview::kBossPending : shop_preview::kBossDefeated;
      EXPECT_EQ(preview->getBossStatusLabel()->getColor(), status);
      EXPECT_EQ(preview->getBossIcon()->getColor(), status);
      EXPECT_EQ(shown(preview->getRareBadge()), std::string(row.badge) == "rare");
      EXPECT_EQ(shown(preview->getLegendaryBadge()), std::string(row.badge) == "legendary");
    }
  }
}

TEST_F(ShopItemPreviewTest, ASideButtonPopsInOnlyWhenItAppears) {
  ShopItemPreview* preview = addPreview();
  preview->setItemType(1005, false);
  SPButton* unlock = preview->getUnlockNowButton();
  // Shown with false, the button appears without a pop, so the scale read here is its resting one
  // and serves as the reference below.
  const float rest = unlock->getScale();
  preview->setItemType(1006, true);  // another locked apple knife: the button stays
  EXPECT_EQ(unlock->getActionByTag(shop_preview::kPopTag), nullptr);
  EXPECT_FLOAT_EQ(unlock->getScale(), rest);

  // An owned knife has to come between the two locked ones. It hides the button, which makes the
  // next locked knife a real appearance and starts the pop.
  preview->setItemType(SHOP_ITEM_DEFAULT_KNIFE, true);  // owned: no button
  EXPECT_FALSE(unlock->isVisible());
  preview->setItemType(1007, true);
  EXPECT_NE(unlock->getActionByTag(shop_preview::kPopTag), nullptr);
  EXPECT_FLOAT_EQ(unlock->getScale(), 0);
  EXPECT_EQ(unlock->getContentSprite()->getOpacity(), 0) << "its image fades in";
  // 32 frames are about 0.53 s, enough for both the pop and the fade to finish.
  frames(32);
  EXPECT_NEAR(unlock->getScale(), rest, 1e-3f);
  EXPECT_EQ(unlock->getContentSprite()->getOpacity(), 255);

  // The knife springs in and the one before shrinks away.
  engine::Sprite* before = preview->getKnifeSprite();
  // The preview drops the old sprite once it has shrunk away. This reference keeps the object
  // alive, so that getParent() below does not read freed memory.
  engine::RefPtr<engine::Sprite> keep(before);
  preview->setItemType(1008, true);
  EXPECT_NE(preview->getKnifeSprite(), before);
  EXPECT_FLOAT_EQ(preview->getKnifeSprite()->getScale(), 0);
  // 8 frames are about 0.13 s, just past the 0.1 s that the old knife takes to go.
  frames(8);
  EXPECT_EQ(before->getParent(), nullptr) << "gone after 0.1 s";
  frames(20);
  engine::Sprite* knife = preview->getKnifeSprite();
  // Scale times image width is the width on screen: 0.09 * 540 = 48.6 points, within half a point.
  EXPECT_NEAR(knife->getScale() * knife->getContentSize().width, 0.09f * 540, 0.5f)
      << "9 % of the preview wide";
}

TEST_F(ShopItemPreviewTest, UnlockNowCallsBackWithThePageAndTheVideoButtonCanBeShownDisabled) {
  ShopItemPreview* preview = addPreview();
  // -1 is no page, so the check fails if the callback never runs.
  int heard = -1;
  preview->unlockNowCallback = [&heard](SHOP_ITEM_KNIFE_CATEGORY page) { heard = page; };
  preview->setItemType(1060, false);
  tapOn(preview->getUnlockNowButton());
  EXPECT_EQ(heard, KNIFE_CATEGORY_APPLES_2);

  preview->setItemType(1110, false);
  preview->setVideoButtonEnabled(false);
  EXPECT_EQ(shownImage(preview->getVideoButton()->getContentSprite()), "shop/empty_video_g.png");
  // The icon goes plain white while the button is disabled and gets its own tint back when it is
  // enabled again.
  EXPECT_EQ(preview->getVideoIcon()->getColor(), engine::Color3B::WHITE);
  EXPECT_FALSE(preview->getVideoButton()->getActive());
  preview->setItemType(1111, false);
  EXPECT_FALSE(preview->getVideoButton()->getActive()) << "showing another knife keeps it disabled";
  preview->setVideoButtonEnabled(true);
  EXPECT_EQ(shownImage(preview->getVideoButton()->getContentSprite()), "shop/empty_video.png");
  EXPECT_EQ(preview->getVideoIcon()->getColor(), shop_preview::kVideoIcon);
  EXPECT_TRUE(preview->getVideoButton()->getActive());
}

TEST_F(ShopItemPreviewTest, RandomModeCyclesThroughTheOwnedKnivesEveryHalfSecond) {
  randomModeOn();
  const std::vector<SHOP_ITEM> owned = ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_KNIFES);
  // The steps below read owned[0] to owned[2] directly, so fewer than three knives must stop the
  // test here.
  ASSERT_GE(owned.size(), 3u);
  ShopItemPreview* preview = addPreview();
  // Taken before the first knife is shown, because that one plays the switch sound too.
  const int before = playCount(SOUND_RANDOM_KNIFE_SWITCH);
  preview->setItemType(SHOP_ITEM_RANDOM_KNIFE, false);
  EXPECT_EQ(preview->getShownKnife(), owned[0]) << "the first at once";
  EXPECT_EQ(shownImage(preview->getKnifeSprite()), Shop::getItemImgPath(owned[0], false));
  EXPECT_FALSE(preview->getUnlockNowButton()->isVisible());
  // 30 frames of 1/60 s make up the half second between two switches.
  frames(30);
  EXPECT_EQ(preview->getShownKnife(), owned[1]);
  frames(30);
  EXPECT_EQ(preview->getShownKnife(), owned[2]);
  // The cycle stands at index 2 and the last index is size - 1, which leaves size - 3 steps. With
  // five owned knives that is two steps, or 60 frames.
  frames(30 * static_cast<int>(owned.size() - 3));
  EXPECT_EQ(preview->getShownKnife(), owned.back());
  frames(30);
  EXPECT_EQ(preview->getShownKnife(), owned[0]) << "again from the start after the last";
  // One sound for each knife shown, plus one for the return to the first. With three owned knives:
  // the first, two steps and the wrap, so four.
  EXPECT_EQ(playCount(SOUND_RANDOM_KNIFE_SWITCH) - before, static_cast<int>(owned.size()) + 1);
  EXPECT_EQ(preview->getKnifeSprite()->getColor(), engine::Color3B::WHITE);

  // A knife shown as itself (tapped in the grid) rests the cycle, with random mode still on.
  preview->setItemType(1005, false);
  // A cycle still running would switch twice in this time and replace 1005.
  frames(60);
  EXPECT_EQ(preview->getShownKnife(), 1005);
  EXPECT_TRUE(preview->getUnlockNowButton()->isVisible());
}

TEST_F(ShopItemPreviewTest, TheToggleSwitchesRandomModeAndTheSelectionTogether) {
  own({1003});
  ShopManager::getInstance()->set_item_selected(1003);
  ShopItemPreview* preview = addPreview();
  int toggles = 0;
  preview->afterRandomToggleCallback = [&toggles] { ++toggles; };
  preview->setItemType(1003, false);
  ASSERT_TRUE(preview->getRandomControl()->getActive()) << "33 owned knives from the start";
  EXPECT_EQ(preview->getRandomLabel()->getString(), "USE ALL");
  EXPECT_EQ(pose(preview->getToggle()), "idle_off_blue");

  tapOn(preview->getRandomControl());
  EXPECT_TRUE(Settings::getStateOn(SETTINGS_TYPE_RANDOM_KNIFE));
  EXPECT_EQ(ShopManager::getInstance()->get_item_selected(SHOP_ITEMS_KNIFES), SHOP_ITEM_RANDOM_KNIFE);
  // Switching on remembers the knife that was in use. The second tap below reads it back to
  // restore the selection.
  EXPECT_EQ(Shop::get_last_knife_not_random(), 1003);
  EXPECT_EQ(preview->getItem(), SHOP_ITEM_RANDOM_KNIFE);
  EXPECT_EQ(pose(preview->getToggle()), "turn_on_blue");
  EXPECT_EQ(toggles, 1);
  // Read straight after the tap and compared one switch later. The check needs at least two owned
  // knives, or the cycle would land on the same one.
  const SHOP_ITEM cycled = preview->getShownKnife();
  frames(30);
  EXPECT_NE(preview->getShownKnife(), cycled) << "the cycle runs";

  tapOn(preview->getRandomControl());
  EXPECT_FALSE(Settings::getStateOn(SETTINGS_TYPE_RANDOM_KNIFE));
  EXPECT_EQ(ShopManager::getInstance()->get_item_selected(SHOP_ITEMS_KNIFES), 1003);
  EXPECT_EQ(pose(preview->getToggle()), "turn_off_blue");
  EXPECT_EQ(toggles, 2);
  // Long enough for two more switches, so a cycle left running would show another knife here.
  frames(60);
  EXPECT_EQ(preview->getShownKnife(), 1003) << "the cycle has stopped on the knife in use";
  EXPECT_EQ(shownImage(preview->getKnifeSprite()), "knifes/knife_3.png");
}

TEST_F(ShopItemPreviewTest, SwitchingOffFallsBackToTheDefaultKnifeWhenTheRememberedOneIsNotOwned) {
  randomModeOn();
  // Set after random mode is on, so that this entry is what switching off finds. An unowned knife
  // must never become the selection.
  Shop::set_last_knife_not_random(1012);  // not owned: a damaged or edited entry
  ShopItemPreview* preview = addPreview();
  preview->setItemType(SHOP_ITEM_RANDOM_KNIFE, false);
  tapOn(preview->getRandomControl());
  EXPECT_EQ(ShopManager::getInstance()->get_item_selected(SHOP_ITEMS_KNIFES), SHOP_ITEM_DEFAULT_KNIFE);
  EXPECT_EQ(preview->getShownKnife(), SHOP_ITEM_DEFAULT_KNIFE);
}

}  // namespace
