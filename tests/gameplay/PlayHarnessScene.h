#pragma once
// A small scene to play the controller on without the main scene's screens: the background,
// the controller, the header and the apple counter, with a stand-in owner that shows the score and the stage
// and starts a new game after a loss. Taps outside the top and bottom 5 % of the screen
// throw, as in the main scene.
//
// The first game rests with its knife under an imaginary menu: the first tap is "play". A
// restart goes straight to the first target, as the game's restart does.
#include "engine/scene/Scene.h"
#include "gameplay/Gameplayb2dDelegate.h"

namespace engine {
struct Touch;
class Sprite;
}  // namespace engine

class Gameplayb2d;
class HudLayer;
class PowerupAnimationLayer;

class PlayHarnessScene : public engine::Scene, public Gameplayb2dDelegate {
 public:
  /// `restart`: a game after a loss (no menu knife, the first target at once).
  static PlayHarnessScene* create(bool restart = false);
  bool init(bool restart);
  using engine::Scene::init;

  /// What start-up would have loaded before the first game: the skeletons the game uses,
  /// every sound effect, the power-ups and statistics documents.
  static void preload();

  /// A loss is followed by a new game after this long.
  static constexpr float kRestartSeconds = 1.5f;

  Gameplayb2d* getGameplay() const { return _gameplay; }
  HudLayer* getHud() const { return _hud; }
  /// Games lost in this scene (one at most: a loss replaces the scene).
  int getLosses() const { return _losses; }

  // Gameplayb2dDelegate.
  void gameplay_start() override;
  void gameplay_gameover(bool secondChanceAllowed) override;
  void gameplay_score_didchange(int score) override;
  void gameplay_stage_didchange(int stage) override;
  void gameplay_complete_stage(int stage) override;
  void gameplay_coin_collect(engine::Vec2 position, float amount) override;
  void shake_screen() override;
  void open_powerup_animation_layer(POWERUP_TYPE type) override;

 protected:
  bool onTouchBegan(engine::Touch* touch);
  void addBackground();
  void addCoins();

  Gameplayb2d* _gameplay = nullptr;  // children, owned by the tree
  HudLayer* _hud = nullptr;
  PowerupAnimationLayer* _powerupLayer = nullptr;
  bool _menuShown = false;
  int _losses = 0;
};

/// Preloads and runs (or, with a scene already running, replaces it by) the harness scene.
/// False when the scene cannot be made.
bool runPlayHarness();
