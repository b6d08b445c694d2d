/*
 * Builds two text labels that start transparent, fades them with the game, and lines a coin
 * display up with the right edge. Font size and the stage label's offset scale with the play area,
 * while the other horizontal positions scale with the layer. The coin display comes from outside
 * and is looked up when an update actually runs, so a delayed refresh may be requested before it
 * is set.
 */
#include "gameplay/HudLayer.h"

#include "app/Game.h"
#include "engine/actions/ActionsColor.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "toolkit/CoinsAmmountSprite.h"

namespace {
constexpr const char* kFont = "fonts/Dyno Regular.ttf";
constexpr float kFontSize = 0.04f;     ///< of the play area's height
constexpr float kScoreX = 0.05f;       ///< of W
constexpr float kStageY = 0.415f;      ///< above the middle, of the play area's height
constexpr float kCoinsMargin = 0.05f;  ///< right margin of the coin display, of W
constexpr float kFadeSeconds = 0.2f;
}  // namespace

HudLayer* HudLayer::create() { return engine::createAutoreleased<HudLayer>(); }

bool HudLayer::init() {
  if (!GameLayer::init()) return false;
  const engine::Size size = getContentSize();
  const engine::Size play = getContainer()->getContentSize();
  const float fontSize = kFontSize * play.height;

  score_label = engine::Label::createWithTTF("0", kFont, fontSize);
  score_label->setPosition(kScoreX * size.width, getHeaderUIDefaultPosY());
  score_label->setColor(kScoreColor);
  score_label->setAnchorPoint(engine::Vec2(0, 0.5f));
  score_label->setOpacity(0);
  addChild(score_label);

  stage_label = engine::Label::createWithTTF("STAGE 1", kFont, fontSize);
  // With a play height of 1000, the label's centre sits 415 above the layer's middle.
  stage_label->setPosition(size.width / 2, size.height / 2 + kStageY * play.height);
  stage_label->setColor(engine::Color3B::WHITE);
  stage_label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  stage_label->setOpacity(0);
  addChild(stage_label);
  return true;
}

void HudLayer::animate_onGameStart() {
  score_label->runAction(engine::FadeTo::create(kFadeSeconds, 255));
  stage_label->runAction(engine::FadeTo::create(kFadeSeconds, 255));
}

void HudLayer::animate_onGameEnd(bool) {
  score_label->runAction(engine::FadeTo::create(kFadeSeconds, 0));
  stage_label->runAction(engine::FadeTo::create(kFadeSeconds, 0));
}

void HudLayer::refresh_coins(float delay, int amount) {
  // The scheduled call passes a delay of 0, so it takes the immediate path below instead of
  // scheduling itself again.
  if (delay > 0) {
    runAction(engine::Sequence::create({
        engine::DelayTime::create(delay),
        engine::CallFunc::create([this, amount] { refresh_coins(0, amount); }),
    }));
    return;
  }
  if (!coins_sprite) {
    ENGINE_LOG_WARN("HUD", "refresh_coins before the coin display was set; nothing shown");
    return;
  }
  if (amount < 1) amount = Game::getCoins();
  coins_sprite->setCoins(amount, false);
  const float w = getContentSize().width;
  // Measured after setCoins, since a new number can change the width. For w = 400 and a display 60
  // wide, x = 400 - 20 - 30 = 350.
  coins_sprite->setPositionX(w - kCoinsMargin * w - coins_sprite->getBoundingBox().size.width / 2);
}

bool HudLayer::onTouchBegan(engine::Touch*, void*) { return false; }
