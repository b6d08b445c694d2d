// Touch blocking works through drawing order: every full-screen layer listens at scene-graph
// priority, so the top-most one hears a touch first and, with the block on, claims and
// swallows it before anything under it is asked.
#include "screens/GameLayer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "platform/PlatformManager.h"
#include "toolkit/SPButton.h"

namespace {
// Layout of the standard parts, as fractions of the screen (W, H) or container (w).
constexpr float kContainerAspect = 1.77f;        ///< container height / width
// This is 9 / 16, while 1.77 is only close to 16 / 9, so the two branches of containerSizeFor
// differ slightly where they meet: at a height of 1770 one gives a width of 1000 and the other
// about 996.
constexpr float kContainerWideAspect = 0.5625f;  ///< container width / height on wide screens
constexpr float kHeaderLine = 0.965f;            ///< of H
constexpr float kHeaderLineNotch = 0.935f;       ///< of H, on a screen with a notch
constexpr float kHeaderWidth = 0.55f;            ///< of w
constexpr float kHeaderRaise = 0.235f;           ///< of the header's scaled height, above Y
constexpr float kTitleFontSize = 0.028f;         ///< of the layer's height
constexpr float kBackButtonLeft = 0.05f;         ///< of W, to the button's unscaled left edge
constexpr float kBackButtonWidth = 0.15f;        ///< of w
constexpr float kBackButtonTouchArea = 4.5f;

constexpr int kBgZ = 0;
constexpr int kContainerZ = 1;
constexpr int kHeaderZ = 1;
constexpr int kTitleZ = 2;
constexpr int kBackButtonZ = 2;
}  // namespace

GameLayer* GameLayer::create() { return engine::createAutoreleased<GameLayer>(); }

engine::Size GameLayer::containerSizeFor(const engine::Size& screen) {
  // Tests whether a box of full width would be too tall. A 1000 x 2000 screen needs 1770, which
  // fits, so the box is 1000 x 1770; a 1536 x 2048 screen would need about 2719, so the height
  // decides and the box is 1152 x 2048.
  if (kContainerAspect * screen.width > screen.height)
    return engine::Size(kContainerWideAspect * screen.height, screen.height);
  return engine::Size(screen.width, kContainerAspect * screen.width);
}

bool GameLayer::init() {
  if (!engine::Layer::init()) return false;
  _touchBlock = true;
  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  // The lambdas call the virtual handlers, so a derived layer only overrides them and needs no
  // touch listener of its own.
  listener->onTouchBegan = [this](engine::Touch* touch, void* event) { return onTouchBegan(touch, event); };
  listener->onTouchMoved = [this](engine::Touch* touch, void* event) { onTouchMoved(touch, event); };
  listener->onTouchEnded = [this](engine::Touch* touch, void* event) { onTouchEnded(touch, event); };
  // A cancelled touch takes the same path as a lifted finger, so an override that follows a touch
  // from its beginning also sees it end.
  listener->onTouchCancelled = listener->onTouchEnded;
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
  return true;
}

void GameLayer::animateOnEnter() {}
void GameLayer::animateOnExit(std::function<void()>) {}
bool GameLayer::getTouchBlock() const { return _touchBlock; }
void GameLayer::setTouchBlock(bool block) { _touchBlock = block; }

bool GameLayer::onTouchBegan(engine::Touch*, void*) { return _touchBlock; }
void GameLayer::onTouchMoved(engine::Touch*, void*) {}
void GameLayer::onTouchEnded(engine::Touch*, void*) {}

engine::Sprite* GameLayer::getBg() {
  // Later calls return the same node, so a colour or opacity set by one caller stays for the next.
  if (_bg) return _bg;
  const engine::Size size = getContentSize();
  _bg = engine::Sprite::create();
  // A sprite without a texture has no size of its own; the rectangle gives it one.
  _bg->setTextureRect(engine::Rect(0, 0, size.width, size.height));
  _bg->setPosition(size.width * 0.5f, size.height * 0.5f);
  addChild(_bg, kBgZ);
  return _bg;
}

engine::Sprite* GameLayer::getContainer() {
  if (_container) return _container;
  const engine::Size size = getContentSize();
  const engine::Size box = containerSizeFor(size);
  _container = engine::Sprite::create();
  _container->setTextureRect(engine::Rect(0, 0, box.width, box.height));
  _container->setColor(engine::Color3B::WHITE);
  // Opacity 0 hides the box while its content size stays available for layout. A screen that wants
  // a visible field raises the opacity itself.
  _container->setOpacity(0);
  _container->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  _container->setPosition(size.width * 0.5f, size.height * 0.5f);
  addChild(_container, kContainerZ);
  return _container;
}

float GameLayer::getHeaderUIDefaultPosY() {
  const float h = getContentSize().height;
  // With H = 2000 the line lies at 1930, or at 1870 on a screen with a notch.
  return (PlatformManager::isIphoneX() ? kHeaderLineNotch : kHeaderLine) * h;
}

engine::Sprite* GameLayer::getHeader() {
  if (_header) return _header;
  const engine::Size size = getContentSize();
  _header = engine::Sprite::create("customize/top_part.png");
  const float ownWidth = _header->getContentSize().width;
  // Asking for the container here also creates it if no one has yet. The check avoids a division
  // by zero for an image without width. A container 1000 wide and an image 800 wide give a scale
  // of 0.6875.
  if (ownWidth > 0) _header->setScale(kHeaderWidth * getContainer()->getContentSize().width / ownWidth);
  addChild(_header, kHeaderZ);
  // The scale must be set before this line, because the raise is taken from the scaled height: a
  // header 100 high after scaling is placed 23.5 above the line.
  _header->setPosition(size.width * 0.5f,
                       getHeaderUIDefaultPosY() + kHeaderRaise * _header->getBoundingBox().size.height);
  return _header;
}

engine::Label* GameLayer::getTitleLabel() {
  if (_titleLabel) return _titleLabel;
  const engine::Size size = getContentSize();
  _titleLabel =
      engine::Label::createWithTTF("TITLE X", "fonts/Dyno Regular.ttf", kTitleFontSize * size.height);
  // With the anchor at 0.55 of the height, the middle of the label sits 0.05 of its height below
  // the header line.
  _titleLabel->setAnchorPoint(engine::Vec2(0.5f, 0.55f));
  _titleLabel->setPosition(size.width * 0.5f, getHeaderUIDefaultPosY());
  _titleLabel->setColor(engine::Color3B::BLACK);
  _titleLabel->setOpacity(255);
  addChild(_titleLabel, kTitleZ);
  return _titleLabel;
}

SPButton* GameLayer::getBackButton() {
  if (_backButton) return _backButton;
  const engine::Size size = getContentSize();
  _backButton = SPButton::createWithImage("ui/back.png");
  // The member stays null after a failure, so callers must check the result, and the next call
  // tries to create the button again.
  if (!_backButton) return nullptr;
  const float ownWidth = _backButton->getContentSize().width;
  // Uses the width before scaling, so the scale set below has no influence on the position: W =
  // 1000 and an image 120 wide give x = 110.
  _backButton->setPosition(kBackButtonLeft * size.width + ownWidth * 0.5f, getHeaderUIDefaultPosY());
  _backButton->setTouchAreaScale(kBackButtonTouchArea);
  if (ownWidth > 0)
    _backButton->setScale(kBackButtonWidth * getContainer()->getContentSize().width / ownWidth);
  addChild(_backButton, kBackButtonZ);
  return _backButton;
}
