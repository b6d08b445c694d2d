// The button keeps its own size apart from the sprite's texture rectangle: the sprite's
// `setTextureRect` resizes through the virtual `setContentSize`, which lands here and lays the
// button out again. So a caller may resize a button either way (the coin counter sets its
// texture rectangle) and the content sprite follows.
//
// The hit rectangle is the bounding box in the parent's space, scaled about the anchor point,
// placed at the anchor's world position. Ancestors' scales are not applied to its size: the
// screens place buttons in unscaled layers.
#include "toolkit/SPButton.h"

#include <utility>

#include "app/SoundDirector.h"
#include "app/SpaceDirector.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/platform/AudioEngine.h"

namespace {
/// The label a button makes for itself when asked for one it does not have.
constexpr const char* kDefaultLabelFont = "fonts/Blogger_Sans.otf";
constexpr float kDefaultLabelFontSize = 40;
}  // namespace

// The lambdas hold a bare this, so the listener must not outlive the button; the destructor sees
// to that. They call the virtual handlers, so an override in a derived class is used without
// registering anything again.
SPButton::SPButton() {
  const auto& sound = SoundDirector::getInstance();
  // Resolved once per button. onTouchEnded tests this path for being empty, so setClickSound with
  // an empty string makes one button silent.
  _clickSound = sound->fullSoundPath(sound->gSoundName(SOUND_BUTTON_CLICK, SOUND_PLAY_NO_VARIANT));

  _listener = engine::EventListenerTouchOneByOne::create();
  _listener->setSwallowTouches(true);
  _listener->onTouchBegan = [this](engine::Touch* touch, void* event) { return onTouchBegan(touch, event); };
  _listener->onTouchMoved = [this](engine::Touch* touch, void* event) { onTouchMoved(touch, event); };
  _listener->onTouchEnded = [this](engine::Touch* touch, void* event) { onTouchEnded(touch, event); };
  _listener->onTouchCancelled = [this](engine::Touch* touch, void* event) { onTouchEnded(touch, event); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
}

SPButton::~SPButton() { getEventDispatcher()->removeEventListenersForTarget(this); }

// --- creation ---------------------------------------------------------------------------

bool SPButton::initWithButtonSize(const engine::Size& size) {
  // The content sprite has to exist and be attached before the size is set, because
  // reloadContentSize skips its part of the layout while there is none.
  addChild(getContentSprite());
  _buttonSize = size;
  if (!engine::Sprite::init()) return false;
  // Sprite::init has laid the button out at size zero through the virtual setContentSize,
  // overwriting _buttonSize, so the wanted size is applied again here. Moving this above init
  // would leave an empty button.
  setContentSize(size);
  setOpacity(0);
  return true;
}

// The object is deleted directly on failure because it has not yet been handed to the autorelease
// pool. After autorelease the caller gets a borrowed pointer and must add the button to a parent
// or retain it.
SPButton* SPButton::createWithSize(const engine::Size& size) {
  auto* button = new SPButton();
  if (!button->initWithButtonSize(size)) {
    delete button;
    return nullptr;
  }
  const engine::Rect box = button->getBoundingBox();
  button->_contentSprite->setPosition(box.size.width * 0.5f, box.size.height * 0.5f);
  button->_contentSprite->setTextureRect(button->getTextureRect());
  button->autorelease();
  return button;
}

SPButton* SPButton::createWithTTF(const engine::Size& size, const std::string& text,
                                  const std::string& fontFile, float fontSize) {
  SPButton* button = createWithSize(size);
  if (!button) return nullptr;
  engine::Sprite* content = button->getContentSprite();
  // Hides the plain rectangle only. The label hangs off the content sprite, not the button, so
  // that it shrinks with it when pressed.
  content->setOpacity(0);
  engine::Label* label = engine::Label::createWithTTF(text, fontFile, fontSize);
  // setLabel only stores the pointer; the addChild below is what gives the label an owner.
  button->setLabel(label);
  content->addChild(label);
  label->setPosition(content->getContentSize().width * 0.5f, content->getContentSize().height * 0.5f);
  return button;
}

SPButton* SPButton::createWithImage(const std::string& imagePath) {
  auto* button = new SPButton();
  if (!button->initWithImage(imagePath)) {
    delete button;
    return nullptr;
  }
  button->autorelease();
  return button;
}

// Runs in place of initWithButtonSize, on a button that has no content sprite yet: the image takes
// that role before getContentSprite can create an empty one. A failed load returns before anything
// is attached, and the caller then discards the button.
bool SPButton::initWithImage(const std::string& imagePath) {
  engine::Sprite* image = engine::Sprite::create(imagePath);
  if (!image) return false;
  _contentSprite = image;
  addChild(image);
  // Read the size first: initialising the sprite lays the button out at size zero.
  const engine::Size imageSize = image->getContentSize();
  if (!engine::Sprite::init()) return false;
  setContentSize(imageSize);
  setOpacity(0);
  const engine::Rect box = getBoundingBox();
  image->setPosition(box.size.width * 0.5f, box.size.height * 0.5f);
  return true;
}

// --- geometry and look ------------------------------------------------------------------

engine::Sprite* SPButton::getContentSprite() {
  if (!_contentSprite) _contentSprite = engine::Sprite::create();
  return _contentSprite.get();
}

void SPButton::setContentSize(const engine::Size& size) {
  _buttonSize = size;
  reloadContentSize();
}

// Every size change ends here, whether it came from setContentSize or from the button's own
// setTextureRect. The button's fields are written before the content sprite is touched, so the
// bounding box read below already has the new size.
void SPButton::reloadContentSize() {
  // Set the rectangle directly: Sprite::setTextureRect would call back into setContentSize.
  _textureRect = engine::Rect(0, 0, _buttonSize.width, _buttonSize.height);
  // The qualified call skips this class's override, which would otherwise call back into this
  // method without end.
  engine::Node::setContentSize(_buttonSize);
  if (!_contentSprite) return;
  _contentSprite->setTextureRect(_textureRect);
  const engine::Rect box = getBoundingBox();
  _contentSprite->setPosition(box.size.width * 0.5f, box.size.height * 0.5f);
}

// Writes the resting scale straight to the sprite, so a call during a press shows the unpressed
// size until the next applyPressedLook. The per-axis setters leave _contentScale as it was, so it
// reflects only the last uniform value.
void SPButton::setContentScale(float scale) {
  _contentScale = scale;
  _contentScaleX = scale;
  _contentScaleY = scale;
  getContentSprite()->setScale(_contentScaleX, _contentScaleY);
}

void SPButton::setContentScaleX(float scale) {
  _contentScaleX = scale;
  getContentSprite()->setScaleX(scale);
}

void SPButton::setContentScaleY(float scale) {
  _contentScaleY = scale;
  getContentSprite()->setScaleY(scale);
}

void SPButton::setTouchAreaScale(float scale) {
  _touchAreaScaleX = scale;
  _touchAreaScaleY = scale;
}

void SPButton::setTouchAreaScaleX(float scale) { _touchAreaScaleX = scale; }
void SPButton::setTouchAreaScaleY(float scale) { _touchAreaScaleY = scale; }

// Overload choice follows constness: on a non-const button this version runs and creates a label,
// so code that only wants to know whether one exists must go through a const reference or pointer.
// The position is set once, and reloadContentSize does not move the label later.
engine::Label* SPButton::getLabel() {
  if (_label) return _label;
  engine::Sprite* content = getContentSprite();
  _label = engine::Label::createWithTTF(
      "", kDefaultLabelFont, SpaceDirector::getInstance()->getScaledFontSize(kDefaultLabelFontSize));
  content->addChild(_label);
  _label->setPosition(content->getContentSize().width * 0.5f, content->getContentSize().height * 0.5f);
  return _label;
}

// --- state ------------------------------------------------------------------------------

bool SPButton::getUnactiveAfterTouch() const { return _unactiveAfterTouch; }
void SPButton::setUnactiveAfterTouch(bool value) { _unactiveAfterTouch = value; }
bool SPButton::getActive() const { return _active; }
// Read only when a touch begins. A touch already claimed still runs to its end, tap callback
// included, after the button is switched off.
void SPButton::setActive(bool active) { _active = active; }
engine::Label* SPButton::getLabel() const { return _label; }
// Neither attaches the new label nor removes the old one from the tree; the caller does both.
// After a null, the next non-const getLabel makes a default label.
void SPButton::setLabel(engine::Label* label) { _label = label; }

// As in the setters below, the swap leaves the old function in the parameter, which is destroyed
// on return. An empty function switches the callback off, since each is tested before it is
// called.
void SPButton::setTouchBeginCallback(std::function<void()> callback) { _touchBeginCallback.swap(callback); }
void SPButton::setVoidTouchDownCallback(std::function<void()> callback) {
  _voidTouchDownCallback.swap(callback);
}
void SPButton::setBoolTouchDownCallback(std::function<bool()> callback) {
  _boolTouchDownCallback.swap(callback);
}
void SPButton::setTouchInsideCallback(std::function<void(engine::Ref*)> callback) {
  _touchInsideCallback.swap(callback);
}
void SPButton::setTouchOutsideCallback(std::function<void(engine::Ref*)> callback) {
  _touchOutsideCallback.swap(callback);
}

// --- deciding ---------------------------------------------------------------------------

engine::Rect SPButton::hitRectFor(const engine::Vec2& anchorWorld, const engine::Size& box,
                                  const engine::Vec2& anchor, float touchScaleX, float touchScaleY) {
  const float w = box.width * touchScaleX;
  const float h = box.height * touchScaleY;
  engine::Vec2 centre = anchorWorld;
  if (anchor.x != 0.5f || anchor.y != 0.5f) {
    centre.x -= (anchor.x - 0.5f) * w;
    centre.y -= (anchor.y - 0.5f) * h;
  }
  return engine::Rect(centre.x - w * 0.5f, centre.y - h * 0.5f, w, h);
}

bool SPButton::isTouchingButton(const engine::Vec2& worldPoint) const {
  const engine::Node* parent = getParent();
  if (!parent) return false;
  // getPosition is in the parent's space, so the parent converts it, not the button.
  const engine::Vec2 anchorWorld = parent->convertToWorldSpace(getPosition());
  return hitRectFor(anchorWorld, getBoundingBox().size, getAnchorPoint(), _touchAreaScaleX, _touchAreaScaleY)
      .containsPoint(worldPoint);
}

// A node's own flag says nothing about its ancestors, so the whole chain is walked; one hidden
// layer is enough to refuse the touch.
bool SPButton::isShownInTree() const {
  for (const engine::Node* node = getParent(); node; node = node->getParent())
    if (!node->isVisible()) return false;
  return isVisible();
}

void SPButton::applyPressedLook(bool pressed) {
  const float factor = pressed ? pressScale : 1.0f;
  getContentSprite()->setScale(_contentScaleX * factor, _contentScaleY * factor);
}

// --- touches ----------------------------------------------------------------------------

bool SPButton::onTouchBegan(engine::Touch* touch, void*) {
  // Returning false leaves the touch unclaimed, so this button gets no moved or ended call for it.
  if (!_active) return false;
  if (!isTouchingButton(touch->getLocation())) return false;
  if (!isShownInTree()) return false;
  applyPressedLook(true);
  if (_touchBeginCallback) _touchBeginCallback();
  return true;
}

void SPButton::onTouchMoved(engine::Touch* touch, void*) {
  if (pressScale == 1.0f) return;
  if (isTouchingButton(touch->getLocation())) {
    applyPressedLook(true);
    if (_touchInsideCallback) _touchInsideCallback(this);
  } else {
    applyPressedLook(false);
    if (_touchOutsideCallback) _touchOutsideCallback(this);
  }
}

void SPButton::onTouchEnded(engine::Touch* touch, void*) {
  // The resting look comes back before any callback, wherever the finger was lifted, so a button
  // that is removed or reused by its callback is not left shrunken.
  applyPressedLook(false);
  const bool inside = isTouchingButton(touch->getLocation());
  if (_voidTouchDownCallback && inside) {
    // Switched off before the callback runs, so the callback can switch the button on again and
    // have that last. The bool callback's branch does not apply this setting.
    if (_unactiveAfterTouch) setActive(false);
    if (!_clickSound.empty() && SoundDirector::is_sound_effects_enabled())
      engine::AudioEngine::getInstance()->playEffect(_clickSound, false, 1.0f, 0.0f, 1.0f);
    // The callback may remove this button; keep it alive until the call returns.
    engine::RefPtr<SPButton> keep(this);
    // The copy lets the callback replace or clear the stored function through its setter without
    // destroying the one that is running.
    auto callback = _voidTouchDownCallback;
    callback();
  } else if (_boolTouchDownCallback && inside) {
    engine::RefPtr<SPButton> keep(this);
    auto callback = _boolTouchDownCallback;
    (void)callback();
  }
}
