#pragma once
// The in-game header above the play field: the score on the left of the header line, the
// stage label above the target and the apple counter at the top right. It lets every tap
// through to the layers below.
//
// The main scene sets the label texts and colours and hands the header its coin display,
// which it creates itself.
#include "screens/GameLayer.h"

class CoinsAmmountSprite;

class HudLayer : public GameLayer {
 public:
  static HudLayer* create();

  static constexpr engine::Color3B kScoreColor{244, 181, 76};

  /// The two labels, transparent until the game starts.
  bool init() override;

  /// Both labels fade in (out) over 0.2 s. The argument is not used.
  void animate_onGameStart();
  void animate_onGameEnd(bool gameOver);
  /// Shows `amount` apples (the stored balance when `amount` < 1) on the coin display and
  /// keeps its right edge 0.05 W from the screen's; after `delay` seconds when positive.
  void refresh_coins(float delay, int amount);

  /// Claims nothing, so taps reach the game.
  bool onTouchBegan(engine::Touch* touch, void* event) override;

  engine::Label* score_label = nullptr;  // children, owned by the tree
  engine::Label* stage_label = nullptr;
  /// Not owned; set by the main scene after it made the counter.
  CoinsAmmountSprite* coins_sprite = nullptr;
};
