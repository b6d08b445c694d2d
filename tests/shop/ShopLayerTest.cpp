// The shop screen alone: the page it opens on, the bottom area and the title following the
// pages, taps on knives (preview, equip, leave), random-knife mode against the grid, and the
// progress bars.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "app/Game.h"
#include "engine/actions/Action.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "progression/Settings.h"
#include "progression/Shop.h"
#include "progression/ShopItemPreview.h"
#include "progression/ShopLayer.h"
#include "progression/ShopLayerCell.h"
#include "progression/ShopManager.h"
#include "progression/ShopProgressBar.h"
#include "progression/ShopScreenTuning.h"
#include "toolkit/SPButton.h"
#include "toolkit/SPCollectionView.h"
#include "toolkit/SPPageControl.h"

namespace {

// The six frames beyond that are a margin, so that a test does not read a page still moving or
// start a swipe during the turn.
constexpr int kPageTurnFrames = 25;  ///< a page turn settles in 19 frames

class ShopLayerTest : public ShopTest {
 protected:
  // Looks for a pop action still attached to the node, under either of two tags. Tests ask within
  // a couple of frames of the page change, while the pop is still under way. The node must not be
  // null.
  static bool pops(const engine::Node* node) {
    for (int tag : {11, 14})
      if (node->getActionByTag(tag)) return true;
    return false;
  }
  // Despite its name it reads the dot of whichever page is given, so it serves for checking
  // inactive dots as well.
  static engine::Color3B activeDotColour(ShopLayer* shop, int page) {
    return shop->getPageControl()->getIndocatorDotByIndex(page)->getColor();
  }
  static SHOP_ITEM selected() { return ShopManager::getInstance()->get_item_selected(SHOP_ITEMS_KNIFES); }
};

TEST_F(ShopLayerTest, OpensOnThePageOfTheKnifeInUseWithItsPrice) {
  // Both calls come before the shop opens, because the opening page is chosen from the knife
  // selected at that moment.
  own({1057});
  ShopManager::getInstance()->set_item_selected(1057);
  ShopLayer* shop = openShopAlone();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getCurrentCategory(), KNIFE_CATEGORY_APPLES_2);
  EXPECT_EQ(shop->getCurrentPage(), 1);
  EXPECT_FALSE(shop->is_first_page_now());
  EXPECT_EQ(shop->getRandomPriceLabel()->getString(), "500");
  EXPECT_EQ(shop->getTitle()->getString(), "GET FOR APPLES");
  EXPECT_EQ(shop->getHeaderSprite()->getColor(), Shop::getHeaderColor(KNIFE_CATEGORY_APPLES_2));
  EXPECT_EQ(activeDotColour(shop, 1), shop_screen::kDotActive);
  EXPECT_EQ(activeDotColour(shop, 0), shop_screen::kDotInactive);
  EXPECT_TRUE(tileOf(shop, 1057)->selected);
  EXPECT_TRUE(tileOf(shop, 1057)->getFrame()->isVisible());
  EXPECT_EQ(shop->getPreview()->getItem(), 1057);
  EXPECT_TRUE(shop->getRandomButton()->isVisible());
  EXPECT_TRUE(shop->getVideoButton()->isVisible());
  for (ShopProgressBar* bar : {shop->getVideosBar(), shop->getBossesBar(), shop->getPacksBar()})
    EXPECT_FALSE(bar->isVisible());
  // The page really is the one in view.
  const engine::Vec2 page = shop->get_cell_by_type(KNIFE_CATEGORY_APPLES_2)->getWorldPosition();
  // The checks above read the shop's own idea of its page. This one compares positions: the cell
  // must lie within half a point of the grid's x, so a page number set without scrolling would
  // fail.
  EXPECT_NEAR(page.x, shop->getCollectionView()->getWorldPosition().x, 0.5f);
}

TEST_F(ShopLayerTest, RandomModeOpensOnTheFirstPageWithNoKnifeFramed) {
  // Owning a knife on page 1 shows that random mode is what picks the first page, not a lack of
  // knives further on.
  own({1057});
  Settings::setStateOn(SETTINGS_TYPE_RANDOM_KNIFE, true);
  ShopManager::getInstance()->set_item_selected(SHOP_ITEM_RANDOM_KNIFE);
  ShopLayer* shop = openShopAlone();
  EXPECT_EQ(shop->getCurrentPage(), 0);
  EXPECT_EQ(shop->getRandomPriceLabel()->getString(), "250");
  for (SHOP_ITEM knife : Shop::getKnifeItemsByCategory(KNIFE_CATEGORY_APPLES_1))
    EXPECT_FALSE(tileOf(shop, knife)->selected) << knife;
  EXPECT_EQ(shop->getPreview()->getItem(), SHOP_ITEM_RANDOM_KNIFE);
}

TEST_F(ShopLayerTest, TilesShowTheKnifeOrItsSilhouetteColumnByColumn) {
  own({1003});
  ShopLayer* shop = openShopAlone();
  ShopLayerCell* page = shop->get_cell_by_type(KNIFE_CATEGORY_APPLES_1);
  // Four columns of four. The index and position checks below rest on this size.
  ASSERT_EQ(page->getTiles().size(), 16u);
  // 1003 is the fifth knife of the page: second column, top row.
  ShopLayerCellItem* tile = tileOf(shop, 1003);
  // Tiles fill a column before moving on, so index 4 is column 4 / 4 = 1 and row 4 % 4 = 0.
  // Filling row by row would put the same tile in the first column of the second row.
  EXPECT_EQ(tile, page->getTiles()[4].get());
  // The tiles are squares a quarter of the page wide, and y grows upwards. Column 1 is centred at
  // 1 + 0.5 = 1.5 quarters, and the top of four rows at 4 - 0.5 = 3.5.
  const float quarter = page->getContentSize().width / 4;
  EXPECT_NEAR(tile->getPositionX(), 1.5f * quarter, 0.01f);
  EXPECT_NEAR(tile->getPositionY(), 3.5f * quarter, 0.01f);
  // A tile holds both images and shows exactly one, depending on whether the knife is owned.
  EXPECT_TRUE(tile->getKnife()->isVisible());
  EXPECT_FALSE(tile->getSilhouette()->isVisible());
  EXPECT_EQ(tile->getBackground()->getColor(), shop_screen::kTileBackgroundOwned);
  ShopLayerCellItem* locked = tileOf(shop, 1004);
  EXPECT_FALSE(locked->getKnife()->isVisible());
  EXPECT_TRUE(locked->getSilhouette()->isVisible());
  EXPECT_EQ(locked->getSilhouette()->getColor(), Shop::getItemSiluetteColor(1004));
  EXPECT_EQ(locked->getBackground()->getColor(), shop_screen::kTileBackgroundLocked);
  EXPECT_FALSE(locked->getFrame()->isVisible());
}

TEST_F(ShopLayerTest, SwipesMoveTheBottomAreaAndTheTitleOnlyWhereTheGroupChanges) {
  ShopLayer* shop = openShopAlone();
  // Read before any swipe, so that a pop, which changes the scale, would show up against it.
  const float rest = shop->getRandomButton()->getScale();

  swipe(shop, -150);  // page 0 -> 1: still the apple pages
  // Two frames are enough for the new category to take effect but not for the page to settle. The
  // bottom area and title are therefore checked while the page is still turning.
  frames(2);
  EXPECT_EQ(shop->getCurrentCategory(), KNIFE_CATEGORY_APPLES_2);
  EXPECT_FALSE(pops(shop->getRandomButton())) << "no pop between apple pages";
  EXPECT_FLOAT_EQ(shop->getRandomButton()->getScale(), rest);
  // Full opacity this early means that no fade has begun, as the title text is the same on all
  // apple pages.
  EXPECT_EQ(shop->getTitle()->getOpacity(), 255);
  EXPECT_EQ(shop->getRandomPriceLabel()->getString(), "500");
  frames(kPageTurnFrames);
  EXPECT_EQ(activeDotColour(shop, 1), shop_screen::kDotActive);
  EXPECT_EQ(shop->getHeaderSprite()->getColor(), Shop::getHeaderColor(KNIFE_CATEGORY_APPLES_2))
      << "every page has its own header colour";

  swipe(shop, -150);
  frames(kPageTurnFrames);
  ASSERT_EQ(shop->getCurrentCategory(), KNIFE_CATEGORY_APPLES_3);
  EXPECT_EQ(shop->getTitle()->getString(), "GET FOR APPLES");

  swipe(shop, -150);  // page 2 -> 3: the videos group
  frames(2);
  EXPECT_EQ(shop->getCurrentCategory(), KNIFE_CATEGORY_VIDEOS_1);
  EXPECT_FALSE(shop->getRandomButton()->isVisible());
  EXPECT_FALSE(shop->getVideoButton()->isVisible());
  ShopProgressBar* bar = shop->getVideosBar();
  EXPECT_TRUE(bar->isVisible());
  EXPECT_TRUE(pops(bar));
  // The bosses bar is hidden and at rest, and both bars rest at the same scale, so it stands in
  // for the full size here and again after the pop.
  EXPECT_LT(bar->getScale(), shop->getBossesBar()->getScale()) << "popping from 30 % of its width";
  EXPECT_LT(shop->getTitle()->getOpacity(), 255) << "the old title fades out";
  // The text is swapped only after the old one has faded, so it must still read as before two
  // frames in.
  EXPECT_EQ(shop->getTitle()->getString(), "GET FOR APPLES");
  // About 0.33 s, by which time the fade out, the new text's fade in and the pop are all over.
  frames(20);
  EXPECT_EQ(shop->getTitle()->getString(), "WATCH VIDEOS");
  EXPECT_EQ(shop->getTitle()->getOpacity(), 255);
  EXPECT_FLOAT_EQ(bar->getScale(), shop->getBossesBar()->getScale());
  frames(kPageTurnFrames);

  swipe(shop, -150);  // page 3 -> 4: the same bar stays
  frames(2);
  EXPECT_EQ(shop->getCurrentCategory(), KNIFE_CATEGORY_VIDEOS_2);
  // Both video pages share one bar and one title, so neither the pop nor the fade may start again.
  EXPECT_FALSE(pops(bar));
  EXPECT_EQ(shop->getTitle()->getOpacity(), 255);
}

TEST_F(ShopLayerTest, ALockedKnifeTappedTwiceOnlyPreviewsIt) {
  ShopLayer* shop = openShopAlone();
  int leaves = 0;
  shop->doubleSelectCallback = [&leaves] { ++leaves; };
  // Counts are compared as differences, so sounds played while the shop opened do not matter.
  const int before = playCount(SOUND_SHOP_SELECT_LOCKED_ITEM);
  tapOn(tileOf(shop, 1005));
  // The tile is already framed by now. On an owned knife this tap would leave the shop; a locked
  // one must only play its sound again.
  tapOn(tileOf(shop, 1005));
  EXPECT_EQ(playCount(SOUND_SHOP_SELECT_LOCKED_ITEM) - before, 2);
  EXPECT_EQ(leaves, 0);
  EXPECT_EQ(selected(), SHOP_ITEM_DEFAULT_KNIFE) << "nothing is equipped";
  EXPECT_EQ(shop->getPreview()->getItem(), 1005);
  EXPECT_TRUE(tileOf(shop, 1005)->selected);
  EXPECT_EQ(tileOf(shop, 1005)->getFrame()->getColor(), shop_screen::kTileFrameLocked);
  EXPECT_FALSE(tileOf(shop, SHOP_ITEM_DEFAULT_KNIFE)->selected) << "one framed tile";
}

TEST_F(ShopLayerTest, AnOwnedKnifeIsEquippedOnTheFirstTapAndTheSecondLeaves) {
  own({1003});
  ShopLayer* shop = openShopAlone();
  int leaves = 0;
  shop->doubleSelectCallback = [&leaves] { ++leaves; };
  const int before = playCount(SOUND_SHOP_SELECT_ITEM);
  tapOn(tileOf(shop, 1003));
  EXPECT_EQ(playCount(SOUND_SHOP_SELECT_ITEM) - before, 1);
  EXPECT_EQ(selected(), 1003);
  // The first tap also records the knife as the last one that was not random, which is what the
  // random toggle goes back to.
  EXPECT_EQ(Shop::get_last_knife_not_random(), 1003);
  EXPECT_EQ(leaves, 0);
  EXPECT_EQ(tileOf(shop, 1003)->getFrame()->getColor(), shop_screen::kTileFrameOwned);
  tapOn(tileOf(shop, 1003));
  EXPECT_EQ(leaves, 1);
}

TEST_F(ShopLayerTest, RandomModeStaysOnUntilAnOwnedKnifeIsEquipped) {
  own({1003});
  // Set before opening, so that the shop comes up in random mode rather than being switched to it.
  Settings::setStateOn(SETTINGS_TYPE_RANDOM_KNIFE, true);
  ShopManager::getInstance()->set_item_selected(SHOP_ITEM_RANDOM_KNIFE);
  ShopLayer* shop = openShopAlone();

  tapOn(tileOf(shop, 1005));  // locked: previewed only
  EXPECT_TRUE(Settings::getStateOn(SETTINGS_TYPE_RANDOM_KNIFE));
  EXPECT_EQ(selected(), SHOP_ITEM_RANDOM_KNIFE) << "the mode and the selection still agree";
  // The preview shows the tapped knife in place of the cycle, although the mode itself stays on.
  EXPECT_EQ(shop->getPreview()->getShownKnife(), 1005);
  EXPECT_TRUE(shop->getPreview()->getUnlockNowButton()->isVisible());

  tapOn(tileOf(shop, 1003));  // owned: equipped, and the mode goes off
  EXPECT_FALSE(Settings::getStateOn(SETTINGS_TYPE_RANDOM_KNIFE));
  EXPECT_EQ(selected(), 1003);
  // Stops here on a missing toggle, since the next line goes through the pointer.
  ASSERT_NE(shop->getPreview()->getToggle(), nullptr);
  EXPECT_EQ(shop->getPreview()->getToggle()->getCurrent(0)->getAnimationName(), "turn_off_blue");
}

TEST_F(ShopLayerTest, TheToggleBringsTheKnifeInUseBackIntoViewWhenRandomModeEnds) {
  own({1060});
  ShopManager::getInstance()->set_item_selected(1060);
  ShopLayer* shop = openShopAlone();
  SPButton* toggle = shop->getPreview()->getRandomControl();
  tapOn(toggle);  // on: no knife is framed
  EXPECT_FALSE(tileOf(shop, 1060)->selected);
  EXPECT_EQ(shop->getCurrentPage(), 1) << "the page stays";
  // Three swipes take the shop from page 1 to page 4, well away from the knife in use. Each turn
  // settles before the next swipe starts.
  for (int i = 0; i < 3; ++i) {
    swipe(shop, -150);
    frames(kPageTurnFrames);
  }
  ASSERT_EQ(shop->getCurrentPage(), 4);
  tapOn(toggle);  // off: back to 1060 on its page, at once
  // The knife comes back from the remembered entry, since the selection was the random item until
  // this tap.
  EXPECT_EQ(selected(), 1060);
  EXPECT_EQ(shop->getCurrentPage(), 1);
  EXPECT_EQ(shop->getCurrentCategory(), KNIFE_CATEGORY_APPLES_2);
  EXPECT_TRUE(tileOf(shop, 1060)->selected);
  EXPECT_TRUE(shop->getRandomButton()->isVisible());
  EXPECT_EQ(activeDotColour(shop, 1), shop_screen::kDotActive);
}

TEST_F(ShopLayerTest, BackNavigationTurnsOnePageBackUntilTheFirst) {
  own({1080});
  ShopManager::getInstance()->set_item_selected(1080);
  ShopLayer* shop = openShopAlone();
  // The count of turns below starts from page 2, so any other opening page would make the later
  // checks meaningless.
  ASSERT_EQ(shop->getCurrentPage(), 2);
  shop->turn_previous_page();
  frames(kPageTurnFrames);
  EXPECT_EQ(shop->getCurrentPage(), 1);
  shop->turn_previous_page();
  frames(kPageTurnFrames);
  EXPECT_TRUE(shop->is_first_page_now());
  // The call must be harmless on page 0: the page neither goes below the first nor wraps to the
  // last.
  shop->turn_previous_page();  // nothing before the first
  frames(kPageTurnFrames);
  EXPECT_TRUE(shop->is_first_page_now());
  EXPECT_EQ(shop->getCurrentCategory(), KNIFE_CATEGORY_APPLES_1);
}

TEST_F(ShopLayerTest, ProgressBarsCountTheirGroupsOwnKnives) {
  own({1703, 1500, 1110});
  // 1090 is a pack knife and owned without own(), so selecting it opens the packs page with
  // nothing more to set up.
  ShopManager::getInstance()->set_item_selected(1090);
  ShopLayer* shop = openShopAlone();
  EXPECT_EQ(shop->getCurrentCategory(), KNIFE_CATEGORY_PACKS_1);
  EXPECT_TRUE(shop->getPacksBar()->isVisible());
  EXPECT_EQ(shop->getPacksBar()->getCountLabel()->getString(), "32/32");
  EXPECT_FLOAT_EQ(shop->getPacksBar()->getFill()->getPercentage(), 100);
  // Two of the three knives owned above are boss knives, 1703 and 1500, and 2 / 32 * 100 = 6.25.
  // The third, 1110, counts only for the videos bar.
  EXPECT_EQ(shop->getBossesBar()->getCountLabel()->getString(), "2/32");
  EXPECT_FLOAT_EQ(shop->getBossesBar()->getFill()->getPercentage(), 6.25f) << "not 0 before all are owned";
  EXPECT_EQ(shop->getVideosBar()->getCountLabel()->getString(), "1/32");
  EXPECT_EQ(shop->getTitle()->getString(), "KNIFE PACKS");
  EXPECT_FALSE(shop->getRandomButton()->isVisible());
}

TEST_F(ShopLayerTest, TheRandomButtonIsGreyOnAPageWithNothingLeftAndPulsesWhenAffordable) {
  // An empty exception list owns the whole page, leaving nothing there to unlock.
  ownPageBut(KNIFE_CATEGORY_APPLES_1, {});
  // 500 is more than the 250 asked on page 0, so the missing pulse there comes from the full page
  // and not from the price. It is also exactly the price on page 1, so having just enough must
  // count as affordable.
  Game::addCoins(500);
  ShopLayer* shop = openShopAlone();
  SPButton* random = shop->getRandomButton();
  EXPECT_EQ(shownImage(random->getContentSprite()), "shop/random_empty_g.png");
  EXPECT_FALSE(random->getActive());
  EXPECT_EQ(random->getActionByTag(shop_screen::kPulseTag), nullptr) << "nothing to buy on this page";

  swipe(shop, -150);  // page 1 still has knives to unlock, and 500 apples pay for one
  frames(2);
  EXPECT_EQ(shownImage(random->getContentSprite()), "shop/random_empty.png");
  EXPECT_TRUE(random->getActive());
  EXPECT_NE(random->getActionByTag(shop_screen::kPulseTag), nullptr);
  // Lets the pulse move the scale away from rest, so that the size check below shows it being put
  // back.
  frames(10);
  shop->refres_unlock_new_random_item_button(true);
  EXPECT_EQ(random->getActionByTag(shop_screen::kPulseTag), nullptr);
  // The container is 1.77 * 540 = 955.8 points high, and 8.5 % of that is about 81.24. Stopping
  // the pulse without resetting the scale would miss this.
  EXPECT_NEAR(random->getContentSize().height * random->getScale(), 0.085f * 1.77f * 540, 0.01f)
      << "back at rest, 8.5 % of the container high";
}

TEST_F(ShopLayerTest, TheVideoButtonCallsBackOnceAndShowsItselfDisabled) {
  ShopLayer* shop = openShopAlone();
  int videos = 0;
  shop->videoCallback = [&videos] { ++videos; };
  // Makes the button ready with a reward to offer, so that the tap below can reach the callback.
  shop->refresh_video_reward_button(1);
  EXPECT_EQ(shop->getVideoAmountLabel()->getString(), "+50");
  tapOn(shop->getVideoButton());
  EXPECT_EQ(videos, 1);
  EXPECT_EQ(shownImage(shop->getVideoButton()->getContentSprite()),
            "shop/money_for_video_in_customize_g.png");
  // One tap disables both video buttons, the shop's own and the one in the preview, even though
  // the preview's is not up for the knife shown.
  EXPECT_EQ(shownImage(shop->getPreview()->getVideoButton()->getContentSprite()), "shop/empty_video_g.png");
  tapOn(shop->getVideoButton());
  EXPECT_EQ(videos, 1) << "disabled until a video is ready again";
  // A negative amount leaves the button disabled, so this refresh must not wake it after the tap.
  shop->refresh_video_reward_button(-1);  // none is available here
  EXPECT_FALSE(shop->getVideoButton()->getActive());
}

}  // namespace
