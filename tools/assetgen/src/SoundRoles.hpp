// The mix: every sound has a role and every role its level. The hits set the level of play;
// the loss is at least as present; the stage start and the UI sit under them. Ceilings leave
// room for the sounds that play together (a hit with an apple, the last hit with its burst).
#pragma once

#include "Synth.hpp"

namespace assetgen {

enum class SoundRole {
  Throw,       // the whoosh before a hit
  Hit,         // a knife sticks (logs and bosses alike)
  Apple,       // an apple is cut, in the frame of a hit
  Burst,       // the last knife breaks the target, a frame after its hit
  Loss,        // the clash that loses the game
  LossSpike,   // the ring that goes with the clash
  GameOver,    // the game over screen
  StageStart,  // a new target appears
  BossIntro,   // a boss announces itself
  BossPhase,   // a boss changes its look
  Reward,      // fanfares, unlocks, apples and power-ups
  Ui,          // buttons, selections, the continue countdown
  UiTick,      // ticks that come many at a time (the random unlock's beeps)
};

inline Level levelOf(SoundRole role) {
  switch (role) {
    case SoundRole::Throw:
      return {-22, -8};
    case SoundRole::Hit:
      return {-18, -6};
    case SoundRole::Apple:
      return {-19, -8};
    case SoundRole::Burst:
      return {-17, -7};
    case SoundRole::Loss:
      return {-16, -5};
    case SoundRole::LossSpike:
      return {-20, -9};
    case SoundRole::GameOver:
      return {-16, -4};
    case SoundRole::StageStart:
      return {-21, -8};
    case SoundRole::BossIntro:
      return {-16, -4};
    case SoundRole::BossPhase:
      return {-18, -6};
    case SoundRole::Reward:
      return {-17, -4};
    case SoundRole::Ui:
      return {-21, -8};
    case SoundRole::UiTick:
      return {-23, -10};
  }
  return {-20, -6};
}

}  // namespace assetgen
