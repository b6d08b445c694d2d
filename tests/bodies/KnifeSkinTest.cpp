// Which image a knife shows: names by id, the random-knife marker drawn from the owned knives,
// a damaged owned list, and the refresh from the shop's selection.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PlayFieldFixture.h"
#include "engine/render/TextureCache.h"
#include "gameplay/Knife.h"
#include "progression/ShopManager.h"

namespace {

class KnifeSkinTest : public PlayFieldTest {
 protected:
  // Every call adds one more knife to the layer and none is taken away, so tests that loop gather
  // many knives, which go when the scene is torn down.
  Knife* knifeOf(SHOP_ITEM skin) {
    Knife* knife = Knife::createWithSize(world(), {54, 96});
    layer->addChild(knife);
    knife->prepare(skin);
    return knife;
  }
  static engine::Texture2D* image(SHOP_ITEM skin) {
    return engine::TextureCache::getInstance()->addImage(Knife::get_knife_name(skin));
  }
};

// The number in the path is the id less 1000, so 1032 gives knife_32. Ids below 1000 or from 2000
// on that are tried here give an empty path, not a wrong file name. The function is static, so no
// play field is needed.
TEST(KnifeNameTest, ImagePathsByKnifeId) {
  const struct {
    SHOP_ITEM skin;
    const char* path;
  } rows[] = {
      {1032, "knifes/knife_32.png"}, {1000, "knifes/knife_0.png"}, {1134, "knifes/knife_134.png"},
      {1507, "knifes/knife_507.png"}, {1707, "knifes/knife_707.png"}, {1998, "knifes/knife_998.png"},
      {999, ""}, {2000, ""}, {2039, ""}, {-1, ""},
  };
  for (const auto& row : rows) EXPECT_EQ(Knife::get_knife_name(row.skin), row.path) << row.skin;
}

TEST_F(KnifeSkinTest, TheDefaultKnifeShowsItsImage) {
  Knife* knife = knifeOf(1032);
  EXPECT_EQ(knife->getSkin(), 1032);
  // Without this check a missing image would go unnoticed, as the comparison below would also hold
  // for two null textures.
  ASSERT_NE(image(1032), nullptr);
  EXPECT_EQ(knife->getTexture(), image(1032));
  EXPECT_EQ(knife->getTexture()->getPath().find("knifes/knife_32.png") != std::string::npos, true);
}

// The knife stores the id that was drawn, not the random marker, so getSkin names the knife
// actually shown.
TEST_F(KnifeSkinTest, RandomModeWithOneOwnedKnifeAlwaysShowsIt) {
  Knife::setOwnedKnivesProvider([] { return std::vector<SHOP_ITEM>{1005}; });
  ASSERT_NE(image(1005), nullptr);
  for (int i = 0; i < 25; ++i) {
    Knife* knife = knifeOf(SHOP_ITEM_RANDOM_KNIFE);
    EXPECT_EQ(knife->getSkin(), 1005);
    EXPECT_EQ(knife->getTexture(), image(1005));
  }
}

TEST_F(KnifeSkinTest, RandomModeDrawsEveryOwnedKnife) {
  const std::vector<SHOP_ITEM> owned{1000, 1020, 1500};
  Knife::setOwnedKnivesProvider([owned] { return owned; });
  std::set<SHOP_ITEM> seen;
  // If the three knives are equally likely, the chance that 60 draws miss one of them is about 3 x
  // (2/3)^60, far below one in a billion.
  for (int i = 0; i < 60; ++i) {
    const SHOP_ITEM skin = knifeOf(SHOP_ITEM_RANDOM_KNIFE)->getSkin();
    EXPECT_TRUE(skin == 1000 || skin == 1020 || skin == 1500) << skin;
    seen.insert(skin);
  }
  EXPECT_EQ(seen.size(), owned.size());
}

// An empty list leaves nothing to draw from, so the choice has to be settled before any index is
// taken. The knife is still complete, body included, and resolve_skin gives the same answer when
// called directly.
TEST_F(KnifeSkinTest, RandomModeWithNoOwnedKnivesFallsBackToTheDefault) {
  Knife::setOwnedKnivesProvider([] { return std::vector<SHOP_ITEM>{}; });
  Knife* knife = knifeOf(SHOP_ITEM_RANDOM_KNIFE);
  EXPECT_EQ(knife->getSkin(), SHOP_ITEM_DEFAULT_KNIFE);
  EXPECT_EQ(knife->getTexture(), image(SHOP_ITEM_DEFAULT_KNIFE));
  EXPECT_NE(knife->body, nullptr);
  EXPECT_EQ(Knife::resolve_skin(SHOP_ITEM_RANDOM_KNIFE, {}), SHOP_ITEM_DEFAULT_KNIFE);
}

// Ids that name no knife are replaced by the default id itself, not just by its picture, so
// getSkin stays usable as a real knife id.
TEST_F(KnifeSkinTest, SkinsThatNameNoKnifeShowTheDefault) {
  for (SHOP_ITEM skin : {2005, 0, -1}) {
    Knife* knife = knifeOf(skin);
    EXPECT_EQ(knife->getSkin(), SHOP_ITEM_DEFAULT_KNIFE) << skin;
    EXPECT_EQ(knife->getTexture(), image(SHOP_ITEM_DEFAULT_KNIFE)) << skin;
  }
}

// Set-up clears the provider, and without one the owned knives come from the shop. The shop is
// also created afresh for each test, so the list holds what a new player owns.
TEST_F(KnifeSkinTest, RandomModeUsesTheShopsOwnedKnivesByDefault) {
  const std::vector<SHOP_ITEM> owned = ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_KNIFES, -1);
  ASSERT_FALSE(owned.empty());
  for (int i = 0; i < 20; ++i) {
    const SHOP_ITEM skin = knifeOf(SHOP_ITEM_RANDOM_KNIFE)->getSkin();
    EXPECT_NE(std::find(owned.begin(), owned.end(), skin), owned.end()) << skin;
  }
}

TEST_F(KnifeSkinTest, RefreshShowsTheShopsSelectionAndKeepsTheBody) {
  Knife* knife = knifeOf(1032);
  // The body and shape addresses are kept so the end of the test can show that refreshing swaps
  // only the picture. A rebuilt body or an added second fixture would fail the checks.
  b2Body* body = knife->body;
  const b2Shape* shape = body->GetFixtureList()->GetShape();
  const auto& shop = ShopManager::getInstance();
  shop->set_item_purchase(1002);
  shop->set_item_selected(1002);
  knife->refresh_skin_by_selected_in_shop();
  EXPECT_EQ(knife->getSkin(), 1002);
  EXPECT_EQ(knife->getTexture(), image(1002));
  // The new image is scaled again to the requested width, so images of different sizes look
  // equally wide.
  EXPECT_NEAR(knife->getBoundingBox().size.width, 54, 1e-3);
  EXPECT_EQ(knife->body, body);
  EXPECT_EQ(body->GetFixtureList()->GetShape(), shape);
  EXPECT_EQ(body->GetFixtureList()->GetNext(), nullptr);

  // Random mode in the shop: the refresh draws from the owned knives.
  Knife::setOwnedKnivesProvider([] { return std::vector<SHOP_ITEM>{1010}; });
  // The shop keeps the random marker as its selection, while the knife ends up with the id drawn
  // from the provider.
  shop->set_item_selected(SHOP_ITEM_RANDOM_KNIFE);
  knife->refresh_skin_by_selected_in_shop();
  EXPECT_EQ(knife->getSkin(), 1010);
  EXPECT_EQ(knife->getTexture(), image(1010));
}

}  // namespace
