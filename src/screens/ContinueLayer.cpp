// W x H is the screen, w x h the container. The ring's drain carries the time-out: the ring
// runs [drain over 8 s, then progress_animation_did_finish], so stopping the ring's actions
// (which a tap on continue does) is what keeps the time-out from following.
//
// The knife and its holder live in a node the circle's size on screen, hung inside the
// invisible circle with the inverse of the circle's scale: their sizes stay fractions of w
// as on the rest of the screen, and they grow in with the circle at the entrance.
#include "screens/ContinueLayer.h"

#include <cstdio>
#include <string>

#include "app/SoundDirector.h"
#include "app/SpaceDirector.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/actions/ActionsMotion.h"
#include "engine/nodes/ProgressActions.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "gameplay/LevelsBar.h"
#include "progression/Shop.h"
#include "screens/NodeScaling.h"
#include "toolkit/SPButton.h"

namespace {
// Colours.
const engine::Color3B kBackdropColor(0, 27, 35);
constexpr uint8_t kBackdropOpacity = 242;
const engine::Color3B kGoldBeamsColor(255, 255, 54);
const engine::Color3B kRingColor(57, 129, 43);
const engine::Color3B kGoldRingColor(248, 213, 73);
const engine::Color3B kNoThanksColor(146, 172, 188);
const engine::Color3B kStageColor(244, 181, 76);
const engine::Color3B kBossStageColor(233, 85, 68);
const engine::Color3B kScoreColor(244, 181, 76);

// Beams, centred on the screen.
constexpr uint8_t kBeamsOpacity = 100;
constexpr float kBeamsWidth = 0.75f;  ///< of w

// Continue button.
constexpr float kContinueWidth = 0.4f;   ///< of w
constexpr float kContinueY = -0.25f;     ///< of h, from the screen's middle
constexpr float kPulseGrow = 1.065f;     ///< of the button's scale
constexpr float kPulseHalfBeat = 0.15f;  ///< s, each way
constexpr float kPulseRest = 0.35f;      ///< s after two beats
constexpr float kPulseEaseRate = 2.2f;

// No-thanks button.
constexpr float kNoThanksWidth = 0.5f;      ///< of w
constexpr float kNoThanksHeight = 0.0275f;  ///< of h, also the font size
constexpr float kNoThanksY = -0.3725f;      ///< of h, from the screen's middle
constexpr float kNoThanksTouchArea = 2.0f;

// Ring.
constexpr float kCircleWidth = 0.5f;  ///< of w

// Stage bar and texts; y of h from the screen's middle, font sizes of h.
constexpr float kStageBarHeight = 0.028f;
constexpr float kStageBarY = 0.465f;
constexpr float kStageY = 0.415f;
constexpr float kStageFontSize = 0.04f;
constexpr float kScoreY = 0.3f;
constexpr float kScoreFontSize = 0.1f;
constexpr float kTitleY = 0.22f;
constexpr float kTitleFontSize = 0.06f;
constexpr float kGoldTitleFontSize = 0.05f;
constexpr int kBossStageEvery = 5;

// Knife sliding into its holder, in the knife node (cw x ch, the circle on screen).
constexpr float kKnifeNodeRotation = -45.0f;
constexpr float kKnifeWidth = 0.065f;  ///< of w
constexpr float kHolderWidth = 0.05f;  ///< of w
constexpr float kMeetY = 0.58f;        ///< of ch: where knife and holder close
constexpr float kKnifeStart = 0.35f;   ///< of the knife's height, above the meeting line
constexpr float kHolderStart = 0.5f;   ///< of the holder's height, below it
constexpr float kCloseGap = 0.05f;     ///< of each one's height, left after the slow part
constexpr float kSlideSeconds = 7.5f;
constexpr float kSlideEaseRate = 2.2f;
constexpr float kSnapSeconds = 0.2f;
constexpr float kSnapEaseRate = 1.8f;

// Entrance.
constexpr float kEntranceSeconds = 0.5f;
constexpr float kEntranceStagger = 0.05f;  ///< s between one part and the next
constexpr float kEntrancePeriod = 1.4f;    ///< elastic period

// Drawing order.
constexpr int kBeamsZ = 1;
constexpr int kCircleZ = 2;
constexpr int kPartsZ = 3;

constexpr const char* kTextFont = "fonts/Dyno Regular.ttf";
constexpr const char* kButtonFont = "fonts/Dyno Bold.ttf";

std::string format(const char* pattern, int value) {
  char text[32];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

engine::Label* makeText(const std::string& text, float fontSize, const engine::Color3B& color) {
  auto* label = engine::Label::createWithTTF(text, kTextFont, fontSize, engine::TextHAlignment::CENTER);
  label->setColor(color);
  return label;
}

/// [slow ease-out to `nearly`, then a quick ease-in onto `closed`].
engine::Action* slideInto(const engine::Vec2& nearly, const engine::Vec2& closed) {
  return engine::Sequence::create({
      engine::EaseOut::create(engine::MoveTo::create(kSlideSeconds, nearly), kSlideEaseRate),
      engine::EaseIn::create(engine::MoveTo::create(kSnapSeconds, closed), kSnapEaseRate),
  });
}
}  // namespace

ContinueLayer* ContinueLayer::create() { return engine::createAutoreleased<ContinueLayer>(); }

void ContinueLayer::animateOnEnter() {}
void ContinueLayer::animateOnExit(std::function<void()>) {}

void ContinueLayer::setContinueCallback(std::function<void()> callback) { _continueCallback.swap(callback); }
const std::function<void()>& ContinueLayer::getContinueCallback() const { return _continueCallback; }
void ContinueLayer::setTimeoutCallback(std::function<void()> callback) { _timeoutCallback.swap(callback); }
const std::function<void()>& ContinueLayer::getTimeoutCallback() const { return _timeoutCallback; }

void ContinueLayer::prepare(continue_struct info) {
  _info = info;
  const bool gold = info.extra;

  engine::Sprite* bg = getBg();
  bg->setColor(kBackdropColor);
  bg->setOpacity(kBackdropOpacity);

  addBeams(gold);
  addContinueButton(gold);
  addNoThanksButton();
  addRing(gold);
  SoundDirector::getInstance()->playContinueSound();
  addStageBar();
  addTexts();
  addKnifeAnimation(gold);
  startEntrance();
}

void ContinueLayer::addBeams(bool gold) {
  const engine::Size size = getContentSize();
  _beams =
      SpaceDirector::getInstance()->get_spine_skeleton_animation("spine/beams/", "beams", true, true, 1.0f);
  if (!_beams) return;
  _beams->clearTracks();
  _beams->update(0);
  _beams->setOpacity(kBeamsOpacity);
  const float boxWidth = _beams->getBoundingBox().size.width;
  if (boxWidth > 0) _beams->setScale(kBeamsWidth * getContainer()->getContentSize().width / boxWidth);
  _beams->setPosition(size.width * 0.5f, size.height * 0.5f);
  if (gold) _beams->setColor(kGoldBeamsColor);
  engine::skeleton::SkeletonAnimation* beams = _beams;
  _beams->setCompleteListener([beams](engine::skeleton::TrackEntry* entry) {
    // "start" plays once; the loop of "idle" follows it for as long as the screen is up.
    if (entry && entry->getAnimationName() != "idle") beams->setAnimation(0, "idle", true);
  });
  _beams->setAnimation(0, "start", false);
  engine::Action* shrink = engine::ScaleTo::create(kOfferSeconds, 0);
  shrink->setTag(kBeamsShrinkActionTag);
  _beams->runAction(shrink);
  addChild(_beams, kBeamsZ);
}

void ContinueLayer::addContinueButton(bool gold) {
  const engine::Size size = getContentSize();
  const engine::Size box = getContainer()->getContentSize();
  _continueButton =
      SPButton::createWithImage(gold ? "continue/extra_continue_button.png" : "continue/continue_free.png");
  if (!_continueButton) return;
  scaleToWidth(_continueButton, kContinueWidth * box.width);
  _continueButton->setPosition(size.width * 0.5f, size.height * 0.5f + kContinueY * box.height);
  addChild(_continueButton, kPartsZ);

  const float scale = _continueButton->getScale();
  auto beat = [scale] {
    return engine::Sequence::create({
        engine::EaseInOut::create(engine::ScaleTo::create(kPulseHalfBeat, kPulseGrow * scale),
                                  kPulseEaseRate),
        engine::EaseInOut::create(engine::ScaleTo::create(kPulseHalfBeat, scale), kPulseEaseRate),
    });
  };
  engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create({
      engine::Repeat::create(beat(), 2),
      engine::DelayTime::create(kPulseRest),
  }));
  pulse->setTag(kPulseActionTag);
  _continueButton->runAction(pulse);
  _continueButton->setVoidTouchDownCallback([this] { onContinueTapped(); });
}

void ContinueLayer::addNoThanksButton() {
  const engine::Size size = getContentSize();
  const engine::Size box = getContainer()->getContentSize();
  _noThanksButton =
      SPButton::createWithTTF(engine::Size(kNoThanksWidth * box.width, kNoThanksHeight * box.height),
                              "NO THANKS", kButtonFont, kNoThanksHeight * box.height);
  if (!_noThanksButton) return;
  if (engine::Label* label = _noThanksButton->getLabel()) label->setColor(kNoThanksColor);
  _noThanksButton->setTouchAreaScale(kNoThanksTouchArea);
  _noThanksButton->setPosition(size.width * 0.5f, size.height * 0.5f + kNoThanksY * box.height);
  addChild(_noThanksButton, kPartsZ);
}

void ContinueLayer::addRing(bool gold) {
  const engine::Size size = getContentSize();
  _circle = engine::Sprite::create("circle_big.png");
  _circle->setOpacity(0);
  scaleToWidth(_circle, kCircleWidth * getContainer()->getContentSize().width);
  _circle->setPosition(size.width * 0.5f, size.height * 0.5f);
  addChild(_circle, kCircleZ);
  const engine::Size c = _circle->getContentSize();

  engine::Sprite* ringImage = engine::Sprite::create("continue/ring.png");
  ringImage->setColor(gold ? kGoldRingColor : kRingColor);
  _ring = engine::ProgressTimer::create(ringImage);
  _ring->setType(engine::ProgressTimer::Type::RADIAL);
  _ring->setReverseDirection(true);
  _ring->setPercentage(100);
  scaleToWidth(_ring, c.width);
  _ring->setPosition(c.width * 0.5f, c.height * 0.5f);
  _circle->addChild(_ring);
  _ring->runAction(engine::Sequence::create({
      engine::ProgressFromTo::create(kOfferSeconds, 100, 0),
      engine::CallFunc::create([this] { progress_animation_did_finish(); }),
  }));
}

void ContinueLayer::addStageBar() {
  const engine::Size size = getContentSize();
  const float h = getContainer()->getContentSize().height;
  _levelsBar = LevelsBar::create();
  if (!_levelsBar) return;
  _levelsBar->prepare(kStageBarHeight * h);
  _levelsBar->setPosition(size.width * 0.5f, size.height * 0.5f + kStageBarY * h);
  _levelsBar->set_current_level(_info.bar_position, false);
  for (engine::Sprite* item : _levelsBar->items) item->setOpacity(255);
  addChild(_levelsBar, kPartsZ);
}

void ContinueLayer::addTexts() {
  const engine::Size size = getContentSize();
  const float h = getContainer()->getContentSize().height;
  const float middle = size.height * 0.5f;

  // Without a named boss (a loss before the first boss target existed, or an item that is no
  // boss) a boss stage is labelled as any other stage, never "BOSS: " with nothing after it.
  const std::string bossName =
      _info.stage > 0 && _info.stage % kBossStageEvery == 0 ? Shop::getBossName(_info.boss) : std::string();
  _stageLabel = bossName.empty() ? makeText(format("STAGE %i", _info.stage), kStageFontSize * h, kStageColor)
                                 : makeText("BOSS: " + bossName, kStageFontSize * h, kBossStageColor);
  _stageLabel->setPosition(size.width * 0.5f, middle + kStageY * h);
  addChild(_stageLabel, kPartsZ);

  _scoreLabel = makeText(format("%i", _info.score), kScoreFontSize * h, kScoreColor);
  _scoreLabel->setPosition(size.width * 0.5f, middle + kScoreY * h);
  addChild(_scoreLabel, kPartsZ);

  _titleLabel = _info.extra ? makeText("EXTRA CONTINUE", kGoldTitleFontSize * h, engine::Color3B::WHITE)
                            : makeText("CONTINUE?", kTitleFontSize * h, engine::Color3B::WHITE);
  _titleLabel->setPosition(size.width * 0.5f, middle + kTitleY * h);
  addChild(_titleLabel, kPartsZ);
}

void ContinueLayer::addKnifeAnimation(bool gold) {
  const float w = getContainer()->getContentSize().width;
  const engine::Size c = _circle->getContentSize();
  const float circleScale = _circle->getScale();
  const engine::Size node(c.width * circleScale, c.height * circleScale);  // cw x ch

  auto* knifeNode = engine::Node::create();
  knifeNode->setContentSize(node);
  knifeNode->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  if (circleScale > 0) knifeNode->setScale(1.0f / circleScale);
  knifeNode->setPosition(c.width * 0.5f, c.height * 0.5f);
  knifeNode->setRotation(kKnifeNodeRotation);
  _circle->addChild(knifeNode, 1);

  const float meet = kMeetY * node.height;
  const float x = node.width * 0.5f;

  _knife = engine::Sprite::create(gold ? "continue/knife_extra_continue.png" : "continue/knife.png");
  scaleToWidth(_knife, kKnifeWidth * w);
  _knife->setAnchorPoint(engine::Vec2(0.5f, 0.6f));
  const float kh = _knife->getBoundingBox().size.height;
  _knife->setPosition(x, meet + kKnifeStart * kh);
  knifeNode->addChild(_knife);
  _knife->runAction(slideInto(engine::Vec2(x, meet + kCloseGap * kh), engine::Vec2(x, meet)));

  _holder = engine::Sprite::create(gold ? "continue/knife_holder_extra_continue.png" : "continue/holder.png");
  scaleToWidth(_holder, kHolderWidth * w);
  _holder->setAnchorPoint(engine::Vec2(0.5f, 0.985f));
  const float hh = _holder->getBoundingBox().size.height;
  _holder->setPosition(x, meet - kHolderStart * hh);
  knifeNode->addChild(_holder);
  _holder->runAction(slideInto(engine::Vec2(x, meet - kCloseGap * hh), engine::Vec2(x, meet)));
}

void ContinueLayer::startEntrance() {
  engine::Node* parts[] = {_circle,    _continueButton, _noThanksButton, _stageLabel,
                           _levelsBar, _scoreLabel,     _titleLabel};
  int k = 0;
  for (engine::Node* part : parts) {
    const float delay = kEntranceStagger * static_cast<float>(k++);
    if (!part) continue;
    const float scale = part->getScale();
    part->setScale(0);
    part->runAction(engine::Sequence::create({
        engine::DelayTime::create(delay),
        engine::EaseElasticOut::create(engine::ScaleTo::create(kEntranceSeconds, scale), kEntrancePeriod),
    }));
  }
}

void ContinueLayer::onContinueTapped() {
  _continueButton->setActive(false);
  for (engine::Node* node : {static_cast<engine::Node*>(_knife), static_cast<engine::Node*>(_holder),
                             static_cast<engine::Node*>(_noThanksButton), static_cast<engine::Node*>(_ring)})
    if (node) node->stopAllActions();
  if (_beams) _beams->stopActionByTag(kBeamsShrinkActionTag);
  // The owner usually removes the layer from here, which may free it with the stored function:
  // run a copy, and touch nothing of the layer afterwards.
  if (std::function<void()> callback = _continueCallback) callback();
}

void ContinueLayer::stop_sound() { SoundDirector::getInstance()->stopContinueSound(); }

void ContinueLayer::progress_animation_did_finish() {
  stop_sound();
  if (std::function<void()> callback = _timeoutCallback) callback();
}
