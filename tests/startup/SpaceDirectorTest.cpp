// Screen metrics by device class, resource and atlas paths, the skeleton cache and the flash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/SpaceDirector.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/View.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

// Checks how the screen size drives resource folders, scales and paths, and how the skeleton cache
// and the screen flash behave. The SpaceDirector singleton keeps the size it first reads, so
// useScreen installs a new view and destroys the instance, and the next getInstance measures
// again. A pointer fetched before useScreen must therefore not be used after it. The derived
// fixture adds the generated resources for tests that load real skeletons. TearDown resets both
// singletons, so no test inherits a screen or a cache.
class SpaceDirectorTest : public ::testing::Test {
 protected:
  void useScreen(float width, float height) {
    auto& director = engine::Director::getInstance();
    director->reset();
    director->setOpenGLView(engine::View::create("t", engine::Size(width, height)));
    // Must come before the next query, or the metrics of the previous screen would be reported for
    // the new one.
    SpaceDirector::destroyInstance();
  }
  void TearDown() override {
    SpaceDirector::destroyInstance();
    engine::Director::getInstance()->reset();
  }
};

TEST_F(SpaceDirectorTest, DeviceClassesPickTheirResourcesScaleAndFonts) {
  // The short side picks the class: up to 320 is 1, up to 768 is 2 and above that is 3, with 321
  // and 769 just past each limit. The content scale uses the width instead. Class 2 gives 768 /
  // (0.8 x width), so 540 wide is 768 / 432 = 1.78. Class 3 gives 1536 / width, so 1920 wide is
  // 0.8 even though its short side is 1080.
  struct Case {
    float width, height;
    int type;
    const char* searchPath;
    float contentScale;
    float fontScale;
    const char* atlasFolder;
  } cases[] = {
      {320, 480, 1, "SD", 1.25f, 0.565f, "0.25"},
      {768, 1024, 2, "HD", 1.25f, 1.125f, "0.5"},
      {540, 960, 2, "HD", 768.0f / 432.0f, 1.125f, "0.5"},
      {1080, 1920, 3, "HDR", 1536.0f / 1080.0f, 2.25f, "1"},
      {1920, 1080, 3, "HDR", 0.8f, 2.25f, "1"},  // landscape: the short side decides the class
      {321, 480, 2, "HD", 768.0f / (0.8f * 321), 1.125f, "0.5"},
      {769, 1024, 3, "HDR", 1536.0f / 769, 2.25f, "1"},
  };
  for (const Case& c : cases) {
    useScreen(c.width, c.height);
    // Fetched inside the loop because useScreen has just destroyed the instance of the previous
    // case.
    auto metrics = SpaceDirector::getInstance();
    SCOPED_TRACE(std::to_string(int(c.width)) + "x" + std::to_string(int(c.height)));
    EXPECT_EQ(metrics->getDeviceSizeType(), c.type);
    EXPECT_EQ(metrics->getResourceSearchPaths(), std::vector<std::string>{c.searchPath});
    EXPECT_NEAR(metrics->getContentScaleFactor(), c.contentScale, 1e-4);
    EXPECT_FLOAT_EQ(metrics->getFontScaleFactor(), c.fontScale);
    // With the flag set, the atlas folder follows the device class.
    EXPECT_EQ(metrics->atlasPath("spine/target/", "trunk_brake", true),
              std::string("spine/target/") + c.atlasFolder + "/trunk_brake.atlas");
  }
}

TEST_F(SpaceDirectorTest, AspectRatioIsShortOverLongAndTheBoxFitsTheScreen) {
  useScreen(1920, 1080);
  // In landscape the height is the short side: 1080 / 1920 = 0.5625, the same ratio as the
  // portrait screen below.
  EXPECT_NEAR(SpaceDirector::getInstance()->getAspectRatio(), 1080.0f / 1920, 1e-6);
  useScreen(540, 960);
  EXPECT_NEAR(SpaceDirector::getInstance()->getAspectRatio(), 0.5625f, 1e-6);
  // 1.77 x 540 = 955.8 fits in 960: the box is as wide as the screen.
  EXPECT_NEAR(SpaceDirector::getInstance()->getFHDAspectSize().height, 955.8f, 1e-3);
  useScreen(768, 1024);  // wider than 9:16: the box is as tall as the screen
  // At full width the box would need 1.77 x 768 = 1359 of height, more than the 1024 there is. The
  // height is used instead, and 1024 x 9 / 16 gives 576.
  EXPECT_EQ(SpaceDirector::getInstance()->getFHDAspectSize(), engine::Size(576, 1024));
}

TEST_F(SpaceDirectorTest, DeviceSizeIsFixedAtTheFirstQuery) {
  useScreen(540, 960);
  auto metrics = SpaceDirector::getInstance();
  EXPECT_EQ(metrics->getDeviceSize(), engine::Size(540, 960));
  // Resizes the view after the first query. The metrics must not follow, so that values derived
  // from the size stay consistent with each other.
  engine::Director::getInstance()->getOpenGLView()->setFrameSize(engine::Size(1080, 1920));
  EXPECT_EQ(metrics->getDeviceSize(), engine::Size(540, 960));
}

TEST_F(SpaceDirectorTest, ScaledFontSizeUsesTheEnginesContentScale) {
  useScreen(768, 1024);
  engine::Director::getInstance()->setContentScaleFactor(1.25f);
  // The class's font factor is divided by the scale the engine holds: 40 x 1.125 / 1.25 = 36.
  EXPECT_FLOAT_EQ(SpaceDirector::getInstance()->getScaledFontSize(40), 36);
}

TEST_F(SpaceDirectorTest, SkeletonPathsFollowTheFlags) {
  useScreen(768, 1024);
  auto metrics = SpaceDirector::getInstance();
  // For skeletons the flag selects the format, true for .skel and false for .json.
  EXPECT_EQ(metrics->skeletonPath("spine/target/", "trunk_brake", true), "spine/target/trunk_brake.skel");
  EXPECT_EQ(metrics->skeletonPath("spine/target/", "trunk_brake", false), "spine/target/trunk_brake.json");
  // Replaces the instance behind metrics, so the next line has to fetch it again.
  useScreen(1080, 1920);
  // Without the flag the folder stays at 0.5, although this screen is in class 3, where the flag
  // would give 1.
  EXPECT_EQ(SpaceDirector::getInstance()->atlasPath("spine/logo/", "knife_logo", false),
            "spine/logo/0.5/knife_logo.atlas");
}

class SkeletonCacheTest : public SpaceDirectorTest {
 protected:
  void SetUp() override {
    const char* resources = std::getenv("TARVIX_RESOURCES");
    // A fatal failure in SetUp keeps the test body from running, and it also stops a null pointer
    // from being passed on as the resource root.
    ASSERT_NE(resources, nullptr) << "run through ctest: TARVIX_RESOURCES names the generated resources";
    useScreen(540, 960);
    engine::FileUtils::getInstance()->setResourceRoot(resources);
    // Set by hand because no application start-up runs here. It matches the 540 x 960 screen,
    // which belongs to the HD class.
    engine::FileUtils::getInstance()->setSearchPaths({"HD"});
  }
};

TEST_F(SkeletonCacheTest, PreloadingTheSameNameTwiceKeepsTheFirstData) {
  auto metrics = SpaceDirector::getInstance();
  metrics->preload_spine_json_data("spine/apple_coin/", "apple_coin", true, true);
  auto* first = metrics->get_spine_data_from_cache("apple_coin");
  ASSERT_NE(first, nullptr);
  // Another folder but the same name: the cache is keyed by the name alone, so this call must
  // leave the stored data as it is. Animations already built on the first data rely on that
  // pointer.
  metrics->preload_spine_json_data("spine/apple_indicator/", "apple_coin", true, true);
  EXPECT_EQ(metrics->get_spine_data_from_cache("apple_coin"), first);
}

TEST_F(SkeletonCacheTest, AnimationsComeFromTheCacheOrFromTheirFiles) {
  auto metrics = SpaceDirector::getInstance();
  EXPECT_EQ(metrics->get_spine_data_from_cache("trunk_brake"), nullptr);
  // Not cached: built from the files, owning its data.
  engine::RefPtr<engine::skeleton::SkeletonAnimation> fromFiles =
      metrics->get_spine_skeleton_animation("spine/target/", "trunk_brake", true, true, 1);
  ASSERT_TRUE(fromFiles);
  // Building an animation from files does not fill the cache. Only the preload call below does.
  EXPECT_EQ(metrics->get_spine_data_from_cache("trunk_brake"), nullptr);

  metrics->preload_spine_json_data("spine/target/", "trunk_brake", true, true);
  auto* cached = metrics->get_spine_data_from_cache("trunk_brake");
  ASSERT_NE(cached, nullptr);
  engine::RefPtr<engine::skeleton::SkeletonAnimation> fromCache =
      metrics->get_spine_skeleton_animation("spine/target/", "trunk_brake", true, true, 1);
  ASSERT_TRUE(fromCache);
  // The same pointer, so the animation shares the cached data instead of loading its own. Both
  // local references are released when the test body ends, before TearDown destroys the
  // SpaceDirector.
  EXPECT_EQ(fromCache->getSkeletonData(), cached);
}

TEST_F(SkeletonCacheTest, MissingFilesAreCachedAsNullData) {
  std::vector<std::string> lines;
  engine::setLogSink(
      [&](engine::LogLevel, const std::string&, const std::string& message) { lines.push_back(message); });
  auto metrics = SpaceDirector::getInstance();
  metrics->preload_spine_json_data("spine/nowhere/", "ghost", true, true);
  // Null is also the answer for a name that was never cached, so this line alone cannot tell the
  // two apart. The single log line counted below does.
  EXPECT_EQ(metrics->get_spine_data_from_cache("ghost"), nullptr);
  EXPECT_EQ(metrics->get_spine_skeleton_animation("spine/nowhere/", "ghost", true, true, 1), nullptr);
  // The sink holds a reference to the local list, so it has to be removed before the list goes out
  // of scope.
  engine::setLogSink({});
  // The errors name the missing atlas, not an empty path.
  int named = 0;
  for (const std::string& line : lines) {
    // Two quotes with nothing between them would mean that an error was logged with an empty path.
    EXPECT_EQ(line.find("''"), std::string::npos) << line;
    named += line.find("atlas 'spine/nowhere/") != std::string::npos &&
             line.find("ghost.atlas' could not be read") != std::string::npos;
  }
  // Two calls wanted the atlas but only one error may appear, so the animation request used the
  // cached null and did not read the files again.
  EXPECT_EQ(named, 1);
}

TEST_F(SkeletonCacheTest, AMissingSkeletonAskedForAgainAndAgainIsLoggedOnce) {
  // Screens ask for their skeletons every time they are built: one that cannot be read must
  // say so once, not on every screen, whether start-up preloaded it (as null) or not.
  auto metrics = SpaceDirector::getInstance();
  // Done before the sink is installed, so the preload's own errors are not counted. It leaves
  // "ghost" cached as null, while "phantom" is first met in the loop.
  metrics->preload_spine_json_data("spine/nowhere/", "ghost", true, true);
  std::vector<std::string> lines;
  engine::setLogSink([&](engine::LogLevel, const std::string& tag, const std::string& message) {
    lines.push_back(tag + ": " + message);
  });
  for (const char* name : {"ghost", "phantom"}) {
    SCOPED_TRACE(name);
    lines.clear();
    EXPECT_EQ(metrics->get_spine_skeleton_animation("spine/nowhere/", name, true, true, 1), nullptr);
    // The number of lines after the first request is the baseline: five more requests must not add
    // to it.
    const std::size_t afterFirst = lines.size();
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(metrics->get_spine_skeleton_animation("spine/nowhere/", name, true, true, 1), nullptr);
    EXPECT_EQ(lines.size(), afterFirst) << "later requests log nothing (and read no files)";
    // Counts only lines tagged by the SpaceDirector itself. Other parts may log their own errors
    // for the same name, and those are left out of the tally.
    int mentions = 0;
    for (const std::string& line : lines)
      mentions += line.starts_with("SpaceDirector") && line.find(name) != std::string::npos;
    EXPECT_EQ(mentions, 1) << "the first request names the skeleton";
  }
  engine::setLogSink({});
  // A readable skeleton is not affected by its missing neighbours.
  engine::RefPtr<engine::skeleton::SkeletonAnimation> real =
      metrics->get_spine_skeleton_animation("spine/target/", "trunk_brake", true, true, 1);
  EXPECT_TRUE(real);
}

TEST_F(SpaceDirectorTest, FlashCoversTheSceneThenCallsBackAndGoes) {
  useScreen(540, 960);
  auto& director = engine::Director::getInstance();
  engine::Scene* scene = engine::Scene::create();
  director->runWithScene(scene);
  // One frame lets the scene become the running one, which the flash needs in order to attach
  // itself.
  director->stepFixedFrames(1);
  int called = 0;
  SpaceDirector::getInstance()->flashScreen([&] { ++called; });
  ASSERT_EQ(scene->getChildrenCount(), 1u);
  engine::Node* flash = scene->getChildren().front();
  // A high order, so the flash is drawn above siblings with lower values.
  EXPECT_EQ(flash->getLocalZOrder(), 101);
  EXPECT_EQ(flash->getBoundingBox(), engine::Rect(0, 0, 540, 960));
  // Two frames are 0.033 s: past the first 0.02 s, so the flash is fully opaque, and still within
  // the 0.1 s that follows.
  director->stepFixedFrames(2);
  EXPECT_EQ(flash->getOpacity(), 255);
  // Brings the total to 31 frames, just short of the 31.2 the whole sequence takes, so the
  // callback must not have run yet.
  director->stepFixedFrames(29);  // 0.02 + 0.1 + 0.4 s = 31.2 frames
  EXPECT_EQ(called, 0);
  // Frame 32 passes the end and one more gives a margin. The flash leaves the scene by then, so
  // its pointer is not used after this step.
  director->stepFixedFrames(2);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
