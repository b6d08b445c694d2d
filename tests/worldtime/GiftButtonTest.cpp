// The gift button: its countdown label, "READY!" with the flash, the once-a-second refresh
// and its end when the button leaves the scene.
#include <gtest/gtest.h>

#include <string>

#include "WorldTimeFixture.h"
#include "app/Game.h"
#include "engine/nodes/Label.h"
#include "progression/Gift.h"
#include "progression/GiftButton.h"
#include "progression/SPTimers.h"
#include "progression/SPUserDefault.h"

namespace {

constexpr int kWorld = 1'600'000'000;

bool isFlashing(GiftButton* button) {
  return button->getContentSprite()->getActionByTag(Game::kButtonFlashActionTag) != nullptr;
}

class GiftButtonTest : public WorldTimeTest {
 protected:
  void SetUp() override {
    WorldTimeTest::SetUp();
    requireResources();
  }
  GiftButton* addButton() {
    GiftButton* button = GiftButton::createButton();
    EXPECT_NE(button, nullptr);
    if (!button) return nullptr;
    button->setPosition(kWidth / 2, kHeight / 2);
    scene->addChild(button);
    return button;
  }
};

TEST_F(GiftButtonTest, IsTheGiftImageWithATimerLabelNearItsBottom) {
  GiftButton* button = addButton();
  ASSERT_NE(button, nullptr);
  engine::Sprite* image = button->getContentSprite();
  EXPECT_EQ(button->getContentSize().width, image->getContentSize().width);
  EXPECT_EQ(button->getContentSize().height, image->getContentSize().height);
  EXPECT_GT(image->getContentSize().height, 0);

  engine::Label* label = button->getLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getParent(), image);
  const std::string font = label->getFontFile();  // resolved to a full path
  EXPECT_EQ(font.substr(font.size() - std::string(GiftButton::kFont).size()), GiftButton::kFont);
  EXPECT_FLOAT_EQ(label->getFontSize(), 0.2f * image->getContentSize().height);
  EXPECT_FLOAT_EQ(label->getPositionX(), image->getContentSize().width / 2);
  EXPECT_LT(label->getPositionY(), image->getContentSize().height / 3);
  EXPECT_TRUE(button->isScheduled(GiftButton::kUpdateKey));
}

TEST_F(GiftButtonTest, CountsDownFromThreeMinutesAfterTheFirstSyncThenFlashesReady) {
  GiftButton* button = addButton();
  ASSERT_NE(button, nullptr);
  // Before any sync, online: waiting, shown as ready.
  EXPECT_EQ(button->getLabel()->getString(), "READY!");
  EXPECT_EQ(button->getLabel()->getOpacity(), 255);
  EXPECT_TRUE(isFlashing(button));

  syncOnce();  // starts the gift timer
  frames(59);  // the button's next once-a-second refresh
  EXPECT_EQ(button->getLabel()->getString(), "03:00");
  EXPECT_EQ(button->getLabel()->getOpacity(), GiftButton::kCountdownOpacity);
  EXPECT_FALSE(isFlashing(button));
  EXPECT_EQ(button->getContentSprite()->getColor(), GiftButton::kFlashColor);  // the resting tint

  frames(60 * 10);
  EXPECT_EQ(button->getLabel()->getString(), "02:50");
  frames(60 * 170);
  EXPECT_EQ(button->getLabel()->getString(), "READY!");
  EXPECT_EQ(button->getLabel()->getOpacity(), 255);
  EXPECT_TRUE(isFlashing(button));
  EXPECT_EQ(button->getContentSprite()->getNumberOfRunningActionsByTag(Game::kButtonFlashActionTag), 1u);
  frames(120);  // still one flash, however often the state is read
  EXPECT_EQ(button->getContentSprite()->getNumberOfRunningActionsByTag(Game::kButtonFlashActionTag), 1u);
}

TEST_F(GiftButtonTest, AfterTheFourthGiftItShowsEightHoursAtOnce) {
  GiftButton* button = addButton();
  ASSERT_NE(button, nullptr);
  syncOnce();
  // What collecting does: restart the timer and count the gift; the owner refreshes.
  SPUserDefault::getInstance()->setIntegerForKey(Gift::kCountKey, 3);
  SPTimers::start(kGift);
  button->update(0);
  EXPECT_EQ(button->getLabel()->getString(), "08:00:00");
  EXPECT_FALSE(isFlashing(button));
}

TEST_F(GiftButtonTest, OfflineWithoutWorldTimeItShowsReady) {
  online = false;
  GiftButton* button = addButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getLabel()->getString(), "READY!");
  EXPECT_TRUE(isFlashing(button));

  // World time comes back with the timer running: the countdown and no flash.
  clock().setTime(kWorld);
  SPUserDefault::getInstance()->setIntegerForKey(kGift, kWorld - 60);
  frames(60);
  EXPECT_EQ(button->getLabel()->getString(), "02:00");
  EXPECT_FALSE(isFlashing(button));
}

TEST_F(GiftButtonTest, LeavingTheSceneStopsTheRefresh) {
  GiftButton* button = addButton();
  ASSERT_NE(button, nullptr);
  const engine::RefPtr<GiftButton> keep(button);
  button->removeFromParentAndCleanup(false);
  EXPECT_FALSE(button->isScheduled(GiftButton::kUpdateKey));
  clock().setTime(kWorld);
  SPUserDefault::getInstance()->setIntegerForKey(kGift, kWorld);
  online = false;
  frames(120);
  EXPECT_EQ(button->getLabel()->getString(), "READY!");  // no longer refreshed
}

}  // namespace
