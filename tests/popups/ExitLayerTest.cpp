// The quit confirmation: its layout on the panel, yes ending the main loop and no closing
// it when wired as the main scene wires them, and its touch block over the menu.
#include "PopupsFixture.h"
#include "engine/nodes/Label.h"
#include "screens/ExitLayer.h"
#include "toolkit/SPButton.h"

namespace {

class ExitLayerTest : public PopupsTest {
 protected:
  /// As the main scene shows it: z 9999, no removes the layer, yes ends the main loop.
  ExitLayer* show() {
    exitLayer = ExitLayer::create();
    EXPECT_NE(exitLayer, nullptr);
    scene->addChild(exitLayer, 9999);
    exitLayer->getNoButton()->setVoidTouchDownCallback([this] {
      exitLayer->removeFromParent();
      exitLayer = nullptr;
    });
    exitLayer->getYesButton()->setVoidTouchDownCallback([] { engine::Director::getInstance()->end(); });
    return exitLayer;
  }
  ExitLayer* exitLayer = nullptr;
};

TEST_F(ExitLayerTest, PanelCarriesTheQuestionAndBothButtonsOnItsMarks) {
  ExitLayer* layer = show();
  EXPECT_TRUE(layer->getTouchBlock());
  EXPECT_EQ(layer->getBg()->getColor(), engine::Color3B::BLACK);
  EXPECT_EQ(layer->getBg()->getOpacity(), 100);

  SPButton* yes = layer->getYesButton();
  SPButton* no = layer->getNoButton();
  engine::Label* question = layer->getQuestionLabel();
  ASSERT_NE(yes, nullptr);
  ASSERT_NE(no, nullptr);
  ASSERT_NE(question, nullptr);
  auto* panel = dynamic_cast<engine::Sprite*>(yes->getParent());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(no->getParent(), panel);
  EXPECT_EQ(question->getParent(), panel);
  EXPECT_EQ(panel->getParent(), layer);
  const engine::Size p = panel->getContentSize();
  ASSERT_GT(p.width, 0) << "exit/popup.png did not load";
  EXPECT_EQ(panel->getPosition(), engine::Vec2(0.5f * 540, 0.52f * 960));
  EXPECT_NEAR(panel->getBoundingBox().size.width, 0.7f * 540, 0.01f) << "70% of the container";

  struct ButtonMark {
    SPButton* button;
    float x;
  };
  for (const ButtonMark& mark : {ButtonMark{yes, 0.3f}, ButtonMark{no, 0.7f}}) {
    EXPECT_EQ(mark.button->getPosition(), engine::Vec2(mark.x * p.width, 0.4f * p.height));
    EXPECT_NEAR(mark.button->getBoundingBox().size.width, 0.335f * p.width, 1e-3);
  }
  EXPECT_EQ(question->getString(), "QUIT THE GAME?");
  EXPECT_TRUE(question->getFontFile().ends_with("fonts/Dyno Bold.ttf")) << question->getFontFile();
  EXPECT_NEAR(question->getFontSize(), 0.15f * p.height, 1e-3);
  EXPECT_EQ(question->getPosition(), engine::Vec2(0.5f * p.width, 0.8f * p.height));
  EXPECT_LT(question->getContentSize().width, p.width) << "the question fits on the panel";
}

TEST_F(ExitLayerTest, YesEndsTheMainLoop) {
  ExitLayer* layer = show();
  frames(1);
  EXPECT_FALSE(engine::Director::getInstance()->isEndRequested());
  tap(worldCentre(layer->getYesButton()));
  EXPECT_TRUE(engine::Director::getInstance()->isEndRequested());
}

TEST_F(ExitLayerTest, NoClosesThePopupAndTheMenuAnswersAgain) {
  int menuTaps = 0;
  addMenuButtonBelow(&menuTaps);
  ExitLayer* layer = show();
  frames(1);
  const engine::Vec2 no = worldCentre(layer->getNoButton());
  const engine::Vec2 question = worldCentre(layer->getQuestionLabel());

  // Taps anywhere but the buttons are swallowed: on the backdrop, on the panel, on the words.
  for (const engine::Vec2& point : {engine::Vec2(20, 20), engine::Vec2(270, 900), question}) {
    tap(point);
    EXPECT_EQ(menuTaps, 0) << "tap at " << point.x << ", " << point.y;
    ASSERT_NE(exitLayer, nullptr);
  }
  // A drag that starts on no and leaves it does not answer.
  input()->dispatchTouchBegan(3, no);
  input()->dispatchTouchEnded(3, engine::Vec2(20, 20));
  ASSERT_NE(exitLayer, nullptr);
  EXPECT_EQ(menuTaps, 0);

  tap(no);
  EXPECT_EQ(exitLayer, nullptr);
  EXPECT_FALSE(engine::Director::getInstance()->isEndRequested());
  EXPECT_EQ(menuTaps, 0) << "the closing tap itself does not reach the menu";
  frames(1);
  tap(engine::Vec2(270, 900));
  EXPECT_EQ(menuTaps, 1);
}

}  // namespace
