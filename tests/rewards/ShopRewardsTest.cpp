// The shop's rewards through the desktop host's simulated video: a knife earned video by video
// ("-1" for each but the last, which owns and equips it, also with the shop closed meanwhile),
// the shop's video for apples, and unlocking the previewed knife at once for apples.
#include <gtest/gtest.h>

#include <string>

#include "FrameCapture.h"
#include "RewardsFixture.h"
#include "app/Game.h"
#include "app/SoundTypes.h"
#include "engine/nodes/Label.h"
#include "platform/AdManager.h"
#include "progression/Settings.h"
#include "progression/Shop.h"
#include "progression/ShopItemPreview.h"
#include "progression/ShopLayer.h"
#include "progression/ShopManager.h"
#include "screens/GameScene.h"
#include "screens/MenuLayer.h"
#include "toolkit/SPButton.h"

namespace {

constexpr SHOP_ITEM kVideoKnife = 1103;  // three videos

// Adds opening the shop with a video already loaded, counting floating notices, and watching a
// video from tap to end.
class ShopRewardsTest : public RewardsTest {
 protected:
  ShopLayer* openShop() {
    startMainScene();
    frames(60);
    // Loaded before the shop opens, since the video buttons are active only when a video is
    // available. The result may be null, so callers assert it.
    loadVideo();
    tap(centreOf(running()->getMenu()->getCustomizeButton()));
    frames(30);
    return running()->getShop();
  }
  /// Floating notices with `text` now on the main scene.
  int notices(const std::string& text) const {
    int count = 0;
    // Looks only at the scene's direct children and compares the whole text, so "-1" does not
    // match a longer label.
    for (engine::Node* child : running()->getChildren())
      if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == text) ++count;
    return count;
  }
  /// Taps `button`, lets the video play to its end and the effects follow.
  void watchThrough(SPButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isActive()) << "the video button waits for a video";
    tap(centreOf(button));
    ASSERT_TRUE(AdManager::getInstance()->isShowingVideo());
    // Stops on the frame where the video is no longer showing, within 125 frames. Callers can
    // therefore check the stored result at once, but must run some frames themselves before
    // looking for notices, sounds or bursts.
    ASSERT_GT(runUntil([] { return !AdManager::getInstance()->isShowingVideo(); }, kVideoFrames + 5), 0);
  }
  static SHOP_ITEM selectedKnife() {
    return ShopManager::getInstance()->get_item_selected(SHOP_ITEMS_KNIFES);
  }
};

TEST_F(ShopRewardsTest, EachKnifeVideoShowsMinusOneUntilTheLastOwnsAndEquipsTheKnife) {
  ASSERT_EQ(Shop::getKnifeUnlockVideoRequirement(kVideoKnife), 3);
  // Random mode is switched on so that the check after the last video can show that equipping the
  // knife turned it off.
  Settings::setStateOn(SETTINGS_TYPE_RANDOM_KNIFE, true);
  ShopLayer* shop = openShop();
  ASSERT_NE(shop, nullptr);
  shop->refresh_preview_item(kVideoKnife, false);
  ShopItemPreview* preview = shop->getPreview();
  // Covers the first two of three videos; the third is watched separately below because its
  // outcome differs.
  for (int video = 1; video <= 2; ++video) {
    SCOPED_TRACE(video);
    // Sounds are compared with a count taken just before, so earlier plays don't matter.
    const int sounds = playCount(SOUND_VIDEO_WATCHED);
    watchThrough(preview->getVideoButton());
    EXPECT_EQ(Shop::getKnifeUnlockVideoWatchedCount(kVideoKnife), video) << "counted when reported";
    frames(16);
    EXPECT_EQ(notices("-1"), 1);
    EXPECT_EQ(playCount(SOUND_VIDEO_WATCHED), sounds + 1);
    if (video == 1) {
      FrameCapture capture;
      ASSERT_TRUE(capture.attach(static_cast<int>(kWidth), static_cast<int>(kHeight)));
      capture.frame();
      EXPECT_FALSE(capture.keep("screens", "shop_knife_video.png").empty());
      // Detached before the test goes on, as only the first video's notice is kept as a picture.
      capture.detach();
    }
    EXPECT_FALSE(ShopManager::getInstance()->is_item_purchased(kVideoKnife));
    // Runs 65 frames: five for the simulated video to load and 60 for the notice to leave. Without
    // them the next round would find an inactive button or count the old "-1".
    frames(kLoadFrames + 60);  // the notice floats away; the next video loads
    EXPECT_EQ(notices("-1"), 0);
  }
  const int unlocks = playCount(SOUND_SHOP_RANDOM_UNLOCK);
  watchThrough(preview->getVideoButton());
  EXPECT_TRUE(ShopManager::getInstance()->is_item_purchased(kVideoKnife));
  EXPECT_EQ(selectedKnife(), kVideoKnife);
  EXPECT_FALSE(Settings::getStateOn(SETTINGS_TYPE_RANDOM_KNIFE)) << "equipped: random mode is off";
  frames(16);
  EXPECT_EQ(notices("-1"), 0) << "the last video unlocks instead";
  EXPECT_EQ(playCount(SOUND_SHOP_RANDOM_UNLOCK), unlocks + 1);
  EXPECT_EQ(Game::getCoins(), 0) << "knife videos pay no apples";
}

TEST_F(ShopRewardsTest, AKnifeVideoCountsForItsKnifeEvenWhenTheShopClosedMeanwhile) {
  ShopLayer* shop = openShop();
  ASSERT_NE(shop, nullptr);
  const SHOP_ITEM knife = 1104;  // six videos
  // Records five of the six videos directly, so the single one played below is the last and has to
  // unlock the knife.
  for (int watched = 0; watched < 5; ++watched) Shop::setKnifeUnlockVideoDidwatchAdd(knife);
  shop->refresh_preview_item(knife, false);
  tap(centreOf(shop->getPreview()->getVideoButton()));
  ASSERT_TRUE(AdManager::getInstance()->isShowingVideo());
  // Closes the shop while the video is still showing, so the reward has to be handled without the
  // layer that started it.
  running()->didSelect_back_shop();
  ASSERT_GT(runUntil([] { return !AdManager::getInstance()->isShowingVideo(); }, kVideoFrames + 5), 0);
  EXPECT_TRUE(ShopManager::getInstance()->is_item_purchased(knife));
  EXPECT_EQ(selectedKnife(), knife);
  frames(20);
  EXPECT_EQ(running()->getShop(), nullptr);
}

TEST_F(ShopRewardsTest, TheShopsVideoPaysItsApplesWithABurst) {
  ShopLayer* shop = openShop();
  ASSERT_NE(shop, nullptr);
  watchThrough(shop->getVideoButton());
  // The test starts with no apples, so the total equals the reward. It is stored as the video
  // ends, while the burst is looked for 16 frames later.
  EXPECT_EQ(Game::getCoins(), ShopLayer::videoReward());
  frames(16);
  EXPECT_EQ(burstApples(), 20);
}

TEST_F(ShopRewardsTest, UnlockNowBuysThePreviewedKnifeOrSaysTheApplesAreShort) {
  ShopLayer* shop = openShop();
  ASSERT_NE(shop, nullptr);
  // 0 stands for no knife found; the assert after the loop stops the test if every knife in the
  // category is already owned.
  SHOP_ITEM knife = 0;
  for (SHOP_ITEM item : Shop::getKnifeItemsByCategory(KNIFE_CATEGORY_APPLES_2))
    if (!ShopManager::getInstance()->is_item_purchased(item)) {
      knife = item;
      break;
    }
  ASSERT_NE(knife, 0);
  const int price = Shop::getUnlockNowPrice(KNIFE_CATEGORY_APPLES_2);
  ASSERT_EQ(price, 1000);  // page 1
  shop->refresh_preview_item(knife, false);
  SPButton* unlock = shop->getPreview()->getUnlockNowButton();
  ASSERT_NE(unlock, nullptr);
  ASSERT_TRUE(unlock->isVisible());

  // One apple short: with 999 against a price of 1000 the tap must show the notice, take nothing
  // and leave the knife locked.
  Game::addCoins(price - 1);
  tap(centreOf(unlock));
  EXPECT_EQ(notices("NOT ENOUGH\nAPPLES"), 1);
  EXPECT_EQ(Game::getCoins(), price - 1);
  EXPECT_FALSE(ShopManager::getInstance()->is_item_purchased(knife));

  // The one missing apple makes exactly 1000, so the purchase is allowed at equality and leaves 0.
  Game::addCoins(1);
  const int unlocks = playCount(SOUND_SHOP_RANDOM_UNLOCK);
  tap(centreOf(unlock));
  EXPECT_EQ(Game::getCoins(), 0);
  EXPECT_TRUE(ShopManager::getInstance()->is_item_purchased(knife));
  EXPECT_EQ(selectedKnife(), knife);
  EXPECT_EQ(playCount(SOUND_SHOP_RANDOM_UNLOCK), unlocks + 1);
  EXPECT_FALSE(shop->getPreview()->getUnlockNowButton()->isVisible()) << "the preview shows it owned";

  tap(centreOf(unlock));  // owned now: nothing more is charged
  EXPECT_EQ(Game::getCoins(), 0);
}

}  // namespace
