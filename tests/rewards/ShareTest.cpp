// Sharing from the game over screen through the desktop host's share service: the picture of
// the share square and the text reach the host in its order, input is held until it answers,
// and a picture that cannot be saved ends the share at once.
#include <gtest/gtest.h>
#include <tarvix/BuildSettings.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "RewardsFixture.h"
#include "app/Game.h"
#include "engine/input/InputHold.h"
#include "engine/render/Image.h"
#include "platform/NativeHelper.h"
#include "progression/SPUserDefault.h"
#include "screens/GameOverLayer.h"
#include "screens/GameScene.h"
#include "toolkit/SPButton.h"

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class ShareTest : public RewardsTest {
 protected:
  void SetUp() override {
    RewardsTest::SetUp();
    SPUserDefault::getInstance()->setIntegerForKey("score_0", 88);
    SPUserDefault::getInstance()->setIntegerForKey("stage_0", 12);
    startMainScene();
    reachGameOver();
  }
  void tapShare() { tap(centreOf(running()->getGameOver()->getShareButton())); }
  std::string sharesFolder() const { return dataDir + DesktopShareService::kFolder; }
};

TEST_F(ShareTest, ThePictureAndTheTextReachTheHostInItsOrderAndInputWaitsForIt) {
  tapShare();
  EXPECT_TRUE(running()->isSharing());
  EXPECT_FALSE(inputOn());
  tapShare();  // nothing reaches the button while the share runs

  ASSERT_GT(runUntil([this] { return !services->share().lastShare().empty(); }, 60), 0)
      << "no share reached the host";
  const std::string snapshot = dataDir + GameScene::kSnapshotFile;
  ASSERT_TRUE(std::filesystem::exists(snapshot));
  EXPECT_EQ(services->share().lastShare(), sharesFolder() + "share-1") << "exactly one share";
  EXPECT_EQ(readAll(services->share().lastShare() + ".png"), readAll(snapshot))
      << "the host got the picture's path";
  const std::string text = readAll(services->share().lastShare() + ".txt");
  EXPECT_EQ(text, std::string("I reached stage 12 in #Tarvix ! My best score is 88, can you beat me?\n") +
                      tarvix::build::kStorePage)
      << "and the text first";
  EXPECT_EQ(text, GameScene::shareText());

  // The picture is the share square alone: the artwork in the middle, nothing of the game.
  engine::Image picture;
  ASSERT_TRUE(engine::Image::loadFile(snapshot, picture));
  EXPECT_NEAR(picture.width, kWidth * contentScale(), 1);
  EXPECT_NEAR(picture.height, kHeight * contentScale(), 1);
  if (const char* output = std::getenv("TARVIX_TEST_OUTPUT")) {
    std::filesystem::create_directories(std::string(output) + "/screens");
    picture.savePng(std::string(output) + "/screens/share_snapshot.png");
  }
  EXPECT_EQ(picture.getPixel(picture.width / 2, picture.height / 2).a, 255);
  EXPECT_EQ(picture.getPixel(2, 2).a, 0) << "transparent where the artwork does not reach";

  frames(2);  // the host reports the end of the share on its next frame
  EXPECT_FALSE(running()->isSharing());
  EXPECT_TRUE(inputOn());
}

TEST_F(ShareTest, APictureThatCannotBeSavedEndsTheShareAsNotDoneAndGivesInputBack) {
  // Something that is not a file stands where the picture would go.
  std::filesystem::create_directories(dataDir + GameScene::kSnapshotFile + "/in-the-way");
  tapShare();
  ASSERT_GT(runUntil([this] { return !running()->isSharing(); }, 60), 0) << "the share never ended";
  EXPECT_TRUE(inputOn());
  EXPECT_TRUE(services->share().lastShare().empty()) << "nothing reached the host";
  EXPECT_FALSE(std::filesystem::exists(sharesFolder() + "share-1.png"));
}

TEST_F(ShareTest, ALateOrRepeatedHostAnswerChangesNothing) {
  tapShare();
  ASSERT_GT(runUntil([this] { return !running()->isSharing(); }, 90), 0);
  EXPECT_TRUE(inputOn());
  engine::InputHold other;  // something else holds input now
  other.hold();
  NativeHelper::onShareDidFinish(true);
  EXPECT_FALSE(inputOn()) << "an answer to no share hands nothing back";
  other.release();
  EXPECT_TRUE(inputOn());
}

}  // namespace
