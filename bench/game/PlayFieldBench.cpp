// The frame logic of the busiest boss field (no drawing), beside its floor: a raw Box2D world
// with the same bodies, stepped as the play field steps (two steps of 1/60 s, 12 velocity and
// 8 position iterations), its moved bodies placed where the game placed them that frame (the
// turning rim has to be moved for Box2D to see it turn). A second raw world that is only
// stepped, nothing moved, gives the bare stepping cost ("step_only").
//
// The field: a boss with five knife obstacles and five apples on its rim, twenty knives stuck
// between them, a full eased turn every 3 s, and a knife waiting to be thrown.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "BenchGame.h"
#include "BenchStats.h"
#include "RawWorld.h"
#include "gameplay/Gameplayb2d.h"
#include "gameplay/SPPhysicsLayer.h"

namespace {

level_struct busiestBossField(int, int) {
  level_struct level;
  level.target = 2028;
  level.knifes_count = 25;
  level.add_segment(360, 3, LEVEL_EASE_IN_OUT, 1);
  level.apples = {36, 108, 180, 252, 324};
  level.obstacles = {0, 72, 144, 216, 288};
  for (int i = 0; i < 20; ++i) level.add_knife(9.0f + 18.0f * static_cast<float>(i));
  return level;
}

void BM_BusiestBossFieldFrame(benchmark::State& state) {
  BenchGame game;
  if (!game.open()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  if (!game.play(busiestBossField, 120)) {
    state.SkipWithError("the main scene could not be played");
    return;
  }
  b2World* world = game.gameplay()->getWorld();
  RawWorld floor(world), still(world);
  Samples work, raw, stepOnly;
  for (auto _ : state) {
    const double seconds = timed([&] { game.frame(); });
    work.add(seconds);
    if (std::size_t(world->GetBodyCount()) != floor.bodies.size()) floor = RawWorld(world);
    floor.readPlacements();
    raw.add(timed([&] { floor.frame(); }));
    stepOnly.add(timed([&] { still.step(); }));
    state.SetIterationTime(seconds);
  }
  state.counters["bodies"] = static_cast<double>(floor.bodies.size());
  reportMicroseconds(state, "frame", work);
  reportMicroseconds(state, "box2d_floor", raw);
  reportMicroseconds(state, "step_only", stepOnly);
  reportRatio(state, "ratio", work, raw);
  reportRatio(state, "ratio_step_only", work, stepOnly);
}
BENCHMARK(BM_BusiestBossFieldFrame)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
