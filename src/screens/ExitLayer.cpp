// Everything on the panel is placed in the panel's own unscaled space, so the buttons and the
// question keep their places on the artwork whatever size the panel ends up on screen.
#include "screens/ExitLayer.h"

#include "screens/NodeScaling.h"
#include "toolkit/SPButton.h"

namespace {
constexpr uint8_t kBackdropOpacity = 100;  ///< of 255, over black
constexpr float kPanelX = 0.5f;            ///< of W
constexpr float kPanelY = 0.52f;           ///< of H
constexpr float kPanelWidth = 0.7f;        ///< of the container width
constexpr float kButtonWidth = 0.335f;     ///< of the panel's unscaled width
constexpr float kYesX = 0.3f;              ///< of the panel's width
constexpr float kNoX = 0.7f;               ///< of the panel's width
constexpr float kButtonsY = 0.4f;          ///< of the panel's height
constexpr float kQuestionY = 0.8f;         ///< of the panel's height
constexpr float kQuestionFontSize = 0.15f; ///< of the panel's height
constexpr const char* kQuestion = "QUIT THE GAME?";
constexpr const char* kQuestionFont = "fonts/Dyno Bold.ttf";
}  // namespace

ExitLayer* ExitLayer::create() { return engine::createAutoreleased<ExitLayer>(); }

bool ExitLayer::init() {
  if (!GameLayer::init()) return false;
  setTouchBlock(true);
  const engine::Size size = getContentSize();

  engine::Sprite* bg = getBg();
  bg->setColor(engine::Color3B::BLACK);
  bg->setOpacity(kBackdropOpacity);

  auto* popup = engine::Sprite::create("exit/popup.png");
  popup->setPosition(kPanelX * size.width, kPanelY * size.height);
  scaleToWidth(popup, kPanelWidth * getContainer()->getContentSize().width);
  addChild(popup, 2);
  const engine::Size panel = popup->getContentSize();

  _yesButton = SPButton::createWithImage("exit/yes.png");
  _noButton = SPButton::createWithImage("exit/no.png");
  struct Placement {
    SPButton* button;
    float x;
  };
  for (const Placement& place : {Placement{_yesButton, kYesX}, Placement{_noButton, kNoX}}) {
    if (!place.button) continue;
    scaleToWidth(place.button, kButtonWidth * panel.width);
    place.button->setPosition(place.x * panel.width, kButtonsY * panel.height);
    popup->addChild(place.button, 1);
  }

  _questionLabel = engine::Label::createWithTTF(kQuestion, kQuestionFont, kQuestionFontSize * panel.height,
                                                engine::TextHAlignment::CENTER);
  _questionLabel->setPosition(0.5f * panel.width, kQuestionY * panel.height);
  popup->addChild(_questionLabel, 2);
  return true;
}
