// Layout: W x H is the screen, w x h the 9:16 container. The ribbon's labels and share button
// are placed in the ribbon's own unscaled space (rw x rh), the video button's icons in its
// content sprite's (cw x ch), so they keep their places on the artwork at any size.
#include "screens/GameOverLayer.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionsColor.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsMotion.h"
#include "engine/base/Random.h"
#include "platform/PlatformManager.h"
#include "progression/Gift.h"
#include "progression/GiftButton.h"
#include "progression/PowerupsManager.h"
#include "progression/Powerups.h"
#include "progression/SPWorldTime.h"
#include "screens/NodeScaling.h"
#include "toolkit/SPButton.h"

namespace {
// 153 / 255 is 0.6, so the backdrop ends at 60 per cent black.
constexpr uint8_t kBackdropOpacity = 153;  ///< of 255, over black
constexpr float kBackdropFade = 0.1f;      ///< s
constexpr const char* kFont = "fonts/Dyno Bold.ttf";

constexpr float kRibbonWidth = 0.75f;   ///< of w
constexpr float kRibbonRaise = 0.25f;   ///< of h, above the centre
constexpr float kScoreFont = 0.45f;     ///< of rh
constexpr float kScoreY = 0.65f;        ///< of rh
constexpr float kStageFont = 0.15f;     ///< of rh
constexpr float kStageY = 0.335f;       ///< of rh
const engine::Color3B kStageColour(255, 235, 70);
constexpr float kShareWidth = 0.155f;   ///< of rw
constexpr float kShareY = 0.065f;       ///< of rh
constexpr float kBadgeHeight = 1.2f;    ///< of the share content's height
constexpr float kBadgeOffsetX = 0.52f;  ///< of the badge's scaled width, right of the centre
constexpr float kBadgeOffsetY = 0.125f; ///< of the badge's scaled height, above the centre

constexpr float kRestartWidth = 0.4f;   ///< of w
constexpr float kRestartDrop = 0.22f;   ///< of h, below the centre
constexpr float kVideoWidth = 0.4f;     ///< of w
constexpr float kVideoDrop = 0.0825f;   ///< of h, below the centre
const engine::Color3B kVideoIconColour(255, 252, 60);
constexpr int kVideoIconTag = 1;
constexpr int kVideoAppleTag = 2;
constexpr int kVideoBaseReward = 50;    ///< apples

constexpr float kPromotionWidth = 0.75f;       ///< of w
constexpr float kPromotionPulseWidth = 0.7f;   ///< of w, at the pulse's smallest
constexpr float kPromotionDrop = 0.0275f;      ///< of h, below the centre
constexpr float kPromotionPulseDelay = 0.9f;   ///< s
constexpr float kPromotionPulseHalf = 0.6f;    ///< s
constexpr float kPromotionPulseRate = 2.2f;

constexpr float kHomeHeight = 0.025f;   ///< of H
constexpr float kHomeLeft = 0.05f;      ///< of W, to the button's left edge
constexpr float kHomeDrop = 0.006f;     ///< of H, below the header line
constexpr float kHomeTouchArea = 1.25f;

constexpr float kBottomRowWidth = 0.9f;      ///< of w
constexpr float kBottomRowDrop = 0.345f;     ///< of h, below the centre
constexpr float kBottomButtonHeight = 0.75f; ///< of a slot's width
const engine::Color3B kBottomRowTint(25, 134, 163);

// Entrance.
constexpr float kSlideDistance = 0.5f;  ///< of h
constexpr float kSlide = 0.5f;          ///< s
constexpr float kSlidePeriod = 1.5f;
constexpr float kGrow = 0.4f;           ///< s
constexpr float kGrowPeriod = 0.75f;
// The slides last 0.5 s, so the restart button begins to grow while they are still running and the
// offers begin just after them.
constexpr float kRestartGrowDelay = 0.35f;
constexpr float kOfferGrowDelay = 0.55f;

constexpr int kOfferDrawSplit = 50;       ///< the first draw above this shows an available video
constexpr int kPromotionDrawShare = 49;   ///< the second draw at or below this shows the promotion

std::string formatCount(const char* format, int value) {
  // snprintf cuts longer text to 47 characters and always terminates it. The longest result of
  // "STAGE %i" is 17 characters. The format must hold exactly one int conversion.
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

/// Starts the node `offset` away from where it is and brings it back with the elastic slide.
void slideIn(engine::Node* node, const engine::Vec2& offset) {
  // The builders leave a button null when it cannot be created, so the entrance has to accept
  // null.
  if (!node) return;
  // The current position becomes the target of the move, so the node must already stand in its
  // final place when this is called.
  const engine::Vec2 place = node->getPosition();
  node->setPosition(place + offset);
  node->runAction(engine::EaseElasticOut::create(engine::MoveTo::create(kSlide, place), kSlidePeriod));
}

void growIn(engine::Node* node, float delay) {
  if (!node) return;
  // The scale is read before it is set to zero and is what the node grows back to, so sizing must
  // be finished first. The node stays at zero, and so unseen, during the delay.
  const float scale = node->getScale();
  node->setScale(0);
  node->runAction(engine::Sequence::create({
      engine::DelayTime::create(delay),
      engine::EaseElasticOut::create(engine::ScaleTo::create(kGrow, scale), kGrowPeriod),
  }));
}
}  // namespace

GameOverLayer* GameOverLayer::create() { return engine::createAutoreleased<GameOverLayer>(); }

int GameOverLayer::videoReward() {
  const auto& powerups = PowerupsManager::getInstance();
  if (!powerups->is_powerup_unlocked(POWERUP_APPLES_FOR_VIDEO)) return kVideoBaseReward;
  // The percentage is added as a number of apples, not applied to the base: a value of 20 makes
  // 70.
  return kVideoBaseReward + Powerups::get_powerup_percents(
                                POWERUP_APPLES_FOR_VIDEO, powerups->get_powerup_level(POWERUP_APPLES_FOR_VIDEO));
}

void GameOverLayer::animateOnEnter(GameOverInfo info, float) {
  // The ribbon reads the score, the stage and the record flags from _info, so it is stored before
  // anything is built. Call this once per layer: the builders do not look for parts made earlier
  // and would add a second set.
  _info = info;
  engine::Sprite* bg = getBg();
  bg->setColor(engine::Color3B::BLACK);
  bg->setOpacity(0);
  bg->runAction(engine::FadeTo::create(kBackdropFade, kBackdropOpacity));

  buildRibbon();
  buildRestartButton();
  buildVideoButton();
  buildPromotionButton();
  buildHomeButton();
  buildBottomRow();
  // Comes last because the entrance takes the final positions and scales from the nodes as the
  // builders left them.
  animateEntrance();
}

void GameOverLayer::buildRibbon() {
  const engine::Size size = getContentSize();
  const engine::Size box = getContainer()->getContentSize();
  _ribbon = engine::Sprite::create("gameover/game_over_ribbon.png");
  scaleToWidth(_ribbon, kRibbonWidth * box.width);
  _ribbon->setPosition(size.width * 0.5f, size.height * 0.5f + kRibbonRaise * box.height);
  addChild(_ribbon, 2);
  // This is the size before scaling, the space in which the ribbon's children are placed. With a
  // ribbon 400 high in that space the score has font size 180 and stands at y = 260, and the
  // ribbon's own scale then applies to both.
  const engine::Size ribbon = _ribbon->getContentSize();

  _scoreLabel = engine::Label::createWithTTF(formatCount("%i", _info.score), kFont, kScoreFont * ribbon.height);
  _scoreLabel->setPosition(0.5f * ribbon.width, kScoreY * ribbon.height);
  _ribbon->addChild(_scoreLabel, 1);

  _stageLabel =
      engine::Label::createWithTTF(formatCount("STAGE %i", _info.stage), kFont, kStageFont * ribbon.height);
  _stageLabel->setColor(kStageColour);
  _stageLabel->setPosition(0.5f * ribbon.width, kStageY * ribbon.height);
  _ribbon->addChild(_stageLabel, 1);

  _shareButton = SPButton::createWithImage("gameover/share.png");
  // Without a share button there is no record badge either, since the badge is a child of that
  // button.
  if (!_shareButton) return;
  scaleToWidth(_shareButton, kShareWidth * ribbon.width);
  _shareButton->setPosition(0.5f * ribbon.width, kShareY * ribbon.height);
  _ribbon->addChild(_shareButton, 2);

  // One record of either kind is enough for the badge. With neither, _recordBadge stays null.
  if (!_info.new_best_score && !_info.new_best_stage) return;
  const engine::Size content = _shareButton->getContentSprite()->getContentSize();
  _recordBadge = engine::Sprite::create("gameover/new_best.png");
  scaleToHeight(_recordBadge, kBadgeHeight * content.height);
  // Measured after scaling, because both offsets are fractions of the badge's visible size. For
  // share content 100 wide and a badge 200 wide, x is 50 + 104 = 154.
  const engine::Size badge = _recordBadge->getBoundingBox().size;
  _recordBadge->setPosition(0.5f * content.width + kBadgeOffsetX * badge.width,
                            0.5f * content.height + kBadgeOffsetY * badge.height);
  _shareButton->addChild(_recordBadge, -1);
}

void GameOverLayer::buildRestartButton() {
  const engine::Size size = getContentSize();
  const engine::Size box = getContainer()->getContentSize();
  _restartButton = SPButton::createWithImage("gameover/restart.png");
  if (!_restartButton) return;
  scaleToWidth(_restartButton, kRestartWidth * box.width);
  // The y axis points up, so a drop is subtracted: in a container 1000 high the button stands 220
  // below the centre.
  _restartButton->setPosition(size.width * 0.5f, size.height * 0.5f - kRestartDrop * box.height);
  addChild(_restartButton, 2);
}

void GameOverLayer::buildVideoButton() {
  const engine::Size size = getContentSize();
  const engine::Size box = getContainer()->getContentSize();
  _videoButton = SPButton::createWithImage("gameover/bigger_video_button.png");
  if (!_videoButton) return;
  scaleToWidth(_videoButton, kVideoWidth * box.width);
  _videoButton->setPosition(size.width * 0.5f, size.height * 0.5f - kVideoDrop * box.height);
  addChild(_videoButton, 2);
  // The member is read when the tap comes, not here, so the owner may call setVideoCallback after
  // the button is built. The button is switched off even when no callback is set.
  _videoButton->setVoidTouchDownCallback([this] {
    if (_videoCallback) _videoCallback();
    if (_videoButton) _videoButton->setActive(false);
  });

  engine::Sprite* content = _videoButton->getContentSprite();
  // The icons and the label are children of the content sprite and use its unscaled size. On a
  // face of 400 x 200 the video icon is at (100, 100) and 80 high, the reward at x = 230, and the
  // apple at (330, 105) and 85 high.
  const engine::Size face = content->getContentSize();
  auto* icon = engine::Sprite::create("shop/white_video.png");
  scaleToHeight(icon, 0.4f * face.height);
  icon->setPosition(0.25f * face.width, 0.5f * face.height);
  icon->setColor(kVideoIconColour);
  icon->setTag(kVideoIconTag);
  content->addChild(icon, 1);

  // The amount is read once, when the button is built; a power-up level that changes later does
  // not alter this text.
  auto* reward =
      engine::Label::createWithTTF(formatCount("+%i", videoReward()), kFont, 0.425f * face.height,
                                   engine::TextHAlignment::CENTER);
  reward->setPosition(0.575f * face.width, 0.5f * face.height);
  content->addChild(reward, 1);

  auto* apple = engine::Sprite::create("shop/money_icon_with_outline.png");
  scaleToHeight(apple, 0.425f * face.height);
  apple->setPosition(0.825f * face.width, 0.525f * face.height);
  apple->setTag(kVideoAppleTag);
  content->addChild(apple, 1);
}

void GameOverLayer::buildPromotionButton() {
  const engine::Size size = getContentSize();
  const engine::Size box = getContainer()->getContentSize();
  _promotionButton = SPButton::createWithImage("promo/08.png");
  if (!_promotionButton) return;
  // The returned scale is kept as the large end of the pulse. The entrance later sets the button's
  // scale to zero, so the pulse works with fixed targets instead of the scale it finds.
  const float scale = scaleToWidth(_promotionButton, kPromotionWidth * box.width);
  _promotionButton->setPosition(size.width * 0.5f, size.height * 0.5f - kPromotionDrop * box.height);
  addChild(_promotionButton, 2);
  // Captures nothing from the layer, and unlike the video button this one stays active after a
  // tap.
  _promotionButton->setVoidTouchDownCallback([] { PlatformManager::open_game(PROMO_TYPE_9); });

  // Width is proportional to scale, so the ratio of the two widths gives the small end: a scale of
  // 1.5 shrinks to 1.4. One pulse takes 0.6 s down and 0.6 s back.
  const float smallScale = scale * kPromotionPulseWidth / kPromotionWidth;
  _promotionButton->runAction(engine::Sequence::create({
      engine::DelayTime::create(kPromotionPulseDelay),
      engine::RepeatForever::create(engine::Sequence::create({
          engine::EaseInOut::create(engine::ScaleTo::create(kPromotionPulseHalf, smallScale), kPromotionPulseRate),
          engine::EaseInOut::create(engine::ScaleTo::create(kPromotionPulseHalf, scale), kPromotionPulseRate),
      })),
  }));
}

void GameOverLayer::buildHomeButton() {
  const engine::Size size = getContentSize();
  _homeButton = SPButton::createWithImage("gameover/home.png");
  if (!_homeButton) return;
  scaleToHeight(_homeButton, kHomeHeight * size.height);
  _homeButton->setTouchAreaScale(kHomeTouchArea);
  // The width is taken after scaling, so the visible left edge is at 0.05 W: with W = 1000 and a
  // button 60 wide, x is 50 + 30 = 80.
  _homeButton->setPosition(kHomeLeft * size.width + 0.5f * _homeButton->getBoundingBox().size.width,
                           getHeaderUIDefaultPosY() - kHomeDrop * size.height);
  addChild(_homeButton, 2);
}

void GameOverLayer::buildBottomRow() {
  _leaderboardsButton = SPButton::createWithImage("ui/leaderboards.png");
  SPButton* middle = nullptr;
  const int interval = Gift::get_gift_interval(Gift::get_gift_index());
  // The second slot depends on the gift timer: state 1 puts one of the two social buttons there by
  // a random draw, and any other state puts the gift button there. The getters of the buttons not
  // chosen keep returning null.
  if (SPWorldTime::get_timer_state(Gift::kTimerKey, interval) == 1) {
    if (engine::randomInt(0, 1) == 0)
      middle = _facebookButton = SPButton::createWithImage("ui/facebook.png");
    else
      middle = _instagramButton = SPButton::createWithImage("ui/instagram.png");
  } else {
    _giftButton = GiftButton::createButton();
    // The row needs only the base type for layout, while _giftButton keeps the full type for the
    // owner.
    middle = _giftButton;
  }
  _customizeButton = SPButton::createWithImage("ui/customize.png");
  _settingsButton = SPButton::createWithImage("ui/settings_bottom.png");

  const engine::Size size = getContentSize();
  const engine::Size box = getContainer()->getContentSize();
  // The order here is the order on screen, from left to right.
  SPButton* const row[] = {_leaderboardsButton, middle, _customizeButton, _settingsButton};
  // The row is divided into four equal slots, with each button centred in its own. A screen and
  // container both 1000 wide give slots of 225, centres at 162.5, 387.5, 612.5 and 837.5, and
  // buttons 168.75 high.
  const float slot = kBottomRowWidth * box.width / static_cast<float>(std::size(row));
  const float firstX = size.width * 0.5f - 0.5f * kBottomRowWidth * box.width + 0.5f * slot;
  const float y = size.height * 0.5f - kBottomRowDrop * box.height;
  _bottomRow.clear();
  float x = firstX;
  for (SPButton* button : row) {
    if (button) {
      scaleToHeight(button, kBottomButtonHeight * slot);
      button->setPosition(x, y);
      button->getContentSprite()->setColor(kBottomRowTint);
      addChild(button, 2);
      // Keeps only the buttons that exist, in row order, for the entrance slide.
      _bottomRow.push_back(button);
    }
    // Advances even for a missing button, so its slot stays empty and the others keep their
    // places.
    x += slot;
  }
}

void GameOverLayer::animateEntrance() {
  const float distance = kSlideDistance * getContainer()->getContentSize().height;
  // The ribbon and the home button come down from above and the bottom row comes up from below. In
  // a container 1770 high each travels 885.
  slideIn(_ribbon, engine::Vec2(0, distance));
  slideIn(_homeButton, engine::Vec2(0, distance));
  for (SPButton* button : _bottomRow) slideIn(button, engine::Vec2(0, -distance));
  growIn(_restartButton, kRestartGrowDelay);
  growIn(_videoButton, kOfferGrowDelay);
  growIn(_promotionButton, kOfferGrowDelay);
}

void GameOverLayer::chooseOfferButton(bool videoWasAvailable) {
  // Both offers are visible after building and stand almost in the same place, so the choice
  // starts by hiding both. Call this after animateOnEnter, as it does nothing to buttons not yet
  // built.
  if (_videoButton) _videoButton->setVisible(false);
  if (_promotionButton) _promotionButton->setVisible(false);
  // The draw stands first in the condition, so it is made even without a video. With a video, it
  // wins in 50 per cent of cases here and in 51 per cent of the rest below: 75.5 per cent against
  // 24.5 for the promotion. Without one, the promotion appears in 49 per cent and otherwise
  // nothing does.
  if (engine::randomInt(1, 100) > kOfferDrawSplit && videoWasAvailable) {
    if (_videoButton) _videoButton->setVisible(true);
    return;
  }
  if (engine::randomInt(1, 100) <= kPromotionDrawShare) {
    if (_promotionButton) _promotionButton->setVisible(true);
  } else if (videoWasAvailable && _videoButton) {
    _videoButton->setVisible(true);
  }
}
