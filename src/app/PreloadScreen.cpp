/*
 * Builds the splash in one pass in init(): a touch listener, a red background the size of the
 * layer, then a centred box holding the two titles. The titles are scaled and placed as shares of
 * that box, so their layout follows its shape and not the screen's.
 */
#include "app/PreloadScreen.h"

#include "app/SpaceDirector.h"
#include "engine/input/EventDispatcher.h"

namespace {
constexpr engine::Color3B kSplashRed{213, 1, 1};
constexpr float kTitleWidthShare = 0.65f;  // of the container's width
}  // namespace

PreloadScreen* PreloadScreen::create() { return engine::createAutoreleased<PreloadScreen>(); }

bool PreloadScreen::init() {
  if (!Layer::init()) return false;

  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [](engine::Touch*, void*) { return true; };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

  const engine::Size size = getContentSize();
  auto* background = engine::Sprite::create();
  background->setTextureRect(engine::Rect(0, 0, size.width, size.height));
  background->setColor(kSplashRed);
  background->setPosition(engine::Vec2(size.width / 2, size.height / 2));
  addChild(background);

  const engine::Size box = SpaceDirector::getInstance()->getFHDAspectSize();
  _container = engine::Sprite::create();
  _container->setTextureRect(engine::Rect(0, 0, box.width, box.height));
  _container->setPosition(engine::Vec2(size.width / 2, size.height / 2));
  _container->setOpacity(0);
  _container->setColor(engine::Color3B::RED);
  // The container is a layout box that is not seen itself; with cascading on, its zero opacity
  // would hide the titles too.
  _container->setCascadeOpacityEnabled(false);
  addChild(_container);

  const struct {
    const char* path;
    float y;
  } titles[] = {{"splash_orvanel/splash_orvanel_title.png", 0.6f},
                {"splash_orvanel/splash_quenmar_title.png", 0.4f}};
  for (const auto& title : titles) {
    auto* sprite = engine::Sprite::create(title.path);
    const float width = sprite->getContentSize().width;
    // Gives both titles the same width whatever their picture size: in a box 1000 wide, a picture
    // 325 wide gets scale 2. The check avoids a division by zero.
    if (width > 0) sprite->setScale(box.width * kTitleWidthShare / width);
    sprite->setPosition(engine::Vec2(0.5f * box.width, title.y * box.height));
    _container->addChild(sprite);
  }
  return true;
}
