// Atlas pages loaded on demand: nothing decoded when the atlas is read, a page decoded the
// first time a region of it is asked for (so a drawn frame always has it), in the background
// beforehand when asked to, and pages nothing draws let go to stay within a budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "SkeletonFixture.h"
#include "engine/base/Director.h"
#include "engine/base/View.h"
#include "engine/math/AffineTransform.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"

namespace engine::skeleton::testing {
namespace {

/// Two pages of 16 x 16 (1024 bytes each): "a.png" all red with region "ra", "b.png" all
/// blue with region "rb".
constexpr const char* kTwoPages =
    "a.png\nsize: 16,16\nra\n  bounds: 0,0,16,16\n\nb.png\nsize: 16,16\nrb\n  bounds: 0,0,16,16\n";

// Gives the tests a temporary folder holding two atlases with their page images, and a list of the
// image files decoded so far. The list is filled by Image's load observer, which may run while a
// page decodes in the background, so it is touched under the mutex. Comparing decodes() with an
// expected list is how the tests tell a page that was kept from one that was loaded again.
class AtlasOnDemandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::getInstance()->reset();
    // The observer captures this fixture, so TearDown has to clear it before the fixture goes
    // away. Just the file name is recorded, since the folder differs from run to run.
    Image::setLoadObserver([this](const std::string& path) {
      std::lock_guard<std::mutex> lock(mutex);
      decoded.push_back(path.substr(path.find_last_of('/') + 1));
    });
    ASSERT_TRUE(heroPageImage().savePng(dir.path() + "/hero.png"));
    dir.write("hero.atlas", heroAtlasText());
    ASSERT_TRUE(Image(16, 16, kRed).savePng(dir.path() + "/a.png"));
    ASSERT_TRUE(Image(16, 16, kBlue).savePng(dir.path() + "/b.png"));
    dir.write("two.atlas", kTwoPages);
  }
  // The order matters. Background decodes must finish while the observer and the list still exist,
  // and one frame then hands their results over. After that the observer is removed, and the cache
  // is emptied so that the next test has to decode its own pages.
  void TearDown() override {
    TextureCache::getInstance()->waitForDecodes();
    Director::getInstance()->stepFixedFrames(1);  // hands finished decodes over, then nothing
    Image::setLoadObserver(nullptr);
    TextureCache::getInstance()->removeAllTextures();
    Director::getInstance()->reset();
  }
  // Returns a copy taken under the lock, so a test can compare it while a decode may still be
  // adding to the original.
  std::vector<std::string> decodes() {
    std::lock_guard<std::mutex> lock(mutex);
    return decoded;
  }
  // A budget of 0 means no limit. Prefetch is off unless asked for, so by default a recorded
  // decode comes from a getTexture call.
  static AtlasLoading onDemand(std::size_t budget = 0, bool prefetch = false) {
    AtlasLoading loading;
    loading.onDemand = true;
    loading.prefetch = prefetch;
    loading.budgetBytes = budget;
    return loading;
  }

  TempDir dir;
  std::mutex mutex;
  std::vector<std::string> decoded;
};

TEST_F(AtlasOnDemandTest, APageIsDecodedTheFirstTimeOneOfItsRegionsIsAskedFor) {
  const auto atlas = Atlas::createFromFile(dir.path() + "/hero.atlas", onDemand());
  ASSERT_TRUE(atlas);
  EXPECT_TRUE(decodes().empty()) << "reading the atlas decodes no page";
  EXPECT_FALSE(atlas->getPages()[0].texture);
  // 32 / 64: the coordinates come from the page size written in the atlas text, so they need no
  // decoded image.
  EXPECT_EQ(atlas->findRegion("blue")->u, 0.5f) << "regions are there from the start";

  Texture2D* page = atlas->getTexture(*atlas->findRegion("blue"));
  ASSERT_TRUE(page);
  // Pixel (40, 4) lies in the blue block, which covers x 32 to 47 and y 0 to 15.
  EXPECT_EQ(page->getImage().getPixel(40, 4), kBlue);
  EXPECT_EQ(atlas->getTexture(*atlas->findRegion("red")), page);
  EXPECT_EQ(decodes(), std::vector<std::string>{"hero.png"}) << "decoded once";
  EXPECT_EQ(atlas->getDecodedBytes(), 64u * 32u * 4u);
}

// Loading on demand puts off the decode but not the check that the page exists. The atlas names a
// page that was not written to the folder, and creation gives null rather than leaving the failure
// to the first draw.
TEST_F(AtlasOnDemandTest, AMissingPageIsRefusedWhenTheAtlasIsRead) {
  dir.write("lost.atlas", "lost.png\nsize: 16,16\nr\n  bounds: 0,0,16,16\n");
  LogCapture log;
  EXPECT_FALSE(Atlas::createFromFile(dir.path() + "/lost.atlas", onDemand()));
  EXPECT_EQ(log.count("atlas page 'lost.png' could not be loaded"), 1u);
}

TEST_F(AtlasOnDemandTest, PagesBeingDrawnAreKeptEvenOverTheBudget) {
  // 1024 bytes is 16 x 16 x 4, room for exactly one of the two pages.
  const auto atlas = Atlas::createFromFile(dir.path() + "/two.atlas", onDemand(1024));
  ASSERT_TRUE(atlas);
  Texture2D* a = atlas->getTexture(*atlas->findRegion("ra"));
  ASSERT_TRUE(a);
  // Something shows page a (a node holds the pages it drew): b comes, a stays.
  const RefPtr<Texture2D> shown(a);
  // Ends the frame in which a was asked for. From here the reference in shown is what keeps it,
  // not its recent use.
  Director::getInstance()->stepFixedFrames(1);
  ASSERT_TRUE(atlas->getTexture(*atlas->findRegion("rb")));
  EXPECT_EQ(atlas->getPages()[0].texture.get(), a);
  EXPECT_EQ(atlas->getDecodedBytes(), 2048u);
  // Asking again must find the kept page. Had a been let go, this call would add a third entry to
  // the decode list.
  EXPECT_EQ(atlas->getTexture(*atlas->findRegion("ra"))->getImage().getPixel(3, 3), kRed);
  EXPECT_EQ(decodes(), (std::vector<std::string>{"a.png", "b.png"})) << "neither decoded twice";
}

TEST_F(AtlasOnDemandTest, AnIdlePageGoesWhenAnotherIsNeededAndComesBackWhenAskedAgain) {
  const auto atlas = Atlas::createFromFile(dir.path() + "/two.atlas", onDemand(1024));
  ASSERT_TRUE(atlas);
  // The pointer is checked but not kept, so after the next frame the page is idle and may be let
  // go.
  ASSERT_TRUE(atlas->getTexture(*atlas->findRegion("ra")));
  Director::getInstance()->stepFixedFrames(1);
  ASSERT_TRUE(atlas->getTexture(*atlas->findRegion("rb")));
  EXPECT_FALSE(atlas->getPages()[0].texture) << "a was drawn by nothing and b needed the room";
  // The texture cache is keyed by the page's path and could keep the pixels alive after the atlas
  // drops them, so letting a page go has to clear both places.
  EXPECT_FALSE(TextureCache::getInstance()->getTextureForKey(atlas->getPages()[0].path)) << "gone for good";
  EXPECT_EQ(atlas->getDecodedBytes(), 1024u);
  Texture2D* a = atlas->getTexture(*atlas->findRegion("ra"));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->getImage().getPixel(0, 0), kRed);
  // The second "a.png" shows that the memory was really given back: the page had to be read from
  // its file again.
  EXPECT_EQ(decodes(), (std::vector<std::string>{"a.png", "b.png", "a.png"}));
}

TEST_F(AtlasOnDemandTest, ASmallerBudgetLetsIdlePagesGoAtOnceButKeepsThoseBeingDrawn) {
  const auto atlas = Atlas::createFromFile(dir.path() + "/two.atlas", onDemand());
  ASSERT_TRUE(atlas);
  Texture2D* a = atlas->getTexture(*atlas->findRegion("ra"));
  ASSERT_TRUE(a);
  const RefPtr<Texture2D> shown(a);
  ASSERT_TRUE(atlas->getTexture(*atlas->findRegion("rb")));
  Director::getInstance()->stepFixedFrames(1);  // nothing holds b any more
  atlas->setBudgetBytes(0);
  EXPECT_EQ(atlas->getDecodedBytes(), 2048u) << "no limit";
  // One byte is less than either page needs, so whatever is idle must go. Page b goes at once,
  // while a stays and leaves the atlas at 1024 bytes, still over its budget.
  atlas->setBudgetBytes(1);
  EXPECT_EQ(atlas->getPages()[0].texture.get(), a) << "drawn: kept";
  EXPECT_FALSE(atlas->getPages()[1].texture) << "idle: let go";
  // The argument is a page index: 1 is b. Page a alone is already over the budget, so there is no
  // room to fetch it.
  atlas->prefetch({1});
  TextureCache::getInstance()->waitForDecodes();
  Director::getInstance()->stepFixedFrames(1);
  EXPECT_FALSE(atlas->getPages()[1].texture) << "nothing is fetched beyond the budget";
}

TEST_F(AtlasOnDemandTest, PrefetchDecodesInTheBackgroundWithinTheBudget) {
  // Both pages together need 2048 bytes and the budget is 1024, so the prefetch has to stop after
  // the first.
  const auto atlas = Atlas::createFromFile(dir.path() + "/two.atlas", onDemand(1024, true));
  ASSERT_TRUE(atlas);
  // Waiting just finishes the decoding. The texture is handed to the atlas in the next frame, so
  // both calls are needed before looking at the pages.
  TextureCache::getInstance()->waitForDecodes();
  Director::getInstance()->stepFixedFrames(1);  // the decoded page reaches the atlas
  EXPECT_TRUE(atlas->getPages()[0].texture) << "the first page fits the budget";
  EXPECT_FALSE(atlas->getPages()[1].texture) << "the second does not";
  EXPECT_EQ(decodes(), std::vector<std::string>{"a.png"});
  atlas->getTexture(*atlas->findRegion("ra"));
  EXPECT_EQ(decodes().size(), 1u) << "ready when asked for";
}

TEST_F(AtlasOnDemandTest, ADrawingThatNeedsTwoPagesKeepsBothWhateverTheBudget) {
  // The hero's body ("red") on one page, its arm ("green") on another; room for one page.
  ASSERT_TRUE(heroPageImage().savePng(dir.path() + "/h1.png"));
  ASSERT_TRUE(heroPageImage().savePng(dir.path() + "/h2.png"));
  // The same five region names as the hero atlas, divided over two pages, so the setup pose draws
  // from both: "red" from h1 and "green" from h2.
  dir.write("split.atlas",
            "h1.png\nsize: 64,32\nred\n  bounds: 0,0,16,16\n\n"
            "h2.png\nsize: 64,32\ngreen\n  bounds: 16,0,16,16\nblue\n  bounds: 32,0,16,16\n"
            "bar\n  rotate: true\n  bounds: 48,0,16,8\ntrim\n  bounds: 0,16,8,8\n  offsets: 4,4,16,16\n");
  // 64 x 32 x 4 = 8192 bytes, one page.
  const auto atlas = Atlas::createFromFile(dir.path() + "/split.atlas", onDemand(64 * 32 * 4));
  ASSERT_TRUE(atlas);
  SkeletonJson reader(atlas);
  const auto data = reader.readSkeletonData(heroJson());
  ASSERT_TRUE(data);
  RefPtr<SkeletonAnimation> node(SkeletonAnimation::createWithData(data.get()));
  // The body's page decoded in an earlier frame (as a prefetch would), held by nothing now.
  ASSERT_TRUE(atlas->getTexture(*atlas->findRegion("red")));
  // Makes the first page the natural one to give up: it was decoded in an earlier frame and has no
  // holder when the visit below asks for the second.
  Director::getInstance()->stepFixedFrames(1);
  Renderer renderer;
  // Visiting records the draw commands without drawing them. Page one must therefore outlive the
  // request for page two, or the first command would name a texture that is gone.
  node->visit(&renderer, AffineTransform::identity(), 0);
  ASSERT_EQ(renderer.getCommands().size(), 2u);
  // Both quads' pages are the atlas's, alive: the second page did not push out the first.
  EXPECT_EQ(renderer.getCommands()[0].texture, atlas->getPages()[0].texture.get());
  EXPECT_EQ(renderer.getCommands()[1].texture, atlas->getPages()[1].texture.get());
  EXPECT_TRUE(atlas->getPages()[0].texture && atlas->getPages()[1].texture);
  // 16384 bytes, twice the budget: pages needed by the same drawing take precedence over the
  // limit.
  EXPECT_EQ(atlas->getDecodedBytes(), 2u * 64 * 32 * 4);
}

TEST_F(AtlasOnDemandTest, ANodeHoldsThePagesItDrewAndItsFirstFrameShowsThem) {
  const Size size(64, 64);
  auto& director = Director::getInstance();
  director->setOpenGLView(View::create("on demand", size));
  auto backend = RenderBackend::createOffscreen(64, 64);
  ASSERT_TRUE(backend);
  Renderer renderer;
  installRenderBackend(&renderer, backend.get());

  // The same skeleton on an atlas read at once and on one read on demand.
  std::vector<Image> frames;
  // The first pass loads the page at once and gives the reference picture, the second loads on
  // demand. Everything else is the same, so a difference in pixels can come just from the way of
  // loading.
  for (bool later : {false, true}) {
    const auto atlas = Atlas::createFromFile(dir.path() + "/hero.atlas", later ? onDemand() : AtlasLoading{});
    ASSERT_TRUE(atlas);
    SkeletonJson reader(atlas);
    const auto data = reader.readSkeletonData(heroJson());
    ASSERT_TRUE(data);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    SkeletonAnimation* node = SkeletonAnimation::createWithData(data.get());
    node->setPosition(30, 20);
    scene->addChild(node);
    director->stepFixedFrames(1);  // the first frame with the node drawn
    frames.emplace_back();
    // Read right after the first frame that has the node in it. A page arriving one frame late
    // would leave the hero out of this picture.
    backend->readPixels(frames.back());
    Texture2D* page = atlas->getPages()[0].texture.get();
    ASSERT_TRUE(page);
    // Keeps the page alive past the node's removal, so that its reference count can still be read
    // afterwards.
    const RefPtr<Texture2D> keep(page);
    const unsigned whileShown = page->getReferenceCount();
    scene->removeChild(node, true);
    director->stepFixedFrames(1);
    if (later) {
      EXPECT_LT(page->getReferenceCount(), whileShown) << "the node let its page go with it";
    }
    // Puts the director back to its starting state for the next pass, which then needs a view and
    // the backend again.
    director->reset();
    director->setOpenGLView(View::create("on demand", size));
    installRenderBackend(&renderer, backend.get());
    TextureCache::getInstance()->removeAllTextures();  // the second atlas decodes its own
  }
  EXPECT_EQ(decodes(), (std::vector<std::string>{"hero.png", "hero.png"}));
  EXPECT_EQ(frames[0].pixels, frames[1].pixels)
      << "the first frame on demand shows what an atlas read at once shows";
  // Two blank pictures would also be equal, so this makes sure that something was drawn.
  EXPECT_GT(std::count_if(frames[1].pixels.begin(), frames[1].pixels.end(), [](uint8_t v) { return v > 0; }),
            0);
  // The backend and renderer are locals of this test, so they are uninstalled before they go out
  // of scope.
  installRenderBackend(nullptr, nullptr);
}

}  // namespace
}  // namespace engine::skeleton::testing
