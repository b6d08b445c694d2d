// The challenges screen on its own: its picture on phone and wide screens, its parts, and the
// social rewards it shares with the settings screen.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "SideScreensFixture.h"
#include "platform/HostMethods.h"
#include "screens/ChallengesSelectLayer.h"
#include "screens/GameLayer.h"
#include "screens/SettingsLayer.h"
#include "toolkit/SPButton.h"

namespace {

// The tests build the challenges screen on the fixture's scene, run frames and taps, and read the
// nodes and the recorded rewards back. Each one goes through open(), which wires the reward
// callback to the rewards list before a tap can happen. Whether a button's reward was taken is
// kept outside the screen, under SettingsLayer's flags, so the last test pays on one screen and
// checks the effect on the other. Positions and sizes are checked as fractions of the screen or of
// the container that GameLayer::containerSizeFor derives from it.
class ChallengesLayerTest : public SideScreenTest {
 protected:
  ChallengesSelectLayer* open() {
    ChallengesSelectLayer* layer = ChallengesSelectLayer::create();
    EXPECT_NE(layer, nullptr);
    scene->addChild(layer, 160);
    layer->setRewardCallback([this](int apples, float delay) { rewards.emplace_back(apples, delay); });
    frames(1);
    return layer;
  }
  // Pairs of apples and delay in the order they were paid. An empty list after a tap means that
  // the tap paid nothing.
  std::vector<std::pair<int, float>> rewards;
};

TEST_F(ChallengesLayerTest, PictureCoversTheHeightAndIsStretchedAcrossAWideScreen) {
  struct Case {
    engine::Size screen;
    bool stretched;
  };
  // The height sets the vertical scale. At 540 x 960 that same scale already covers the width, so
  // both scales stay equal; the two wider shapes need a horizontal scale of their own.
  for (const Case& c : {Case{{540, 960}, false}, Case{{768, 1024}, true}, Case{{1280, 720}, true}}) {
    SCOPED_TRACE(testing::Message() << c.screen.width << " x " << c.screen.height);
    // The size changes before open(), so that the layer is built for the screen of this case.
    useScreen(c.screen);
    ChallengesSelectLayer* layer = open();
    engine::Sprite* picture = layer->getPicture();
    const engine::Size own = picture->getContentSize();
    // Stops here if the picture has no height, because the expected scale is a division by it.
    ASSERT_GT(own.height, 0);
    EXPECT_FLOAT_EQ(picture->getScaleY(), c.screen.height / own.height);
    EXPECT_EQ(picture->getScaleX() != picture->getScaleY(), c.stretched);
    EXPECT_GE(picture->getBoundingBox().size.width, c.screen.width - 0.01f);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(c.screen.width / 2, c.screen.height / 2));
  }
}

TEST_F(ChallengesLayerTest, DimmedPictureWithTheIconTheNoticeAndTheBand) {
  ChallengesSelectLayer* layer = open();
  // Offsets from the centre are fractions of this container's height, not of the screen's, while
  // the centre itself is half the screen.
  const engine::Size box = GameLayer::containerSizeFor(layer->getContentSize());
  EXPECT_EQ(layer->getBg()->getColor(), engine::Color3B::BLACK);
  EXPECT_EQ(layer->getBg()->getOpacity(), 120);
  EXPECT_LT(layer->getPicture()->getOrderOfArrival(), layer->getBg()->getOrderOfArrival()) << "veiled";
  EXPECT_TRUE(layer->getTouchBlock());
  EXPECT_EQ(layer->getNoticeLabel()->getString(), "CHALLENGES ARE STILL UNDER DEVELOPMENT.\nSTAY TUNED!");
  EXPECT_EQ(layer->getNoticeLabel()->getStringNumLines(), 2);
  EXPECT_FLOAT_EQ(layer->getNoticeLabel()->getPositionY(), kHeight / 2 + 0.15f * box.height);
  EXPECT_FLOAT_EQ(layer->getIcon()->getPositionY(), kHeight / 2 + 0.25f * box.height);
  EXPECT_NEAR(layer->getIcon()->getBoundingBox().size.width, 0.1f * box.width, 0.01f);
  // The panel hangs from the header line.
  EXPECT_NEAR(layer->getPanel()->getBoundingBox().getMaxY(), layer->getHeaderUIDefaultPosY(), 0.01f);
  EXPECT_EQ(layer->getPanel()->getOpacity(), 127);
  // Social buttons and badges are numbered from 1, so the loop includes kButtonCount.
  for (int i = 1; i <= SocialBand::kButtonCount; ++i) {
    ASSERT_NE(layer->getSocialBand().getButton(i), nullptr);
    EXPECT_EQ(layer->getSocialBand().getButton(i)->getLocalZOrder(), SocialBand::kButtonZ);
    EXPECT_NE(layer->getSocialBand().getBadge(i), nullptr);
  }
  EXPECT_EQ(layer->getSocialBand().getDeveloperLogo()->getLocalZOrder(), SocialBand::kLogoZ);
}

TEST_F(ChallengesLayerTest, NoBadgeAndNoSecondRewardAfterTheSettingsScreensReward) {
  SettingsLayer* settings = SettingsLayer::create();
  scene->addChild(settings, 135);
  std::vector<int> paid;
  settings->setRewardCallback([&paid](int apples, float) { paid.push_back(apples); });
  settings->animateOnEnter(true);
  frames(1);
  tap(worldCentre(settings->getSocialBand().getButton(1)));
  ASSERT_EQ(paid, std::vector<int>{50});
  // With the settings screen gone, the stored flag is what tells the next screen that button 1 has
  // paid.
  settings->removeFromParent();
  frames(1);

  ChallengesSelectLayer* layer = open();
  EXPECT_EQ(layer->getSocialBand().getBadge(1), nullptr);
  tap(worldCentre(layer->getSocialBand().getButton(1)));
  EXPECT_TRUE(rewards.empty()) << "the reward was taken on the settings screen";
  // One call came from the tap on the settings screen and one from the tap here: a spent reward
  // does not stop the button from working.
  EXPECT_EQ(host.bridge->count(host_method::kOpenFacebookStudio.name), 2) << "the page still opens";

  // Another button's reward is still on offer here, once.
  ASSERT_NE(layer->getSocialBand().getBadge(4), nullptr);
  tap(worldCentre(layer->getSocialBand().getButton(4)));
  // The second tap follows with no wait, so it has to be the stored flag that refuses it, not the
  // badge's later removal.
  tap(worldCentre(layer->getSocialBand().getButton(4)));
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards.front(), std::make_pair(50, 0.4f));
  // The badge goes after the reward's 0.4 s delay, which is 24 frames at 60 a second; 25 frames
  // get past it.
  frames(25);
  EXPECT_EQ(layer->getSocialBand().getBadge(4), nullptr);
  // Paid on this screen, yet read through SettingsLayer: both screens use one set of flags.
  EXPECT_TRUE(SettingsLayer::get_apples_given(4));
}

}  // namespace
