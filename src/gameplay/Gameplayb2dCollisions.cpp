// The hit rules: what a contact between two play-field objects means.
//
// Only "begin" contacts matter, and none while the game is lost. A sprite whose body is going
// away or is switched off takes no part: that is what keeps a stuck knife, a sliced apple or a
// finished target from counting twice. The rules are tried in a fixed order (bounce, apple,
// stick); the apple rule and the stick rule can both apply to one knife over a few frames,
// the bounce excludes the others because it marks the knife first.
//
// The second half of a stage: a stage is in its second half once fewer than half of its
// knives remain to be thrown. The ratio is taken in floating point; with integers it would be
// 0 from the first throw on and every hit would count as second half.
#include <cmath>

#include "app/Game.h"
#include "app/SoundDirector.h"
#include "app/SpaceDirector.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionsColor.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/actions/ActionsMotion.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "gameplay/Apple.h"
#include "gameplay/BodyBuilder.h"
#include "gameplay/Gameplayb2d.h"
#include "gameplay/Gameplayb2dTuning.h"
#include "gameplay/Obstacle.h"
#include "platform/PlatformManager.h"
#include "progression/Settings.h"
#include "progression/StatisticManager.h"

using namespace gameplay_tuning;

namespace {

// Turns a begin contact into score, coins, a stuck knife or a loss, together with the effects
// shown for it. collisionContactDidBegin passes the pair to handleContact, which drops sprites
// that fail takesPart, sorts the rest into roles by tag and hands them to a handler. The handlers
// leave their outcome on the sprites themselves (the colliding mark, the new tag, the disabled
// body), and later contacts are judged by those marks. knifeSticks ends a stage by raising
// complete_pending, while knifeBounced ends the game through game_over.
bool takesPart(const SPPhysicsSprite* sprite) {
  return sprite && !sprite->remove_body && sprite->body && sprite->body->IsEnabled();
}

/// The length of the node's x axis on screen: its scale as seen in the world.
float worldScale(const engine::Node* node) {
  if (!node) return 1;
  const engine::Vec2 o = node->convertToWorldSpace(engine::Vec2(0, 0));
  const engine::Vec2 x = node->convertToWorldSpace(engine::Vec2(1, 0));
  return std::hypot(x.x - o.x, x.y - o.y);
}

}  // namespace

void Gameplayb2d::collisionContactDidBegin(SPPhysicsSprite* a, SPPhysicsSprite* b, engine::Vec2 point,
                                           SPPhysicsContact) {
  handleContact(a, b, point, true);
}

// Nothing happens when two sprites part, so what a begin contact has done stays done.
void Gameplayb2d::collisionContactDidEnd(SPPhysicsSprite*, SPPhysicsSprite*, engine::Vec2, SPPhysicsContact) {}

// The comparison is strict: of 8 knives, 4 remaining gives 0.5 and is still the first half, 3
// gives 0.375 and is the second. A level without knives answers false, which also avoids a
// division by zero.
bool Gameplayb2d::isSecondHalf() const {
  if (level.knifes_count <= 0) return false;
  return static_cast<float>(knifes_remaining) / static_cast<float>(level.knifes_count) < 0.5f;
}

void Gameplayb2d::handleContact(SPPhysicsSprite* a, SPPhysicsSprite* b, engine::Vec2 point, bool begin) {
  if (!begin || is_game_over) return;
  Knife* thrown = nullptr;
  Target* target = nullptr;
  Knife* stuck = nullptr;
  Apple* apple = nullptr;
  Obstacle* obstacle = nullptr;
  // The pair can arrive in either order, so both are sorted by tag before a rule looks at them. A
  // sprite whose class does not fit its tag leaves its role null, and the rules needing that role
  // do not fire.
  for (SPPhysicsSprite* sprite : {a, b}) {
    if (!takesPart(sprite)) continue;
    switch (sprite->getTag()) {
      case kLooseKnifeTag: thrown = dynamic_cast<Knife*>(sprite); break;
      case kTargetTag: target = dynamic_cast<Target*>(sprite); break;
      case kStuckKnifeTag: stuck = dynamic_cast<Knife*>(sprite); break;
      case kAppleTag: apple = dynamic_cast<Apple*>(sprite); break;
      case kObstacleTag: obstacle = dynamic_cast<Obstacle*>(sprite); break;
      default: break;
    }
  }
  // Handlers below may drop the last references the lists hold; the contact keeps its
  // owners alive, and these handles keep them alive across the rules.
  const engine::RefPtr<SPPhysicsSprite> keepA(a), keepB(b);

  if (thrown && (stuck || obstacle)) knifeBounced(thrown, point);
  // A stuck knife also slices: the target's rotation can carry it into an apple. A thrown knife
  // that has already bounced is excluded.
  if (((thrown && !thrown->getColide_enemy()) || stuck) && apple && !apple->getMust_be_deleted())
    appleSliced(apple, thrown ? thrown : stuck);
  // The knifes_left test keeps a surplus knife from scoring on a target that has already taken its
  // last one.
  if (thrown && !thrown->getColide_enemy() && target && target->knifes_left > 0) knifeSticks(thrown, target, point);
}

// Handles a loose knife hitting a stuck knife or an obstacle; both get the same sounds, shake and
// loss. The knife is marked first, so that on its way down it can neither slice an apple nor
// stick.
void Gameplayb2d::knifeBounced(Knife* knife, engine::Vec2 point) {
  const engine::Size p = area();
  if (knife->getIs_in_target()) knifes_in_flight = std::max(0, knifes_in_flight - 1);
  knife->setColide_enemy(true);
  SoundDirector::playSound(SOUND_SPIKE);
  if (Target* target = getLastTarget()) hit_rotation = target->getRotation();

  if (b2Body* body = knife->body) {
    const float mass = body->GetMass();
    const float side = engine::randomInt(0, 1) == 1 ? 1.0f : -1.0f;
    // Multiplying by the mass makes the change of speed independent of it. The downward part is a
    // fifth of the throw's impulse: with P.height 960 and 32 pixels per metre it is 960 x 1.5 x
    // 0.2 / 32 = 9 per unit of mass, against 45 for the throw. The sideways part is small and goes
    // left or right at random.
    const b2Vec2 impulse(side * p.width * mass * engine::randomReal(0.05f, 0.1f) * 0.2f / kPixelsPerMeter,
                         -p.height * mass * kThrowImpulse * 0.2f / kPixelsPerMeter);
    body->ApplyLinearImpulse(impulse, body->GetWorldCenter(), true);
    // An impulse at the centre of mass gives no spin, so the tumbling has to be added separately.
    body->ApplyAngularImpulse(p.width * mass * engine::randomReal(0.04f, 0.07f), true);
  }

  if (engine::Sprite* flash = engine::Sprite::create("circle_big.png")) {
    // The contact point is in physics units, while nodes are placed in pixels.
    flash->setPosition(point * kPixelsPerMeter);
    flash->setScale(0);
    addChild(flash, 11);
    const float width = flash->getContentSize().width;
    // The flash grows to 0.4 of P.width whatever the picture's size: a picture 100 wide in an area
    // 600 wide gets scale 2.4. A picture without width stays at 0 instead of dividing by zero.
    const float scale = width > 0 ? 0.4f * p.width / width : 0;
    flash->runAction(engine::Sequence::create({
        engine::EaseOut::create(
            engine::Spawn::create({engine::ScaleTo::create(0.1f, scale), engine::FadeTo::create(0.1f, 0)}), 1.85f),
        engine::RemoveSelf::create(),
    }));
  }
  if (delegate) delegate->shake_screen();
  if (Settings::getStateOn(SETTINGS_TYPE_VIBRATION)) PlatformManager::vibrate();
  SoundDirector::playSound(SOUND_KNIFE_ON_KNIFE);
  game_over();
}

// Pays for the apple and takes it out of play. It is hidden, its body disabled and the deletion
// mark set, but the node is not removed here; the body and the mark each keep later contacts from
// paying again.
void Gameplayb2d::appleSliced(Apple* apple, Knife* knife) {
  const bool golden = apple->getIs_golden();
  // The effects become children of the controller, so the apple's world position is brought into
  // the controller's space.
  const engine::Vec2 position = convertToNodeSpace(apple->getWorldPosition());
  hit_apple_effect(position, apple, knife, golden);
  const int worth = golden ? 4 : 2;
  SoundDirector::playSound(golden ? SOUND_APPLE_HIT_GOLD : SOUND_APPLE_HIT);
  Game::addCoins(worth);
  StatisticManager::getInstance()->apples += worth;
  if (delegate) delegate->gameplay_coin_collect(position, 0);
  apple->setVisible(false);
  BodyBuilder::disableBody(apple);
  apple->setMust_be_deleted(true);
}

void Gameplayb2d::knifeSticks(Knife* knife, Target* target, engine::Vec2 point) {
  knifes_in_flight = std::max(0, knifes_in_flight - 1);
  StatisticManager::getInstance()->knifes_hit += 1;

  // The first hit of a chain sets combo to 0, and each further hit within the window adds 1. With
  // max_combo at 6 the seventh hit in a row reaches it and is the first to score 2; combo is then
  // held at 6, so the following chained hits score 2 as well.
  if (combo_timer > 0)
    combo += 1;
  else
    combo = 0;
  combo_timer = kComboWindow;
  if (combo >= max_combo) {
    combo = max_combo;
    score += 2;
  } else {
    score += 1;
  }
  if (delegate) delegate->gameplay_score_didchange(score);

  const SHOP_ITEM item = target->getItem();
  if (Target::is_boss(item))
    SoundDirector::getInstance()->playLastHitSound(item);
  else
    SoundDirector::playSound(SOUND_HIT);

  hit_target_effect(point * kPixelsPerMeter, knife, target);

  // The knife becomes part of the target: static, carried by the target's rotation.
  if (knife->body) knife->body->SetType(b2_staticBody);
  // From here on the sprite leads and the body follows, because the knife's place now comes from
  // its parent.
  knife->body_follows_sprite = true;
  const engine::Vec2 centre = target->getWorldPosition();
  const float bearing = Game::pointPairToBearingDegrees(centre, knife->getWorldPosition());
  // Just the direction from the centre to the knife is used, not the distance, so the knife lands
  // on the rim however deep the contact was. A bearing of 270 with no rotation_delta gives 180
  // degrees, where sine is 0 and cosine -1: straight below the centre.
  const float u = (bearing - 90.0f - rotation_delta) * kDegreesToBodyRadians;
  const float radius = target->getContentSize().width * target->getScaleX() / 2;
  const engine::Vec2 attach = target->convertToNodeSpace(centre + engine::Vec2(std::sin(u), std::cos(u)) * radius);

  // The size on screen must be measured before the knife leaves its parent, since the parents'
  // scales are part of it. A knife seen at 0.8 under a target seen at 0.5 gets the local scale 1.6
  // and looks unchanged. `keep` holds the knife while it has no parent.
  const float displayed = worldScale(knife);
  const engine::RefPtr<Knife> keep(knife);
  knife->removeFromParentAndCleanup(false);
  target->addChild(knife, -1);
  const float parentScale = worldScale(target);
  if (parentScale > 0) knife->setScale(displayed / parentScale);
  knife->setPosition(attach);
  knife->setRotation(Game::getRotationNode(knife, -rotation_delta));
  knife->setIs_in_target(true);
  // With this tag the next thrown knife that touches this one bounces.
  knife->setTag(kStuckKnifeTag);
  target->knifes.emplace_back(knife);
  target->decrease_knifes_count(-1);

  hit_rotation = target->getRotation();
  target->hit_effect(isSecondHalf());

  // The bodies on the rim are disabled along with the target's, so a knife still in the air cannot
  // bounce off a finished target and lose the game. The stage is not completed inside the contact;
  // a flag is raised instead.
  if (target->knifes_left < 1) {
    if (Target::is_boss(item)) SoundDirector::getInstance()->unload_boss_hit_sound(item);
    BodyBuilder::disableBody(target);
    for (const auto& rimApple : target->apples) BodyBuilder::disableBody(rimApple.get());
    for (const auto& rimObstacle : target->obstacles) BodyBuilder::disableBody(rimObstacle.get());
    for (const auto& rimKnife : target->knifes) BodyBuilder::disableBody(rimKnife.get());
    complete_pending = true;
  }
}

void Gameplayb2d::hit_target_effect(engine::Vec2 point, Knife*, Target* target) {
  const engine::Size p = area();
  const engine::Size& size = getContentSize();
  // A quick second hit would otherwise leave two moves pulling at the target. Both moves go to
  // absolute places, so an interrupted bump adds no drift. With fieldCentre at kTargetY the rise
  // is 0.16 - 0.15 = 0.01 of P.height, about 10 pixels at 960.
  target->stopActionByTag(kBumpActionTag);
  engine::Action* bump = engine::Sequence::create({
      engine::EaseOut::create(engine::MoveTo::create(kBumpUpSeconds, engine::Vec2(size.width / 2, size.height / 2 + kBumpY * p.height)),
                              kBumpRate),
      engine::EaseOut::create(engine::MoveTo::create(kBumpBackSeconds, fieldCentre()), kBumpRate),
  });
  bump->setTag(kBumpActionTag);
  target->runAction(bump);

  const int count = engine::randomInt(2, 5);
  for (int i = 0; i < count; ++i) {
    const float side = p.width * engine::randomReal(0.005f, 0.015f);
    HitPart* part = HitPart::create(_world.get(), engine::Size(side, side));
    if (!part) continue;
    part->setPosition(point);
    addChild(part, 10);
    part->prepare();
    part->setColor(kDebrisColor);
    hit_parts.emplace_back(part);
    const float a = static_cast<float>(engine::randomInt(0, 360)) * kDegreesToBodyRadians;
    if (part->body)
      part->body->SetLinearVelocity(b2Vec2(0.085f * p.width * std::sin(a), 0.085f * p.width * std::cos(a)));
  }
}

void Gameplayb2d::hit_apple_effect(engine::Vec2 point, Apple* apple, Knife*, bool golden) {
  const engine::Size p = area();
  const Target* target = dynamic_cast<const Target*>(apple->getParent());
  const float targetScale = target ? target->getScaleFactor() : 1.0f;
  // The apple's own scale leaves out its parent's, so the target's factor is multiplied in to make
  // the pieces as wide as the apple looked.
  const float appleWidth = apple->getContentSize().width * apple->getScaleX() * targetScale;

  const int pieces = golden ? 4 : 2;
  for (int i = 0; i < pieces; ++i) {
    const bool second = i == 1 || i == 3;
    const char* path = golden ? (second ? "ui/golden_half2.png" : "ui/golden_half1.png")
                              : (second ? "ui/half_2.png" : "ui/half_1.png");
    engine::Sprite* piece = engine::Sprite::create(path);
    if (!piece) continue;
    const float width = piece->getContentSize().width;
    if (width > 0) piece->setScale(appleWidth / width);
    piece->setPosition(point);
    addChild(piece, 11);
    // Taken after scaling, so the jump height and the end point, 1.5 heights below the
    // controller's origin, follow the displayed size.
    const float height = piece->getBoundingBox().size.height;
    const float x = (i % 2 == 0) ? point.x + p.width * engine::randomReal(0.2f, 0.35f)
                                 : point.x - p.width * engine::randomReal(0.1f, 0.35f);
    const float seconds = engine::randomReal(0.65f, 0.85f);
    piece->runAction(engine::Sequence::create({
        engine::EaseInOut::create(
            engine::JumpTo::create(seconds, engine::Vec2(x, -1.5f * height), height * engine::randomReal(3.5f, 6.0f), 1),
            0.75f),
        engine::RemoveSelf::create(),
    }));
    const float turn = static_cast<float>(engine::randomInt(30, 60)) * (engine::randomInt(0, 1) == 1 ? 1.0f : -1.0f);
    // The spin runs beside the jump and has no end of its own; it stops when RemoveSelf takes the
    // piece away. 30 to 60 degrees per 0.2 s is 150 to 300 degrees a second.
    piece->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.2f, turn)));
  }

  auto* splash = SpaceDirector::getInstance()->get_spine_skeleton_animation("spine/apple_smash/", "apple_squash",
                                                                           true, true, 1);
  if (!splash) return;
  splash->setSkin(golden ? "golden_apple" : "normal_apple");
  // Poses the skeleton with its skin before its bounding box is measured for the scale.
  splash->update(0);
  const float height = splash->getBoundingBox().size.height;
  if (height > 0) splash->setScale(0.25f * p.height / height);
  splash->setPosition(point);
  addChild(splash, 12);
  splash->setTimeScale(1.35f);
  splash->setCompleteListener([this, splash](engine::skeleton::TrackEntry* entry) {
    // The splash is queued for removal rather than removed here, because this callback is called
    // by the splash itself.
    if (entry && entry->getAnimationName() == "apple_smash") nodes_to_remove.emplace_back(splash);
  });
  splash->setAnimation(0, "apple_smash", false);
}
