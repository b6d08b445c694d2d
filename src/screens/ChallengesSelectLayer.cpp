// Layout (W x H the screen, C the container, Y the header line): the picture fills the
// screen's height (and its width, stretched, on a wide screen) under a black veil; a blurred
// panel 0.8 C.w wide hangs from the header line; the icon sits 0.25 C.h and the notice
// 0.15 C.h above the screen's middle; the social band covers the bottom 40 %.
#include "screens/ChallengesSelectLayer.h"

#include "screens/NodeScaling.h"
#include "toolkit/SPButton.h"

namespace {
constexpr const char* kPictureImage = "bg/bg0.png";
constexpr const char* kPanelImage = "challenges/blur.png";
constexpr const char* kIconImage = "challenges/challenge_icon.png";
constexpr const char* kFont = "fonts/Dyno Bold.ttf";

constexpr uint8_t kVeilOpacity = 120;
const engine::Color3B kBackArrowColour(252, 178, 62);
constexpr float kBackButtonLeft = 0.03f;    ///< of C.width
constexpr float kBackButtonDrop = 0.0075f;  ///< of H, below the header line
constexpr int kBackButtonZ = 4;

constexpr float kPanelWidth = 0.8f;  ///< of C.width
constexpr uint8_t kPanelOpacity = 127;
constexpr int kPanelZ = 2;
constexpr float kIconWidth = 0.1f;   ///< of C.width
constexpr float kIconRaise = 0.25f;  ///< of C.height, above the screen's middle
constexpr int kIconZ = 3;
constexpr float kNoticeFontSize = 0.025f;  ///< of C.height
constexpr float kNoticeRaise = 0.15f;      ///< of C.height, above the screen's middle
constexpr int kNoticeZ = 3;
}  // namespace

ChallengesSelectLayer* ChallengesSelectLayer::create() {
  return engine::createAutoreleased<ChallengesSelectLayer>();
}

bool ChallengesSelectLayer::init() {
  if (!GameLayer::init()) return false;
  const engine::Size screen = getContentSize();
  const engine::Size box = getContainer()->getContentSize();
  const float Y = getHeaderUIDefaultPosY();

  _picture = engine::Sprite::create(kPictureImage);
  _picture->setPosition(screen.width * 0.5f, screen.height * 0.5f);
  scaleToHeight(_picture, screen.height);
  const float ownWidth = _picture->getContentSize().width;
  if (ownWidth > 0 && ownWidth * _picture->getScaleX() < screen.width)
    _picture->setScaleX(screen.width / ownWidth);
  addChild(_picture, 0);

  setTouchBlock(true);
  engine::Sprite* veil = getBg();
  veil->setColor(engine::Color3B::BLACK);
  veil->setOpacity(kVeilOpacity);

  if (SPButton* back = getBackButton()) {
    back->setLocalZOrder(kBackButtonZ);
    back->setPosition(back->getPositionX() - box.width * kBackButtonLeft,
                      Y - screen.height * kBackButtonDrop);
    back->getContentSprite()->setColor(kBackArrowColour);
  }

  _panel = engine::Sprite::create(kPanelImage);
  scaleToWidth(_panel, box.width * kPanelWidth);
  _panel->setPosition(screen.width * 0.5f, Y - _panel->getBoundingBox().size.height * 0.5f);
  _panel->setOpacity(kPanelOpacity);
  addChild(_panel, kPanelZ);

  _icon = engine::Sprite::create(kIconImage);
  scaleToWidth(_icon, box.width * kIconWidth);
  _icon->setPosition(screen.width * 0.5f, screen.height * 0.5f + box.height * kIconRaise);
  addChild(_icon, kIconZ);

  _notice = engine::Label::createWithTTF(kNotice, kFont, box.height * kNoticeFontSize,
                                         engine::TextHAlignment::CENTER);
  _notice->setPosition(screen.width * 0.5f, screen.height * 0.5f + box.height * kNoticeRaise);
  addChild(_notice, kNoticeZ);

  _social.build(this);
  return true;
}
