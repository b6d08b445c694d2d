// The main scene's game loop side: building a game, routing touches and the back key, the
// controller's running reports, the shake, and replacing the scene for restart and home.
// The flow after a loss lives in GameSceneLosing.cpp, the buttons in GameSceneButtons.cpp.
#include "screens/GameScene.h"

#include <cstdio>

#include "app/Game.h"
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
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "gameplay/Gameplayb2d.h"
#include "gameplay/HudLayer.h"
#include "platform/AdManager.h"
#include "platform/PlatformManager.h"
#include "progression/Shop.h"
#include "progression/ShopLayer.h"
#include "progression/ShopManager.h"
#include "screens/ExitLayer.h"
#include "screens/GameOverLayer.h"
#include "screens/MenuLayer.h"
#include "toolkit/CoinsAmmountSprite.h"

namespace {
constexpr const char* kTag = "SCENE";
// With H = 2000, touches that start below 100 or above 1900 are left alone.
constexpr float kFreeStrip = 0.05f;  ///< of H: touches starting in the top or bottom strip never throw
constexpr float kMenuDelay = 0.5f;   ///< s before the menu is built
constexpr float kStageFade = 0.3f;   ///< s
/// When the next stage's label is drawn ahead, so that the busy frame of a stage's end only
/// shows it: after the fade, in the quiet of the stage's first throws.
constexpr float kNextStageLabelDelay = 0.35f;  ///< s
constexpr engine::Color3B kStageGold{244, 181, 76};
constexpr engine::Color3B kStageBossRed{233, 85, 68};

constexpr float kCoinsHeight = 0.04f;  ///< of H
constexpr float kCoinsRight = 0.05f;   ///< of W, from the right edge
constexpr float kCoinsTouchArea = 1.25f;
constexpr engine::Color3B kCoinsLabelColour{252, 177, 72};

// The tag lets a new shake stop the previous one without touching other actions on the gameplay
// node.
constexpr int kShakeActionTag = 7001;
constexpr float kShakeOut = 0.05f;      ///< s
constexpr float kShakeBack = 0.4f;      ///< s
constexpr float kShakePeriod = 0.4f;    ///< elastic period of the way back
constexpr float kShakeMin = 0.01f;      ///< of the gameplay container's width
constexpr float kShakeMax = 0.02f;
constexpr uint8_t kShakeFlashOpacity = 160;
constexpr float kShakeFlashFade = 0.4f;  ///< s
constexpr float kShakeFlashRate = 2.0f;

/// Clears a service's delegate only while it is still this scene: a newer scene may already
/// have taken the place.
template <typename Service, typename Delegate>
void releaseIfMine(Service& service, Delegate* mine) {
  if (service.getDelegate() == mine) service.setDelegate(nullptr);
}
}  // namespace

GameScene* GameScene::create() { return engine::createAutoreleased<GameScene>(); }

engine::Scene* GameScene::createScene() {
  auto* scene = engine::Scene::create();
  GameScene* layer = GameScene::create();
  if (!scene || !layer) {
    ENGINE_LOG_ERROR(kTag, "the main scene could not be made");
    return nullptr;
  }
  // getRunning finds the layer by this tag, so it must be set on each main scene.
  layer->setTag(Game::kMainSceneLayerTag);
  // On a restart this happens while the old scene still exists. The new one takes over the
  // callbacks, and the old one's destructor then leaves them in place.
  layer->registerWithServices();
  scene->addChild(layer);
  // Runs once the layer is tagged, registered and part of the scene, so code called during
  // preparation can rely on all three.
  layer->game_prepare();
  return scene;
}

GameScene* GameScene::getRunning() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  // Gives null when no scene is running, when the running scene has no child with this tag, or
  // when that child is of another type. Callers must check.
  return scene ? dynamic_cast<GameScene*>(scene->getChildByTag(Game::kMainSceneLayerTag)) : nullptr;
}

GameScene::~GameScene() {
  // The cast picks the delegate base inside this object. With several bases its address can differ
  // from that of the object, and the comparison needs the same kind of pointer as the one
  // registered.
  releaseIfMine(*AdManager::getInstance(), static_cast<AdManagerDelegate*>(this));
  releaseIfMine(*ShopManager::getInstance(), static_cast<ShopManagerDelegate*>(this));
  const auto leaderboard = LeaderboardService::getInstance();
  if (leaderboard && leaderboard->getListener() == static_cast<LeaderboardListener*>(this))
    leaderboard->setListener(nullptr);
}

bool GameScene::init() {
  // The base turns the touch block on and registers the swallowing listener, which calls the touch
  // handlers overridden here.
  if (!GameLayer::init()) return false;
  _popupDelay = 0.5f;
  _lastGift = 0;
  auto* keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](engine::KeyCode key, void*) {
    if (key == engine::KeyCode::Back) onBackKey();
  };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
  return true;
}

void GameScene::registerWithServices() {
  AdManager::getInstance()->setDelegate(this);
  ShopManager::getInstance()->setDelegate(this);
  if (const auto leaderboard = LeaderboardService::getInstance()) leaderboard->setListener(this);
}

void GameScene::game_prepare() {
  engine::Sprite* container = getContainer();
  const engine::Size box = container->getContentSize();
  // The base creates the container fully transparent; here it becomes an opaque black field of the
  // same size.
  container->setColor(engine::Color3B::BLACK);
  container->setTextureRect(engine::Rect(0, 0, box.width, box.height));
  container->setOpacity(255);
  addBackground();

  _hud = HudLayer::create();
  // The HUD is optional: everything below that uses it checks for null. The controller is not, and
  // without it preparation stops before the menu and the coins are made.
  if (_hud) addChild(_hud, kHudZ);
  _gameplay = Gameplayb2d::create();
  if (!_gameplay) {
    ENGINE_LOG_ERROR(kTag, "the gameplay controller could not be made; no game is prepared");
    return;
  }
  // Set before game_prepare, so a report made during preparation already has a receiver. The HUD
  // exists by then too, so its labels can be updated.
  _gameplay->delegate = this;
  addChild(_gameplay, kGameplayZ);
  _gameplay->game_prepare();

  const std::shared_ptr<Game>& game = Game::getInstance();
  // The flag lives in the shared Game object and outlasts the scene. The first scene finds it
  // unset, sets it and shows the menu; a restart finds it set and goes straight into play; going
  // home clears it, so the next scene shows the menu again.
  if (game->getDidSeeMainMenu()) {
    _gameplay->game_prepare_without_main_menu();
    if (_hud) _hud->animate_onGameStart();
  } else {
    game->setDidSeeMainMenu(true);
    _gameplay->game_prepare_with_main_menu();
    _menu = MenuLayer::create();
    if (_menu) {
      addChild(_menu, kMenuZ);
      showMenuAfterDelay();
    }
  }
  // GameLayer's listener already routes began, moved, ended and cancelled to the handlers
  // below and swallows what they claim.
  addCoins();
  game_check_for_boss_completion_popup();
}

void GameScene::addBackground() {
  const engine::Size size = getContentSize();
  _background = engine::Sprite::create("bg/bg0.png");
  const engine::Size image = _background->getContentSize();
  // Fits the height first, then stretches only the width if the image is still too narrow. An
  // image of 1000 x 2000 on a 1536 x 2048 screen gets 1.024 for the height, which leaves it 1024
  // wide, so the horizontal scale becomes 1.536.
  if (image.height > 0) _background->setScale(size.height / image.height);
  if (image.width > 0 && image.width * _background->getScaleX() < size.width)
    _background->setScaleX(size.width / image.width);
  _background->setPosition(size.width * 0.5f, size.height * 0.5f);
  addChild(_background, kBackgroundZ);
}

void GameScene::addCoins() {
  const engine::Size size = getContentSize();
  _coins = CoinsAmmountSprite::createWithHeight(kCoinsHeight * size.height);
  if (!_coins) return;
  _coins->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // Puts the right edge at 0.95 W: with W = 1000 and a counter 200 wide, x is 850.
  _coins->setPosition(size.width - kCoinsRight * size.width - 0.5f * _coins->getBoundingBox().size.width,
                      getHeaderUIDefaultPosY());
  _coins->setTouchAreaScale(kCoinsTouchArea);
  _coins->setLabelOnRight(false);
  _coins->getCoinsLabel()->setColor(kCoinsLabelColour);
  addChild(_coins, kCoinsZ);
  if (_hud) {
    // The HUD was made before the counter, so it receives the pointer here and is refreshed at
    // once. Later coin reports go through the HUD.
    _hud->coins_sprite = _coins;
    _hud->refresh_coins(0, 0);
  }
}

void GameScene::showMenuAfterDelay() {
  runAction(engine::Sequence::create({
      engine::DelayTime::create(kMenuDelay),
      engine::CallFunc::create([this] {
        // The member is checked again when the delay ends, because didSelect_menu_play may have
        // cleared it.
        if (!_menu) return;
        _menu->animateOnEnter();
        wireMenu();
        game_check_for_customize_buy_new_item();
        game_check_for_powerups_opened();
      }),
  }));
}

void GameScene::didSelect_menu_play() {
  MenuLayer* menu = _menu;
  if (!menu || !_gameplay) return;
  // Cleared before the exit animation starts, so a second tap on play returns above and the back
  // key no longer acts on a menu that is leaving. The local pointer is what the animation's
  // callback removes.
  _menu = nullptr;
  menu->animateOnExit([menu] { menu->removeFromParent(); });
  _gameplay->game_start_from_main_menu();
  if (_hud) _hud->animate_onGameStart();
  PlatformManager::gameplay_start();
}

// --- touches and keys ----------------------------------------------------------------------

bool GameScene::onTouchBegan(engine::Touch* touch, void* event) {
  const float height = getContentSize().height;
  const float y = touch->getStartLocation().y;
  // Returning false leaves the touch unclaimed, so this layer neither starts a game nor throws for
  // it. This override does not consult the base touch block.
  if (y < kFreeStrip * height || y > (1 - kFreeStrip) * height) return false;
  if (!_gameplay) return false;
  // The first touch outside the strips both starts the game and goes on to the controller, so it
  // is not lost as input.
  if (!_gameplay->is_started) gameplay_start();
  return _gameplay->onTouchBegan(touch, event);
}

void GameScene::onTouchMoved(engine::Touch* touch, void* event) {
  if (_gameplay) _gameplay->onTouchMoved(touch, event);
}

void GameScene::onTouchEnded(engine::Touch* touch, void* event) {
  if (_gameplay) _gameplay->onTouchEnded(touch, event);
}

// Only one branch runs for each key release, so a popup must be tested before the screen it
// covers. When nothing listed is open, as during play, the key does nothing.
void GameScene::onBackKey() {
  // The table of the back key, first match wins.
  if (_powerups) {
    didSelect_back_powerups();
  } else if (_knifePopup) {
    didSelect_NewKnife_close();
  } else if (_challenges) {
    didSelect_back_challenges();
  } else if (_settings) {
    didSelect_back_settings();
  } else if (_shop) {
    if (_shop->is_first_page_now())
      didSelect_back_shop();
    else
      _shop->turn_previous_page();
  } else if (_continue) {
    // The offer runs its course: only its buttons decide.
  } else if (_gameOver) {
    didSelect_gameover_home();
  } else if (_menu) {
    // On the menu the back key works as a toggle: one release opens the quit panel and the next
    // closes it.
    if (_exitPopup)
      onExitLayerSelectedNo();
    else
      showExitLayer();
  }
}

void GameScene::showExitLayer() {
  if (_exitPopup) return;
  _exitPopup = ExitLayer::create();
  // If creation fails the pointer stays null, so the next back key tries again.
  if (!_exitPopup) return;
  addChild(_exitPopup, kExitPopupZ);
  if (SPButton* no = _exitPopup->getNoButton()) no->setVoidTouchDownCallback([this] { onExitLayerSelectedNo(); });
  if (SPButton* yes = _exitPopup->getYesButton())
    yes->setVoidTouchDownCallback([] { engine::Director::getInstance()->end(); });
}

void GameScene::onExitLayerSelectedNo() {
  if (!_exitPopup) return;
  _exitPopup->removeFromParent();
  // The tree owned the panel, so the pointer must not outlive its removal. Null also marks the
  // panel as closed for onBackKey and showExitLayer.
  _exitPopup = nullptr;
}

void GameScene::pause_game_on_system_requare() {}

// --- the controller's running reports --------------------------------------------------------

void GameScene::gameplay_start() {
  if (_gameplay) _gameplay->game_start();
}

void GameScene::gameplay_score_didchange(int score) {
  if (_hud && _hud->score_label) _hud->score_label->setString(std::to_string(score));
}

void GameScene::gameplay_stage_didchange(int stage) {
  if (!_hud || !_hud->stage_label) return;
  engine::Label* label = _hud->stage_label;
  // Stops the fade of the stage just completed and any label preparation still waiting from it, so
  // neither can act on the new text.
  label->stopAllActions();
  // Stages 5, 10, 15 and so on are boss stages and show a name instead of a number.
  if (stage % 5 != 0) {
    char text[32];
    std::snprintf(text, sizeof text, "STAGE %i", stage);
    label->setString(text);
    label->setColor(stage > Game::getStage(0) ? kStageGold : engine::Color3B::WHITE);
  } else {
    label->setColor(kStageBossRed);
    // The name comes from the current target. Without one, the label turns red but keeps its old
    // text.
    if (Target* target = _gameplay ? _gameplay->getLastTarget() : nullptr)
      label->setString("BOSS: " + Shop::getBossName(target->getItem()));
  }
  label->runAction(engine::FadeTo::create(kStageFade, 255));
  // Stage 4 prepares nothing, because 5 is a boss stage, while stage 5 prepares "STAGE 6".
  if ((stage + 1) % 5 != 0) {  // a boss's name is known only when its stage comes
    char next[32];
    std::snprintf(next, sizeof next, "STAGE %i", stage + 1);
    // The text is copied into the callback, since the local buffer is gone when the delay ends.
    // The action runs on the label itself, so the captured pointer is used only by that label's
    // own action.
    label->runAction(engine::Sequence::create({
        engine::DelayTime::create(kNextStageLabelDelay),
        engine::CallFunc::create([label, text = std::string(next)] { label->prepareString(text); }),
    }));
  }
}

void GameScene::gameplay_complete_stage(int) {
  if (!_hud || !_hud->stage_label) return;
  // Also cancels a preparation still pending when a stage is completed in less than 0.35 s.
  _hud->stage_label->stopAllActions();
  _hud->stage_label->runAction(engine::FadeTo::create(kStageFade, 0));
}

void GameScene::gameplay_coin_collect(engine::Vec2, float) {
  if (_hud) _hud->refresh_coins(0, 0);
}

void GameScene::shake_screen() {
  if (!_gameplay) return;
  const engine::Size size = getContentSize();
  engine::Sprite* field = _gameplay->getContainer();
  // The push is a fraction of the playing field, with the screen width as fallback. A field 1000
  // wide moves 10 to 20 to the right.
  const float width = field ? field->getContentSize().width : size.width;
  const float y = _gameplay->getPositionY();
  // The way back aims at x = 0 and not at the position found here, so a shake that interrupts
  // another leaves no lasting offset.
  _gameplay->stopActionByTag(kShakeActionTag);
  engine::Action* shake = engine::Sequence::create({
      engine::MoveTo::create(kShakeOut, engine::Vec2(width * engine::randomReal(kShakeMin, kShakeMax), y)),
      engine::EaseElasticOut::create(engine::MoveTo::create(kShakeBack, engine::Vec2(0, y)), kShakePeriod),
  });
  shake->setTag(kShakeActionTag);
  _gameplay->runAction(shake);

  // Every shake adds its own flash over the full screen, which removes itself once faded, so
  // flashes from shakes in quick succession can overlap and none stays behind.
  engine::Sprite* flash = engine::Sprite::create();
  flash->setTextureRect(engine::Rect(0, 0, size.width, size.height));
  flash->setColor(engine::Color3B::WHITE);
  flash->setOpacity(kShakeFlashOpacity);
  flash->setPosition(size.width * 0.5f, size.height * 0.5f);
  addChild(flash, kShakeFlashZ);
  flash->runAction(engine::Sequence::create({
      engine::EaseOut::create(engine::FadeTo::create(kShakeFlashFade, 0), kShakeFlashRate),
      engine::RemoveSelf::create(),
  }));
}

// --- restart and home --------------------------------------------------------------------------

void GameScene::didSelect_gameover_restart() {
  // Once a replacement is under way, further taps are ignored; otherwise each would build another
  // scene during the fade.
  if (_leaving) return;
  Game::getInstance()->setApple_cooldown(engine::randomInt(1, 3));
  replaceWithNewScene();
}

void GameScene::didSelect_gameover_home() {
  if (_leaving) return;
  // Must happen before the restart, because createScene prepares the new game at once and reads
  // the flag there. The check above comes first so that a late tap cannot clear the flag after the
  // next scene has set it.
  Game::getInstance()->setDidSeeMainMenu(false);
  didSelect_gameover_restart();
}

void GameScene::replaceWithNewScene() {
  // Set before the new scene is built and taken back if that fails, so the buttons of this screen
  // work again. createScene fails only before it registers the new layer, so this scene also keeps
  // its service callbacks.
  _leaving = true;
  engine::Scene* next = createScene();
  if (!next) {
    _leaving = false;
    return;
  }
  // The next game is already fully prepared when the fade begins.
  engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kReplaceFadeSeconds, next));
}

// --- the other delegates -----------------------------------------------------------------------

