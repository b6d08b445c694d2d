// A skeleton that cannot be read costs its animation, never the screen: the continue offer
// still counts down and answers, the knife popup still shows and closes, and the missing
// skeleton is logged once however many screens ask for it. Without any resources at all the
// screens still build and run.
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "app/SpaceDirector.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "screens/ContinueLayer.h"
#include "screens/KnifeUnlockedPopup.h"
#include "toolkit/SPButton.h"

namespace {

class MissingSkeletonsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    engine::setLogSink([this](engine::LogLevel, const std::string& tag, const std::string& message) {
      logLines.push_back(tag + ": " + message);
    });
  }
  void TearDown() override {
    engine::setLogSink({});
    ScreensTest::TearDown();
  }
  int linesNaming(const std::string& skeleton) const {
    int count = 0;
    for (const std::string& line : logLines)
      count += line.starts_with("SpaceDirector") && line.find("'" + skeleton + "'") != std::string::npos;
    return count;
  }
  /// Two continue offers (plain and gold, each answered by the time-out) and two popups,
  /// closed by their button (which must work when its image is there).
  void runTheScreens(bool imagesThere) {
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      auto* offer = ContinueLayer::create();
      ASSERT_NE(offer, nullptr);
      scene->addChild(offer, 200);
      offer->prepare(continue_struct{5, 4, 9, 2038, round == 1});
      int timeouts = 0;
      offer->setTimeoutCallback([&timeouts] { ++timeouts; });
      EXPECT_EQ(offer->getBeams(), nullptr);
      frames(481);
      EXPECT_EQ(timeouts, 1) << "the ring still runs out";
      offer->stop_sound();
      offer->removeFromParent();

      auto* popup = KnifeUnlockedPopup::create();
      ASSERT_NE(popup, nullptr);
      popup->setKnife(1507);
      scene->addChild(popup, 1000);
      popup->animateOnEnter(0);
      EXPECT_EQ(popup->getBeams(), nullptr);
      EXPECT_EQ(popup->getSparks(), nullptr);
      frames(60);
      ASSERT_NE(popup->getCloseButton(), nullptr);
      int closes = 0;
      popup->getCloseButton()->setVoidTouchDownCallback([&closes, popup] {
        ++closes;
        popup->removeFromParent();
      });
      tap(worldCentre(popup->getCloseButton()));
      EXPECT_TRUE(!imagesThere || closes == 1);
      if (closes == 0) popup->removeFromParent();  // a button without an image may not be hit
      frames(1);
      EXPECT_EQ(scene->getChildren().size(), 0u);
    }
  }

  std::vector<std::string> logLines;
};

TEST_F(MissingSkeletonsTest, UnreadableSkeletonsAreLeftOutAndLoggedOnce) {
  // Start-up could not read them: they are cached as missing.
  SpaceDirector::destroyInstance();
  SpaceDirector::getInstance()->preload_spine_json_data("spine/nowhere/", "beams", true, true);
  SpaceDirector::getInstance()->preload_spine_json_data("spine/nowhere/", "random_button", true, true);
  logLines.clear();
  runTheScreens(true);
  EXPECT_EQ(linesNaming("beams"), 1) << "four screens asked for the beams";
  EXPECT_EQ(linesNaming("random_button"), 1);
}

TEST_F(MissingSkeletonsTest, NeverPreloadedAndMissingFilesAreReadOnceAndLoggedOnce) {
  SpaceDirector::destroyInstance();
  engine::FileUtils::getInstance()->setResourceRoot(dataDir + "no-resources");
  logLines.clear();
  runTheScreens(false);
  EXPECT_EQ(linesNaming("beams"), 1);
  EXPECT_EQ(linesNaming("random_button"), 1);
}

}  // namespace
