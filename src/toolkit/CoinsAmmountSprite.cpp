// The icon's resting scale is 0.9 of the widget height, but the collect flash pops it and
// leaves it at the full height: the counter looks a little bolder once apples came in.
#include "toolkit/CoinsAmmountSprite.h"

#include <cstdio>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionsColor.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/actions/ActionsMotion.h"

namespace {
constexpr const char* kCoinImage = "currency.png";
constexpr const char* kFlashImage = "coins/coin_blur.png";
constexpr const char* kBubbleImage = "coins/bubble.png";
constexpr const char* kFont = "fonts/Dyno Regular.ttf";

constexpr float kCoinHeight = 0.9f;     ///< of the widget height, at creation
constexpr float kLabelFontSize = 0.7f;  ///< of the widget height
constexpr float kGap = 0.25f;           ///< between number and icon, of the height
constexpr float kLabelY = 0.39f;        ///< the number's baseline line, of the height
constexpr float kCoinAnchorY = 0.515f;
constexpr int kPartsZ = 2;
constexpr int kFlashZ = 1;

// Both times drive the flash and the icon's pop in animateCoinsCollect, so the two peak together
// at 0.05 s and end together at 0.2 s.
constexpr float kFlashIn = 0.05f;   ///< seconds
constexpr float kFlashOut = 0.15f;  ///< seconds
constexpr float kFlashSize = 2.5f;  ///< of the icon's height
constexpr float kCoinPop = 1.2f;

constexpr float kBubbleHeight = 0.75f;    ///< of the icon's unscaled height
constexpr float kBubbleAspect = 1.0759f;  ///< width / height of the bubble picture
constexpr float kBubbleFontSize = 0.75f;  ///< of the bubble's height
constexpr float kBubbleTextX = 0.45f;     ///< of the bubble's width
constexpr float kBubbleGrow = 0.25f;      ///< seconds
constexpr float kBubblePeriod = 3.5f;     ///< elastic period
constexpr float kBubbleTextFade = 0.15f;  ///< seconds
constexpr float kBubbleTextHold = 2.5f;   ///< seconds beyond the first delay

constexpr float kCollectJump = 1.2f;
constexpr float kCollectSettle = 0.3f;  ///< seconds
constexpr float kCollectPeriod = 0.4f;  ///< elastic period
}  // namespace

// The widget starts as a square of the given height, since the width is unknown until setCoins
// measures the number and the icon. Returns null when the base initialisation fails; the plain
// delete is right there because autorelease is only called at the very end.
CoinsAmmountSprite* CoinsAmmountSprite::createWithHeight(float height) {
  auto* widget = new CoinsAmmountSprite();
  if (!widget->initWithButtonSize(engine::Size(height, height))) {
    delete widget;
    return nullptr;
  }
  engine::Sprite* content = widget->getContentSprite();
  content->setOpacity(0);
  const engine::Rect box = widget->getBoundingBox();
  content->setPosition(box.size.width * 0.5f, box.size.height * 0.5f);
  content->setTextureRect(widget->getTextureRect());
  widget->autorelease();
  return widget;
}

float CoinsAmmountSprite::getCoinHeight() const { return getContentSize().height; }

// Builds the icon on first use and returns the same one afterwards, so its starting scale comes
// from the widget height at that first call. With a widget 100 high and a picture 60 high the
// scale is 0.9 * 100 / 60 = 1.5. A picture without height keeps its own scale, which avoids a
// division by zero.
engine::Sprite* CoinsAmmountSprite::getCoinSprite() {
  if (_coinSprite) return _coinSprite;
  _coinSprite = engine::Sprite::create(kCoinImage);
  const float imageHeight = _coinSprite->getContentSize().height;
  if (imageHeight > 0) _coinSprite->setScale(kCoinHeight * getCoinHeight() / imageHeight);
  _coinSprite->setAnchorPoint(engine::Vec2(1, 0.5f));
  getContentSprite()->addChild(_coinSprite, kPartsZ);
  return _coinSprite;
}

// Built on first use like the icon; the font size is fixed from the widget height at that moment.
engine::Label* CoinsAmmountSprite::getCoinsLabel() {
  if (_coinsLabel) return _coinsLabel;
  _coinsLabel = engine::Label::createWithTTF("0", kFont, getContentSize().height * kLabelFontSize);
  _coinsLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
  _coinsLabel->setColor(engine::Color3B::WHITE);
  getContentSprite()->addChild(_coinsLabel, kPartsZ);
  return _coinsLabel;
}

// Sets the text, then fits the widget's width around it and places both parts. For a height of
// 100, a number 120 wide and an icon 90 wide, the width is 120 + 90 + 25 = 235: the number covers
// 0 to 120 and the icon 145 to 235, which leaves the gap of 25.
void CoinsAmmountSprite::setCoins(int value, bool animate) {
  char number[32];
  std::snprintf(number, sizeof number, "%i", value);
  engine::Label* label = getCoinsLabel();
  engine::Sprite* coin = getCoinSprite();
  // The text has to change before the width is measured below, as the label's bounding box follows
  // its string.
  label->setString(_prefix + number);

  const float h = getCoinHeight();
  const float w = label->getBoundingBox().size.width + coin->getBoundingBox().size.width + kGap * h;
  setTextureRect(engine::Rect(0, 0, w, h));  // resizes the widget and re-centres the content

  // Anchors are set again on each call, so each part hangs from its own outer edge whichever side
  // it was on before.
  if (_labelOnRight) {
    coin->setAnchorPoint(engine::Vec2(0, kCoinAnchorY));
    coin->setPosition(0, h * 0.5f);
    label->setAnchorPoint(engine::Vec2(1, 0.5f));
    label->setPosition(w, h * kLabelY);
  } else {
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(0, h * kLabelY);
    coin->setAnchorPoint(engine::Vec2(1, kCoinAnchorY));
    coin->setPosition(w, h * 0.5f);
  }
  // Comes last because the flash copies the icon's position, which is only settled above.
  if (animate) animateCoinsCollect();
}

void CoinsAmmountSprite::animateCoinsCollect() {
  engine::Sprite* coin = getCoinSprite();
  const float h = getCoinHeight();

  engine::Sprite* flash = engine::Sprite::create(kFlashImage);
  getContentSprite()->addChild(flash, kFlashZ);
  flash->setPosition(coin->getPosition());
  flash->setScale(0);
  flash->setOpacity(0);
  const float flashHeight = flash->getContentSize().height;
  // Measured from the icon as it is shown now, before the pop changes its scale: an icon shown 90
  // high and a flash picture 150 high give 90 * 2.5 / 150 = 1.5.
  const float flashScale =
      flashHeight > 0 ? coin->getBoundingBox().size.height * kFlashSize / flashHeight : 0;
  flash->runAction(engine::Sequence::create({
      engine::Spawn::create(
          {engine::FadeTo::create(kFlashIn, 255), engine::ScaleTo::create(kFlashIn, flashScale)}),
      engine::Spawn::create({engine::FadeTo::create(kFlashOut, 0), engine::ScaleTo::create(kFlashOut, 0)}),
      engine::RemoveSelf::create(),
  }));

  const float imageHeight = coin->getContentSize().height;
  if (imageHeight <= 0) return;
  const float full = h / imageHeight;
  // Drops a pop still running, so quick repeated calls don't fight over the scale; it also ends a
  // fade running on the icon.
  coin->stopAllActions();
  coin->setScale(full);
  coin->runAction(engine::Sequence::create({
      engine::ScaleTo::create(kFlashIn, kCoinPop * full),
      engine::ScaleTo::create(kFlashOut, full),
  }));
}

// Shows "+amount" in a bubble that grows after delayIn, stays for delayOut and shrinks again.
// _bubbleFinished turns true at the end, delayIn + delayOut + 0.5 s after the call.
void CoinsAmmountSprite::animate_increaseBubble(int amount, float delayIn, float delayOut) {
  _bubbleFinished = false;
  engine::Sprite* coin = getCoinSprite();
  // The bubble is a child of the icon, so it is sized in the icon's unscaled units and grows with
  // the icon's scale. A picture 100 high gives a bubble 75 high and about 80.7 wide.
  const float e = coin->getContentSize().height * kBubbleHeight;

  if (!_bubbleNode) {
    _bubbleNode = engine::Sprite::create();
    _bubbleNode->setContentSize(engine::Size(e * kBubbleAspect, e));
    _bubbleNode->setAnchorPoint(engine::Vec2(1, 0.5f));
    _bubbleNode->setOpacity(0);
    coin->addChild(_bubbleNode);

    _bubbleSprite = engine::Sprite::create(kBubbleImage);
    const float imageHeight = _bubbleSprite->getContentSize().height;
    if (imageHeight > 0) _bubbleSprite->setScale(e / imageHeight);
    const engine::Size node = _bubbleNode->getContentSize();
    _bubbleSprite->setPosition(node.width * 0.5f, node.height * 0.5f);
    _bubbleNode->addChild(_bubbleSprite);

    _bubbleLabel = engine::Label::createWithTTF(
        "0", kFont, _bubbleSprite->getBoundingBox().size.height * kBubbleFontSize);
    _bubbleLabel->setPosition(node.width * kBubbleTextX, node.height * 0.5f);
    _bubbleLabel->setColor(engine::Color3B::BLACK);
    _bubbleNode->addChild(_bubbleLabel);
  }

  _bubbleNode->setPosition(coin->getPositionX() - coin->getBoundingBox().size.width * 2,
                           coin->getContentSize().height * 0.5f);
  // A replaced sequence never reaches its callback, so _bubbleFinished stays false until the
  // newest bubble has closed.
  _bubbleNode->stopActionByTag(kBubbleActionTag);
  _bubbleLabel->stopAllActions();
  char text[32];
  std::snprintf(text, sizeof text, "+%i", amount);
  _bubbleLabel->setString(text);
  _bubbleNode->setScale(0);

  auto* bubble = engine::Sequence::create({
      engine::DelayTime::create(delayIn),
      engine::EaseElasticOut::create(engine::ScaleTo::create(kBubbleGrow, 1), kBubblePeriod),
      engine::DelayTime::create(delayOut),
      engine::EaseElasticInOut::create(engine::ScaleTo::create(kBubbleGrow, 0), kBubblePeriod),
      engine::CallFunc::create([this] { _bubbleFinished = true; }),
  });
  // Without the tag the next call could not find this sequence to stop it.
  bubble->setTag(kBubbleActionTag);
  _bubbleNode->runAction(bubble);

  _bubbleLabel->setOpacity(0);
  // The text's timing ignores delayOut: it starts to fade delayIn + 2.65 s after the call, while
  // the bubble starts to shrink at delayIn + 0.25 + delayOut. The two coincide at a delayOut of
  // 2.4.
  _bubbleLabel->runAction(engine::Sequence::create({
      engine::FadeTo::create(kBubbleTextFade, 255),
      engine::DelayTime::create(delayIn + kBubbleTextHold),
      engine::FadeTo::create(kBubbleTextFade, 0),
  }));
}

// Jumps to 1.2 and springs back to exactly 1, so repeated calls don't add up, and another scale
// set on the widget is not kept. Only actions on the widget itself are stopped; those of the icon,
// number and bubble go on.
void CoinsAmmountSprite::animate_on_collect() {
  setScale(kCollectJump);
  stopAllActions();
  runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(kCollectSettle, 1), kCollectPeriod));
}

// Fades the number and the icon separately, creating them if needed. Earlier fades are not
// stopped, so the times of successive fades should not overlap.
void CoinsAmmountSprite::fade_out(float duration, float delay) {
  for (engine::Node* part :
       {static_cast<engine::Node*>(getCoinsLabel()), static_cast<engine::Node*>(getCoinSprite())})
    part->runAction(
        engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeTo::create(duration, 0)}));
}

// Starts from the parts' current opacity; parts already opaque show no change.
void CoinsAmmountSprite::fade_in(float duration, float delay) {
  for (engine::Node* part :
       {static_cast<engine::Node*>(getCoinsLabel()), static_cast<engine::Node*>(getCoinSprite())})
    part->runAction(
        engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeTo::create(duration, 255)}));
}

bool CoinsAmmountSprite::getLabelOnRight() const { return _labelOnRight; }
// Only stores the side; the parts move at the next setCoins.
void CoinsAmmountSprite::setLabelOnRight(bool onRight) { _labelOnRight = onRight; }
