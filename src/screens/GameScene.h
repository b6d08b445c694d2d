#pragma once
// The one layer that runs the game. It owns the gameplay controller and the header, stacks
// every screen above them by z-order, receives every touch and the back key, and hears the
// controller, the ads manager, the leaderboard service, the shop state and the settings.
//
// A scene is replaced, never reset: restart and home build a new one through a 0.4 s fade,
// while the singletons (session, shop state, power-ups, statistics) carry over. Each new
// scene makes itself the delegate of the shared services; an old scene going away clears a
// delegate only when it still points to itself, so no report reaches a freed scene.
//
// A lost game walks these steps (gameplay_gameover): the best results are stored, then the
// first loss of a game offers the continue; a later loss may roll the extra continue of the
// power-up (its animation, then the gold continue screen); then each completed boss's knife
// is announced by a popup; and finally the game over screen comes.
#include <functional>
#include <string>

#include "app/SystemPauseHandler.h"
#include "engine/input/InputHold.h"
#include "gameplay/Gameplayb2dDelegate.h"
#include "platform/AdManagerDelegate.h"
#include "platform/LeaderboardService.h"
#include "screens/SettingsDelegate.h"
#include "progression/ShopManagerDelegate.h"
#include "progression/ShopTypes.h"
#include "screens/GameLayer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class ChallengesSelectLayer;
class CoinsAmmountSprite;
class ContinueLayer;
class ExitLayer;
class GameOverLayer;
class Gameplayb2d;
class HudLayer;
class KnifeUnlockedPopup;
class MenuLayer;
class PowerupAnimationLayer;
class PowerupsLayer;
class SettingsLayer;
class ShopLayer;

class GameScene : public GameLayer,
                  public Gameplayb2dDelegate,
                  public AdManagerDelegate,
                  public LeaderboardListener,
                  public ShopManagerDelegate,
                  public SettingsDelegate,
                  public SystemPauseHandler {
 public:
  // Z-orders of everything the main scene stacks.
  static constexpr int kBackgroundZ = 1;
  static constexpr int kShakeFlashZ = 10;
  static constexpr int kGameplayZ = 50;
  static constexpr int kMenuZ = 51;
  static constexpr int kGameOverZ = 60;
  static constexpr int kHudZ = 100;
  static constexpr int kShopZ = 125;
  static constexpr int kSettingsZ = 135;
  static constexpr int kCoinsZ = 150;
  static constexpr int kChallengesZ = 160;
  static constexpr int kContinueZ = 200;
  static constexpr int kPowerupsZ = 250;
  static constexpr int kPowerupAnimationZ = 700;
  static constexpr int kKnifePopupZ = 1000;
  static constexpr int kExitPopupZ = 9999;
  /// The fade of restart and home, through black.
  static constexpr float kReplaceFadeSeconds = 0.4f;

  /// An engine scene holding a new main scene layer (tag 11247), made the delegate of the
  /// shared services, with its game prepared. Null when the layer cannot be made.
  static engine::Scene* createScene();
  static GameScene* create();
  /// The main scene layer of the running scene, or null.
  static GameScene* getRunning();

  ~GameScene() override;
  bool init() override;

  /// Builds a game: the background, the controller and the header, the menu on the first
  /// game of the process (or after home), the touch routing, the apple counter and any boss
  /// knife still to be announced.
  void game_prepare();

  bool onTouchBegan(engine::Touch* touch, void* event) override;
  void onTouchMoved(engine::Touch* touch, void* event) override;
  void onTouchEnded(engine::Touch* touch, void* event) override;
  void onBackKey();

  // --- Gameplayb2dDelegate ----------------------------------------------------------------
  void gameplay_start() override;
  void gameplay_gameover(bool secondChanceAllowed) override;
  void gameplay_score_didchange(int score) override;
  void gameplay_stage_didchange(int stage) override;
  void gameplay_complete_stage(int stage) override;
  void gameplay_coin_collect(engine::Vec2 position, float amount) override;
  void shake_screen() override;
  void open_powerup_animation_layer(POWERUP_TYPE type) override;

  // --- the flow after a loss ----------------------------------------------------------------
  void game_show_continue(bool extra);
  void didSelect_continue_continue();
  void didSelect_continue_no_thanks();
  void after_powerup_animation_end(POWERUP_TYPE type);
  /// Announces the first completed boss whose knife is not owned yet; false when there is
  /// none or a popup is already up.
  bool game_check_for_boss_completion_popup();
  void didSelect_NewKnife_equip();
  void didSelect_NewKnife_close();

  // --- play, restart, home, quit ------------------------------------------------------------
  void didSelect_menu_play();
  void didSelect_gameover_restart();
  void didSelect_gameover_home();
  void showExitLayer();
  void onExitLayerSelectedNo();
  /// A game keeps its state while the application is in the background.
  void pause_game_on_system_requare() override;

  // --- buttons of the menu and the game over screen -----------------------------------------
  void didSelect_menu_challenges();
  void didSelect_settings();
  void didSelect_menu_powerups();
  void didSelect_menu_customize();
  void didSelect_gameover_customize();
  void didSelect_menu_leaderboards();
  void didSelect_menu_rate();
  void didSelect_menu_facebook();
  void didSelect_menu_instagram();
  void didSelect_menu_gift();
  void didSelect_gameover_gift();
  void didSelect_gameover_share();
  void didSelect_gameover_video();
  /// The customize button (the menu's, else the game over screen's) flashes while a random
  /// unlock of page 0, 1 or 2 is affordable and the free gift's timer is running; true then.
  bool game_check_for_customize_buy_new_item();
  /// The menu's power-ups button flashes while a power-up is unlocked and the player has not
  /// opened the power-ups screen since; true then.
  bool game_check_for_powerups_opened();

  // --- rewards, the gift and the outside services (GameSceneRewards.cpp, GameSceneGift.cpp,
  // GameSceneAppleBurst.cpp, GameSceneHints.cpp, GameSceneServices.cpp, GameSceneShare.cpp) --
  // Whatever a reward pays is stored the moment it is granted; the effects only show it.
  /// The apple burst that shows a reward already paid: a dark overlay with "+amount" and
  /// `count` apples bursting around `position`. No input from its start until the overlay
  /// has faded out, then `done`.
  void coins_effect(int count, int amount, engine::Vec2 position, std::function<void()> done = {});
  /// The free gift's bonus apples of the power-up, once its animation has ended.
  void give_gift_bonus();
  /// The apples the last free gift paid (0 before the first).
  int getLastGift() const { return _lastGift; }
  /// Lets go of any input this scene still holds off (a burst or share cut short).
  void onExit() override;
  /// Whether a share is under way (from its tap until the host has answered).
  bool isSharing() const { return _sharing; }
  /// The text a share carries: the best stage and score and the store page.
  static std::string shareText();
  /// The share picture's file in the writable directory.
  static constexpr const char* kSnapshotFile = "snapshot.png";

  // --- side screens: settings, power-ups, challenges (GameSceneSideScreens.cpp) ----------
  void didSelect_back_settings();
  void didSelect_back_powerups();
  void didSelect_back_challenges();
  /// A reward of the settings or challenges screen: `amount` apples paid and stored at once,
  /// the counter and the show `delay` seconds later.
  void give_apple_from_settings(int amount, float delay);
  SettingsLayer* getSettings() const { return _settings; }
  PowerupsLayer* getPowerups() const { return _powerups; }
  ChallengesSelectLayer* getChallenges() const { return _challenges; }

  // --- the shop (GameSceneShop.cpp) -----------------------------------------------------------
  /// Removes the shop, then runs the customize hint.
  void didSelect_back_shop();
  /// Pays for a random unlock of an apple page and lets the shop spin for the knife; short of
  /// apples, only the notice. Nothing is charged when the shop starts no spin.
  void didSelect_shop_unlock_random(SHOP_ITEM_KNIFE_CATEGORY page);
  /// A second tap on the knife in use: back to the game, its knives popping in the new skin.
  void didSelect_shop_item_double_select();
  // The shop's videos and the direct unlock (GameSceneShopRewards.cpp).
  /// The shop's video for apples, when one is available.
  void didSelect_shop_video();
  /// A video towards the previewed knife, when one is available; the knife is remembered now.
  void didSelect_shop_knifepreview_video();
  /// Buys the previewed knife for the page's unlock-now price; short of apples, the notice.
  void didSelect_shop_knifepreview_unlock_now(SHOP_ITEM_KNIFE_CATEGORY page);
  ShopLayer* getShop() const { return _shop; }

  // --- the other delegates --------------------------------------------------------------------
  void ad_video_didchange_state(WATCH_VIDEO_TYPE purpose, WATCH_VIDEO_STATE state) override;
  void onConnectionStatusChanged(int status) override;
  void shop_item_selected_didchange(SHOP_ITEM item) override;
  void settings_did_change(settings_type type) override;

  // --- what tests and the host read ---------------------------------------------------------
  Gameplayb2d* getGameplay() const { return _gameplay; }
  HudLayer* getHud() const { return _hud; }
  MenuLayer* getMenu() const { return _menu; }
  GameOverLayer* getGameOver() const { return _gameOver; }
  ContinueLayer* getContinue() const { return _continue; }
  KnifeUnlockedPopup* getKnifePopup() const { return _knifePopup; }
  PowerupAnimationLayer* getPowerupAnimation() const { return _powerupAnimation; }
  ExitLayer* getExitPopup() const { return _exitPopup; }
  CoinsAmmountSprite* getCoins() const { return _coins; }
  float getPopupDelay() const { return _popupDelay; }
  /// Whether restart or home has begun replacing the scene.
  bool isLeaving() const { return _leaving; }

 private:
  void addBackground();
  void addCoins();
  void registerWithServices();
  void showMenuAfterDelay();
  void wireMenu();
  void wireGameOver();
  /// Steps 6 and 7 of a loss: the boss knife popups, then the game over screen.
  void finishGameOver();
  void showGameOverScreen();
  bool rollExtraContinue(bool secondChanceAllowed);
  void replaceWithNewScene();
  void removeContinue();

  Gameplayb2d* _gameplay = nullptr;  // children, owned by the tree; null while not shown
  HudLayer* _hud = nullptr;
  GameOverLayer* _gameOver = nullptr;
  ExitLayer* _exitPopup = nullptr;
  CoinsAmmountSprite* _coins = nullptr;
  engine::Sprite* _background = nullptr;
  MenuLayer* _menu = nullptr;
  KnifeUnlockedPopup* _knifePopup = nullptr;
  ContinueLayer* _continue = nullptr;
  PowerupAnimationLayer* _powerupAnimation = nullptr;
  ShopLayer* _shop = nullptr;  // the shop while it is open
  float _popupDelay = 0.5f;
  int _lastGift = 0;

  // Side screens (GameSceneSideScreens.cpp): children, owned by the tree; null while closed.
  SettingsLayer* _settings = nullptr;
  PowerupsLayer* _powerups = nullptr;
  ChallengesSelectLayer* _challenges = nullptr;

  /// The results of the loss being handled, kept for the game over screen.
  struct LossRecord {
    int score = 0;
    int stage = 0;
    int bestScore = 0;
    int bestStage = 0;
    bool newBestScore = false;
    bool newBestStage = false;
    bool videoAvailable = false;
  };
  LossRecord _loss;
  /// A game over interrupted by a knife popup, resumed when the last popup closes.
  bool _gameOverInterrupted = false;
  bool _leaving = false;

  // --- rewards (GameSceneRewards.cpp and its neighbours) ------------------------------------
  /// Pays a watched video's reward for `purpose` now and shows it 0.25 s later.
  void giveVideoReward(WATCH_VIDEO_TYPE purpose);
  void showVideoReward(WATCH_VIDEO_TYPE purpose, int apples);
  /// The bursts under way share one hold on input, let go when the last has faded.
  engine::InputHold _burstInputHold;
  int _burstsHoldingInput = 0;
  /// A share holds input from its tap until the host has answered.
  engine::InputHold _shareInputHold;
  /// The knife a knife video was asked for; it gets the video whatever is shown when it ends.
  SHOP_ITEM _videoKnife = 0;
  /// Counts a watched knife video now; at the last one the knife is owned and equipped.
  void giveKnifeVideo(SHOP_ITEM knife);
  void showKnifeVideo(SHOP_ITEM knife, bool unlocked);
  /// An unlocked knife becomes the one in use (random mode off), through the shop when open.
  void equipUnlockedKnife(SHOP_ITEM knife);
  /// The share picture drawn and saved, then handed to the host with its text.
  void renderAndShare();
  /// The host's answer to a share (or a share that failed before reaching it).
  void shareDidFinish(bool shared);
  /// From the share tap until the share has finished.
  bool _sharing = false;
};
