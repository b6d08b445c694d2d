// The play harness. It does, in small, what the main scene does for a game: the z-orders
// (background 1, gameplay 50, header 100, coins 150, power-up animation 700), the touch rule,
// the stage label's texts and colours, the screen shake, the second chance's animation; a
// loss simply starts a new game.
#include "PlayHarnessScene.h"

#include <cstdio>

#include "app/SoundDirector.h"
#include "app/SpaceDirector.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionsColor.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/actions/ActionsMotion.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "gameplay/Gameplayb2d.h"
#include "gameplay/HudLayer.h"
#include "progression/PowerupsManager.h"
#include "progression/Shop.h"
#include "progression/StatisticManager.h"
#include "screens/PowerupAnimationLayer.h"
#include "toolkit/CoinsAmmountSprite.h"

namespace {
// Builds one playable game around a controller, with the scene as both its parent and its
// delegate. Touches come in through the scene's listener, are filtered by height and menu state
// and go on to the controller, which reports scores, stages, shakes and losses back through the
// delegate methods. A loss does not reset anything here: after a delay a fresh scene made with
// restart set takes over. Once init() has succeeded the controller is non-null, whereas the header
// and the coin counter may be missing, so code that uses the header checks for it first.
constexpr const char* kTag = "HARNESS";
constexpr engine::Color3B kGold{244, 181, 76};
constexpr engine::Color3B kBossRed{233, 85, 68};
constexpr int kShakeActionTag = 7001;
}  // namespace

PlayHarnessScene* PlayHarnessScene::create(bool restart) {
  return engine::createAutoreleased<PlayHarnessScene>(restart);
}

void PlayHarnessScene::preload() {
  SpaceDirector::getInstance()->preload_launch_skeletons();
  SoundDirector::preload_sounds();
  // The returned instances are dropped: the two calls are made so that the managers exist before a
  // game asks for them.
  StatisticManager::getInstance();
  PowerupsManager::getInstance();
}

bool PlayHarnessScene::init(bool restart) {
  if (!engine::Scene::init()) return false;
  addBackground();

  _gameplay = Gameplayb2d::create();
  if (!_gameplay) return false;
  // Set before any game_prepare call, so that a callback made during preparation already has its
  // receiver.
  _gameplay->delegate = this;
  addChild(_gameplay, 50);

  _hud = HudLayer::create();
  if (_hud) addChild(_hud, 100);
  addCoins();

  // Prepared only after the header is in place, because the score and stage callbacks write to its
  // labels and skip the update when there is no header.
  _gameplay->game_prepare();
  if (restart) {
    _gameplay->game_prepare_without_main_menu();
    if (_hud) _hud->animate_onGameStart();
  } else {
    _menuShown = true;
    _gameplay->game_prepare_with_main_menu();
  }

  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](engine::Touch* touch, void*) { return onTouchBegan(touch); };
  listener->onTouchMoved = [this](engine::Touch* touch, void* event) { _gameplay->onTouchMoved(touch, event); };
  listener->onTouchEnded = [this](engine::Touch* touch, void* event) { _gameplay->onTouchEnded(touch, event); };
  // Copies the handler assigned just above, so it has to follow that assignment. A cancelled touch
  // then ends in the controller like a lifted one.
  listener->onTouchCancelled = listener->onTouchEnded;
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
  return true;
}

void PlayHarnessScene::addBackground() {
  const engine::Size size = getContentSize();
  engine::Sprite* bg = engine::Sprite::create("bg/bg0.png");
  if (!bg) {
    bg = engine::Sprite::create();
    if (!bg) return;
    // A sprite made without an image has no area of its own; the rectangle gives it the scene's
    // size, and the colour fills it.
    bg->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    bg->setColor(engine::Color3B(40, 52, 64));
  } else {
    const engine::Size image = bg->getContentSize();
    if (image.height > 0) bg->setScale(size.height / image.height);
    // The height decides the scale, and the width is stretched alone if it falls short. A 400 x
    // 800 image on a 600 x 1000 scene is first scaled by 1.25 to a width of 500, then its x scale
    // becomes 1.5 while y stays at 1.25. A wider image keeps its proportions and overhangs the
    // sides.
    if (image.width * bg->getScaleX() < size.width && image.width > 0) bg->setScaleX(size.width / image.width);
  }
  bg->setPosition(engine::Vec2(size.width / 2, size.height / 2));
  addChild(bg, 1);
}

void PlayHarnessScene::addCoins() {
  if (!_hud) return;
  const engine::Size size = getContentSize();
  CoinsAmmountSprite* coins = CoinsAmmountSprite::createWithHeight(0.04f * size.height);
  if (!coins) return;
  coins->setLabelOnRight(false);
  coins->setPosition(engine::Vec2(size.width * 0.9f, _hud->getHeaderUIDefaultPosY()));
  addChild(coins, 150);
  // Handed to the header before the refresh, so that the first refresh already has a counter to
  // fill.
  _hud->coins_sprite = coins;
  _hud->refresh_coins(0, 0);
}

bool PlayHarnessScene::onTouchBegan(engine::Touch* touch) {
  const float height = getContentSize().height;
  const float y = touch->getStartLocation().y;
  // With a height of 1000, touches below 50 or above 950 are refused, and exactly 50 or 950 are
  // accepted. The test comes before the menu check, so a tap in these bands does not count as
  // "play" either.
  if (y < 0.05f * height || y > 0.95f * height) return false;
  if (_menuShown) {
    // The first tap plays the part of the menu's play button.
    _menuShown = false;
    _gameplay->game_start_from_main_menu();
    if (_hud) _hud->animate_onGameStart();
    // Claimed but not passed to the controller's onTouchBegan, so the "play" tap throws no knife.
    return true;
  }
  // A touch that finds the game not yet started starts it and then still reaches the controller,
  // so the first throw needs no extra tap.
  if (!_gameplay->is_started) gameplay_start();
  return _gameplay->onTouchBegan(touch, nullptr);
}

void PlayHarnessScene::gameplay_start() { _gameplay->game_start(); }

void PlayHarnessScene::gameplay_gameover(bool) {
  _losses += 1;
  _gameplay->hide_target_on_gameover();
  if (_hud) _hud->animate_onGameEnd(true);
  StatisticManager::getInstance()->save_all_statistic();
  // The flag for a second chance is ignored, so each reported loss leads here. If the next scene
  // cannot be made, the present one stays.
  runAction(engine::Sequence::create({
      engine::DelayTime::create(kRestartSeconds),
      engine::CallFunc::create([] {
        if (auto* next = PlayHarnessScene::create(true)) engine::Director::getInstance()->replaceScene(next);
      }),
  }));
}

void PlayHarnessScene::gameplay_score_didchange(int score) {
  if (_hud && _hud->score_label) _hud->score_label->setString(std::to_string(score));
}

void PlayHarnessScene::gameplay_stage_didchange(int stage) {
  if (!_hud || !_hud->stage_label) return;
  engine::Label* label = _hud->stage_label;
  // Stops the fade-out begun by gameplay_complete_stage(), which would otherwise compete with the
  // fade back to 255 at the end.
  label->stopAllActions();
  // Stages 1 to 4 are numbered and 5 is a boss, then 6 to 9 and 10, and so on.
  if (stage % 5 != 0) {
    char text[32];
    std::snprintf(text, sizeof(text), "STAGE %i", stage);
    label->setString(text);
    label->setColor(engine::Color3B::WHITE);
  } else {
    label->setColor(kBossRed);
    // The name comes from the target, so the boss must already be the last target when this
    // callback arrives. Without a target the label turns red but keeps its old text.
    if (Target* target = _gameplay->getLastTarget()) label->setString("BOSS: " + Shop::getBossName(target->getItem()));
  }
  label->runAction(engine::FadeTo::create(0.3f, 255));
}

void PlayHarnessScene::gameplay_complete_stage(int) {
  if (!_hud || !_hud->stage_label) return;
  _hud->stage_label->stopAllActions();
  _hud->stage_label->runAction(engine::FadeTo::create(0.3f, 0));
}

void PlayHarnessScene::gameplay_coin_collect(engine::Vec2, float) {
  if (_hud) _hud->refresh_coins(0, 0);
}

void PlayHarnessScene::shake_screen() {
  const engine::Size size = getContentSize();
  const float width = _gameplay->getContainer() ? _gameplay->getContainer()->getContentSize().width : size.width;
  const float y = _gameplay->getPositionY();
  // Two shakes must not move the controller at once. Cutting one short leaves no lasting offset,
  // because the new one ends at the absolute x of 0, which is taken as the controller's resting
  // place.
  _gameplay->stopActionByTag(kShakeActionTag);
  engine::Action* shake = engine::Sequence::create({
      engine::MoveTo::create(0.05f, engine::Vec2(width * engine::randomReal(0.01f, 0.02f), y)),
      engine::EaseElasticOut::create(engine::MoveTo::create(0.4f, engine::Vec2(0, y)), 0.4f),
  });
  shake->setTag(kShakeActionTag);
  _gameplay->runAction(shake);

  if (engine::Sprite* flash = engine::Sprite::create()) {
    flash->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    flash->setColor(engine::Color3B::WHITE);
    flash->setOpacity(160);
    flash->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    // Lies between the background at 1 and the controller at 50, so the flash lights the
    // background without covering the game.
    addChild(flash, 10);
    flash->runAction(engine::Sequence::create({
        engine::EaseOut::create(engine::FadeTo::create(0.4f, 0), 2.0f),
        engine::RemoveSelf::create(),
    }));
  }
}

void PlayHarnessScene::open_powerup_animation_layer(POWERUP_TYPE type) {
  // One animation at a time: a request made while a layer is open is ignored.
  if (_powerupLayer) return;
  PowerupAnimationLayer* layer = PowerupAnimationLayer::create();
  if (!layer) {
    ENGINE_LOG_WARN(kTag, "no power-up animation layer; the second chance resumes at once");
    if (type == POWERUP_SECOND_CHANCE) _gameplay->after_second_chance();
    return;
  }
  _powerupLayer = layer;
  layer->setEndCallback([this, type] {
    if (type == POWERUP_SECOND_CHANCE) _gameplay->after_second_chance();
  });
  layer->setDestroyCallback([this] {
    if (!_powerupLayer) return;
    // The layer itself triggers this callback, so its removal is left to an action instead of
    // being done inside the call. Clearing the pointer makes a repeated call harmless and lets the
    // next animation open.
    _powerupLayer->runAction(engine::RemoveSelf::create());
    _powerupLayer = nullptr;
  });
  layer->animateOnEnter(type);
  addChild(layer, 700);
}

bool runPlayHarness() {
  PlayHarnessScene::preload();
  PlayHarnessScene* scene = PlayHarnessScene::create(false);
  if (!scene) {
    ENGINE_LOG_WARN(kTag, "the play harness could not be made");
    return false;
  }
  const auto& director = engine::Director::getInstance();
  // replaceScene() needs a scene to replace; the first one has to be started with runWithScene().
  if (director->getRunningScene())
    director->replaceScene(scene);
  else
    director->runWithScene(scene);
  return true;
}
