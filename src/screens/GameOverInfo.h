#pragma once
// What the main scene hands the game over screen about the game just lost (by value).

struct GameOverInfo {
  int score = 0;             ///< score of the lost game
  int stage = 0;             ///< stage reached
  int best_score = 0;        ///< best score after the game
  int best_stage = 0;        ///< best stage after the game
  bool new_best_score = false;  ///< this game set the best score
  bool new_best_stage = false;  ///< this game set the best stage
};
