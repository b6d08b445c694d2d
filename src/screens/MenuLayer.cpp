// Layout: W x H is the screen, w x h the 9:16 container. The logo lives inside the container,
// everything else on the layer. Every size is a fraction of w or h divided by the image's own
// width or height, so the screen looks the same on every device class.
#include "screens/MenuLayer.h"

#include <cstdio>
#include <string>

#include "app/Game.h"
#include "app/SoundDirector.h"
#include "app/SpaceDirector.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionsColor.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/actions/ActionsMotion.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "progression/GiftButton.h"
#include "screens/NodeScaling.h"
#include "toolkit/SPButton.h"

namespace {
constexpr float kStripShare = 0.05f;  ///< of H: the top and bottom strips the menu always claims

constexpr const char* kLogoDir = "spine/logo/";
constexpr const char* kLogoName = "knife_logo";
constexpr float kLogoWidth = 0.68f;  ///< of w
constexpr float kLogoX = 0.5f;       ///< of w, inside the container
constexpr float kLogoY = 0.815f;     ///< of h, inside the container
constexpr int kLogoZ = 99;
constexpr float kLogoTimeScale = 0.8f;
constexpr float kLogoSoundDelay = 0.3f;  ///< s after the "start" animation begins
constexpr float kLogoFadeIn = 0.2f;      ///< s

constexpr float kSeparatorRaise = 0.135f;  ///< of h, above the screen centre
constexpr float kSeparatorHeight = 0.03f;  ///< of h
constexpr float kResultsFontSize = 0.028f; ///< of h
constexpr const char* kResultsFont = "fonts/Dyno Bold.ttf";

constexpr float kSettingsWidth = 0.055f;  ///< of w
constexpr float kSettingsLeft = 0.05f;    ///< of W, to the button's left edge
constexpr float kSettingsTouchArea = 2.0f;

constexpr float kBigButtonWidth = 0.35f;    ///< of w
constexpr float kBigButtonOffsetX = 0.2f;   ///< of w, either side of the centre
constexpr float kBigButtonDrop = 0.2f;      ///< of h, below the centre

constexpr int kBottomRowCount = 5;
constexpr float kBottomRowWidth = 0.95f;    ///< of w
constexpr float kBottomRowDrop = 0.35f;     ///< of h, below the centre
constexpr float kBottomButtonHeight = 0.9f; ///< of a slot's width
const engine::Color3B kBottomRowTint(25, 134, 163);

// Entrance: each element grows from scale 0 after its delay.
constexpr float kBottomRowDelay = 0.05f;  ///< s, for the first button
// The fifth button starts at 0.05 + 4 * 0.1 = 0.45 s and is full size at 0.95 s.
constexpr float kBottomRowStep = 0.1f;    ///< s, between buttons
constexpr float kChallengesDelay = 0.15f;
constexpr float kPlayDelay = 0.3f;
constexpr float kButtonGrow = 0.5f;        ///< s
constexpr float kButtonGrowPeriod = 0.5f;  ///< elastic period
constexpr float kResultsDelay = 0.1f;
constexpr float kResultsGrow = 0.35f;
constexpr float kResultsGrowPeriod = 0.85f;

// Exit.
constexpr float kExitDrop = 0.4f;       ///< of H, buttons down
constexpr float kExitRaise = 0.5f;      ///< of H, logo and results up
constexpr float kExitMove = 0.9f;       ///< s
constexpr float kExitMovePeriod = 2.5f; ///< elastic period
constexpr float kExitFade = 0.5f;       ///< s
constexpr float kSettingsExitFade = 0.15f;
// Must stay longer than the longest exit action, the 0.9 s move, or the owner would be told while
// elements are still on their way.
constexpr float kExitDone = 1.5f;       ///< s until the owner is told

/// The delayed elastic growth from 0 back to the node's own scale.
void growFromZero(engine::Node* node, float delay, float duration, float period) {
  if (!node) return;
  // The scale must already be set when this runs, since it is both read here and used as the
  // target. Calling it again during the growth would take the half-grown size as the final one.
  // The axes are kept apart so that a node with unequal scales is not distorted.
  const float scaleX = node->getScaleX();
  const float scaleY = node->getScaleY();
  node->setScale(0);
  node->runAction(engine::Sequence::create({
      engine::DelayTime::create(delay),
      engine::EaseElasticOut::create(engine::ScaleTo::create(duration, scaleX, scaleY), period),
  }));
}

/// Moves the node by `delta` with the exit's elastic ease and fades `faded` (the node itself
/// or the button's content sprite) to nothing.
void leave(engine::Node* node, engine::Node* faded, const engine::Vec2& delta) {
  if (!node) return;
  node->runAction(engine::EaseElasticOut::create(engine::MoveBy::create(kExitMove, delta), kExitMovePeriod));
  if (faded) faded->runAction(engine::FadeTo::create(kExitFade, 0));
}

// The button is made inactive before it starts to move. The move goes to the button and the fade
// to its content sprite.
void leaveButton(SPButton* button, const engine::Vec2& delta) {
  if (!button) return;
  button->setActive(false);
  leave(button, button->getContentSprite(), delta);
}

// The format must take exactly one int. Text beyond 47 characters would be cut off; the longest
// used here, "SCORE -2147483648", has 17.
std::string formatCount(const char* format, int value) {
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  return text;
}
}  // namespace

MenuLayer* MenuLayer::create() { return engine::createAutoreleased<MenuLayer>(); }

bool MenuLayer::init() {
  if (!GameLayer::init()) return false;
  _active = true;
  return true;
}

// Returning true claims the touch. With H = 2000, touches below 100 or above 1900 are claimed even
// during the exit; those between are claimed only until animateOnExit clears _active, and from
// then on this layer lets them go.
bool MenuLayer::onTouchBegan(engine::Touch* touch, void*) {
  const float height = getContentSize().height;
  const float y = touch->getLocation().y;
  if (y < kStripShare * height || y > (1 - kStripShare) * height) return true;
  return _active;
}

// The entrance comes last because it reads the scales the builders have set and the row that
// buildBottomRow has filled. _active is set again here, so the layer claims touches even if an
// exit had cleared it.
void MenuLayer::animateOnEnter() {
  _active = true;
  buildLogo();
  buildBestResults();
  buildSettingsButton();
  buildBigButtons();
  buildBottomRow();
  animateEntrance();
}

// Shows the logo in one of two ways, chosen by a flag kept in Game and so outliving this layer:
// the full "start" with its sound, or a quick fade-in of "idle". Without a skeleton it returns
// before the flag is read, so the flag keeps its value for the next menu.
void MenuLayer::buildLogo() {
  engine::Sprite* container = getContainer();
  const engine::Size box = container->getContentSize();
  _logo = SpaceDirector::getInstance()->get_spine_skeleton_animation(kLogoDir, kLogoName, true, true, 1.0f);
  if (!_logo) return;
  // With no track playing, the box is measured before either animation is set, so the logo gets
  // the same size whichever way it is shown.
  _logo->clearTracks();
  _logo->update(0);
  scaleLength(_logo, _logo->getBoundingBox().size.width, kLogoWidth * box.width);
  _logo->setPosition(kLogoX * box.width, kLogoY * box.height);
  container->addChild(_logo, kLogoZ);
  _logo->setTimeScale(kLogoTimeScale);

  const std::shared_ptr<Game>& game = Game::getInstance();
  if (game->getLogo_animate_from_start()) {
    // Cleared as soon as it is used, so the next menu takes the fade-in branch unless the flag is
    // set again.
    game->setLogo_animate_from_start(false);
    _logo->setAnimation(0, "start", false);
    // Queued rather than set: it begins when "start" has ended, while setAnimation would replace
    // "start" at once.
    _logo->addAnimation(0, "idle", true);
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kLogoSoundDelay),
        engine::CallFunc::create([] { SoundDirector::playSound(SOUND_LOGO); }),
    }));
  } else {
    _logo->setAnimation(0, "idle", true);
    _logo->setOpacity(0);
    _logo->runAction(engine::FadeTo::create(kLogoFadeIn, 255));
  }
}

// Places the separator first, since both labels take their position from it. The score is anchored
// at its left edge and the stage at its right, so longer numbers grow away from the separator and
// never over it.
void MenuLayer::buildBestResults() {
  const engine::Size size = getContentSize();
  const engine::Size box = getContainer()->getContentSize();
  _separator = engine::Sprite::create("ui/separator.png");
  _separator->setPosition(size.width * 0.5f, size.height * 0.5f + kSeparatorRaise * box.height);
  scaleToHeight(_separator, kSeparatorHeight * box.height);
  addChild(_separator, 1);
  const engine::Vec2 centre = _separator->getPosition();
  // Read after scaling, as it is the width on the screen. A separator 20 wide centred at 540
  // covers 530 to 550; the score then starts at 560 and the stage ends at 520, half a separator's
  // width clear on each side.
  const float gap = _separator->getBoundingBox().size.width;

  _bestScoreLabel = engine::Label::createWithTTF(formatCount("SCORE %i", Game::getScore(0)), kResultsFont,
                                                 kResultsFontSize * box.height);
  _bestScoreLabel->setColor(engine::Color3B::WHITE);
  _bestScoreLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
  _bestScoreLabel->setPosition(centre.x + gap, centre.y);
  addChild(_bestScoreLabel, 1);

  _bestStageLabel = engine::Label::createWithTTF(formatCount("STAGE %i", Game::getStage(0)), kResultsFont,
                                                 kResultsFontSize * box.height);
  _bestStageLabel->setColor(engine::Color3B::WHITE);
  _bestStageLabel->setAnchorPoint(engine::Vec2(1, 0.5f));
  _bestStageLabel->setPosition(centre.x - gap, centre.y);
  addChild(_bestStageLabel, 1);
}

void MenuLayer::buildSettingsButton() {
  const engine::Size size = getContentSize();
  const engine::Size box = getContainer()->getContentSize();
  _settingsButton = SPButton::createWithImage("ui/settings_icon.png");
  if (!_settingsButton) return;
  // Scaled before it is placed, because the position is the button's centre and needs half the
  // final width. With W = w = 1000 the button is 55 wide and its centre is at 50 + 27.5 = 77.5.
  scaleToWidth(_settingsButton, kSettingsWidth * box.width);
  _settingsButton->setPosition(kSettingsLeft * size.width + 0.5f * _settingsButton->getBoundingBox().size.width,
                               getHeaderUIDefaultPosY());
  _settingsButton->setTouchAreaScale(kSettingsTouchArea);
  addChild(_settingsButton, 2);
}

void MenuLayer::buildBigButtons() {
  const engine::Size size = getContentSize();
  const engine::Size box = getContainer()->getContentSize();
  const float y = size.height * 0.5f - kBigButtonDrop * box.height;
  _playButton = SPButton::createWithImage("ui/play.png");
  _challengesButton = SPButton::createWithImage("challenges/challenges_button.png");
  struct Placement {
    SPButton* button;
    float x;
  };
  // With w = 1000 each button is 350 wide and its centre 200 from the middle, which leaves a gap
  // of 50 between the two. One that could not be created is passed over and the other keeps its
  // side.
  for (const Placement& place : {Placement{_playButton, size.width * 0.5f + kBigButtonOffsetX * box.width},
                                 Placement{_challengesButton, size.width * 0.5f - kBigButtonOffsetX * box.width}}) {
    if (!place.button) continue;
    scaleToWidth(place.button, kBigButtonWidth * box.width);
    place.button->setPosition(place.x, y);
    addChild(place.button, 2);
  }
}

// Fills five equal slots centred on the screen, the second with one of three social buttons drawn
// at random on each call. Only the drawn button's member is set here, so users of those three
// members must allow for the other two having no button.
void MenuLayer::buildBottomRow() {
  _powerupsButton = SPButton::createWithImage("ui/upgrades.png");
  SPButton* social = nullptr;
  switch (engine::randomInt(1, 3)) {
    case 1:
      social = _facebookButton = SPButton::createWithImage("ui/facebook.png");
      break;
    case 2:
      social = _instagramButton = SPButton::createWithImage("ui/instagram.png");
      break;
    default:
      social = _rateButton = SPButton::createWithImage("ui/rate.png");
      break;
  }
  _customizeButton = SPButton::createWithImage("ui/customize.png");
  _leaderboardsButton = SPButton::createWithImage("ui/leaderboards.png");
  _giftButton = GiftButton::createButton();

  const engine::Size size = getContentSize();
  const engine::Size box = getContainer()->getContentSize();
  // With w = 1000 a slot is 190 wide, the centres run from 380 left of the middle to 380 right of
  // it, and a button is 171 high.
  const float slot = kBottomRowWidth * box.width / kBottomRowCount;
  const float firstX = size.width * 0.5f - kBottomRowWidth * box.width * 0.5f + slot * 0.5f;
  const float y = size.height * 0.5f - kBottomRowDrop * box.height;
  _bottomRow.clear();
  int index = 0;
  // The order of this list is the order on the screen from left to right, and also the order in
  // which the buttons grow in.
  for (SPButton* button : {_powerupsButton, social, _customizeButton, _leaderboardsButton,
                           static_cast<SPButton*>(_giftButton)}) {
    // The index advances before the null check, so a missing button leaves its slot empty and the
    // others do not shift.
    const float x = firstX + slot * static_cast<float>(index++);
    if (!button) continue;
    scaleToHeight(button, kBottomButtonHeight * slot);
    button->setPosition(x, y);
    button->getContentSprite()->setColor(kBottomRowTint);
    addChild(button, 2);
    // Holds only the buttons that exist, so the entrance delays close up over a missing one:
    // without the third, the fourth keeps its slot but starts at 0.25 s, not 0.35 s.
    _bottomRow.push_back(button);
  }
}

// The logo is not here, as buildLogo starts its own show, and the settings button is simply there
// from the start. The builders may leave some of these null; growFromZero passes over them.
void MenuLayer::animateEntrance() {
  for (size_t k = 0; k < _bottomRow.size(); ++k)
    growFromZero(_bottomRow[k], kBottomRowDelay + kBottomRowStep * static_cast<float>(k), kButtonGrow,
                 kButtonGrowPeriod);
  growFromZero(_challengesButton, kChallengesDelay, kButtonGrow, kButtonGrowPeriod);
  growFromZero(_playButton, kPlayDelay, kButtonGrow, kButtonGrowPeriod);
  growFromZero(_bestScoreLabel, kResultsDelay, kResultsGrow, kResultsGrowPeriod);
  growFromZero(_bestStageLabel, kResultsDelay, kResultsGrow, kResultsGrowPeriod);
  growFromZero(_separator, kResultsDelay, kResultsGrow, kResultsGrowPeriod);
}

// Sends buttons down and logo and results up, then calls done. The layer does not remove itself;
// whatever follows the exit is up to done.
void MenuLayer::animateOnExit(std::function<void()> done) {
  _active = false;
  const float height = getContentSize().height;
  // Shares of the whole height, large enough to carry the elements off the screen: with H = h =
  // 2000 the play button's centre goes from 600 to -200 and the logo's from 1630 to 2630.
  const engine::Vec2 down(0, -kExitDrop * height);
  const engine::Vec2 up(0, kExitRaise * height);

  leaveButton(_playButton, down);
  leaveButton(_challengesButton, down);
  // Stays where it is and only fades, faster than the rest.
  if (_settingsButton) {
    _settingsButton->setActive(false);
    _settingsButton->getContentSprite()->runAction(engine::FadeTo::create(kSettingsExitFade, 0));
  }
  for (SPButton* button : _bottomRow) leaveButton(button, down);
  // The casts give the list a single type. A logo that was never built is null here, and leave
  // skips it.
  for (engine::Node* node : {static_cast<engine::Node*>(_logo), static_cast<engine::Node*>(_bestScoreLabel),
                             static_cast<engine::Node*>(_bestStageLabel), static_cast<engine::Node*>(_separator)})
    leave(node, node, up);

  // Run by the layer itself, so done is called only if the layer is still alive and running its
  // actions 1.5 s later.
  runAction(engine::Sequence::create({
      engine::DelayTime::create(kExitDone),
      engine::CallFunc::create([done = std::move(done)] {
        // An empty function is allowed: the exit then plays and nobody is told.
        if (done) done();
      }),
  }));
}
