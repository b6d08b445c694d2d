#pragma once
// How the gameplay controller reports to its owner (the main scene, or the play harness).
// Every operation has an empty body, so an owner overrides only what it shows. The controller
// holds its delegate without owning it.
#include "engine/math/Vec2.h"
#include "progression/PowerupTypes.h"

class Gameplayb2dDelegate {
 public:
  virtual ~Gameplayb2dDelegate() = default;

  /// The owner's "start the game now": it calls the controller's game_start().
  virtual void gameplay_start() {}
  /// The game is lost (0.3 s after the bounce). `secondChanceAllowed` is the controller's
  /// permission for the owner to consider a further continue.
  virtual void gameplay_gameover(bool secondChanceAllowed) {}
  virtual void gameplay_score_didchange(int score) {}
  /// A target has been created; `stage` is its 1-based number.
  virtual void gameplay_stage_didchange(int stage) {}
  /// The current target has taken its last knife; `stage` is the number of the next stage.
  virtual void gameplay_complete_stage(int stage) {}
  /// Apples were collected at `position` (controller space); `amount` is always 0.
  virtual void gameplay_coin_collect(engine::Vec2 position, float amount) {}
  /// A knife struck a knife.
  virtual void shake_screen() {}
  /// A power-up acted during play; the owner shows its animation and resumes the game.
  virtual void open_powerup_animation_layer(POWERUP_TYPE type) {}
};
