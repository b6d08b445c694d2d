// Atlas text: both region layouts, rotation, stripped borders, pages from files, damage.
#include <gtest/gtest.h>

#include "SkeletonFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine::skeleton::testing {
namespace {

// "green" and "blue" are written with different keys but must end up as the same kind of region,
// with coordinates divided by the page's 64 x 32.
TEST(Atlas, ReadsBothRegionLayouts) {
  const auto atlas = heroAtlas();
  ASSERT_TRUE(atlas);
  ASSERT_EQ(atlas->getPages().size(), 1u);
  EXPECT_EQ(atlas->getPages()[0].width, 64);
  EXPECT_EQ(atlas->getRegions().size(), 5u);
  const AtlasRegion* green = atlas->findRegion("green");  // xy/size/orig/offset layout
  const AtlasRegion* blue = atlas->findRegion("blue");    // bounds/offsets layout
  ASSERT_TRUE(green && blue);
  EXPECT_EQ(green->x, 16);
  EXPECT_EQ(green->width, 16);
  EXPECT_EQ(green->originalWidth, 16);
  // Green starts at x 16 and is 16 wide: 16 / 64 = 0.25 and 32 / 64 = 0.5 across, 16 / 32 = 0.5
  // down.
  EXPECT_FLOAT_EQ(green->u, 0.25f);
  EXPECT_FLOAT_EQ(green->u2, 0.5f);
  EXPECT_FLOAT_EQ(green->v2, 0.5f);
  EXPECT_FLOAT_EQ(blue->u, 0.5f);
  EXPECT_EQ(atlas->getTexture(*blue), atlas->getPages()[0].texture.get());
  EXPECT_FALSE(atlas->findRegion("nothing"));
}

// Width and height keep the upright size, 16 x 8, while the texture coordinates span the block as
// stored, with its sides swapped. That makes the right edge 48 + 8 = 56.
TEST(Atlas, RotatedRegionCoversItsTurnedRectangle) {
  const auto atlas = heroAtlas();
  ASSERT_TRUE(atlas);
  const AtlasRegion* bar = atlas->findRegion("bar");
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->rotated);
  EXPECT_EQ(bar->width, 16);
  EXPECT_EQ(bar->height, 8);
  // Stored 8 wide and 16 high.
  EXPECT_FLOAT_EQ(bar->u, 48.0f / 64);
  EXPECT_FLOAT_EQ(bar->u2, 56.0f / 64);
  EXPECT_FLOAT_EQ(bar->v2, 16.0f / 32);

  RegionAttachment a;
  a.width = 16, a.height = 8, a.region = bar;
  float uv[8];
  a.computeUVs(uv);
  // The upright bottom-left corner is stored at the page block's bottom-right, and so on.
  const float expected[8] = {bar->u2, bar->v2, bar->u2, bar->v, bar->u, bar->v, bar->u, bar->v2};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(uv[i], expected[i]) << i;
}

TEST(Atlas, StrippedBorderPlacesThePixelsInsideTheAttachment) {
  const auto atlas = heroAtlas();
  ASSERT_TRUE(atlas);
  RegionAttachment a;
  // The scale is 32 / 16 = 2, so the border of 4 becomes 8 and the block 16 wide. Left is 100 - 16
  // + 8 = 92 and right 92 + 16 = 108; bottom is -16 + 8 = -8 and top 8.
  a.width = 32, a.height = 32, a.x = 100, a.region = atlas->findRegion("trim");
  float c[8];
  a.computeCorners(c);
  // An 8 x 8 block in the middle of a 16 x 16 original, drawn at twice the size.
  const float expected[8] = {92, -8, 108, -8, 108, 8, 92, 8};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(c[i], expected[i]) << i;

  // With no region there is no border to strip, and the full 32 x 32 counts. The corner (-16, -16)
  // turned by 90 degrees is (16, -16), and x 100 moves it to (116, -16).
  a.region = nullptr;
  a.rotation = 90;
  a.computeCorners(c);
  // Turned counter-clockwise: the bottom-left corner goes to the bottom-right.
  EXPECT_NEAR(c[0], 116, 1e-4);
  EXPECT_NEAR(c[1], -16, 1e-4);
}

TEST(Atlas, DamagedTextGivesNull) {
  // Accepts whatever page name it is given, so a null atlas must come from the text and not from a
  // page that failed to load.
  auto any = [](const std::string&) { return Texture2D::createWithImage(Image(32, 32), "p"); };
  // The page limits apply to the block as stored. For example 30 + 4 = 34 exceeds a width of 32,
  // and the rotated 16 x 4 region is 16 high on the page, so 20 + 16 = 36 exceeds 32.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"bad page size", "p.png\nsize: 0,x\n"},
      {"bad bounds", "p.png\nr\n  bounds: 1,2,3\n"},
      {"bad rotate", "p.png\nr\n  rotate: 45\n  bounds: 0,0,4,4\n"},
      {"region outside the page", "p.png\nsize: 32,32\nr\n  bounds: 30,0,4,4\n"},
      {"rotated region outside the page", "p.png\nsize: 32,32\nr\n  rotate: true\n  bounds: 0,20,16,4\n"},
      {"key before any page", "size: 3,3\np.png\n"},
      {"empty region", "p.png\nr\n  bounds: 0,0,0,4\n"},
      // Positions at the top of the int range: their sum with the size must not wrap round.
      {"region past the int range", "p.png\nsize: 64,32\nr\n  bounds: 2147483647,0,10,10\n"},
      {"rotated region past the int range",
       "p.png\nsize: 64,32\nr\n  rotate: true\n  bounds: 0,2147483640,4,10\n"},
  };
  for (const auto& [what, text] : cases) {
    LogCapture log;
    EXPECT_FALSE(Atlas::createFromText(text, any)) << what;
    // One line for one fault: the failure is neither silent nor reported again further up.
    EXPECT_EQ(log.lines().size(), 1u) << what;
  }
}

TEST(Atlas, SecondPageAfterABlankLine) {
  std::vector<std::string> asked;
  const auto atlas = Atlas::createFromText(
      "\na.png\nsize: 16,16\nr1\n  bounds: 0,0,16,16\n\nb.png\nsize: 32,32\nr2\n  bounds: 0,0,32,32\n",
      [&](const std::string& name) {
        asked.push_back(name);
        return Texture2D::createWithImage(Image(8, 8), name);
      });
  ASSERT_TRUE(atlas);
  EXPECT_EQ(asked, (std::vector<std::string>{"a.png", "b.png"}));
  // Page indices count from 0, and the blank line at the start of the text does not make a page.
  EXPECT_EQ(atlas->findRegion("r2")->page, 1);
  // 32 / 32 = 1: the size in the text decides. Dividing by the 8 pixels of the loaded image would
  // give 4.
  EXPECT_FLOAT_EQ(atlas->findRegion("r2")->u2, 1.0f);
}

TEST(Atlas, PagesLoadFromTheAtlasFolder) {
  TempDir dir;
  ASSERT_TRUE(heroPageImage().savePng(dir.path() + "/hero.png"));
  dir.write("hero.atlas", heroAtlasText());
  // The text names the page as plain "hero.png", which is looked for beside the atlas file.
  // Without loading options the page is there as soon as the atlas is.
  const auto atlas = Atlas::createFromFile(dir.path() + "/hero.atlas");
  ASSERT_TRUE(atlas);
  Texture2D* page = atlas->getPages()[0].texture.get();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->getPixelsWide(), 64);
  EXPECT_EQ(page->getImage().getPixel(40, 4), kBlue);
  // The cache is shared by the whole process, so the page is dropped here instead of being left to
  // later tests.
  TextureCache::getInstance()->removeAllTextures();
}

// Two separate failures: first an atlas whose page is absent, then an atlas file that does not
// exist.
TEST(Atlas, MissingPageOrFileGivesNull) {
  TempDir dir;
  dir.write("hero.atlas", heroAtlasText());  // no hero.png beside it
  LogCapture log;
  EXPECT_FALSE(Atlas::createFromFile(dir.path() + "/hero.atlas"));
  EXPECT_GE(log.count("atlas page 'hero.png' could not be loaded"), 1u);
  EXPECT_FALSE(Atlas::createFromFile(dir.path() + "/none.atlas"));
}

}  // namespace
}  // namespace engine::skeleton::testing
