// The frames around a knife that sticks, in the real main scene with its header: the frame in
// which the stick is handled (score, sound, debris, the target's hit animation), the frame
// after it, and the frames of a stage's end (the burst, the next target). Ordinary frames of
// the same play are the reference.
//
// The floor of each frame: a raw Box2D world with copies of the game's bodies as the frame
// found them, stepped as the play field steps (RawWorld.h). After a stick, the new debris
// pieces make Box2D's own share of the frame large.
//
// The stages: a log with five knives turning a full turn every 2 s at an even speed, a knife
// thrown every 0.4 s, so the knives land 72 degrees apart and every throw sticks.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "BenchStats.h"
#include "RawWorld.h"
#include "gameplay/Gameplayb2d.h"

namespace {

constexpr int kFramesPerThrow = 24;

level_struct evenLog(int, int) {
  level_struct level;
  level.target = 2000;
  level.knifes_count = 5;
  level.add_segment(360, 2, LEVEL_EASE_IN_OUT, 1);
  return level;
}

void BM_FramesAroundAStuckKnife(benchmark::State& state) {
  BenchGame game;
  if (!game.open()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  if (!game.play(evenLog)) {
    state.SkipWithError("the main scene could not be played");
    return;
  }
  Samples stick, after, stageEnd, ordinary;
  Samples stickFloor, afterFloor, stageEndFloor, ordinaryFloor;
  int bounces = 0;
  for (auto _ : state) {
    Gameplayb2d* gameplay = game.gameplay();
    if (!gameplay || gameplay->is_game_over) {
      ++bounces;
      game.play(evenLog);
      gameplay = game.gameplay();
    }
    game.tapMiddle();
    double stickSeconds = 0;
    bool stuckLastFrame = false;
    for (int f = 0; f < kFramesPerThrow; ++f) {
      const int scoreBefore = gameplay->score;
      const int stageBefore = gameplay->stage;
      RawWorld raw(gameplay->getWorld());
      const double seconds = timed([&] { game.frame(); });
      const double floor = timed([&] { raw.step(); });
      gameplay = game.gameplay();
      const bool stuck = gameplay->score != scoreBefore;
      if (stuck) {
        stickSeconds = seconds;
        stick.add(seconds);
        stickFloor.add(floor);
      } else if (gameplay->stage != stageBefore || gameplay->complete_pending) {
        stageEnd.add(seconds);
        stageEndFloor.add(floor);
      } else if (stuckLastFrame) {
        after.add(seconds);
        afterFloor.add(floor);
      } else {
        ordinary.add(seconds);
        ordinaryFloor.add(floor);
      }
      stuckLastFrame = stuck;
    }
    state.SetIterationTime(stickSeconds);
  }
  state.counters["sticks"] = static_cast<double>(stick.size());
  state.counters["bounces"] = bounces;
  reportMicroseconds(state, "stick", stick, true);
  reportMicroseconds(state, "next", after, true);
  reportMicroseconds(state, "stage_end", stageEnd, true);
  reportMicroseconds(state, "ordinary", ordinary, true);
  reportMicroseconds(state, "stick_box2d", stickFloor, true);
  reportMicroseconds(state, "next_box2d", afterFloor, true);
  reportMicroseconds(state, "stage_end_box2d", stageEndFloor, true);
  reportMicroseconds(state, "ordinary_box2d", ordinaryFloor);
}
BENCHMARK(BM_FramesAroundAStuckKnife)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
