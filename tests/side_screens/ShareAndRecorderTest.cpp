// The share picture and the switched-off frame recorder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SideScreensFixture.h"
#include "engine/nodes/RenderTexture.h"
#include "toolkit/SPGifRecord.h"
#include "toolkit/ShareSquare.h"

namespace {

using ShareSquareTest = SideScreenTest;

// Checks the node tree first and then the pixels, because correct sizes alone would not show what
// a shared image contains.
TEST_F(ShareSquareTest, PictureAcrossTheWidthAtTheCentreOverATransparentSquare) {
  ShareSquare* square = ShareSquare::createWithSize(engine::Size(kWidth, kHeight));
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->getContentSize(), engine::Size(kWidth, kHeight));
  EXPECT_EQ(square->getTextureRect(), engine::Rect(0, 0, kWidth, kHeight));
  engine::Sprite* picture = square->getPicture();
  ASSERT_NE(picture, nullptr);
  // Without an image the size and pixel checks below would have nothing to measure.
  ASSERT_TRUE(picture->hasContent()) << ShareSquare::kPictureImage;
  EXPECT_EQ(picture->getParent(), square);
  EXPECT_EQ(square->getChildrenCount(), 1u);
  EXPECT_NEAR(picture->getBoundingBox().size.width, kWidth, 0.01f);
  EXPECT_EQ(picture->getPosition(), engine::Vec2(kWidth / 2, kHeight / 2));
  // createWithSize() has already added the picture. Calling prepare() again must not add a second
  // one on top, so the child count stays at 1.
  square->prepare();
  EXPECT_EQ(square->getChildrenCount(), 1u) << "prepared once";

  // Rendered the way a share renders it: the picture in the middle, nothing above it.
  square->setPosition(kWidth / 2, kHeight / 2);
  scene->addChild(square, 999);
  engine::RenderTexture* texture =
      engine::RenderTexture::create(static_cast<int>(kWidth), static_cast<int>(kHeight));
  ASSERT_NE(texture, nullptr);
  // Starts from full transparency, so whatever alpha is read later was drawn by the square.
  texture->clear(engine::Color4B(0, 0, 0, 0));
  texture->render(square);
  const engine::Image& image = texture->getImage();
  ASSERT_GT(image.width, 0);
  EXPECT_EQ(image.getPixel(image.width / 2, image.height / 2).a, 255) << "the picture";
  // Image rows count from the top, so row 2 lies just inside the upper edge and height - 3 just
  // inside the lower one.
  EXPECT_EQ(image.getPixel(image.width / 2, 2).a, 0) << "above the picture the square is transparent";
  EXPECT_EQ(image.getPixel(image.width / 2, image.height - 3).a, 0) << "and below it";
}

// The recorder keeps its state in one instance shared by the whole process. It is replaced by a
// fresh one before and after each test, so no setting leaks into the next.
class RecorderTest : public SideScreenTest {
 protected:
  void SetUp() override {
    SideScreenTest::SetUp();
    *SPGifRecordInstance::getInstance() = SPGifRecordInstance{};
  }
  // Runs in the reverse order of SetUp(): the recorder lets go of its target and settings first,
  // then the base fixture is taken down.
  void TearDown() override {
    *SPGifRecordInstance::getInstance() = SPGifRecordInstance{};
    SideScreenTest::TearDown();
  }
};

TEST_F(RecorderTest, StartsWithItsDefaultsAndKeepsWhatItIsTold) {
  // A reference to the shared instance, not a copy, so the checks further down see what the
  // setters wrote.
  const SPGifRecordInstance& record = *SPGifRecordInstance::getInstance();
  EXPECT_FALSE(record.recording);
  EXPECT_TRUE(record.rolling);
  EXPECT_FALSE(record.debugOnStop);
  EXPECT_FALSE(record.manualScheduling);
  EXPECT_FLOAT_EQ(record.recordDuration, 3.0f);
  EXPECT_FLOAT_EQ(record.resumeLimit, 6.0f);
  EXPECT_EQ(record.captureSize, engine::Size());
  EXPECT_EQ(record.target.get(), nullptr);
  // A tenth of a second between captures, which is ten a second.
  EXPECT_FLOAT_EQ(SPGifRecord::getRecordInterval(), 0.1f);

  // The values differ from the defaults above, 5 against 3 seconds for one, so a setter that did
  // nothing would be noticed.
  SPGifRecord::setRecordDuration(5);
  SPGifRecord::setRecordScreenSize(engine::Size(200, 100));
  SPGifRecord::setRecordPosition(engine::Vec2(10, 20));
  SPGifRecord::setRecordQuality_Scale(0.5f);
  SPGifRecord::setRecordFPS_Scale(2);
  SPGifRecord::setRecordTarget(scene);
  SPGifRecord::setRecordDebugOnStop(true);
  EXPECT_FLOAT_EQ(SPGifRecord::getRecordDuration(), 5);
  EXPECT_EQ(SPGifRecord::getRecordSize(), engine::Size(200, 100));
  EXPECT_EQ(record.capturePosition, engine::Vec2(10, 20));
  EXPECT_FLOAT_EQ(record.qualityScale, 0.5f);
  EXPECT_FLOAT_EQ(record.fpsScale, 2);
  EXPECT_EQ(record.target.get(), scene);
  EXPECT_TRUE(record.debugOnStop);
}

TEST_F(RecorderTest, RecordsNothingAndSavesNothing) {
  SPGifRecord::setRecordTarget(scene);
  SPGifRecord::start(0);
  SPGifRecord::start_resume(2);
  // One second, in which a working recorder would have had time for about ten captures at its
  // interval of 0.1 s.
  frames(60);
  SPGifRecord::schedule_record_manual();
  EXPECT_FALSE(SPGifRecord::isRecording());
  EXPECT_FALSE(SPGifRecord::isPreviewAvailable());
  EXPECT_TRUE(SPGifRecord::getFrames().empty());
  EXPECT_TRUE(SPGifRecord::getTextures().empty());
  EXPECT_EQ(SPGifRecord::getPreviewSprite(), nullptr);
  EXPECT_FLOAT_EQ(SPGifRecordInstance::getInstance()->resumeTotal, 0);
  // The scene is the recording target, so a preview shown on stopping would appear among its
  // children.
  SPGifRecord::stop(0);
  EXPECT_EQ(scene->getChildrenCount(), 0u) << "no debug preview either";

  // The three variables start with values opposite to the expected ones, so a callback that never
  // ran could not pass.
  int calls = 0;
  bool saved = true;
  std::string path = "unset";
  SPGifRecord::save([&](bool ok, const std::string& where) {
    ++calls;
    saved = ok;
    path = where;
  });
  // No frame runs between save() and this check, so the callback has to be called before save()
  // returns.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(saved) << "no frames, no file: saving must not claim success";
  EXPECT_EQ(path, "");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dataDir) / "gifshare_x.gif"));
  SPGifRecord::save(nullptr);  // no callback: nothing to report to
}

TEST_F(RecorderTest, SchedulesOnTheCallersNodeAndClearResets) {
  int ticks = 0;
  // The callback is scheduled on the scene, and the same node is needed again to stop it.
  SPGifRecord::setRecordManualScheduler([&ticks](float) { ++ticks; }, scene);
  EXPECT_TRUE(SPGifRecordInstance::getInstance()->manualScheduling);
  frames(31);  // a little over half a second: five or so ticks
  // 31 frames are about 0.52 s, so five ticks of 0.1 s fit; one more or less is allowed for
  // rounding of the frame times.
  EXPECT_GE(ticks, 4);
  EXPECT_LE(ticks, 6);
  SPGifRecord::unsetRecordManualScheduler(scene);
  // Remembers the count at the moment of stopping; 30 more frames would add about five ticks if
  // the schedule were still alive.
  const int stopped = ticks;
  frames(30);
  EXPECT_EQ(ticks, stopped);
  EXPECT_FALSE(SPGifRecordInstance::getInstance()->manualScheduling);

  int once = 0;
  SPGifRecord::schedule_once([&once](float) { ++once; }, scene, 0.25f);
  // Unlike start(), scheduling a single call marks the recorder as recording, and does so before
  // the call fires.
  EXPECT_TRUE(SPGifRecord::isRecording());
  // The delay of 0.25 s ends after 15 frames. Running 60 leaves room for a repeating schedule to
  // give itself away.
  frames(60);
  EXPECT_EQ(once, 1);
  // Set by hand, since recording adds nothing to this total; otherwise clear() would have nothing
  // to reset.
  SPGifRecordInstance::getInstance()->resumeTotal = 3;
  SPGifRecord::clear();
  EXPECT_FALSE(SPGifRecord::isRecording());
  EXPECT_FLOAT_EQ(SPGifRecordInstance::getInstance()->resumeTotal, 0);
}

}  // namespace
