// The controller's start, throw, frame, losing and resuming.
//
// Everything that changes the world or the tree as a consequence of a contact runs after the
// world step (the layer drains its queues there); what must wait for a frame boundary (a
// stage's end, the next target) goes through complete_pending and new_target_pending and
// runs in the next update.
//
// The second chance and the ordinary loss are exclusive: the power-up, when it acts, leaves
// the target turning and hands over to its animation; otherwise the target recoils and the
// owner hears of the loss 0.3 s after the bounce.
#include "gameplay/Gameplayb2d.h"

#include <algorithm>

#include "app/SoundDirector.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionsColor.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/actions/ActionsMotion.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "gameplay/BodyBuilder.h"
#include "gameplay/BodyCategory.h"
#include "gameplay/Gameplayb2dTuning.h"
#include "progression/Powerups.h"
#include "progression/PowerupsManager.h"
#include "progression/ShopManager.h"
#include "progression/StatisticManager.h"
#include "screens/PowerupUnlockedPopup.h"
#include "toolkit/XpBar.h"

using namespace gameplay_tuning;

namespace {
constexpr const char* kTag = "GAMEPLAY";
constexpr const char* kStartFromMenuKey = "gameplay_start_from_menu";
constexpr const char* kGameOverReportKey = "gameplay_gameover_report";
constexpr const char* kSecondChanceKey = "gameplay_second_chance";
constexpr const char* kHideOnGameOverKey = "gameplay_hide_on_gameover";
}  // namespace

Gameplayb2d* Gameplayb2d::create() { return engine::createAutoreleased<Gameplayb2d>(); }

bool Gameplayb2d::init() {
  if (!SPPhysicsLayer::init()) return false;
  return true;
}

Gameplayb2d::~Gameplayb2d() = default;

// The play area that sizes and offsets are fractions of: the container's size, or the layer's own
// when there is no container. Positions are still centred on the layer, so the two sizes must not
// be swapped.
engine::Size Gameplayb2d::area() {
  engine::Sprite* container = getContainer();
  return container ? container->getContentSize() : getContentSize();
}

// The target's resting place, at the same height to which game_over springs it back.
engine::Vec2 Gameplayb2d::fieldCentre() {
  const engine::Size& size = getContentSize();
  return {size.width / 2, size.height / 2 + kTargetY * area().height};
}

engine::Size Gameplayb2d::get_knife_size() {
  const engine::Size p = area();
  return {kKnifeWidth * p.width, kKnifeHeight * p.height};
}

// Gravity grows with the area's height, as the throw's impulse does, so both keep their proportion
// on a taller area.
engine::Vec2 Gameplayb2d::getNormalGravity() { return {0, -kGravity * area().height}; }

// ------------------------------------------------------------------------------- [start]

void Gameplayb2d::game_prepare() {
  // Builds what does not depend on a stage: gravity, the two bars and the walls. No target or
  // knife is made here; the two prepare methods for starting with or without the menu do that.
  const engine::Size p = area();
  const engine::Size& size = getContentSize();
  const engine::Vec2 gravity = getNormalGravity();
  if (_world) _world->SetGravity(b2Vec2(gravity.x, gravity.y));

  levels_bar = LevelsBar::create();
  if (levels_bar) {
    levels_bar->prepare(0.028f * p.height);
    levels_bar->setPosition(engine::Vec2(size.width / 2, size.height / 2 + 0.465f * p.height));
    addChild(levels_bar, 4);
  }
  knifes_bar = KnifesBar::create();
  if (knifes_bar) {
    knifes_bar->setAnchorPoint(engine::Vec2(0.5f, 0));
    knifes_bar->setPosition(engine::Vec2(0.08f * size.width, size.height / 2 - 0.38f * p.height));
    addChild(knifes_bar, 4);
  }
  addSideWalls();
  scheduleUpdate();
}

void Gameplayb2d::addSideWalls() {
  if (!_world) return;
  const engine::Size p = area();
  const engine::Size& size = getContentSize();
  const float thickness = 0.01f * p.width;
  // Each wall's centre lies one thickness outside the area, and its body is half a thickness to
  // either side. For an area 640 wide the thickness is 6.4, so the inner face stands 3.2 points
  // beyond the edge.
  const float xs[2] = {size.width / 2 - p.width / 2 - thickness, size.width / 2 + p.width / 2 + thickness};
  const int tags[2] = {kLeftWallTag, kRightWallTag};
  for (int i = 0; i < 2; ++i) {
    SPPhysicsSprite* wall = SPPhysicsSprite::create();
    if (!wall) continue;
    wall->setTextureRect(engine::Rect(0, 0, thickness, size.height));
    wall->setColor(engine::Color3B::RED);
    wall->setVisible(false);
    wall->setTag(tags[i]);
    wall->setPosition(engine::Vec2(xs[i], size.height / 2));
    addChild(wall);

    b2Body* body = BodyBuilder::createBody(wall, _world.get(), b2_staticBody);
    BodyFixtureSpec fixture;
    fixture.restitution = 1.0f;
    fixture.category = BODY_CATEGORY_WALL;
    fixture.mask = BODY_MASK_WALL;
    BodyBuilder::addBox(wall, body, 0.005f * p.width / kPixelsPerMeter, size.height / 2 / kPixelsPerMeter,
                        fixture);
  }
}

// The first knife not yet thrown, or null. The list keeps ownership, and it may also hold thrown
// knives, so a non-empty list does not mean one is waiting.
Knife* Gameplayb2d::waitingKnife() const {
  for (const auto& knife : knifes)
    if (!knife->getIs_shooted()) return knife.get();
  return nullptr;
}

// Can be called at any time: it does nothing while a knife waits, the current target is completed,
// the count is used up or the game is over. The count includes the waiting knife, so with 1
// remaining a knife is still made, and after its throw the count is 0 and none follows.
void Gameplayb2d::add_knife() {
  if (waitingKnife()) return;
  if (Target* target = getLastTarget(); target && target->completed) return;
  if (knifes_remaining <= 0 || is_game_over) return;
  spawnKnife();
}

// Makes a knife without add_knife's checks, which is what the menu needs. The knife starts
// transparent at the spawn height, then slides up and fades in; it can be thrown before that ends.
Knife* Gameplayb2d::spawnKnife() {
  const engine::Size p = area();
  const engine::Size& size = getContentSize();
  Knife* knife = Knife::createWithSize(_world.get(), get_knife_size());
  if (!knife) {
    ENGINE_LOG_WARN(kTag, "no knife could be made");
    return nullptr;
  }
  knife->setPosition(engine::Vec2(size.width / 2, size.height / 2 + kKnifeSpawnY * p.height));
  knife->prepare(ShopManager::getInstance()->get_item_selected(SHOP_ITEMS_KNIFES));
  // shoot_knife refuses a knife with any other tag.
  knife->setTag(kLooseKnifeTag);
  knife->setOpacity(0);
  knife->setRotation(0);
  addChild(knife, 5);
  // Appended last because shoot_knife and game_over take the back of the list as the waiting
  // knife.
  knifes.emplace_back(knife);
  knife->runAction(engine::EaseInOut::create(
      engine::Spawn::create({
          engine::MoveTo::create(kKnifeSlideSeconds,
                                 engine::Vec2(size.width / 2, size.height / 2 + kKnifeWaitY * p.height)),
          engine::FadeTo::create(kKnifeSlideSeconds, 255),
      }),
      kKnifeSlideRate));
  return knife;
}

void Gameplayb2d::game_prepare_with_main_menu() {
  // No stage has been made yet, so there is no knife count to check: the menu's knife is
  // made regardless.
  Knife* knife = waitingKnife();
  if (!knife) knife = spawnKnife();
  if (!knife) return;
  const engine::Size p = area();
  const engine::Size& size = getContentSize();
  // Ends the slide begun by spawnKnife, which would otherwise move the knife at the same time as
  // the menu's entrance.
  knife->stopAllActions();
  knife->setOpacity(255);
  knife->setRotation(0);
  // Starts one knife height below the layer's bottom edge, then springs up after a quarter of a
  // second with the throw sound.
  knife->setPosition(engine::Vec2(size.width / 2, -knife->getBoundingBox().size.height));
  knife->runAction(engine::Sequence::create({
      engine::DelayTime::create(0.25f),
      engine::CallFunc::create([] { SoundDirector::playSound(SOUND_THROW); }),
      engine::EaseElasticOut::create(
          engine::MoveTo::create(0.625f, engine::Vec2(size.width / 2, size.height / 2 - 0.005f * p.height)), 1.5f),
  }));
}

void Gameplayb2d::game_prepare_without_main_menu() {
  // The target comes before the knife: add_knife refuses while the knife count is zero, and the
  // count comes with a stage.
  add_new_target(false);
  add_knife();
  touch_enabled = true;
  if (levels_bar)
    for (engine::Sprite* item : levels_bar->items) item->runAction(engine::FadeTo::create(0.2f, 255));
}

// Until this is set, update leaves pending stage ends, pending targets and deleted knives
// untouched.
void Gameplayb2d::game_start() { is_started = true; }

void Gameplayb2d::game_start_from_main_menu() {
  const engine::Size p = area();
  const engine::Size& size = getContentSize();
  // A counted reference, captured by the callback below, so the knife outlives its removal from
  // the list in between.
  engine::RefPtr<Knife> knife = knifes.empty() ? nullptr : knifes.front().get();
  // The body stays off while the knife slides to its waiting place and is switched on again once
  // the target exists.
  if (knife) BodyBuilder::disableBody(knife.get());
  combo_timer = kComboWindow;
  if (knife) {
    knife->stopAllActions();
    knife->runAction(engine::EaseElasticOut::create(
        engine::Spawn::create({
            engine::MoveTo::create(0.5f, engine::Vec2(size.width / 2, size.height / 2 + kKnifeWaitY * p.height)),
            engine::FadeTo::create(0.5f, 255),
        }),
        2.5f));
  }
  // A delay of 0 moves the work out of this call and into the scheduler's next pass.
  scheduleOnce(
      [this, knife](float) {
        add_new_target(true);
        if (knife && knife->body) knife->body->SetEnabled(true);
      },
      0, kStartFromMenuKey);
  if (levels_bar)
    for (engine::Sprite* item : levels_bar->items) item->runAction(engine::FadeTo::create(0.4f, 255));
}

// -------------------------------------------------------------------------------- [taps]

bool Gameplayb2d::onTouchBegan(engine::Touch*, void*) {
  // The touch is claimed even when no knife is thrown, so a tap during the loss is swallowed here.
  if (!is_game_over && touch_enabled) shoot_knife();
  return true;
}

void Gameplayb2d::onTouchMoved(engine::Touch*, void*) {}

void Gameplayb2d::onTouchEnded(engine::Touch*, void*) {}

// ------------------------------------------------------------------------------- [throw]

void Gameplayb2d::shoot_knife() {
  if (!can_shoot || knifes.empty()) return;
  // A counted copy, not a reference into the list: add_knife below may append to the list and move
  // its elements.
  engine::RefPtr<Knife> knife = knifes.back();
  if (knife->getTag() != kLooseKnifeTag || knife->getIs_shooted()) return;

  // Marked as thrown and counted before add_knife, which would otherwise find this knife still
  // waiting and make no next one. With 2 remaining, the throw leaves 1 and the next knife appears;
  // that throw leaves 0 and nothing follows.
  knife->setIs_shooted(true);
  knifes_remaining -= 1;
  knifes_in_flight += 1;
  add_knife();
  can_shoot = false;
  shoot_cooldown = kShootCooldown;
  if (knifes_bar) knifes_bar->set_current_knife(knifes_remaining, true);

  // The knife may be thrown in mid-slide, half transparent; its actions must end before the body
  // takes over its motion.
  knife->stopAllActions();
  knife->setOpacity(255);
  knife->setRotation(0);
  knife->setIs_in_target(true);
  if (b2Body* body = knife->body) {
    // Waiting is over: the fixtures become solid, the body dynamic, and it is enabled in case a
    // menu start had switched it off.
    BodyBuilder::makeSolid(knife.get());
    body->SetType(b2_dynamicBody);
    // Box2D sweeps a bullet's path against moving bodies too, so a fast knife does not skip
    // through one between two steps.
    body->SetBullet(true);
    body->SetEnabled(true);
    // From here the body leads and the sprite follows, the reverse of the waiting state.
    knife->body_follows_sprite = false;
    // Read after SetType, since Box2D gives mass to dynamic bodies alone. Multiplying the impulse
    // by it cancels the mass: an area 960 high gives a starting speed of 30 x kThrowImpulse metres
    // per second, whatever the knife weighs.
    const float mass = body->GetMass();
    body->ApplyLinearImpulse(b2Vec2(0, area().height * mass * kThrowImpulse / kPixelsPerMeter),
                             body->GetWorldCenter(), true);
  }
  SoundDirector::playSound(SOUND_THROW);
}

void Gameplayb2d::refresh_skin_knife() {
  for (const auto& knife : knifes) knife->refresh_skin_by_selected_in_shop();
}

// ------------------------------------------------------------------------------- [frame]

void Gameplayb2d::update(float) {
  // The real frame time is ignored and a fixed step used, here and in the timers below, so a slow
  // frame slows the game instead of making it jump.
  SPPhysicsLayer::update(kFrameSeconds);

  shoot_cooldown -= kFrameSeconds;
  if (shoot_cooldown <= 0) {
    shoot_cooldown = 0;
    can_shoot = true;
  }

  std::vector<engine::RefPtr<engine::Node>> removing;
  // Swapped out first, so a removal that queues another node adds to the fresh list and not to the
  // one being walked.
  removing.swap(nodes_to_remove);
  for (const auto& node : removing) node->removeFromParentAndCleanup(true);

  if (Target* target = getLastTarget()) {
    // Last frame's turn with its sign reversed: from 40 to 43 degrees gives -3. game_over adds
    // this to the rotation to take the turn back.
    rotation_delta = last_rotation - target->getRotation();
    last_rotation = target->getRotation();
  }
  combo_timer = std::max(0.0f, combo_timer - kFrameSeconds);

  updateTargets();
  updateDebris();

  if (is_started) {
    if (complete_pending) {
      // Cleared before the call, so a request raised inside it survives to the next frame. The
      // stage's end is handled before a new target, so the old stage closes first when both are
      // pending.
      complete_pending = false;
      completeTagert(true);
    }
    if (new_target_pending) {
      new_target_pending = false;
      add_new_target(true);
      add_knife();
    }
    removeDeletedKnives();
  }
}

// Takes a sprite out of the tree, along with its body if it has one. The callers still hold a
// reference while this runs, which is why they erase list entries afterwards or keep a copy.
void Gameplayb2d::removeNode(SPPhysicsSprite* sprite) {
  if (!sprite) return;
  if (sprite->body) {
    sprite->removeBodyAndSprite();
  } else {
    sprite->stopAllActions();
    sprite->removeFromParentAndCleanup(true);
  }
}

void Gameplayb2d::updateTargets() {
  // A copy, because finished targets are erased from the list inside the loop; it also keeps them
  // alive until the loop ends.
  const std::vector<engine::RefPtr<Target>> current = targets;
  for (const auto& target : current) {
    target->update_target(kFrameSeconds);
    if (target->getMust_be_deleted()) {
      // A finished target goes in two updates: the first removes its knives, apples and obstacles
      // and sets rim_cleared, the next removes the target itself.
      if (!target->rim_cleared) {
        for (const auto& knife : target->knifes) {
          // The controller's own list may hold this knife too; left there, a removed knife would
          // stay alive and still be looked at.
          std::erase(knifes, knife);
          removeNode(knife.get());
        }
        for (const auto& apple : target->apples) removeNode(apple.get());
        for (const auto& obstacle : target->obstacles) removeNode(obstacle.get());
        target->knifes.clear();
        target->apples.clear();
        target->obstacles.clear();
        target->rim_cleared = true;
      } else {
        removeNode(target.get());
        std::erase(targets, target);
        continue;
      }
    }
    // Apples marked for deletion leave one by one while their target goes on.
    auto& apples = target->apples;
    for (auto it = apples.begin(); it != apples.end();) {
      if ((*it)->getMust_be_deleted()) {
        removeNode(it->get());
        it = apples.erase(it);
      } else {
        ++it;
      }
    }
  }
}

void Gameplayb2d::updateDebris() {
  const float margin = kDebrisMargin * area().width;
  const engine::Size& size = getContentSize();
  for (auto it = hit_parts.begin(); it != hit_parts.end();) {
    HitPart* part = it->get();
    // Debris may hang under another node, so its world position is converted to this layer's space
    // before it is compared with the edges.
    const engine::Vec2 local = convertToNodeSpace(part->getWorldPosition());
    const bool outside = local.x < -margin || local.x > size.width + margin || local.y < -margin ||
                         local.y > size.height + margin;
    // A part that has already lost its parent is dropped too, so the list does not hold it for
    // good.
    if (outside || !part->getParent()) {
      removeNode(part);
      it = hit_parts.erase(it);
    } else {
      ++it;
    }
  }
}

void Gameplayb2d::removeDeletedKnives() {
  // A thrown knife that has not stuck and is well below the screen falls for good: one that
  // bounced, or one still flying when the game was lost, which met the target while contacts
  // counted for nothing and was knocked down (a continue has given it back already).
  const float floor = -kFallenKnifeMargin * area().height;
  // The parent test matters because a position is relative to the parent: a knife attached to
  // another node would be measured against the wrong origin.
  for (const auto& knife : knifes)
    if (knife->getIs_shooted() && knife->getParent() == this && knife->getPositionY() < floor)
      knife->setMust_be_deleted(true);
  for (auto it = knifes.begin(); it != knifes.end();) {
    if ((*it)->getMust_be_deleted()) {
      removeNode(it->get());
      it = knifes.erase(it);
    } else {
      ++it;
    }
  }
}

// ----------------------------------------------------------------------------- [losing]

void Gameplayb2d::game_over() {
  // Further reports of the same loss end here, so the chance is not rolled twice and the owner is
  // not told twice.
  if (is_game_over) return;
  // The waiting knife fades out but stays in the list; giveKnivesBack removes it if the game goes
  // on.
  if (Knife* knife = knifes.empty() ? nullptr : knifes.back().get(); knife && !knife->getIs_shooted()) {
    knife->stopAllActions();
    knife->runAction(engine::FadeTo::create(0.2f, 0));
  }
  is_game_over = true;

  const auto& powerups = PowerupsManager::getInstance();
  // The roll stands last, so it happens just when the power-up is unlocked, still unused and no
  // continue has been offered.
  if (!continue_offered && !second_chance_used && powerups->is_powerup_unlocked(POWERUP_SECOND_CHANCE) &&
      Powerups::roll_powerup_chance(POWERUP_SECOND_CHANCE)) {
    // Set at once, not when the animation opens, so a second loss cannot roll again in the
    // meantime.
    second_chance_used = true;
    scheduleOnce(
        [this](float) {
          if (delegate) delegate->open_powerup_animation_layer(POWERUP_SECOND_CHANCE);
        },
        kSecondChanceDelay, kSecondChanceKey);
    return;
  }

  if (Target* target = getLastTarget()) {
    const engine::Size& size = getContentSize();
    const engine::Size p = area();
    // A knife thrown at a target still growing in can bounce before it is grown; stopping
    // the growth there would leave the target at that size for the rest of the game.
    const bool growing = target->getActionByTag(kScaleInActionTag) != nullptr;
    // This ends the target's rotation along with everything else, which is why
    // game_continue_watched has to start it again.
    target->stopAllActions();
    if (growing) target->setScale(1);
    // Takes back the last frame's turn: with a delta of -3, a target at 43 degrees returns to 40.
    target->setRotation(target->getRotation() + rotation_delta);
    // The recoil lasts 0.28 s: 0.08 s up to 0.18 of the area's height above the centre, then 0.2 s
    // springing back to the resting place.
    target->runAction(engine::Sequence::create({
        engine::EaseOut::create(engine::MoveTo::create(0.08f, engine::Vec2(size.width / 2, size.height / 2 + 0.18f * p.height)),
                                1.85f),
        engine::EaseElasticOut::create(
            engine::MoveTo::create(0.2f, engine::Vec2(size.width / 2, size.height / 2 + kTargetY * p.height)), 0.85f),
    }));
  }
  scheduleOnce(
      [this](float) {
        if (delegate) delegate->gameplay_gameover(true);
      },
      kGameOverReportDelay, kGameOverReportKey);
}

void Gameplayb2d::hide_target_on_gameover() {
  // The game is counted at this call; game_over itself adds nothing to the statistics.
  StatisticManager::getInstance()->games += 1;
  scheduleOnce(
      [this](float) {
        // Looked up when the delay ends, so it is the target current at that moment, or none.
        if (Target* target = getLastTarget()) {
          if (auto* animation = target->getAnimation()) animation->runAction(engine::FadeTo::create(0.3f, 0));
          auto fade = [](engine::Node* node) {
            // Running actions are stopped first so that none of them works against the fade.
            node->stopAllActions();
            node->runAction(engine::FadeTo::create(0.1f, 0));
          };
          for (const auto& knife : target->knifes) fade(knife.get());
          for (const auto& apple : target->apples) fade(apple.get());
          for (const auto& obstacle : target->obstacles) fade(obstacle.get());
          // A boss has its own hit sound, released here by the same item number.
          if (Target::is_boss(target->getItem()))
            SoundDirector::getInstance()->unload_boss_hit_sound(target->getItem());
        }
        auto fadeItems = [](const std::vector<engine::Sprite*>& items) {
          for (engine::Sprite* item : items) {
            item->stopAllActions();
            item->runAction(engine::FadeTo::create(0.2f, 0));
          }
        };
        if (levels_bar) fadeItems(levels_bar->items);
        if (knifes_bar) fadeItems(knifes_bar->items);
      },
      0.5f, kHideOnGameOverKey);
}

void Gameplayb2d::giveKnivesBack() {
  // Cleared first, because add_knife at the end refuses while the game is over.
  is_game_over = false;
  // The waiting knife was faded out by game_over, so it is discarded and a fresh one slides in. It
  // is held by a counted reference because popping it from the list could otherwise free it before
  // its body is removed.
  if (!knifes.empty() && !knifes.back()->getIs_shooted()) {
    engine::RefPtr<Knife> knife = knifes.back();
    knifes.pop_back();
    BodyBuilder::disableBody(knife.get());
    knife->setVisible(false);
    removeNode(knife.get());
  }
  // One knife for the throw that lost, plus those counted as in flight: 3 remaining with 1 in
  // flight becomes 3 + 1 + 1 = 5. The discarded waiting knife was still part of the 3, so it needs
  // no refund.
  knifes_remaining += 1 + knifes_in_flight;
  // Zeroed so that the same throws are not given back again at a later loss.
  knifes_in_flight = 0;
  if (knifes_bar) knifes_bar->set_current_knife(knifes_remaining, true);
  add_knife();
}

void Gameplayb2d::game_continue_watched() {
  giveKnivesBack();
  Target* target = getLastTarget();
  if (!target) return;
  // These two items resume from rotation 0; others go on from the angle at which the loss left
  // them.
  if (target->getItem() == 2034 || target->getItem() == 2042) target->setRotation(0);
  // The loss stopped the old rotation, so a new action is asked of the level; there may be none,
  // and the target then stays still.
  if (engine::ActionInterval* rotation = level.rotation_action()) target->runAction(rotation);
}

// No rotation is restarted here: when the power-up acts, game_over returns before stopping the
// target, which is still turning.
void Gameplayb2d::after_second_chance() { giveKnivesBack(); }
