#pragma once
// One game per test: a fresh director with a 540 x 960 view at the content scale of that
// screen, the generated HD resources, a private writable directory (empty settings store and
// documents), a seeded random engine, the skeletons and sounds start-up would preload, a
// record of every sound and vibration, and a controller in a scene whose touch listener
// passes taps on as the main scene does. Frames are the fixed 1/60 s; taps go through the
// dispatcher.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/SoundTypes.h"
#include "engine/base/Director.h"
#include "engine/platform/AudioEvent.h"
#include "engine/platform/DeviceRecorder.h"
#include "engine/scene/Scene.h"
#include "gameplay/Gameplayb2d.h"
#include "gameplay/Gameplayb2dDelegate.h"
#include "gameplay/level_struct.h"

namespace engine::skeleton {
class SkeletonAnimation;
}

/// Remembers what the controller reported.
class RecordingDelegate : public Gameplayb2dDelegate {
 public:
  void gameplay_start() override { ++starts; }
  void gameplay_gameover(bool allowed) override { gameovers.push_back(allowed); }
  void gameplay_score_didchange(int score) override { scores.push_back(score); }
  void gameplay_stage_didchange(int stage) override { stages.push_back(stage); }
  void gameplay_complete_stage(int stage) override { completed.push_back(stage); }
  void gameplay_coin_collect(engine::Vec2, float amount) override { coins.push_back(amount); }
  void shake_screen() override { ++shakes; }
  void open_powerup_animation_layer(POWERUP_TYPE type) override { powerups.push_back(type); }

  int starts = 0;
  std::vector<bool> gameovers;
  std::vector<int> scores;
  std::vector<int> stages;
  std::vector<int> completed;
  std::vector<float> coins;
  int shakes = 0;
  std::vector<POWERUP_TYPE> powerups;
};

/// A stage: `knives` to stick into `target`, turning clockwise a full turn every 2 s unless
/// `spin` is false, with apples, obstacles and pre-stuck knives at the given rim angles.
level_struct makeLevel(int knives, SHOP_ITEM target = 2000, bool spin = true, std::vector<float> apples = {},
                       std::vector<float> obstacles = {}, std::vector<float> stuck = {});

class GameplayTest : public ::testing::Test {
 protected:
  static constexpr float kWidth = 540;
  static constexpr float kHeight = 960;
  static float contentScale() { return 768.0f / (0.8f * kWidth); }

  void SetUp() override;
  void TearDown() override;

  /// The controller with the recording delegate, in the running scene, prepared.
  void makeController();
  /// makeController, then a restart-style game (the first target at once) with stages from
  /// `source`, started.
  void startGame(std::function<level_struct(int stage, int score)> source);

  void frames(int count) { engine::Director::getInstance()->stepFixedFrames(count); }
  /// A tap in the middle of the screen, through the dispatcher.
  void tap();
  void tapAt(engine::Vec2 point);
  /// Taps and runs frames until the thrown knife is resolved (stuck or bounced), at most
  /// `maxFrames`. Returns the frames it took, or -1.
  int throwKnife(int maxFrames = 40);
  /// Runs frames until `done` holds, at most `maxFrames`; returns the frames run or -1.
  int runUntil(const std::function<bool()>& done, int maxFrames);

  /// Whether the audio engine was asked to play the sound (any of its variants).
  bool played(gSound sound) const;
  int playCount(gSound sound) const;
  void clearSounds() { audio.clear(); }

  /// A skeleton child of the controller whose track 0 plays `animation`, or null.
  engine::skeleton::SkeletonAnimation* skeletonPlaying(const std::string& animation) const;

  /// The play area's size.
  engine::Size area() const;

  engine::Scene* scene = nullptr;
  Gameplayb2d* gameplay = nullptr;
  RecordingDelegate recorder;
  std::shared_ptr<engine::DeviceRecorder> device;
  std::vector<engine::AudioEvent> audio;
  std::string dataDir;
};
