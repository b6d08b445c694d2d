/*
 * Builds the target's picture and circle body, places apples, obstacles and knives on its rim, and
 * plays the reactions to hits and the final burst. createWithSize only stores values; prepare must
 * follow, since it applies the scale and makes the skeleton and the body. Rim objects are placed
 * in target space and become children, so they turn with the target. Hits go through hit_effect,
 * whose counter and phase flag choose the animation. A target without a skeleton still counts its
 * hits and throws its knives.
 */
#include "gameplay/Target.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "app/Game.h"
#include "app/SoundDirector.h"
#include "app/SpaceDirector.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionsColor.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsMotion.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "gameplay/BodyBuilder.h"
#include "gameplay/BodyCategory.h"
#include "progression/Powerups.h"
#include "progression/PowerupsManager.h"

namespace {

constexpr const char* kTag = "TARGET";
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
/// Wooden logs react a little faster than the bosses.
constexpr float kWoodTimeScale = 1.2f;

float radians(float degrees) { return degrees * kRadiansPerDegree; }

}  // namespace

Target* Target::createWithSize(b2World* world, engine::Size size, float scale, SHOP_ITEM item) {
  Target* target = BodyBuilder::create<Target>(world, size);
  if (!target) return nullptr;
  target->scale = scale;
  target->item = item;
  return target;
}

std::string Target::get_spine_skin(SHOP_ITEM item) {
  char name[32];
  std::snprintf(name, sizeof name, "target_%i", item - SHOP_ITEM_FIRST_TARGET);
  return name;
}

std::string Target::get_spine_death_animation(SHOP_ITEM item) {
  if (is_boss(item)) return get_spine_skin(item);
  return engine::randomInt(0, 1) == 0 ? "destroy" : "destroy2";
}

// Sine goes with x and cosine with y because the angle starts at the top and runs clockwise. On a
// 200 by 200 target, angle 90 at distance 100 gives (200, 100), the middle of the right edge.
engine::Vec2 Target::rimPoint(float angle, float distance) const {
  const engine::Size& content = getContentSize();
  return {content.width / 2 + distance * std::sin(radians(angle)),
          content.height / 2 + distance * std::cos(radians(angle))};
}

// Call once: each call multiplies the size by the scale again, while an existing picture or body
// is kept. The size is scaled first because the picture is fitted to it: 200 at scale 0.8 becomes
// 160.
void Target::prepare(int knifeCount) {
  size = engine::Size(size.width * scale, size.height * scale);
  setTextureRect(engine::Rect(0, 0, size.width, size.height));
  setOpacity(0);  // the skeleton child is what shows
  preparePicture();
  prepareBody();
  knifes_left = knifeCount;
}

bool Target::preparePicture() {
  if (animation) return true;
  engine::skeleton::SkeletonAnimation* made =
      SpaceDirector::getInstance()->get_spine_skeleton_animation("spine/target/", "trunk_brake", true, true, 1);
  if (!made) {
    ENGINE_LOG_ERROR(kTag, "skeleton trunk_brake not available; target %i shows nothing", item);
    return false;
  }
  animation = made;
  made->clearTracks();
  made->update(0);
  if (!made->setSkin(get_spine_skin(item))) {
    ENGINE_LOG_WARN(kTag, "target %i has no skin; showing the first log", item);
    made->setSkin(get_spine_skin(SHOP_ITEM_FIRST_TARGET));
  }
  // Measured after the skin is set, so the scale fits the skin that shows: bounds 400 wide in a
  // target of 160 give a scale of 0.4. With a width of 0 the division is skipped and the skeleton
  // keeps its scale.
  const float boundsWidth = made->getBoundingBox().size.width;
  if (boundsWidth > 0) {
    made->setScale(size.width / boundsWidth);
  } else {
    ENGINE_LOG_WARN(kTag, "skin of target %i has no visible part", item);
  }
  made->setPosition(size.width / 2, size.height / 2);
  made->setAnimation(0, "idle", true);
  addChild(made);
  if (!is_boss(item)) made->setTimeScale(kWoodTimeScale);
  return true;
}

void Target::prepareBody() {
  if (body) return;
  b2Body* made = BodyBuilder::createBody(this, world, b2_staticBody);
  BodyFixtureSpec fixture;
  fixture.category = BODY_CATEGORY_TARGET;
  fixture.mask = BODY_MASK_TARGET;
  // The radius is half the bounding box's width turned into metres: 160 points give 80 / 32 = 2.5.
  BodyBuilder::addCircle(this, made, getBoundingBox().size.width / 2 / kPixelsPerMeter, fixture);
  body_follows_sprite = true;
}

void Target::add_apples(float angle) {
  const float w = getContentSize().width;
  Apple* apple = Apple::create(world, engine::Size(0.2f * w, 0.2f * w));
  if (!apple) return;
  apple->setTag(kAppleTag);
  addChild(apple);
  apples.emplace_back(apple);
  const auto& powerups = PowerupsManager::getInstance();
  bool golden = false;
  if (powerups->is_powerup_unlocked(POWERUP_GOLDEN_APPLE)) {
    const int percent = Powerups::get_powerup_percents(
        POWERUP_GOLDEN_APPLE, powerups->get_powerup_level(POWERUP_GOLDEN_APPLE));
    // The roll is compared with the percentage, so 20 accepts rolls 1 to 20. Without the unlocked
    // power-up there is no roll and the apple is a plain one.
    golden = engine::randomInt(1, 100) <= percent;
  }
  apple->prepare(golden);
  apple->setRotation(angle);
  // Read after prepare, so that any size or scale set there counts. On a target 200 wide, an apple
  // 40 wide is centred 100 + 20 = 120 from the middle, which puts its inner edge on the rim.
  const float appleWidth = apple->getContentSize().width * apple->getScaleX();
  apple->setPosition(rimPoint(angle, w / 2 + appleWidth / 2));
}

void Target::add_obstacle(float angle) {
  const float w = getContentSize().width;
  Obstacle* obstacle = Obstacle::create(world, engine::Size(0.15f * w, 0.15f * w));
  if (!obstacle) return;
  obstacle->setTag(kObstacleTag);
  addChild(obstacle, -1);
  obstacles.emplace_back(obstacle);
  obstacle->prepare();
  obstacle->setRotation(angle);
  obstacle->setPosition(rimPoint(angle, w / 2));
}

void Target::add_knife(float angle, SHOP_ITEM skin) {
  const float w = getContentSize().width;
  engine::Size knifeSize;
  if (knife_size) {
    knifeSize = knife_size(skin);
  } else {
    // The game's knives are 0.1 of the play area each way and a target is half its width.
    knifeSize = engine::Size(0.2f * w, 0.2f * w * 1.77f);
  }
  Knife* knife = Knife::createWithSize(world, knifeSize);
  if (!knife) return;
  addChild(knife, -1);
  knife->prepare(skin);
  // A static body is not moved by forces or gravity, so the knife stays where its sprite puts it;
  // the flag below makes the sprite drive the body.
  if (knife->body) knife->body->SetType(b2_staticBody);
  knife->body_follows_sprite = true;
  knife->setRotation(angle + 180);  // the tip points into the target
  knife->setIs_in_target(true);
  knife->setTag(kStuckKnifeTag);
  BodyBuilder::makeSolid(knife);
  knifes.emplace_back(knife);
  knife->setPosition(rimPoint(angle, w / 2));
}

// The delta is signed, so a stuck knife is counted with -1: 3 becomes 2, and 1 with -5 stops at 0.
void Target::decrease_knifes_count(int delta) { knifes_left = std::max(0, knifes_left + delta); }

gSound Target::stateSound(SHOP_ITEM item) {
  switch (item) {
    case 2045: return SOUND_APPLE_PIE_STATE;
    case 2040:
    case 2044: return SOUND_CAMERA_STATE;
    case 2043: return SOUND_FAN_STATE;
    case 2041: return SOUND_GRILL_STATE;
    case 2042: return SOUND_KNIGHT_HELMET_STATE;
    case 2020: return SOUND_AQUA_HELMET_STATE;
    default: return SOUND_NONE;
  }
}

// Relies on hit_effect having raised `hits` already, so the first hit reads index 0. The third hit
// plays "target_39", the name get_spine_death_animation also gives for this boss. From the fourth
// hit on, only the knives react.
void Target::balloonHit() {
  knifes_fly_animation();
  if (!animation) return;
  static const char* const kHits[] = {"target_39_1", "target_39_2", "target_39"};
  if (hits >= 1 && hits <= 3) animation->setAnimation(0, kHits[hits - 1], false);
}

// The balloon boss takes its own path whatever the half. For the others, calls with false, true,
// true play "idle_hit", "idle_change" and "idle_hit2", each followed by the looping idle of its
// phase.
void Target::hit_effect(bool second_half) {
  hits += 1;
  if (item == kBalloonBoss) {
    balloonHit();
    return;
  }
  if (!second_half) {
    if (animation) {
      animation->setAnimation(0, "idle_hit", false);
      animation->addAnimation(0, "idle", true);
    }
    return;
  }
  if (!second_phase) {
    // Set even without a skeleton, so the phase change and its sound happen once per target.
    second_phase = true;
    if (animation) {
      animation->setAnimation(0, "idle_change", false);
      animation->addAnimation(0, "idle2", true);
    }
    const gSound sound = stateSound(item);
    if (sound != SOUND_NONE) SoundDirector::playSound(sound, SOUND_PLAY_RANDOM, false);
    return;
  }
  if (animation) {
    animation->setAnimation(0, "idle_hit2", false);
    animation->addAnimation(0, "idle2", true);
  }
}

void Target::knifes_fly_animation() {
  const float w = getContentSize().width;
  const engine::Vec2 centre(w / 2, getContentSize().height / 2);
  for (const engine::RefPtr<Knife>& knife : knifes) {
    // A knife already on its way keeps its course; throwing it again would add a second
    // endless move on top of the first.
    if (knife->getActionByTag(kKnifeFlyActionTag)) continue;
    BodyBuilder::disableBody(knife.get());
    // The bearing counts counter-clockwise from +x, so (cos, sin) points from the centre
    // through the knife: each knife leaves straight outward, clear of the bursting target.
    const float bearing = radians(Game::pointPairToBearingDegrees(centre, knife->getPosition()));
    // The goal lies 0.7 of the width from the centre, and only its offset from the knife is used.
    // At width 200 a knife on the rim is 100 out, so each repeat moves it another 40 points, and
    // the random duration sets its speed.
    const engine::Vec2 destination = centre + engine::Vec2(std::cos(bearing), std::sin(bearing)) * (0.7f * w);
    engine::Action* fly = knife->runAction(engine::RepeatForever::create(
        engine::MoveBy::create(engine::randomReal(0.1f, 0.2f), destination - knife->getPosition())));
    // The check at the top of the loop looks for this tag. It is what lets a balloon hit and
    // complete_animation both call this method.
    fly->setTag(kKnifeFlyActionTag);
    // Only the opacity ends here: the knife keeps moving unseen and stays in `knifes` until the
    // owner removes it.
    knife->runAction(engine::Sequence::create({engine::DelayTime::create(0.8f), engine::FadeTo::create(0.1f, 0)}));
    knife->runAction(engine::RepeatForever::create(
        engine::RotateBy::create(0.2f, static_cast<float>(engine::randomInt(40, 80)))));
  }
}

void Target::complete_animation() {
  if (animation) animation->setAnimation(0, get_spine_death_animation(item), false);
  // Stops the target's own rotation before any path is worked out. Paths are fixed once in target
  // space, so a target still turning would swing the flying objects around with it.
  stopAllActions();
  knifes_fly_animation();

  auto fall = [](SPPhysicsSprite* object) {
    engine::Node* parent = object->getParent();
    if (!parent) return;
    const float t = engine::randomReal(0.8f, 0.95f);
    const float height = object->getContentSize().height * object->getScaleY();
    // JumpTo works in the parent's coordinates, so the world point at the object's x and height 0
    // is converted first.
    engine::Vec2 destination = parent->convertToNodeSpace(engine::Vec2(object->getWorldPosition().x, 0));
    destination.y -= 1.5f * height;
    auto* jump = engine::JumpTo::create(t, destination, height * engine::randomReal(1.0f, 1.65f), 1);
    auto* shrink = engine::ScaleTo::create(t, 0.8f * object->getScaleX());
    // The jump and the shrink share one duration and one easing, so they end together. The spin
    // runs as its own action because it is endless and has no length that a Spawn could wait for.
    object->runAction(engine::EaseInOut::create(engine::Spawn::create({jump, shrink}), 1.15f));
    object->runAction(engine::RepeatForever::create(
        engine::RotateBy::create(0.2f, static_cast<float>(engine::randomInt(20, 60)))));
  };
  for (const engine::RefPtr<Obstacle>& obstacle : obstacles) fall(obstacle.get());
  for (const engine::RefPtr<Apple>& apple : apples) fall(apple.get());
}

void Target::update_target(float) {}
