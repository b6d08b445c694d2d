// The shop's random unlock: the knife is stored when the spin starts, the spin ends on it, input
// is held off only while it runs, and nothing starts where there is nothing to unlock.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "ShopFixture.h"
#include "engine/base/Random.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "progression/Settings.h"
#include "progression/Shop.h"
#include "progression/ShopItemPreview.h"
#include "progression/ShopLayer.h"
#include "progression/ShopLayerCell.h"
#include "progression/ShopManager.h"
#include "progression/ShopRandomSpin.h"
#include "progression/ShopScreenTuning.h"
#include "toolkit/SPButton.h"
#include "toolkit/SPCollectionView.h"

namespace {

// Starts random unlocks on shop pages, runs frames and compares what the screen shows with what
// ShopManager has stored. unlockNewRandomItem answers at once with the stored knife, or with 0
// when nothing starts; the dimming, the steps and the reloaded grid follow over later frames.
// Tests that need certain knives owned arrange that before the shop is opened. Sound counts mark
// the steps, tile highlights tell where the spin is, and inputOn tells whether the hold on input
// is still in place.
constexpr int kDimFrames = 24;  ///< 0.4 s from the start to the first step

class ShopRandomUnlockTest : public ShopTest {
 protected:
  /// The tiles of the page highlighted now.
  static std::vector<SHOP_ITEM> highlighted(ShopLayer* shop, SHOP_ITEM_KNIFE_CATEGORY page) {
    // Returns a list and not a single knife, so that a test can notice two lit tiles; it is empty
    // when none is lit.
    std::vector<SHOP_ITEM> knives;
    for (const auto& tile : shop->get_cell_by_type(page)->getTiles())
      if (tile->highlighted) knives.push_back(tile->item);
    return knives;
  }
  // Asks the stored state and not the tile: during a spin the two differ for the new knife.
  static bool owned(SHOP_ITEM knife) { return ShopManager::getInstance()->is_item_purchased(knife); }
};

TEST_F(ShopRandomUnlockTest, WithOneKnifeLeftTheSpinEndsOnItAfterItsFirstStep) {
  // A single locked knife makes the result independent of the random draw.
  ownPageBut(KNIFE_CATEGORY_APPLES_1, {1009});
  ShopLayer* shop = openShopAlone();
  const SHOP_ITEM knife = shop->unlockNewRandomItem(KNIFE_CATEGORY_APPLES_1);
  ASSERT_EQ(knife, 1009);
  EXPECT_TRUE(owned(1009)) << "stored at the start";
  EXPECT_EQ(ShopManager::getInstance()->get_item_selected(SHOP_ITEMS_KNIFES), 1009);
  EXPECT_FALSE(inputOn());
  EXPECT_FALSE(tileOf(shop, 1009)->purchased) << "the grid does not tell yet";

  frames(kDimFrames);
  EXPECT_EQ(playCount(SOUND_SHOP_RANDOM_ACTIVATE), 1);
  // A lone candidate ends the spin at its first step, 0.25 s or 15 frames in. runUntil stops on
  // that beep, so the checks below require the unlock sound, the input and the reloaded grid by
  // the same frame.
  const int steps = runUntil([&] { return playCount(SOUND_SHOP_RANDOM_BEEP) > 0; }, 30);
  EXPECT_NEAR(steps, 15, 1) << "0.25 s after the spin began";
  EXPECT_EQ(playCount(SOUND_SHOP_RANDOM_BEEP), 1) << "one step only";
  EXPECT_EQ(playCount(SOUND_SHOP_RANDOM_UNLOCK), 1);
  EXPECT_TRUE(inputOn());
  EXPECT_FALSE(shop->isUnlockingRandom());
  EXPECT_EQ(shop->getPreview()->getItem(), 1009);
  EXPECT_TRUE(tileOf(shop, 1009)->purchased) << "the grid is reloaded";
  EXPECT_TRUE(tileOf(shop, 1009)->selected);
}

TEST_F(ShopRandomUnlockTest, TheSpinWalksTheLockedKnivesForAboutFourAndAHalfSecondsAndLandsOnTheStoredOne) {
  // Owning these two leaves 13 locked knives on the page, the number the timing model and the path
  // check below depend on.
  own({1003, 1007});
  // A fixed seed makes the draw the same on every run.
  engine::seedRandom(77);
  ShopLayer* shop = openShopAlone();
  // Taken before the unlock, which stores its knife within the call. A later copy would hold the
  // new knife too, and the check that no step shows an owned knife would fail on it.
  const std::vector<SHOP_ITEM> before = ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_KNIFES);
  const SHOP_ITEM knife = shop->unlockNewRandomItem(KNIFE_CATEGORY_APPLES_1);
  ASSERT_NE(knife, 0);
  EXPECT_EQ(ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_KNIFES).size(), before.size() + 1)
      << "exactly one knife more";

  // The overlays must exist after two frames and be at full opacity after ten more, well before
  // the first 24 frames are over.
  frames(2);
  ASSERT_NE(shop->getTopOverlay(), nullptr);
  ASSERT_NE(shop->getBottomOverlay(), nullptr);
  frames(10);
  EXPECT_EQ(shop->getTopOverlay()->getOpacity(), shop_screen::kOverlayOpacity);
  EXPECT_EQ(shop->getBottomOverlay()->getOpacity(), shop_screen::kOverlayOpacity);
  // The grid between the strips stays clear.
  const float gridTop = shop->getCollectionView()->getWorldPosition().y + 0.4f * 540;
  // The upper strip begins 0.01 * 960 = 9.6 units above the grid and reaches up to 960.
  EXPECT_NEAR(shop->getTopOverlay()->getBoundingBox().getMinY(), gridTop + 0.01f * 960, 0.5f);
  EXPECT_NEAR(shop->getTopOverlay()->getBoundingBox().getMaxY(), 960, 0.5f);

  // The knife highlighted at each step (the last step's highlight gives way to the reloaded
  // grid within its frame, so 23 are seen).
  std::vector<SHOP_ITEM> path;
  // Counts from the unlock call, so it begins with the 2 + 10 frames already run. The limit of 600
  // ends the loop if the spin never does.
  int frame = 12;
  int beeps = 0;
  while (shop->isUnlockingRandom() && frame < 600) {
    frames(1);
    ++frame;
    const std::vector<SHOP_ITEM> now = highlighted(shop, KNIFE_CATEGORY_APPLES_1);
    EXPECT_LE(now.size(), 1u) << "one highlight at a time";
    // A higher beep count marks a step, and the highlight is read in that same frame, before the
    // spin can move on.
    if (playCount(SOUND_SHOP_RANDOM_BEEP) > beeps) {
      beeps = playCount(SOUND_SHOP_RANDOM_BEEP);
      if (!now.empty()) path.push_back(now.front());
    }
    EXPECT_EQ(inputOn(), !shop->isUnlockingRandom());
  }
  // Each step waits for whole frames: at 60 frames a second the spin takes its model's frames.
  ShopRandomSpin model(13, 0);
  int spinFrames = 0;
  while (!model.isFinished()) {
    model.advance(1.0f / 60);
    ++spinFrames;
  }
  EXPECT_NEAR(frame, kDimFrames + spinFrames, 2) << "0.4 s of dimming, then the spin";
  // The step times add up to 0.25 + 0.015 * 253 + 0.5 = 4.545 s. Waiting for whole frames can add
  // up to 24 / 60 = 0.4 s, which still stays below 5.2 s.
  EXPECT_GT(spinFrames / 60.0f, 4.5f);
  EXPECT_LT(spinFrames / 60.0f, 5.2f);
  EXPECT_EQ(playCount(SOUND_SHOP_RANDOM_BEEP), 24);
  ASSERT_EQ(path.size(), 23u);
  for (SHOP_ITEM step : path) {
    EXPECT_EQ(std::count(before.begin(), before.end(), step), 0) << step << " was owned before: no candidate";
  }
  EXPECT_EQ(path.back(), knife) << "the spin shows the knife that was stored";
  // 23 steps, nearly all one on from the last, go round 13 candidates more than once, so none may
  // be left out.
  EXPECT_EQ(std::set<SHOP_ITEM>(path.begin(), path.end()).size(), 13u) << "it walks over every locked knife";
  EXPECT_TRUE(inputOn());
  frames(15);
  EXPECT_EQ(shop->getTopOverlay(), nullptr);
  EXPECT_TRUE(tileOf(shop, knife)->selected);
}

TEST_F(ShopRandomUnlockTest, NothingStartsWithoutAnApplePageOrAKnifeLeftOnIt) {
  // An empty exception list makes the whole page owned, so page 0 below has nothing to unlock; 42
  // and -1 try values that match no page.
  ownPageBut(KNIFE_CATEGORY_APPLES_1, {});
  ShopLayer* shop = openShopAlone();
  const std::size_t before = ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_ALL).size();
  for (int page : {0, 3, 5, 6, 8, 42, -1}) {
    SCOPED_TRACE(page);
    EXPECT_EQ(shop->unlockNewRandomItem(static_cast<SHOP_ITEM_KNIFE_CATEGORY>(page)), 0);
    EXPECT_TRUE(inputOn());
    EXPECT_FALSE(shop->isUnlockingRandom());
    EXPECT_EQ(shop->getTopOverlay(), nullptr);
  }
  // The activation sound comes only after the dimming, so a spin started by mistake would be heard
  // within this second.
  frames(60);
  EXPECT_EQ(playCount(SOUND_SHOP_RANDOM_ACTIVATE), 0);
  EXPECT_EQ(ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_ALL).size(), before);
}

TEST_F(ShopRandomUnlockTest, ASecondRequestDuringASpinStartsNothing) {
  ShopLayer* shop = openShopAlone();
  ASSERT_NE(shop->unlockNewRandomItem(KNIFE_CATEGORY_APPLES_2), 0);
  const std::size_t owned = ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_ALL).size();
  // 40 frames are past the 24 of dimming, so the second request arrives while the steps are
  // running.
  frames(40);
  EXPECT_EQ(shop->unlockNewRandomItem(KNIFE_CATEGORY_APPLES_2), 0);
  EXPECT_EQ(ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_ALL).size(), owned);
  runUntil([&] { return !shop->isUnlockingRandom(); }, 400);
  EXPECT_TRUE(inputOn()) << "the one hold is let go once";
  EXPECT_EQ(shop->getCurrentCategory(), KNIFE_CATEGORY_APPLES_2) << "the spin brought its page into view";
}

TEST_F(ShopRandomUnlockTest, ASpinInRandomModeEquipsTheKnifeAndTurnsTheModeOff) {
  // Random mode is both a setting and a selected item; the two are set together before the shop
  // reads them.
  Settings::setStateOn(SETTINGS_TYPE_RANDOM_KNIFE, true);
  ShopManager::getInstance()->set_item_selected(SHOP_ITEM_RANDOM_KNIFE);
  ownPageBut(KNIFE_CATEGORY_APPLES_1, {1001});
  ShopLayer* shop = openShopAlone();
  ASSERT_EQ(shop->unlockNewRandomItem(KNIFE_CATEGORY_APPLES_1), 1001);
  EXPECT_FALSE(Settings::getStateOn(SETTINGS_TYPE_RANDOM_KNIFE)) << "stored with the knife";
  EXPECT_EQ(ShopManager::getInstance()->get_item_selected(SHOP_ITEMS_KNIFES), 1001);
  runUntil([&] { return !shop->isUnlockingRandom(); }, 120);
  EXPECT_EQ(shop->getPreview()->getShownKnife(), 1001);
  EXPECT_EQ(shop->getPreview()->getToggle()->getCurrent(0)->getAnimationName(), "turn_off_blue");
  // One more second gives a random cycle that was still running time to change the knife.
  frames(60);
  EXPECT_EQ(shop->getPreview()->getShownKnife(), 1001) << "no random cycle after it";
}

TEST_F(ShopRandomUnlockTest, RemovingTheShopDuringASpinGivesInputBack) {
  ShopLayer* shop = openShopAlone();
  ASSERT_NE(shop->unlockNewRandomItem(KNIFE_CATEGORY_APPLES_1), 0);
  frames(60);
  ASSERT_FALSE(inputOn());
  // Input is checked with no frame in between, so the removal itself has to release it. The shop
  // pointer is not used after this.
  shop->removeFromParent();
  EXPECT_TRUE(inputOn());
}

}  // namespace
