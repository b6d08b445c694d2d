/*
 * Collects a check's numbers by going from the running scene to its gameplay; if either is absent,
 * score and stage keep their defaults.
 */
#include "GameStateProbe.h"

#include "app/Game.h"
#include "gameplay/Gameplayb2d.h"
#include "screens/GameScene.h"

namespace tarvix::host {

SessionState readGameState() {
  SessionState state;
  if (GameScene* scene = GameScene::getRunning()) {
    if (Gameplayb2d* gameplay = scene->getGameplay()) {
      state.score = gameplay->getScore();
      state.stage = gameplay->stage;
    }
  }
  // Read in either case, since the stored apples need no scene.
  state.apples = Game::getCoins();
  return state;
}

}  // namespace tarvix::host
