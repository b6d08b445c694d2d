#pragma once
// A play field as the gameplay controller builds it: a 540 x 960 view with the medium
// resource set, a physics layer updated every frame that records every contact it hands on,
// its 9:16 play area, the target skeleton preloaded as start-up does, a private writable
// directory (shop state, power-ups, settings start fresh) and a record of every sound asked
// for. With `headless` a real offscreen surface draws the frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/AppRunner.h"
#include "engine/base/Director.h"
#include "engine/platform/AudioEvent.h"
#include "engine/scene/Scene.h"
#include "gameplay/SPPhysicsLayer.h"
#include "gameplay/Target.h"

class ContactLayer : public SPPhysicsLayer {
 public:
  static ContactLayer* create() { return engine::createAutoreleased<ContactLayer>(); }
  void collisionContactDidBegin(SPPhysicsSprite* a, SPPhysicsSprite* b, engine::Vec2 point,
                                SPPhysicsContact contact) override {
    begins.emplace_back(a, b);
  }
  /// Whether a contact between the two began, in either order.
  bool touched(const SPPhysicsSprite* a, const SPPhysicsSprite* b) const;

  std::vector<std::pair<SPPhysicsSprite*, SPPhysicsSprite*>> begins;
};

class PlayFieldTest : public ::testing::Test {
 protected:
  static constexpr float kWidth = 540;
  static constexpr float kHeight = 960;
  static float contentScale() { return 768.0f / (0.8f * kWidth); }

  /// An offscreen surface that draws every frame (render tests).
  virtual bool headless() const { return false; }

  void SetUp() override;
  void TearDown() override;

  void frames(int count) { engine::Director::getInstance()->stepFixedFrames(count); }
  b2World* world() const { return layer->getWorld(); }
  engine::Size playArea() const { return layer->getContainer()->getContentSize(); }

  /// A target as the stage controller makes one: half the play width across, at the centre
  /// of the play field, prepared for `knifes` knives; knives sized 0.1 x the play area.
  Target* addTarget(SHOP_ITEM item, int knifes = 7, float scale = 1.0f);

  /// Paths of the effects played since SetUp.
  std::vector<std::string> playedSounds() const;

  std::unique_ptr<engine::AppRunner> runner;
  engine::Scene* scene = nullptr;
  ContactLayer* layer = nullptr;
  std::string dataDir;
  std::vector<engine::AudioEvent> audio;
};
